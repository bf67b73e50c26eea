#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/render/AnimatorController.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Plays the states of a named controller: clip time, looping, timed events that call methods by
// name on the object's components, hide-at-end, parameters and parameter-driven transitions.
// Updated after the tweens of each frame. A state's time counts from the moment it was entered,
// so a state entered before this frame's animator step first advances in the next frame.
// Unknown states, parameters and controllers are logged as errors (once each) and ignored; a Play
// on an inactive object is a warning, and it starts over at the default state when it wakes.
class Animator : public Component {
    VESK_COMPONENT(Animator, Component)
public:
    static void Bind(ClassBuilder& b);

    std::string controller;          // name in the World's AnimatorControllers
    float speed = 1;                 // playback speed; 0 holds the pose
    bool unscaledTime = false;       // ignores the time scale (interface animations)
    bool keepStateOnDisable = false; // otherwise enabling starts over at the default state

    // Raised after each step while a state plays, with the state and the step's time times the
    // playback speed, for components that move with the animation.
    Event<const std::string&, float> onAnimatorMove;
    // Raised when a non-looping clip reaches its end (before the object is hidden, when it is).
    Event<const std::string&> onClipEnd;

    // Enters `state`, unless it is the one already playing (its time then goes on).
    void Play(const std::string& state);
    // Enters `state` at `normalizedTime` (0 the start, 1 the end), even when it is playing.
    void Play(std::string_view state, float normalizedTime);

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name);
    int GetInteger(std::string_view name);
    bool GetBool(std::string_view name);
    bool GetTrigger(std::string_view name);
    bool HasParameter(std::string_view name);

    // Switches to another controller and starts over at its default state.
    void SetController(std::string name);
    const AnimatorController* Controller();
    bool HasState(std::string_view state);

    // Empty when nothing plays.
    const std::string& CurrentState() const;
    bool IsInState(std::string_view state) const { return CurrentState() == state; }
    // Seconds since the state was entered (times its speed); normalized by the clip length, the
    // whole part counting finished loops. A zero-length clip reads 1 once it has been stepped.
    double StateTime() const { return time_; }
    float NormalizedTime() const;

    // One animator step; the frame system calls it.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };

    void BoundSetTrigger(const std::string& name);
    void BoundResetTrigger(const std::string& name);
    bool EnsureController();
    void ResetParameters();
    void Enter(const AnimatorStateDesc* state, double time);
    Param* FindParam(std::string_view name, AnimatorParameterType type, const char* op);
    // Advances the state, firing its events and its end; false when an event handler changed the
    // state or took the animator away.
    bool Advance(double advance);
    // Fires the events of the clip window (from, to], or [from, to] with includeFrom.
    bool FireEvents(double from, double to, bool includeFrom);
    static bool Still(const Ref<Animator>& self, uint64_t serial);
    int ParamIndex(std::string_view name) const;
    bool Conditions(const AnimatorTransition& t) const;
    bool TakeTransition();
    void Warn(const std::string& key, const std::string& text);
    void Complain(const std::string& key, const std::string& text);

    std::shared_ptr<const AnimatorController> controller_;
    std::string resolvedName_;
    bool resolved_ = false;
    const AnimatorStateDesc* state_ = nullptr;
    double time_ = 0;
    bool fromStart_ = false; // the next step also fires events at exactly the entry time
    bool ended_ = false;
    int64_t enteredFrame_ = -1;
    uint64_t serial_ = 0; // counts state entries, so event handlers that play are noticed
    std::vector<Param> params_;
    std::set<std::string, std::less<>> warned_;
};

// The live animators of a World, stepped in FramePhase::Animators in the order they were enabled.
class AnimatorSystem {
public:
    explicit AnimatorSystem(World& world);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Step();

private:
    World& world_;
    uint64_t system_ = 0;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animator>> spare_;
};

} // namespace vesk
