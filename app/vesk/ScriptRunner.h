#pragma once

#include "app/vesk/ScriptCommands.h"
#include "app/vesk/Trace.h"
#include "platform/engine/Math.h"

#include "platform/engine/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vesk {

class Button;
class GameObject;
class LineReader;
class TraceConversationView;
class World;

// Drives a booted World from script commands: steps it at 1/60 s, injects the input and keeps the
// trace. The World outlives the runner; the runner puts the conversation view back when it goes.
class ScriptRunner {
public:
    using Sink = std::function<void(const std::string&)>;
    // After each frame; false stops the run (a scene that failed to load).
    using FrameCheck = std::function<bool(World&)>;

    static constexpr float kFrame = 1.f / kScriptFramesPerSecond;

    ScriptRunner(World& world, Sink trace, FrameCheck check = {});
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Does what the command says now. Wait and Frames leave frames to run (PendingFrames); every
    // other command leaves one, so the game answers before the next command. Returns the error
    // message, empty when the command acted.
    std::string Execute(const ScriptCommand& command);
    long PendingFrames() const { return pending_; }
    // One frame of 1/60 s and the trace; false when the run must stop (quit or a failed check).
    bool StepFrame();
    bool Stopped() const;
    bool Failed() const { return failed_; }

    // Every command at full speed. 0 at quit or the end of the script, 1 with a message on `errors`
    // for a command that cannot act.
    int RunScript(const std::vector<ScriptCommand>& commands, const Sink& errors);
    // Commands line by line as they arrive, the game running between them (paced to the wall
    // clock when `realTime`); a bad line is reported and skipped. Lines that arrive before the
    // first frame wait for it. `interrupted` (Ctrl-C), when it answers true, cuts a wait or a walk
    // short and drops the lines queued behind it; with nothing running it ends the game as quit
    // does. Ends at quit or the end of the input; 0, or 1 when a frame check failed.
    int RunInteractive(LineReader& input, const Sink& errors, bool realTime,
                       const std::function<bool()>& interrupted = {});

    // Story points jump the save to another place: scripts may, a player's game only with --testing.
    void SetCheckpointAllowed(bool allowed) { checkpointAllowed_ = allowed; }

    // The command list and what can be tapped now.
    std::string Help();
    // Buttons a tap would reach now (shown, able to act, nothing over them), by path.
    std::vector<std::string> TappableButtons();
    // The screen now, several lines: the room and the player's place, the places near with their
    // direction and distance, the prompt, the conversation, and every panel with its parts.
    std::string Look();
    bool Walking() const { return walk_.active; }

    // A walk gives up when the player has not got closer for this long, or after kWalkLimit.
    static constexpr long kWalkStuckFrames = 45;
    static constexpr long kWalkLimitFrames = 60 * kScriptFramesPerSecond;
    // A tap on nothing or a back press that closes nothing says so when the screen stays the same
    // for this many frames.
    static constexpr int kAnswerFrames = 12;

private:
    struct Walk {
        bool active = false;
        Ref<GameObject> target;
        std::string name;
        long frames = 0;
        long sinceCloser = 0;
        float best = 0;
    };
    struct Answer {
        std::string message;
        uint64_t lines = 0;
        int frames = 0;
    };

    std::string Tap(const std::string& path);
    std::string StartWalk(const std::string& name);
    void SteerWalk();
    void EndWalk(const std::string& line);
    void Expect(std::string message);
    void CheckAnswer();
    // The shown panel over the button's centre when something covers it, else empty.
    std::string CoveredBy(Button& button);
    bool Reachable(Button& button);
    std::string Drag(const std::string& path, Vector2 offset);
    void WrapView();

    World& world_;
    FrameCheck check_;
    Trace trace_;
    std::shared_ptr<TraceConversationView> view_;
    long pending_ = 0;
    bool failed_ = false;
    bool checkpointAllowed_ = true;
    uint64_t framesRun_ = 0;
    Walk walk_;
    Answer answer_;
    // `wait until`: the text looked for in the trace, and whether it showed.
    std::string untilText_;
    bool untilSeen_ = false;
    bool untilMissed_ = false;
};

} // namespace vesk
