#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk {

// The names a condition or script uses, read from its tokens so that a typo is caught when the
// database loads: variables and quests named with a literal (`Variable["x"]`, `Variable.x`,
// `Quest["q"].State`, `Quest.q["State"]`) and the free global names it reads, writes or calls.
// Names the text declares (locals, parameters, loop variables) and table-constructor keys are left
// out, wherever in the text they are declared. Indexing with a computed key is not seen here; the
// sandbox refuses unknown names when the script runs.
struct ScriptNames {
    std::vector<std::string> variables;
    std::vector<std::string> quests;
    std::vector<std::pair<std::string, std::string>> questFields; // (quest, field)
    std::vector<std::string> globals;
    std::string error; // the text is not a sequence of Lua tokens (an unfinished string, say)
};

ScriptNames ScanScriptNames(std::string_view source);

} // namespace vesk
