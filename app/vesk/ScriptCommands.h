#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// One line of an input script, or of what the player types in the terminal.
struct ScriptCommand {
    enum class Kind {
        None, // blank line or comment
        Wait,
        WaitUntil, // run until a trace line holding `path` shows, at most `frames`
        Frames,
        Joystick,
        TapPath,
        TapPrompt,
        TapPoint,
        Drag, // the object at `path` by (x, y): screen pixels for a panel's part, world units else
        Choose,
        Continue,
        Back,
        Quit,
        Help,
        Checkpoint, // a testing aid: enter a story point as the start-up restore does
        Include,    // scripts only: play another script's commands in place (path in `path`)
        Type,       // keyboard text for the focused input field (in `path`)
        Look,       // describe the screen now
        WalkTo,     // hold the joystick towards a point of interest (its name in `path`)
    };
    Kind kind = Kind::None;
    long frames = 0;    // Wait (seconds as whole frames) and Frames
    float x = 0, y = 0; // Joystick axes, TapPoint screen point, Drag distance (pixels or world units)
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
// How long `wait until` waits for its line before the script fails.
inline constexpr long kWaitUntilFrames = 60 * kScriptFramesPerSecond;
// Far beyond any playthrough of ours (the longest is a few thousand lines).
inline constexpr size_t kMaxScriptBytes = 4u << 20;
inline constexpr size_t kMaxScriptLineBytes = 4096;
inline constexpr size_t kMaxScriptCommands = 1u << 20;

ParsedCommand ParseCommand(std::string_view line);
ParsedScript ParseScript(std::string_view text);
// A script file with every `include` expanded in place (paths relative to the including file);
// a missing file, a cycle or nesting deeper than a few levels is an error naming the file.
ParsedScript ReadScriptFile(const std::string& file);
// Echoed input is cut to this many bytes, so a runaway line cannot flood the screen.
inline constexpr size_t kMaxEcho = 60;

// The command list, one per line, for `help` and --help.
std::string CommandHelp();

} // namespace vesk
