#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// One line of an input script, or of what the player types in the terminal.
struct ScriptCommand {
    enum class Kind {
        None, // blank line or comment
        Wait,
        Frames,
        Joystick,
        TapPath,
        TapPrompt,
        TapPoint,
        Drag, // from the centre of the object at `path` by (x, y) screen pixels
        Choose,
        Continue,
        Back,
        Quit,
        Help,
        Checkpoint, // a testing aid: enter a story point as the start-up restore does
        Include,    // scripts only: play another script's commands in place (path in `path`)
    };
    Kind kind = Kind::None;
    long frames = 0;    // Wait (seconds as whole frames) and Frames
    float x = 0, y = 0; // Joystick axes, TapPoint screen point, Drag distance
    int choice = 0;     // Choose: 1-based, as the trace numbers the menu; Checkpoint: the id
    std::string path;   // TapPath, Drag; Include: the file, relative to the including script
    int line = 0;       // in the script, for messages
};

struct ParsedCommand {
    ScriptCommand command;
    std::string error; // empty when the line parsed
};

struct ParsedScript {
    std::vector<ScriptCommand> commands; // comments and blank lines left out
    std::string error;                   // "line N: ..." for the first bad line
};

inline constexpr int kScriptFramesPerSecond = 60;

ParsedCommand ParseCommand(std::string_view line);
ParsedScript ParseScript(std::string_view text);
// A script file with every `include` expanded in place (paths relative to the including file);
// a missing file, a cycle or nesting deeper than a few levels is an error naming the file.
ParsedScript ReadScriptFile(const std::string& file);
// The command list, one per line, for `help` and --help.
std::string CommandHelp();

} // namespace vesk
