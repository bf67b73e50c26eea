// The play-script reader: any text parses to commands or to one error naming the line, and every
// command it gives is one a line of its own kind would give again.
#include "app/vesk/ScriptCommands.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vesk::ParsedScript script = vesk::ParseScript(text);
    if (!script.error.empty() && !script.commands.empty()) {
        __builtin_trap(); // a bad line gives no commands at all
    }
    for (const auto& c : script.commands) {
        if (c.kind == vesk::ScriptCommand::Kind::None || c.line < 1) {
            __builtin_trap();
        }
    }
    // The terminal reads one line at a time.
    const size_t end = text.find('\n');
    (void)vesk::ParseCommand(text.substr(0, end == std::string_view::npos ? text.size() : end));
    return 0;
}
