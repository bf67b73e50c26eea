#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vesk {

class World;

namespace detail {

class SequenceCore;

// Clock slack: 60 steps of 1/60 s, or 50 of 0.02 s, count as one second.
inline constexpr double kTweenSlack = 1e-6;

// The state of one tween or tween sequence. Game code sees it through the Tween handle; the
// TweenManager owns it. Positions are seconds on the tween's own timeline, loops included, delay
// excluded.
class TweenCore {
public:
    explicit TweenCore(World& world);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    World& world;

    // Fields read every frame come first, so a tween's frame touches few cache lines.
    double position = 0;
    double duration = 0; // one loop
    double delay = 0;
    double delayElapsed = 0;
    int loops = 1; // -1: for ever
    int completedLoops = 0;
    // Where MoveTo left the timeline: loop index and progress in it.
    int loopIndex = 0;
    float loopT = 0;
    // The frame of the last call that set the tween going: it first moves in the next frame, so
    // its elapsed time is the time since that call.
    int64_t holdFrame = 0;
    // The sequence that holds this tween; it drives it instead of the manager.
    SequenceCore* parent = nullptr;
    // The object whose property the tween writes, and the key of kill-by-target (the owner unless
    // set otherwise). The tween dies, silently, with either.
    Ref<Object> owner;
    Ref<Object> target;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseParams easeParams;
    bool hasOwner = false;
    bool hasTarget = false;
    bool relative = false;
    bool autoKill = true;
    bool unscaled = false;
    bool delayDone = false;
    bool playing = true;
    bool backwards = false;
    bool valuesReady = false; // start and end values taken
    bool started = false;     // OnStart sent
    bool complete = false;
    bool killed = false;

    std::string id;
    struct Callbacks {
        std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill, onRewind;
    };
    // Made when the first callback is set; most tweens have one or none.
    Callbacks& On();

    double FullDuration() const;
    virtual bool Alive() const;

    // One frame of a free-standing tween.
    void Advance(double dt);
    // To a position on the timeline, sending the callbacks passed on the way.
    void MoveTo(double to);
    // Back to the start (or on to the end) without callbacks.
    void JumpQuietly(double to);
    void Complete();
    void Kill(bool withComplete);
    // Back to the start without callbacks other than OnRewind (`announce`), delay reset when asked.
    void GoToStart(bool includeDelay, bool play, bool announce);
    // Killed without any callback: its target or owner is gone.
    void Die();

    // The value the tween jumps to at once, its current value becoming the end ("from" tweens).
    virtual void ApplyFrom(bool fromRelative) { (void)fromRelative; }

protected:
    // Take start and end values; false when the object written is gone.
    virtual bool Startup() { return true; }
    // Show the timeline at `to`, coming from `from`.
    virtual void Seek(double from, double to) = 0;
    // Tweens held inside this one go with it.
    virtual void KillChildren() {}

    using Slot = std::function<void()> Callbacks::*;
    void Fire(Slot slot, const char* name);
    void Fire(const std::function<void()>& callback, const char* name);
    bool Quiet() const;
    // Loop index and progress in [0, 1] of a timeline position.
    void LoopAt(double pos, int& loop, float& t) const;

    bool quiet_ = false;
    std::unique_ptr<Callbacks> callbacks_;
};

// Arithmetic the value tweens need on every kind they animate.
inline float Mul(float a, float s) {
    return a * s;
}
inline Vector2 Mul(Vector2 a, float s) {
    return a * s;
}
inline Vector3 Mul(Vector3 a, float s) {
    return a * s;
}
inline Color Mul(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}
inline float Add(float a, float b) {
    return a + b;
}
inline Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float Sub(float a, float b) {
    return a - b;
}
inline Vector2 Sub(Vector2 a, Vector2 b) {
    return a - b;
}
inline Vector3 Sub(Vector3 a, Vector3 b) {
    return a - b;
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

// A tween of one value read and written through accessors on its owner.
template <typename T>
class ValueTweener : public TweenCore {
public:
    using Getter = std::function<T(Object&)>;
    using Setter = std::function<void(Object&, const T&)>;

    ValueTweener(World& w, Object& ownerObject, Getter g, Setter s, T endValue, double seconds)
        : TweenCore(w), get(std::move(g)), set(std::move(s)), given(endValue) {
        owner = Ref<Object>(&ownerObject);
        target = owner;
        hasOwner = hasTarget = true;
        duration = seconds > 0 ? seconds : 0;
    }

    Getter get;
    Setter set;
    T given; // the end value as asked for (an offset when relative)
    T start{};
    T end{};
    T change{};

    void ApplyFrom(bool fromRelative) override {
        Object* o = owner.Get();
        if (!o || valuesReady) {
            return;
        }
        T current = get(*o);
        end = current;
        start = fromRelative ? Add(current, given) : given;
        change = Sub(end, start);
        valuesReady = true;
        Prepare();
        set(*o, start);
    }

protected:
    bool Startup() override {
        Object* o = owner.Get();
        if (!o) {
            return false;
        }
        start = get(*o);
        end = relative ? Add(start, given) : given;
        change = Sub(end, start);
        Prepare();
        return true;
    }
    // Extra set-up once start and end are known.
    virtual void Prepare() {}

    // Value at eased progress `e` (raw progress `t`) of loop `increments` past the first.
    virtual T Evaluate(float e, float t, int increments) {
        (void)t;
        if (increments == 0) {
            // The ends are exact, whatever rounding the change picked up.
            if (e == 0) {
                return start;
            }
            if (e == 1) {
                return end;
            }
        }
        return Add(start, Mul(change, e + static_cast<float>(increments)));
    }

    void Seek(double, double) override {
        const int loop = loopIndex;
        const float t = loopT;
        float raw = loopType == LoopType::Yoyo && loop % 2 == 1 ? 1 - t : t;
        float e = EaseValue(ease, raw, easeParams);
        int increments = loopType == LoopType::Incremental ? loop : 0;
        Object* o = owner.Get();
        if (!o) {
            Die();
            return;
        }
        set(*o, Evaluate(e, raw, increments));
    }
};

// A timeline of tweens and callbacks played as one tween.
class SequenceCore : public TweenCore {
public:
    explicit SequenceCore(World& w);

    struct Item {
        double at = 0;
        double span = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    // Place a tween (its own delay is added to `at`); false when it cannot join.
    bool Place(double at, const std::shared_ptr<TweenCore>& child);
    void PlaceCallback(double at, std::function<void()> callback);
    void Shift(double seconds);
    bool Locked() const { return started || valuesReady; }

    double lastPlacedAt = 0;
    std::vector<Item> items; // by start time, then in the order added

    bool Alive() const override;

protected:
    void Seek(double from, double to) override;
    void KillChildren() override;

private:
    void Walk(double from, double to);
    double ChildTime(int loop, double local) const;

    int childLoop_ = 0;
    double childTime_ = -1; // before the first item
};

} // namespace detail
} // namespace vesk
