#pragma once

#include "platform/engine/Sequence.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <memory>
#include <string>

namespace vesk {

class Object;

namespace detail {
class TweenCore;
class SequenceCore;
} // namespace detail

// A handle on a tween (or a tween sequence). It does not keep the tween alive: once the tween is
// killed every call is ignored and the queries read "inactive". Setters chain:
//   tween::Move(t, {3, 0}, 1).SetEase(Ease::OutBack).SetDelay(0.5f).OnComplete([] { ... });
class Tween {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<detail::TweenCore>& core) : core_(core) {}

    // --- settings
    Tween& SetEase(Ease ease);
    // Back: the overshoot; Flash eases: how many times the value reaches the end.
    Tween& SetEase(Ease ease, float overshoot);
    // Elastic: amplitude and period.
    Tween& SetEase(Ease ease, float amplitude, float period);
    Tween& SetDelay(float seconds);
    // loops: 1 plays once; -1 for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value (read when the tween starts).
    Tween& SetRelative(bool relative = true);
    // Plays from the given value to the current one: the target jumps to the given value at once
    // (`relative`: to the current value plus the given one).
    Tween& From(bool relative = false);
    // True: advanced by unscaled time, so a time scale of 0 does not stop it.
    Tween& SetUpdate(bool independentOfTimeScale);
    Tween& SetAutoKill(bool autoKill = true);
    Tween& SetId(std::string id);
    // The key that kill-by-target matches; the tween also dies with this object.
    Tween& SetTarget(Object* target);

    // --- callbacks (each inside the World's guard)
    Tween& OnStart(std::function<void()> fn);        // once, when it first moves after its delay
    Tween& OnUpdate(std::function<void()> fn);       // after every move
    Tween& OnStepComplete(std::function<void()> fn); // at the end of every loop
    Tween& OnComplete(std::function<void()> fn);     // once per arrival at the end
    Tween& OnKill(std::function<void()> fn);         // killed by the game or by auto-kill
    Tween& OnRewind(std::function<void()> fn);       // back at the start

    // --- control
    void Play();
    void Pause();
    void TogglePause();
    void PlayForward();
    void PlayBackwards();
    void Flip();
    // From the start (its delay again unless told otherwise), playing forward.
    void Restart(bool includeDelay = true);
    // To the start, paused.
    void Rewind(bool includeDelay = true);
    // To `seconds` on the timeline (loops included); paused unless `andPlay`.
    void Goto(float seconds, bool andPlay = false);
    // To the end, with OnComplete (and the auto-kill).
    void Complete();
    void Kill(bool complete = false);

    // --- state
    bool IsActive() const;
    // Active and running (its delay included); false once paused, complete or rewound.
    bool IsPlaying() const;
    // At its end and still alive (kept with SetAutoKill(false)); false once killed.
    bool IsComplete() const;
    bool IsBackwards() const;
    // Infinity for endless loops when loops are included.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    const std::string& Id() const;

    // For `co_await` inside a Sequence coroutine: resumes at the first frame at which the tween is
    // complete or killed (the frame after its last move, as sequences run before tweens).
    WaitAwaiter WaitForCompletion() const;

    friend bool operator==(const Tween& a, const Tween& b) { return a.Core() == b.Core(); }

    // Engine side.
    std::shared_ptr<detail::TweenCore> Core() const { return core_.lock(); }

protected:
    // Live core, or null.
    std::shared_ptr<detail::TweenCore> Live() const;
    std::weak_ptr<detail::TweenCore> core_;
};

// A timeline of tweens and callbacks that plays as one tween. Build it before it first moves (in
// the frame it was made in); tweens placed in it are driven by it and go with it.
class TweenSequence : public Tween {
public:
    TweenSequence() = default;
    explicit TweenSequence(const std::shared_ptr<detail::SequenceCore>& core);

    // At the end of the timeline.
    TweenSequence& Append(const Tween& tween);
    // At the start of the last thing added (tween, callback or interval).
    TweenSequence& Join(const Tween& tween);
    // At the front, pushing everything else later.
    TweenSequence& Prepend(const Tween& tween);
    TweenSequence& Insert(float at, const Tween& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& PrependInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> fn);
    TweenSequence& InsertCallback(float at, std::function<void()> fn);
    TweenSequence& PrependCallback(std::function<void()> fn);

private:
    std::shared_ptr<detail::SequenceCore> Open(const char* what) const;
};

} // namespace vesk
