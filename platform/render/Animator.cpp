/*
 * Plays the states of a named controller: it keeps a clock in the current state, sends clip events
 * as the clock passes them and follows transitions whose conditions hold. AnimatorSystem steps the
 * active animators in the Animators frame phase; a Step runs Advance, then at most one transition,
 * then onAnimatorMove. EnsureController finds the controller by name and resets state and
 * parameters when the name changes. Handlers may change or destroy the animator, so Enter raises
 * serial_, and code that has called out checks it before going on.
 */
#include "platform/render/Animator.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {
// Clip times are floats authored in seconds; frame times add up in doubles. Within this much an
// event counts as reached.
constexpr double kEps = 1e-6;
// A very short looping clip inside a long frame: past this many cycles the older ones are skipped.
constexpr int64_t kMaxCyclesPerStep = 1000;

// Lets CurrentState return a reference that stays valid when there is no state.
const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

std::string Quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}
} // namespace

VESK_DEFINE_COMPONENT(Animator, "Animator")

void Animator::Bind(ClassBuilder& b) {
    b.Field("controller", &Animator::controller);
    b.Field("speed", &Animator::speed);
    b.Field("unscaledTime", &Animator::unscaledTime);
    b.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
    // Play is overloaded; the cast picks the form without a start time.
    b.Method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
    b.Method("SetTrigger", &Animator::BoundSetTrigger);
    b.Method("ResetTrigger", &Animator::BoundResetTrigger);
}

void Animator::BoundSetTrigger(const std::string& name) {
    SetTrigger(name);
}

void Animator::BoundResetTrigger(const std::string& name) {
    ResetTrigger(name);
}

void Animator::Warn(const std::string& key, const std::string& text) {
    // The insert succeeds only for a new key, so a problem met every frame is logged once.
    // Complain shares this set.
    if (warned_.insert(key).second) {
        world().log().Warning("Animator of " + gameObject().Path() + ": " + text);
    }
}

// What the content lacks (a controller, a state, a parameter) breaks what the story shows.
void Animator::Complain(const std::string& key, const std::string& text) {
    if (warned_.insert(key).second) {
        world().log().Error("Animator of " + gameObject().Path() + ": " + text);
    }
}

// ---------------------------------------------------------------- controller and state

bool Animator::EnsureController() {
    // Comparing names catches direct writes to the controller field: the next call that needs the
    // controller loads the new one.
    if (resolved_ && resolvedName_ == controller) {
        if (controller_) {
            return true;
        }
        // Content may register the controller after the animator woke.
        if (controller.empty() || !world().Context<AnimatorControllers>().Find(controller)) {
            return false;
        }
    }
    resolved_ = true;
    resolvedName_ = controller;
    controller_ = controller.empty() ? nullptr : world().Context<AnimatorControllers>().Find(controller);
    // state_ points into the controller just replaced, and params_ matches that controller's
    // parameter list by index, so neither may survive the change.
    state_ = nullptr;
    params_.clear();
    if (!controller_) {
        if (!controller.empty()) {
            Complain("controller:" + controller, "no controller " + Quoted(controller));
        }
        return false;
    }
    ResetParameters();
    Enter(controller_->DefaultState(), 0);
    return true;
}

// Builds params_ in the same order as the controller's parameters; ParamIndex finds a name in one
// list and its callers use the index in the other.
void Animator::ResetParameters() {
    params_.clear();
    for (const auto& p : controller_->parameters) {
        Param v;
        v.type = p.type;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        params_.push_back(v);
    }
}

// Restarts the bookkeeping for a state. fromStart_ lets the next Advance include an event exactly
// at the start time, the new serial_ stops any step still running for the previous entry, and
// enteredFrame_ keeps this frame's time from being added to the new state.
void Animator::Enter(const AnimatorStateDesc* state, double time) {
    state_ = state;
    time_ = time;
    fromStart_ = true;
    ended_ = false;
    serial_++;
    enteredFrame_ = world().time().frameCount;
}

void Animator::SetController(std::string name) {
    controller = std::move(name);
    // Forces a full setup even when the name is unchanged, so setting the same controller again
    // returns it to its default state and parameter values.
    resolved_ = false;
    EnsureController();
}

const AnimatorController* Animator::Controller() {
    EnsureController();
    return controller_.get();
}

bool Animator::HasState(std::string_view state) {
    return EnsureController() && controller_->FindState(state);
}

const std::string& Animator::CurrentState() const {
    return state_ ? state_->name : EmptyString();
}

float Animator::NormalizedTime() const {
    if (!state_) {
        return 0;
    }
    // A state without length has no fraction to compute: it reads 0 until its end is announced and
    // 1 afterwards, which lets a transition with exit time 1 pass.
    if (state_->length <= 0) {
        return ended_ ? 1.f : 0.f;
    }
    // Not wrapped or capped: 5 seconds into a 2 second loop gives 2.5.
    return static_cast<float>(time_ / state_->length);
}

void Animator::Play(const std::string& state) {
    if (!EnsureController()) {
        Complain("play:" + state, "no controller to play " + Quoted(state));
        return;
    }
    if (!gameObject().ActiveInHierarchy()) {
        Warn("inactive:" + state, "Play(" + Quoted(state) + ") ignored while the object is inactive");
        return;
    }
    const AnimatorStateDesc* s = controller_->FindState(state);
    if (!s) {
        Complain("state:" + state, "no state " + Quoted(state) + " in controller " + Quoted(controller));
        return;
    }
    // Asking for the current state leaves it running; the overload with a time restarts it.
    if (s != state_) {
        Enter(s, 0);
    }
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!EnsureController()) {
        Complain("play:" + std::string(state), "no controller to play " + Quoted(state));
        return;
    }
    if (!gameObject().ActiveInHierarchy()) {
        Warn("inactive:" + std::string(state),
             "Play(" + Quoted(state) + ") ignored while the object is inactive");
        return;
    }
    const AnimatorStateDesc* s = controller_->FindState(state);
    if (!s) {
        Complain("state:" + std::string(state),
                 "no state " + Quoted(state) + " in controller " + Quoted(controller));
        return;
    }
    // A fraction of 0.25 in a 2 second state starts at 0.5. Events before that point are skipped,
    // while one exactly there fires.
    Enter(s, std::max(0.f, normalizedTime) * std::max(0.f, s->length));
}

// ---------------------------------------------------------------- parameters

int Animator::ParamIndex(std::string_view name) const {
    if (!controller_) {
        return -1;
    }
    for (size_t i = 0; i < controller_->parameters.size() && i < params_.size(); ++i) {
        if (controller_->parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Shared by the setters and getters. A null result means the call was refused and logged: setters
// then do nothing and getters return 0 or false. Bool and Trigger both use the b field but count
// as different types, so SetBool on a trigger is refused.
Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, const char* op) {
    if (!EnsureController()) {
        Complain(std::string("noctl:") + op,
                 std::string("no controller; ") + op + "(" + Quoted(name) + ") ignored");
        return nullptr;
    }
    int i = ParamIndex(name);
    if (i < 0) {
        Complain("param:" + std::string(name), "no parameter " + Quoted(name));
        return nullptr;
    }
    Param& p = params_[static_cast<size_t>(i)];
    if (p.type != type) {
        Complain("type:" + std::string(name) + op,
                 std::string(op) + " on the " + std::string(EnumName(p.type)) + " parameter " + Quoted(name));
        return nullptr;
    }
    return &p;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Float, "SetFloat")) {
        p->f = value;
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Int, "SetInteger")) {
        p->i = value;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Bool, "SetBool")) {
        p->b = value;
    }
}

void Animator::SetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "SetTrigger")) {
        p->b = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "ResetTrigger")) {
        p->b = false;
    }
}

float Animator::GetFloat(std::string_view name) {
    Param* p = FindParam(name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->f : 0.f;
}

int Animator::GetInteger(std::string_view name) {
    Param* p = FindParam(name, AnimatorParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}

bool Animator::GetBool(std::string_view name) {
    Param* p = FindParam(name, AnimatorParameterType::Bool, "GetBool");
    return p && p->b;
}

// Reads the trigger without consuming it; TakeTransition and ResetTrigger clear it.
bool Animator::GetTrigger(std::string_view name) {
    Param* p = FindParam(name, AnimatorParameterType::Trigger, "GetTrigger");
    return p && p->b;
}

// Looks the name up directly, so asking about an absent parameter logs nothing.
bool Animator::HasParameter(std::string_view name) {
    return EnsureController() && ParamIndex(name) >= 0;
}

// ---------------------------------------------------------------- stepping

bool Animator::Still(const Ref<Animator>& self, uint64_t serial) {
    // The reference is tested first because a handler may have destroyed the animator. False tells
    // the caller to leave without touching any member.
    Animator* a = self.Get();
    return a && a->serial_ == serial && a->IsActiveAndEnabled();
}

bool Animator::FireEvents(double from, double to, bool includeFrom) {
    const AnimatorStateDesc* state = state_;
    const auto& events = state->events;
    auto before = [&](double t) { return includeFrom ? t < from - kEps : t <= from + kEps; };
    size_t first = 0;
    while (first < events.size() && before(events[first].time)) {
        ++first;
    }
    // This test and the break below rely on events being listed in ascending time.
    if (first == events.size() || events[first].time > to + kEps) {
        return true; // none in the window: nothing to keep alive
    }
    Ref<Animator> self(this);
    const uint64_t serial = serial_;
    // The state lives in the controller; keep it while handlers run.
    std::shared_ptr<const AnimatorController> keep = controller_;
    for (size_t i = first; i < events.size(); ++i) {
        const AnimationEventDesc& e = events[i];
        const double t = e.time;
        if (before(t)) {
            continue;
        }
        if (t > to + kEps) {
            break;
        }
        world().SendMessage(gameObject(), e.method, e.arg);
        // A handler may have destroyed or disabled the animator or entered a state; the remaining
        // events of this run are then dropped.
        if (!Still(self, serial)) {
            return false;
        }
    }
    return true;
}

bool Animator::Advance(double advance) {
    const AnimatorStateDesc& s = *state_;
    const double from = time_;
    const double to = time_ + advance;
    const bool includeFrom = fromStart_;
    // fromStart_ and time_ are updated before any handler runs, so a Play made inside a handler is
    // not overwritten afterwards.
    fromStart_ = false;
    time_ = to;
    const double length = s.length;
    // Most steps cross no event and no end: nothing to guard or call.
    if (s.events.empty() && ((s.loop && length > 0) || ended_ || to < length - kEps)) {
        return true;
    }
    Ref<Animator> self(this);
    const uint64_t serial = serial_;
    // s refers into the controller, so this holds it in memory if a handler switches to another
    // one.
    std::shared_ptr<const AnimatorController> keep = controller_;

    if (s.loop && length > 0) {
        // Each cycle touched gets its own window in clip time. With length 1, a step from 0.8 to
        // 2.3 covers cycles 0 to 2: after 0.8 up to 1, then 0 to 1, then 0 to 0.3.
        int64_t first = static_cast<int64_t>(std::floor(from / length));
        const int64_t last = static_cast<int64_t>(std::floor(to / length));
        bool incl = includeFrom;
        if (last - first > kMaxCyclesPerStep) {
            // The first cycle kept begins after from, so its window opens at 0 and must include
            // events there. With last at 5000, playback picks up at cycle 4000.
            first = last - kMaxCyclesPerStep;
            incl = true;
        }
        for (int64_t k = first; k <= last; ++k) {
            const double base = static_cast<double>(k) * length;
            const double lo = std::max(from - base, 0.0);
            const double hi = std::min(to - base, length);
            // Each new cycle starts at the clip's beginning, so its events at 0 fire too.
            if (!FireEvents(lo, hi, k == first ? incl : true)) {
                return false;
            }
        }
        return true;
    }

    // Also handles a looping state of no length, which would otherwise divide by zero. The upper
    // bound stops at the clip's length although time_ runs on past it.
    if (!FireEvents(from, std::min(to, length), includeFrom)) {
        return false;
    }
    if (!ended_ && to >= length - kEps) {
        // Set before the event is raised, so the end is announced once per entry into the state.
        ended_ = true;
        World& w = world();
        const std::string name = s.name;
        onClipEnd.RaiseWith([&](auto&& call) { w.Guard(self.Get(), "onClipEnd", call); }, name);
        if (!Still(self, serial)) {
            return false;
        }
        // Reached only if the handlers left this state running: one that played another state on
        // clip end keeps the object visible.
        if (s.hideAtEnd) {
            gameObject().SetActive(false);
            return false;
        }
    }
    return true;
}

// An empty list holds, so such a transition depends on its exit time alone; a condition on an
// unknown parameter fails.
bool Animator::Conditions(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        int i = ParamIndex(c.parameter);
        if (i < 0) {
            return false;
        }
        const Param& p = params_[static_cast<size_t>(i)];
        const float value = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            holds = p.b;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !p.b;
            break;
        case AnimatorConditionMode::Greater:
            holds = value > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = value < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // The threshold is stored as a float and rounded to the nearest integer: 2.6 compares
            // as 3.
            holds = p.i == static_cast<int>(std::lround(c.threshold));
            break;
        case AnimatorConditionMode::NotEqual:
            holds = p.i != static_cast<int>(std::lround(c.threshold));
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

bool Animator::TakeTransition() {
    if (!controller_ || !state_) {
        return false;
    }
    // The first transition in list order that qualifies wins, so the order in the controller sets
    // priority.
    for (const AnimatorTransition& t : controller_->transitions) {
        // A transition from any state never re-enters the state it leads to.
        if (t.from.empty() ? t.to == state_->name : t.from != state_->name) {
            continue;
        }
        // A negative exit time means no wait. An exit time of 0.9 in a 2 second state opens at 1.8
        // seconds and, in a loop, stays open, since normalized time does not wrap.
        if (t.exitTime >= 0 && NormalizedTime() + kEps < t.exitTime) {
            continue;
        }
        if (!Conditions(t)) {
            continue;
        }
        // Triggers named in the conditions are used up by this transition; others stay set for
        // later ones.
        for (const AnimatorCondition& c : t.conditions) {
            int i = ParamIndex(c.parameter);
            if (i >= 0 && params_[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger) {
                params_[static_cast<size_t>(i)].b = false;
            }
        }
        Enter(controller_->FindState(t.to), 0);
        return true;
    }
    return false;
}

void Animator::Step(float dt) {
    if (!EnsureController() || !state_) {
        return;
    }
    World& w = world();
    // Negative speeds count as 0, so the clock never runs backwards.
    const float rate = std::max(speed, 0.f);
    // A state entered earlier in this frame has had no time yet.
    const double advance = enteredFrame_ == w.time().frameCount
                               ? 0.0
                               : static_cast<double>(dt) * rate * std::max(state_->speed, 0.f);
    if (!Advance(advance)) {
        return;
    }
    // The zero-length advance fires the new state's events at time 0 within this frame. Only one
    // transition is taken per step, so a chain of states needs a frame for each.
    if (TakeTransition() && !Advance(0)) {
        return;
    }
    if (onAnimatorMove.Empty()) {
        return;
    }
    Ref<Animator> self(this);
    // Copied because a handler may switch controllers and free the state that owns the name.
    const std::string name = state_->name;
    // The time passed on is scaled by the animator's speed but not by the state's own speed.
    onAnimatorMove.RaiseWith([&](auto&& call) { w.Guard(self.Get(), "onAnimatorMove", call); }, name,
                             dt * rate);
}

void Animator::OnEnable() {
    world().Context<AnimatorSystem>().Add(*this);
    // Enabling normally starts over from the default state; with keepStateOnDisable, an animator
    // that was already set up resumes where it stopped.
    if (!keepStateOnDisable || !resolved_) {
        resolved_ = false;
        EnsureController();
    }
}

void Animator::OnDisable() {
    // The system may already be gone, and then there is no list to leave.
    if (auto* system = world().FindContext<AnimatorSystem>()) {
        system->Remove(*this);
    }
}

// ---------------------------------------------------------------- system

AnimatorSystem::AnimatorSystem(World& world) : world_(world) {
    system_ = world.AddSystem(FramePhase::Animators, [this] { Step(); });
}

AnimatorSystem::~AnimatorSystem() {
    // The registered callback holds this, so it must be removed before the object goes.
    world_.RemoveSystem(system_);
}

void AnimatorSystem::Add(Animator& animator) {
    // Removing first keeps an animator from being listed, and stepped, twice.
    Remove(animator);
    animators_.emplace_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    // Also sweeps out references to animators that no longer exist.
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return !r || r.Get() == &animator; });
}

void AnimatorSystem::Step() {
    // Handlers may enable or disable animators while this runs. The copy's buffer is kept for the
    // next frame; a nested step finds it taken and makes its own.
    std::vector<Ref<Animator>> snapshot;
    snapshot.swap(spare_);
    snapshot.assign(animators_.begin(), animators_.end());
    const Time& t = world_.time();
    for (const Ref<Animator>& r : snapshot) {
        Animator* a = r.Get();
        // Checked at each turn because an earlier animator's handlers may have destroyed or
        // disabled this one. One enabled during the loop is absent from the copy and waits for the
        // next step.
        if (!a || !a->IsActiveAndEnabled()) {
            continue;
        }
        const float dt = a->unscaledTime ? t.unscaledDeltaTime : t.deltaTime;
        world_.Guard(a, "Animator", [a, dt] { a->Step(dt); });
    }
    // Clearing drops the references but keeps the buffer, which then goes back to spare_.
    snapshot.clear();
    spare_.swap(snapshot);
}

} // namespace vesk
