/*
 * Drives the game from script commands, either a parsed list or lines typed at a terminal. Execute
 * starts a command and leaves in pending_ the number of frames it still needs; the two run loops
 * call StepFrame until that reaches zero, then take the next command. StepFrame steers a walk,
 * steps the world, and afterwards lets the trace report what changed, so late answers and `wait
 * until` are judged on fresh lines. Errors return as text, empty meaning success, while results go
 * out through the trace's sink. Once the world has quit or the frame check has failed, no further
 * frame runs.
 */
#include "app/vesk/ScriptRunner.h"

#include "app/vesk/LineReader.h"
#include "app/vesk/ScreenReader.h"
#include "app/vesk/TraceConversationView.h"
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "core/checkpoints/CheckpointMethods.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "world/PlayerController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <thread>

namespace vesk {

namespace {

using Kind = ScriptCommand::Kind;

// By slash path from a scene root, else by name anywhere; shown objects before hidden ones.
GameObject* Resolve(World& world, const std::string& path) {
    // Without a slash the plain search goes first, and the second call widens it, so a shown
    // object wins over a hidden namesake.
    size_t slash = path.find('/');
    if (slash == std::string::npos) {
        if (GameObject* o = world.FindObject(path)) {
            return o;
        }
        return world.FindObject(path, true);
    }
    std::string first = path.substr(0, slash);
    std::string rest = path.substr(slash + 1);
    // Several roots may share a name, so the search goes on past a hidden match and keeps the
    // first one as a fallback. Callers can then say "not shown" instead of "no object".
    GameObject* hidden = nullptr;
    for (GameObject* root : world.Roots()) {
        if (root->name() != first || root->IsPendingDestroy()) {
            continue;
        }
        // "Canvas/" leaves nothing after the slash and means the root itself.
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

// A name or path the player typed, cut for messages.
std::string Echo(const std::string& s) {
    return screen::Shorten(s, kMaxEcho);
}

// The shown panel (a direct child of a top canvas) that holds the object, or the object itself.
GameObject* PanelOf(GameObject& o) {
    // For Canvas/RadioGame/Dial the walk up finds RadioGame, whose parent has a Canvas and no
    // parent of its own. Nested canvases do not match, since theirs is not a root.
    GameObject* panel = &o;
    for (GameObject* p = &o; p; p = p->parent()) {
        if (p->parent() && p->parent()->GetComponent<Canvas>() && !p->parent()->parent()) {
            panel = p;
        }
    }
    return panel;
}

bool GameTookOver(World& world) {
    // The manager is a single instance, so its world is compared before its status is believed;
    // without a manager for this world the answer is false.
    GameManager* gm = GameManager::Instance();
    return gm && &gm->world() == &world && gm->gameStatus != GameManager::GameStatus::NOTING;
}

std::string Fixed1(float v) {
    char buf[32];
    // snprintf cuts off what does not fit in the buffer, so a huge value gives a shortened number
    // and not an overrun.
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

} // namespace

// The sink given to the trace looks at the line for the `wait until` text before passing it on. It
// captures this, so the runner must stay at its address while the trace lives. The view is wrapped
// in the body because it needs the finished trace_.
ScriptRunner::ScriptRunner(World& world, Sink trace, FrameCheck check)
    : world_(world), check_(std::move(check)),
      trace_(world, [this, sink = std::move(trace)](const std::string& line) {
          if (!untilText_.empty() && line.find(untilText_) != std::string::npos) {
              untilSeen_ = true;
          }
          sink(line);
      }) {
    WrapView();
}

ScriptRunner::~ScriptRunner() {
    auto& dialogue = world_.Context<DialogueSystem>();
    // The inner view goes back in only while ours is still installed; a view the game has set
    // since then is left alone.
    if (view_ && dialogue.View() == view_) {
        dialogue.SetView(view_->Inner());
    }
}

void ScriptRunner::WrapView() {
    auto& dialogue = world_.Context<DialogueSystem>();
    // Without this test the wrapper would be wrapped again at each frame, and the chain would
    // grow.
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

// Runs one frame and returns whether another may follow. The joystick is set before the step so
// the game reads it in this same frame; observing comes after, so the trace sees the result.
bool ScriptRunner::StepFrame() {
    if (Stopped()) {
        return false;
    }
    WrapView();
    if (walk_.active) {
        SteerWalk();
    }
    world_.Step(kFrame);
    ++framesRun_;
    // A walk has no known length, so the count stands still while it lasts. StartWalk leaves it at
    // 1, which keeps the run loops stepping and holds back the next command until the walk has
    // ended.
    if (pending_ > 0 && !walk_.active) {
        --pending_;
    }
    if (check_ && !check_(world_)) {
        failed_ = true;
        return false;
    }
    // After a quit the trace does not look at the world again, and an open `wait until` is left
    // undecided rather than called missed.
    if (!world_.HasQuit()) {
        trace_.Observe();
        CheckAnswer();
        // Tested after Observe, so a line printed on the very last frame still counts. Clearing
        // the text stops the sink from matching, and clearing pending_ ends the wait early when
        // the line was seen.
        if (!untilText_.empty() && (untilSeen_ || pending_ == 0)) {
            untilMissed_ = !untilSeen_;
            untilText_.clear();
            pending_ = 0;
        }
    }
    return !Stopped();
}

std::string ScriptRunner::Tap(const std::string& path) {
    GameObject* o = Resolve(world_, path);
    if (!o) {
        return "tap: no object " + Echo(path);
    }
    if (!o->ActiveInHierarchy()) {
        return "tap: " + Echo(path) + " is not shown";
    }
    // A button is clicked directly, after asking whether another panel lies over it. Anything else
    // on the interface gets a tap at its centre, and the event system decides what that hits.
    if (Button* button = o->GetComponent<Button>()) {
        // An inactive button is not asked for a cover, so that the refusal comes from Click with
        // its own message.
        std::string cover = button->IsActiveAndEnabled() ? CoveredBy(*button) : std::string();
        if (!cover.empty()) {
            return "not now: " + cover + " covers " + Echo(path);
        }
        if (!world_.Context<EventSystem>().Click(*button)) {
            return "tap: " + Echo(path) + " cannot be tapped (covered, disabled or not interactable)";
        }
        return {};
    }
    auto* rect = o->GetComponent<RectTransform>();
    if (!rect) {
        return "tap: " + Echo(path) + " is not on the interface; tap a button, the prompt or a point";
    }
    world_.Context<EventSystem>().Tap(rect->ScreenRect().center());
    return {};
}

std::string ScriptRunner::Drag(const std::string& path, Vector2 offset) {
    GameObject* o = Resolve(world_, path);
    if (!o) {
        return "drag: no object " + path;
    }
    if (!o->ActiveInHierarchy()) {
        return "drag: " + path + " is not shown";
    }
    // A panel's part is dragged on the screen through the event system.
    if (auto* rect = o->GetComponent<RectTransform>()) {
        // Screen pixels apply here: "drag 300 0" ends 300 pixels to the right of the part's
        // centre.
        const Vector2 from = rect->ScreenRect().center();
        world_.Context<EventSystem>().Drag(from, from + offset);
        return {};
    }
    Camera* camera = Camera::Main(world_);
    if (!camera) {
        return "drag: no camera shows the world";
    }
    Vector3 from = o->transform().position();
    // The offset is in world units, so both ends are projected through the camera: "drag 1.5 -1"
    // from (2, 3) aims at (3.5, 2), wherever that lies on the screen.
    Vector3 to = from + Vector3{offset.x, offset.y, 0};
    Vector3 a = camera->WorldToScreenPoint(from);
    Vector3 b = camera->WorldToScreenPoint(to);
    // A finger on the screen over a few frames, as the game reads touches where it is held.
    Input& input = world_.Context<Input>();
    constexpr int kSteps = 10;
    input.BeginTouch(0, {a.x, a.y});
    // The frame runs before the move, so the game first sees the finger resting on the object and
    // then at 10%, 20% and so on. Moving first would start the touch away from the object.
    for (int i = 1; i <= kSteps && StepFrame(); ++i) {
        float t = static_cast<float>(i) / kSteps;
        input.MoveTouch(0, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    if (!Stopped()) {
        // One more frame shows the finger at the end point before it lifts, eleven frames in all.
        // The release itself is seen in the frame Execute asks for afterwards.
        StepFrame();
        input.EndTouch(0, {b.x, b.y});
    }
    return {};
}

// Starts one command and returns an error text, or an empty string. Both run loops call it with
// pending_ at zero. A case that breaks out gets one frame to take effect; a case that returns has
// set pending_ itself, or needs no frame, as with help and look.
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
    case Kind::WaitUntil:
        // Set before the first frame of the wait, so lines printed by earlier commands do not
        // count.
        untilText_ = command.path;
        untilSeen_ = untilMissed_ = false;
        pending_ = command.frames;
        return {};
    case Kind::Help:
        trace_.sink()(Help());
        return {};
    case Kind::Include:
        // ReadScriptFile has already replaced includes by their commands, so one that gets here
        // was typed.
        return "include works in script files only";
    case Kind::Look:
        trace_.sink()(Look());
        return {};
    case Kind::WalkTo:
        return StartWalk(command.path);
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
        if (std::string cover = CoveredBy(*prompt->button); !cover.empty()) {
            return "not now: " + cover + " covers the prompt " + prompt->label;
        }
        if (!world_.Context<EventSystem>().Click(*prompt->button)) {
            return "tap prompt: the prompt " + prompt->label + " cannot be tapped";
        }
        break;
    }
    case Kind::TapPoint: {
        GameObject* hit = world_.Context<EventSystem>().Tap({command.x, command.y});
        // Hitting something other than a button is not an error, as it may still react. The
        // message is held back and appears only if the trace stays silent.
        if (!hit || !hit->GetComponentInParent<Button>()) {
            Expect("tap " + Fixed1(command.x) + " " + Fixed1(command.y) + ": nothing there to tap");
        }
        break;
    }
    case Kind::Drag:
        error = Drag(command.path, {command.x, command.y});
        break;
    case Kind::Checkpoint: {
        if (!checkpointAllowed_) {
            return "checkpoint: story points are for scripts and --testing; a game in play keeps its save";
        }
        TestCodeManager* tcm = TestCodeManager::Instance();
        GameManager* gm = GameManager::Instance();
        // These checks come before the first change, so a refused checkpoint leaves the
        // conversation and GameIndex as they were.
        if (!tcm || !gm) {
            return "checkpoint: the main scene is not loaded";
        }
        if (!checkpoints::FindCheckpointMethod(command.choice)) {
            return "checkpoint: there is no story point " + std::to_string(command.choice);
        }
        if (dialogue.IsConversationActive()) {
            dialogue.StopConversation();
        }
        // The index is stored before SetInit so that the call finds the new story point in place.
        gm->GameIndex = command.choice;
        tcm->SetInit();
        break;
    }
    case Kind::Choose: {
        size_t shown = view_->Responses().size();
        if (shown == 0) {
            return "choose: no response menu is shown";
        }
        // The menu is the one the wrapped view reports. With two responses shown, "choose 3" is
        // refused and "choose 2" passes index 1; ParseCommand guarantees at least 1, so the
        // subtraction cannot wrap.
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
        // Whether the key did something shows only in later frames, so the complaint waits for
        // them.
        Expect("back: nothing to close");
        break;
    case Kind::Type:
        world_.Context<Input>().TypeText(command.path);
        break;
    case Kind::Quit:
        world_.Quit();
        break;
    }
    if (error.empty()) {
        // Gives the game a frame to react before the next command, which may depend on it, such as
        // a tap on a panel this one opens.
        pending_ = 1;
    }
    return error;
}

// Returns an exit code: 1 for the first command that fails, a missed `wait until` or a failed
// frame check, else 0. If the game quits midway, the remaining commands are dropped and that
// counts as success.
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
        // The loop body is empty because StepFrame counts pending_ down itself; a stopped game
        // ends it early.
        while (pending_ > 0 && StepFrame()) {
        }
        if (untilMissed_) {
            errors("vesk: script line " + std::to_string(c.line) + ": wait until: no trace line held " + "'" +
                   c.path + "' within " + std::to_string(kWaitUntilFrames / kScriptFramesPerSecond) + " s");
            return 1;
        }
    }
    // A script without `quit` ends the game here, and the extra frame lets the world act on the
    // request.
    if (!Stopped()) {
        world_.Quit();
        StepFrame();
    }
    return failed_ ? 1 : 0;
}

// One pass reads the terminal, handles an interrupt, starts commands and steps one frame, so the
// game keeps running while nobody types. Lines that arrive during a wait or a walk are queued and
// run in order later.
int ScriptRunner::RunInteractive(LineReader& input, const Sink& errors, bool realTime,
                                 const std::function<bool()>& interrupted) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
    std::deque<std::string> queued;
    auto next = Clock::now();
    while (!Stopped()) {
        std::vector<std::string> lines;
        input.Poll(lines);
        queued.insert(queued.end(), lines.begin(), lines.end());
        if (interrupted && interrupted()) {
            // Ctrl-C first cancels what is running or queued; with nothing to cancel it quits.
            if (pending_ > 0 || walk_.active || !queued.empty()) {
                if (walk_.active) {
                    EndWalk("walk: stopped by Ctrl-C");
                }
                // An open `wait until` ends with this too: the next StepFrame finds the count at
                // zero and clears its text.
                pending_ = 0;
                queued.clear();
                trace_.sink()("interrupted: back to the prompt");
            } else if (!world_.QuitRequested()) {
                trace_.sink()("interrupted: quitting");
                world_.Quit();
            }
        }
        // Nothing acts before the first frame has loaded the scene.
        while (framesRun_ > 0 && pending_ == 0 && !queued.empty() && !Stopped()) {
            ParsedCommand parsed = ParseCommand(queued.front());
            queued.pop_front();
            std::string error = parsed.error.empty() ? Execute(parsed.command) : parsed.error;
            if (!error.empty()) {
                errors("vesk: " + error);
            }
        }
        // The end of piped input quits only after the queue is empty and the last command has used
        // up its frames, so a final wait or walk still finishes.
        if (framesRun_ > 0 && pending_ == 0 && queued.empty() && input.Ended() && !world_.QuitRequested()) {
            world_.Quit();
        }
        StepFrame();
        if (realTime) {
            // The deadline moves on by exact frames instead of being measured from now, so short
            // delays are made up and the game does not drift behind the clock.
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

// Returns the path of the other panel lying over the button's centre, or an empty string when
// there is none or it can't be told. The centre stands for the whole button, as it does in
// Reachable.
std::string ScriptRunner::CoveredBy(Button& button) {
    auto* rect = button.GetComponent<RectTransform>();
    if (!rect) {
        return {};
    }
    Graphic* hit = world_.Context<EventSystem>().Raycast(rect->ScreenRect().center());
    if (!hit || hit->gameObject().GetComponentInParent<Button>() == &button) {
        return {};
    }
    GameObject* panel = PanelOf(hit->gameObject());
    GameObject* own = PanelOf(button.gameObject());
    // A graphic of the button's own panel over it (a frame, a label) is no cover.
    if (panel == own) {
        return {};
    }
    return panel->Path();
}

// Stricter than CoveredBy: the topmost graphic at the centre must belong to this button, so even a
// frame of its own panel over it gives false. Help lists by this test, while Tap refuses for a
// foreign panel and leaves the rest to Click.
bool ScriptRunner::Reachable(Button& button) {
    if (!button.IsActiveAndEnabled() || !button.IsInteractable()) {
        return false;
    }
    auto* rect = button.GetComponent<RectTransform>();
    if (!rect) {
        return false;
    }
    Graphic* hit = world_.Context<EventSystem>().Raycast(rect->ScreenRect().center());
    return hit && hit->gameObject().GetComponentInParent<Button>() == &button;
}

std::vector<std::string> ScriptRunner::TappableButtons() {
    std::vector<std::string> out;
    world_.ForEachObject(
        [&](GameObject& o) {
            Button* b = o.GetComponent<Button>();
            if (b && Reachable(*b)) {
                out.push_back(o.Path());
            }
        },
        false);
    return out;
}

std::string ScriptRunner::Help() {
    std::string text = CommandHelp();
    std::optional<Trace::Prompt> prompt = Trace::VisiblePrompt(world_);
    // The prompt is a button as well, so it passes the same test as the listed ones and is not
    // offered while something covers it.
    if (prompt && Reachable(*prompt->button)) {
        text += "the prompt now: " + prompt->label + " (tap prompt)\n";
    } else if (prompt) {
        text += "the prompt " + prompt->label + " cannot be tapped now\n";
    } else {
        text += "no prompt is shown\n";
    }
    if (!view_->Responses().empty()) {
        text += "a response menu is shown: choose 1 to " + std::to_string(view_->Responses().size()) + "\n";
    } else if (world_.Context<DialogueSystem>().IsConversationActive()) {
        text += "a conversation runs: continue moves on\n";
    }
    std::vector<std::string> buttons = TappableButtons();
    if (buttons.empty()) {
        // Say what is in the way, when something covers the screen's middle (a fade, a popup).
        std::string cover;
        if (Graphic* hit = world_.Context<EventSystem>().Raycast(
                {world_.Context<Screen>().width / 2.f, world_.Context<Screen>().height / 2.f})) {
            cover = PanelOf(hit->gameObject())->Path();
        }
        text += cover.empty() ? "no buttons can be tapped now"
                              : "no buttons can be tapped now: " + cover + " covers the screen";
    } else {
        text += "buttons to tap now:";
        for (const std::string& b : buttons) {
            text += "\n  tap " + b;
        }
    }
    return text;
}

std::string ScriptRunner::Look() {
    std::vector<std::string> out;
    GameManager* gm = GameManager::Instance();
    // A manager that belongs to another world would report the wrong room and checkpoint, so those
    // are left out.
    bool game = gm && &gm->world() == &world_;
    std::string head = "look: scene " + world_.ActiveScene();
    if (game) {
        head += ", room " + std::string(EnumName(gm->roomPosition)) + ", checkpoint " +
                std::to_string(gm->GameIndex);
    }
    out.push_back(head);
    if (GameObject* player = screen::Player(world_)) {
        Vector3 at = player->transform().position();
        out.push_back("look: you are at x " + Fixed1(at.x) + " y " + Fixed1(at.y));
        std::vector<screen::PointOfInterest> points = screen::PointsOfInterest(world_);
        if (points.empty()) {
            out.push_back("look: no places near");
        }
        for (const screen::PointOfInterest& p : points) {
            out.push_back("look: place " + p.name + " " + screen::Direction(p));
        }
    }
    std::optional<Trace::Prompt> prompt = Trace::VisiblePrompt(world_);
    if (prompt) {
        out.push_back("look: prompt " + prompt->label + (Reachable(*prompt->button) ? "" : " (covered)"));
    }
    if (!view_->Responses().empty()) {
        std::string menu = "look: responses";
        for (size_t i = 0; i < view_->Responses().size(); ++i) {
            // Numbered from 1 to match `choose`, and each text is put on one line so the menu
            // stays a single trace line.
            menu += " " + std::to_string(i + 1) + ") " +
                    TraceConversationView::OneLine(view_->Responses()[i].text);
        }
        out.push_back(menu);
    } else if (world_.Context<DialogueSystem>().IsConversationActive()) {
        out.push_back("look: a conversation runs (continue)");
    }
    for (GameObject* panel : Trace::ShownPanelObjects(world_)) {
        std::string line = "look: panel " + panel->Path();
        std::vector<screen::PartState> parts = screen::PanelParts(*panel);
        for (size_t i = 0; i < parts.size(); ++i) {
            line += (i == 0 ? ": " : "; ") + parts[i].part + " " + parts[i].state;
        }
        // The cut keeps a panel with a great many parts from filling the terminal.
        out.push_back(screen::Shorten(line, 2000));
    }
    world_.ForEachObject(
        [&](GameObject& o) {
            if (std::string state = screen::WorldEffectState(o); !state.empty()) {
                out.push_back("look: " + state);
            }
        },
        false);
    // Joined with newlines between the lines and none at the end, so the whole description goes to
    // the sink in one call.
    std::string text;
    for (const std::string& line : out) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

// Sets up the walk and returns; SteerWalk does the moving from the next frame on. An unknown name
// is answered with the places that are near, so the player can correct it.
std::string ScriptRunner::StartWalk(const std::string& name) {
    if (!screen::Player(world_)) {
        return "walk to: there is no player to walk";
    }
    std::vector<screen::PointOfInterest> points = screen::PointsOfInterest(world_);
    const screen::PointOfInterest* point = screen::FindPoint(points, name);
    if (!point) {
        std::string known;
        for (const screen::PointOfInterest& p : points) {
            known += (known.empty() ? "" : ", ") + p.name;
        }
        return "walk to: no place " + Echo(name) + " near" +
               (known.empty() ? std::string() : " (near: " + known + ")");
    }
    // Standing in the zone is enough here, though SteerWalk asks for a spot nearer the centre.
    if (point->inside) {
        trace_.sink()("walk: already at " + point->name);
        pending_ = 1;
        return {};
    }
    // point refers into the local list, so what the walk needs is copied out. The target is held
    // as a Ref because the object may be destroyed on the way. The best distance starts at the
    // full straight line, so the first real gain counts.
    walk_ = Walk{true, Ref<GameObject>(point->object), point->name, 0, 0, point->offset.Magnitude()};
    pending_ = 1;
    return {};
}

// The joystick has to be let go here, or the player would keep moving after the walk. With active
// cleared, StepFrame counts pending_ again and the next command gets its turn.
void ScriptRunner::EndWalk(const std::string& line) {
    walk_.active = false;
    world_.Context<Input>().SetJoystick({0, 0});
    trace_.sink()(line);
}

// Called once a frame before the world steps. It decides whether the walk is over, by arrival,
// loss of the target, the game taking over, no progress or too many frames, and otherwise sets the
// joystick for this frame.
void ScriptRunner::SteerWalk() {
    GameObject* player = screen::Player(world_);
    GameObject* target = walk_.target.Get();
    Collider2D* zone = target ? target->GetComponent<Collider2D>() : nullptr;
    if (!player || !zone || !target->ActiveInHierarchy()) {
        EndWalk("walk: stopped, " + walk_.name + " is gone");
        return;
    }
    auto* pc = player->GetComponent<PlayerController>();
    // Without a controller, or with isHorizontal set, the player moves sideways; OnlyVertical
    // allows up and down alone; with neither set both axes count. An axis the player can't use is
    // treated as done, since waiting for it would never end.
    bool sideways = !pc || !pc->OnlyVertical;
    bool upDown = pc && (pc->OnlyVertical || !pc->isHorizontal);
    Vector3 me3 = player->transform().position();
    Vector2 me{me3.x, me3.y};
    auto box = zone->bounds();
    Vector2 d = box.Center() - me;
    // Close enough once inside the zone's middle half, along the axes the player moves on.
    Vector2 half = (box.max - box.min) * 0.25f;
    // A zone 1.2 wide gives 0.3 either side of the centre. One 4 wide would give 1.0 and is held
    // to 0.5, so the player does not stop near the edge; one 0.4 wide gives 0.1 and is raised to
    // 0.15.
    bool xDone = !sideways || std::fabs(d.x) <= std::max(0.15f, std::min(half.x, 0.5f));
    bool yDone = !upDown || std::fabs(d.y) <= std::max(0.15f, std::min(half.y, 0.5f));
    if (xDone && yDone) {
        EndWalk("walk: at " + walk_.name);
        return;
    }
    // Skipped on the first call, so the walk gets at least one frame before the game's status can
    // end it.
    if (walk_.frames > 0 && GameTookOver(world_)) {
        EndWalk("walk: stopped " + Fixed1(d.Magnitude()) + " short of " + walk_.name +
                ", the game took over");
        return;
    }
    // Measures the usable axes alone, so a height the player can't change does not hide progress
    // or count as distance left.
    float distance = (sideways ? d.x * d.x : 0) + (upDown ? d.y * d.y : 0);
    distance = std::sqrt(distance);
    // A gain must reach more than 0.02 to count. From a best of 3.00, 2.99 leaves the counter
    // running and 2.97 resets it, so trembling against a wall still ends as blocked.
    if (distance + 0.02f < walk_.best) {
        walk_.best = distance;
        walk_.sinceCloser = 0;
    } else if (++walk_.sinceCloser >= kWalkStuckFrames) {
        EndWalk("walk: stopped " + Fixed1(distance) + " short of " + walk_.name + ", the way is blocked");
        return;
    }
    // Bounds the whole walk, even one that keeps getting closer.
    if (++walk_.frames > kWalkLimitFrames) {
        EndWalk("walk: stopped " + Fixed1(distance) + " short of " + walk_.name + ", it is too far");
        return;
    }
    // Full push on an axis that is not done and zero on one that is: a target 3 to the right and
    // 0.1 below gives (1, 0), so the finished axis does not swing back and forth.
    float x = sideways && !xDone ? (d.x > 0 ? 1.f : -1.f) : 0.f;
    float y = upDown && !yDone ? (d.y > 0 ? 1.f : -1.f) : 0.f;
    world_.Context<Input>().SetJoystick({x, y});
}

// Remembers how many lines the trace has printed so far; CheckAnswer compares against that. A
// second call replaces a message still waiting.
void ScriptRunner::Expect(std::string message) {
    answer_ = Answer{std::move(message), trace_.LinesPrinted(), kAnswerFrames};
}

void ScriptRunner::CheckAnswer() {
    if (answer_.message.empty()) {
        return;
    }
    // A new line counts as the game's answer, whatever it says, and the message is dropped unseen.
    if (trace_.LinesPrinted() != answer_.lines) {
        answer_ = {};
        return;
    }
    if (--answer_.frames <= 0) {
        // Moved out before the reset, which would wipe it, and the reset comes before the sink so
        // the message is printed once.
        std::string message = std::move(answer_.message);
        answer_ = {};
        trace_.sink()(message);
    }
}

} // namespace vesk
