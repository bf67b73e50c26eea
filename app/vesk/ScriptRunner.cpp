#include "app/vesk/ScriptRunner.h"

#include "app/vesk/LineReader.h"
#include "app/vesk/TraceConversationView.h"
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "core/checkpoints/CheckpointMethods.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <chrono>
#include <deque>
#include <thread>

namespace vesk {

namespace {

using Kind = ScriptCommand::Kind;

// By slash path from a scene root, else by name anywhere; shown objects before hidden ones.
GameObject* Resolve(World& world, const std::string& path) {
    size_t slash = path.find('/');
    if (slash == std::string::npos) {
        if (GameObject* o = world.FindObject(path)) {
            return o;
        }
        return world.FindObject(path, true);
    }
    std::string first = path.substr(0, slash);
    std::string rest = path.substr(slash + 1);
    GameObject* hidden = nullptr;
    for (GameObject* root : world.Roots()) {
        if (root->name() != first || root->IsPendingDestroy()) {
            continue;
        }
        GameObject* o = rest.empty() ? root : root->FindChild(rest);
        if (o && o->ActiveInHierarchy()) {
            return o;
        }
        if (o && !hidden) {
            hidden = o;
        }
    }
    return hidden;
}

} // namespace

ScriptRunner::ScriptRunner(World& world, Sink trace, FrameCheck check)
    : world_(world), check_(std::move(check)), trace_(world, std::move(trace)) {
    WrapView();
}

ScriptRunner::~ScriptRunner() {
    auto& dialogue = world_.Context<DialogueSystem>();
    if (view_ && dialogue.View() == view_) {
        dialogue.SetView(view_->Inner());
    }
}

void ScriptRunner::WrapView() {
    auto& dialogue = world_.Context<DialogueSystem>();
    if (view_ && dialogue.View() == view_) {
        return;
    }
    // The game may put its own panel in at any time; the trace goes in front of it again.
    view_ = std::make_shared<TraceConversationView>(trace_.sink(), dialogue.View());
    dialogue.SetView(view_);
}

bool ScriptRunner::Stopped() const {
    return failed_ || world_.HasQuit();
}

bool ScriptRunner::StepFrame() {
    if (Stopped()) {
        return false;
    }
    WrapView();
    world_.Step(kFrame);
    if (pending_ > 0) {
        --pending_;
    }
    if (check_ && !check_(world_)) {
        failed_ = true;
        return false;
    }
    if (!world_.HasQuit()) {
        trace_.Observe();
    }
    return !Stopped();
}

std::string ScriptRunner::Tap(const std::string& path) {
    GameObject* o = Resolve(world_, path);
    if (!o) {
        return "tap: no object " + path;
    }
    if (!o->ActiveInHierarchy()) {
        return "tap: " + path + " is not shown";
    }
    if (Button* button = o->GetComponent<Button>()) {
        if (!world_.Context<EventSystem>().Click(*button)) {
            return "tap: " + path + " cannot be tapped (covered, disabled or not interactable)";
        }
        return {};
    }
    auto* rect = o->GetComponent<RectTransform>();
    if (!rect) {
        return "tap: " + path + " is not on the interface; tap a button, the prompt or a point";
    }
    world_.Context<EventSystem>().Tap(rect->ScreenRect().center());
    return {};
}

std::string ScriptRunner::Drag(const std::string& path, Vector2 by) {
    GameObject* o = Resolve(world_, path);
    if (!o) {
        return "drag: no object " + path;
    }
    if (!o->ActiveInHierarchy()) {
        return "drag: " + path + " is not shown";
    }
    auto* rect = o->GetComponent<RectTransform>();
    if (!rect) {
        return "drag: " + path + " is not on the interface";
    }
    const Vector2 from = rect->ScreenRect().center();
    world_.Context<EventSystem>().Drag(from, from + by);
    return {};
}

std::string ScriptRunner::Execute(const ScriptCommand& command) {
    if (Stopped()) {
        return "the game has ended";
    }
    auto& dialogue = world_.Context<DialogueSystem>();
    std::string error;
    switch (command.kind) {
    case Kind::None:
        return {};
    case Kind::Wait:
    case Kind::Frames:
        pending_ = command.frames;
        return {};
    case Kind::Help:
        trace_.sink()(Help());
        return {};
    case Kind::Include:
        return "include works in script files only";
    case Kind::Joystick:
        world_.Context<Input>().SetJoystick({command.x, command.y});
        break;
    case Kind::TapPath:
        error = Tap(command.path);
        break;
    case Kind::TapPrompt: {
        std::optional<Trace::Prompt> prompt = Trace::VisiblePrompt(world_);
        if (!prompt) {
            return "tap prompt: no prompt is shown";
        }
        if (!world_.Context<EventSystem>().Click(*prompt->button)) {
            return "tap prompt: the prompt " + prompt->label + " cannot be tapped";
        }
        break;
    }
    case Kind::Drag:
        error = Drag(command.path, {command.x, command.y});
        break;
    case Kind::TapPoint:
        world_.Context<EventSystem>().Tap({command.x, command.y});
        break;
    case Kind::Checkpoint: {
        TestCodeManager* tcm = TestCodeManager::Instance();
        GameManager* gm = GameManager::Instance();
        if (!tcm || !gm) {
            return "checkpoint: the main scene is not loaded";
        }
        if (!checkpoints::FindCheckpointMethod(command.choice)) {
            return "checkpoint: there is no story point " + std::to_string(command.choice);
        }
        if (dialogue.IsConversationActive()) {
            dialogue.StopConversation();
        }
        gm->GameIndex = command.choice;
        tcm->SetInit();
        break;
    }
    case Kind::Choose: {
        size_t shown = view_->Responses().size();
        if (shown == 0) {
            return "choose: no response menu is shown";
        }
        if (static_cast<size_t>(command.choice) > shown) {
            return "choose: the menu has " + std::to_string(shown) + " response" + (shown == 1 ? "" : "s");
        }
        if (!dialogue.ChooseResponse(static_cast<size_t>(command.choice - 1))) {
            return "choose: the conversation takes no answer now";
        }
        break;
    }
    case Kind::Continue:
        if (!dialogue.Continue()) {
            return "continue: no subtitle waits";
        }
        break;
    case Kind::Back:
        world_.Context<Input>().TapKey(KeyCode::Escape);
        break;
    case Kind::Quit:
        world_.Quit();
        break;
    }
    if (error.empty()) {
        pending_ = 1;
    }
    return error;
}

int ScriptRunner::RunScript(const std::vector<ScriptCommand>& commands, const Sink& errors) {
    for (const ScriptCommand& c : commands) {
        if (Stopped()) {
            break;
        }
        std::string error = Execute(c);
        if (!error.empty()) {
            errors("vesk: script line " + std::to_string(c.line) + ": " + error);
            return 1;
        }
        while (pending_ > 0 && StepFrame()) {
        }
    }
    if (!Stopped()) {
        world_.Quit();
        StepFrame();
    }
    return failed_ ? 1 : 0;
}

int ScriptRunner::RunInteractive(LineReader& input, const Sink& errors, bool realTime) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
    std::deque<std::string> queued;
    auto next = Clock::now();
    while (!Stopped()) {
        std::vector<std::string> lines;
        input.Poll(lines);
        queued.insert(queued.end(), lines.begin(), lines.end());
        while (pending_ == 0 && !queued.empty() && !Stopped()) {
            ParsedCommand parsed = ParseCommand(queued.front());
            queued.pop_front();
            std::string error = parsed.error.empty() ? Execute(parsed.command) : parsed.error;
            if (!error.empty()) {
                errors("vesk: " + error);
            }
        }
        if (pending_ == 0 && queued.empty() && input.Ended() && !world_.QuitRequested()) {
            world_.Quit();
        }
        StepFrame();
        if (realTime) {
            next += frame;
            auto now = Clock::now();
            // After a stall (suspended terminal) the game carries on instead of catching up.
            if (next + std::chrono::milliseconds(250) < now) {
                next = now;
            }
            std::this_thread::sleep_until(next);
        }
    }
    return failed_ ? 1 : 0;
}

std::vector<std::string> ScriptRunner::TappableButtons() {
    std::vector<std::string> out;
    world_.ForEachObject(
        [&](GameObject& o) {
            Button* b = o.GetComponent<Button>();
            if (b && b->IsActiveAndEnabled() && b->IsInteractable()) {
                out.push_back(o.Path());
            }
        },
        false);
    return out;
}

std::string ScriptRunner::Help() {
    std::string text = CommandHelp();
    std::optional<Trace::Prompt> prompt = Trace::VisiblePrompt(world_);
    text += prompt ? "the prompt now: " + prompt->label + "\n" : "no prompt is shown\n";
    if (!view_->Responses().empty()) {
        text += "a response menu is shown: choose 1 to " + std::to_string(view_->Responses().size()) + "\n";
    } else if (world_.Context<DialogueSystem>().IsConversationActive()) {
        text += "a conversation runs: continue moves on\n";
    }
    std::vector<std::string> buttons = TappableButtons();
    if (buttons.empty()) {
        text += "no buttons can be tapped now";
    } else {
        text += "buttons to tap now:";
        for (const std::string& b : buttons) {
            text += "\n  tap " + b;
        }
    }
    return text;
}

} // namespace vesk
