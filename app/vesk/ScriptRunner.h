#pragma once

#include "app/vesk/ScriptCommands.h"
#include "app/vesk/Trace.h"
#include "platform/engine/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vesk {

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
    // clock when `realTime`); a bad line is reported and skipped. Ends at quit or the end of the
    // input; 0, or 1 when a frame check failed.
    int RunInteractive(LineReader& input, const Sink& errors, bool realTime);

    // The command list and what can be tapped now.
    std::string Help();
    // Active buttons that can act, by path.
    std::vector<std::string> TappableButtons();

private:
    std::string Tap(const std::string& path);
    std::string Drag(const std::string& path, Vector2 by);
    void WrapView();

    World& world_;
    FrameCheck check_;
    Trace trace_;
    std::shared_ptr<TraceConversationView> view_;
    long pending_ = 0;
    bool failed_ = false;
};

} // namespace vesk
