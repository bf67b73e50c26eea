#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vesk {

// A value of the conversation database as scripts and the game see it: nil, a boolean, an
// integer, a number or a text. Variables and quest fields never hold nil.
using ScriptValue = std::variant<std::monostate, bool, int, double, std::string>;

enum class VariableType { Bool, Int, Number, String };

std::string_view VariableTypeName(VariableType type);
bool ParseVariableType(std::string_view name, VariableType& out);
// The type a value has when it is stored as is (nil has none: false).
bool TypeOfValue(const ScriptValue& value, VariableType& out);
// Converts `value` for a slot of `type`; false with a reason when it does not fit. An integer fits
// a number slot; a number with no fraction fits an integer slot; nothing else converts.
bool ConvertForType(VariableType type, const ScriptValue& value, ScriptValue& out, std::string& error);
std::string DescribeValue(const ScriptValue& value);

// What scripts reach besides the standard libraries: variables, quest fields and the functions
// the game registers. Each call returns false with a reason in `error` on failure; the sandbox
// turns that into a script error.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual bool ReadVariable(std::string_view name, ScriptValue& out, std::string& error) = 0;
    virtual bool WriteVariable(std::string_view name, const ScriptValue& value, std::string& error) = 0;
    virtual bool HasQuest(std::string_view quest) = 0;
    virtual bool ReadQuestField(std::string_view quest, std::string_view field, ScriptValue& out,
                                std::string& error) = 0;
    virtual bool WriteQuestField(std::string_view quest, std::string_view field, const ScriptValue& value,
                                 std::string& error) = 0;
    virtual bool CallFunction(std::string_view name, const std::vector<ScriptValue>& args,
                              ScriptValue& result, std::string& error) = 0;
    // A line printed by a script.
    virtual void Print(std::string_view text) = 0;
};

} // namespace vesk
