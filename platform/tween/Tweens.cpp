/*
 * Builds the ready-made tweens: moves, jumps, rotations, scales, shakes, punches, colours and
 * values behind caller-supplied accessors. Most calls pick a getter, a setter and an end value and
 * go through Value or a special tweener to Register, which finds the owner's world, creates the
 * core, adds it to that world's TweenManager and returns a handle. The special tweeners change
 * just the set-up or the evaluation of ValueTweener; timing, loops and callbacks stay in
 * TweenCore. Sequences are made from a World directly, and the kill and query calls pass on to the
 * manager.
 */
#include "platform/tween/Tweens.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vesk {
namespace {

// Objects that are neither a Component nor a GameObject have no world here; callers must handle
// null.
World* WorldOf(Object& o) {
    if (auto* c = dynamic_cast<Component*>(&o)) {
        return &c->world();
    }
    if (auto* g = dynamic_cast<GameObject*>(&o)) {
        return &g->world();
    }
    return nullptr;
}

// The arguments after the owner must follow the order of the Core constructor. An owner without a
// world gives an empty handle, and nothing is scheduled.
template <typename Core, typename... A>
Tween Register(Object& owner, A&&... args) {
    World* world = WorldOf(owner);
    if (!world) {
        return {};
    }
    auto core = std::make_shared<Core>(*world, owner, std::forward<A>(args)...);
    world->Context<TweenManager>().Add(core);
    return Tween(core);
}

// For plain values that need no special path: start, end and ease decide everything.
template <typename T>
Tween Value(Object& owner, typename detail::ValueTweener<T>::Getter get,
            typename detail::ValueTweener<T>::Setter set, T end, float duration) {
    return Register<detail::ValueTweener<T>>(owner, std::move(get), std::move(set), end, duration);
}

// Accessors as plain functions of the owner: no captures, nothing held.
Transform& Tr(Object& o) {
    // An unchecked cast: these accessors may only be paired with a Transform owner, which the
    // functions below ensure by taking a Transform&.
    return static_cast<Transform&>(o);
}
Vector3 GetPosition(Object& o) {
    return Tr(o).position();
}
void SetPosition(Object& o, const Vector3& v) {
    Tr(o).SetPosition(v);
}
Vector3 GetLocalPosition(Object& o) {
    return Tr(o).localPosition;
}
void SetLocalPosition(Object& o, const Vector3& v) {
    Tr(o).localPosition = v;
}
Vector3 GetEuler(Object& o) {
    return Tr(o).eulerAngles();
}
void SetEuler(Object& o, const Vector3& v) {
    Tr(o).SetEulerAngles(v);
}
Vector3 GetLocalEuler(Object& o) {
    return Tr(o).localEulerAngles;
}
void SetLocalEuler(Object& o, const Vector3& v) {
    Tr(o).localEulerAngles = v;
}
Vector3 GetLocalScale(Object& o) {
    return Tr(o).localScale;
}
void SetLocalScale(Object& o, const Vector3& v) {
    Tr(o).localScale = v;
}

// Brings an angle into -180 to 180. fmod keeps the sign and leaves less than a full turn, so one
// correction is enough: 270 becomes -90, -270 becomes 90 and 540 becomes 180.
float Wrap180(float degrees) {
    float r = std::fmod(degrees, 360.f);
    if (r > 180) {
        r -= 360;
    } else if (r < -180) {
        r += 360;
    }
    return r;
}

// Rotates by Euler angles, taking the short way round on each axis in Fast mode.
class RotateTweener : public detail::ValueTweener<Vector3> {
public:
    RotateTweener(World& w, Object& o, Getter g, Setter s, Vector3 endValue, float seconds, RotateMode m)
        : ValueTweener(w, o, std::move(g), std::move(s), endValue, seconds), mode(m) {}
    RotateMode mode;

protected:
    void Prepare() override {
        // From 350 to 10 the plain change is -340; wrapped it is 20, so the angle climbs towards
        // 370. At the end of the first loop Evaluate returns the exact end, 10, which is the same
        // direction. Relative turns keep their full size, so an offset of 720 still spins twice.
        if (mode == RotateMode::Fast && !relative) {
            Vector3 d = end - start;
            change = {Wrap180(d.x), Wrap180(d.y), Wrap180(d.z)};
        }
    }
};

// Moves to the end value while adding a row of equal hops to y.
class JumpTweener : public detail::ValueTweener<Vector3> {
public:
    JumpTweener(World& w, Object& o, Getter g, Setter s, Vector3 endValue, float seconds, float p, int n)
        : ValueTweener(w, o, std::move(g), std::move(s), endValue, seconds), power(p), jumps(std::max(1, n)) {
    }
    float power;
    int jumps;

protected:
    Vector3 Evaluate(float e, float t, int increments) override {
        Vector3 v = ValueTweener::Evaluate(e, t, increments);
        // Clamped because an ease may overshoot 0 or 1; the base movement may overshoot, but the
        // hops stay in range.
        float u = std::clamp(e, 0.f, 1.f) * static_cast<float>(jumps);
        // Phase is the progress within the current hop. It is forced to 0 at the end so that the
        // tween lands exactly on its target.
        float phase = e >= 1 ? 0 : u - std::floor(u);
        // 4 * phase * (1 - phase) is a parabola with its peak of 1 at the middle. With two jumps
        // and power 3, e = 0.25 gives u = 0.5 and phase 0.5, so y is raised by the full 3.
        v.y += power * 4 * phase * (1 - phase);
        return v;
    }
};

// Shakes a value around where it was at the first move, along random offsets drawn once at
// Startup, so later loops reuse the same path.
class ShakeTweener : public detail::ValueTweener<Vector3> {
public:
    ShakeTweener(World& w, Object& o, Getter g, Setter s, float seconds, Vector3 str, int vib, float rnd,
                 bool fade)
        : ValueTweener(w, o, std::move(g), std::move(s), Vector3{}, seconds), strength(str), vibrato(vib),
          randomness(rnd), fadeOut(fade) {}
    Vector3 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
    // Offsets from the start value, evenly spaced over eased progress; the first and last are
    // zero.
    std::vector<Vector3> points;

    void ApplyFrom(bool) override {} // a shake has no end value to come from

protected:
    bool Startup() override {
        Object* o = owner.Get();
        if (!o) {
            return false;
        }
        // Start and end are the same, so the value returns to where it began.
        start = end = get(*o);
        change = {};
        // Vibrato counts segments per second: 10 over 0.5 s gives 5 segments and 6 points. Two is
        // the least that leaves an inner point to move to.
        int segments = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
        points.assign(static_cast<size_t>(segments) + 1, Vector3{});
        Random& random = world.random();
        float angle = random.Range(0.f, 360.f);
        for (int i = 1; i < segments; ++i) {
            if (i > 1) {
                // Turn about half a circle each time, so successive points lie on roughly opposite
                // sides; randomness is the greatest deviation in degrees.
                angle += 180 + random.Range(-randomness, randomness);
            }
            // With 5 segments the fade runs from 4/4 at the first inner point down to 1/4 at the
            // fourth. Two or more segments keep the divisor above 0.
            float decay = fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments - 1) : 1.f;
            float rad = angle * Mathf::Deg2Rad;
            // Three strengths share one angle, so x and z swing together while y is a quarter turn
            // apart.
            points[static_cast<size_t>(i)] = {strength.x * std::cos(rad) * decay,
                                              strength.y * std::sin(rad) * decay,
                                              strength.z * std::cos(rad) * decay};
        }
        return true;
    }

    Vector3 Evaluate(float e, float, int) override {
        // Exact start value at both ends, also when the ease overshoots.
        if (e <= 0 || e >= 1) {
            return start;
        }
        const int segments = static_cast<int>(points.size()) - 1;
        float u = e * static_cast<float>(segments);
        // Rounding can lift u to the segment count when e is just below 1; the limit keeps i + 1
        // inside the points. With 5 segments, e = 0.5 gives u = 2.5, halfway between points 2 and
        // 3.
        int i = std::min(static_cast<int>(u), segments - 1);
        float f = u - static_cast<float>(i);
        return start + Vector3::Lerp(points[static_cast<size_t>(i)], points[static_cast<size_t>(i) + 1], f);
    }
};

// Kicks a value along a vector and lets it swing back to its start with shrinking strength.
class PunchTweener : public detail::ValueTweener<Vector3> {
public:
    PunchTweener(World& w, Object& o, Getter g, Setter s, Vector3 p, float seconds, int vib, float el)
        : ValueTweener(w, o, std::move(g), std::move(s), Vector3{}, seconds), punch(p), vibrato(vib),
          elasticity(std::clamp(el, 0.f, 1.f)) {}
    Vector3 punch;
    int vibrato;
    float elasticity;

    // Like a shake, it starts and ends at the current value, so there is nothing to come from.
    void ApplyFrom(bool) override {}

protected:
    bool Startup() override {
        Object* o = owner.Get();
        if (!o) {
            return false;
        }
        start = end = get(*o);
        change = {};
        return true;
    }

    Vector3 Evaluate(float e, float, int) override {
        if (e <= 0 || e >= 1) {
            return start;
        }
        // Each swing is half a sine wave: vibrato 10 over 0.3 s gives 3 swings, out, back and out.
        // At least one is kept for short durations.
        float swings = static_cast<float>(std::max(1L, std::lround(vibrato * duration)));
        float s = std::sin(Mathf::PI * swings * e);
        // Elasticity scales the swings to the far side; at 0 the value does not pass behind its
        // start.
        if (s < 0) {
            s *= elasticity;
        }
        // The factor 1 - e fades the swings out. With 3 swings and elasticity 0.5, e = 0.5 gives s
        // = -1, then -0.5, and an offset of -0.25 times the punch.
        return start + punch * (s * (1 - e));
    }
};

Tween Shake(Transform& t, detail::ValueTweener<Vector3>::Getter g, detail::ValueTweener<Vector3>::Setter s,
            float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Register<ShakeTweener>(t, std::move(g), std::move(s), duration, strength, vibrato, randomness,
                                  fadeOut);
}

Tween Punch(Transform& t, detail::ValueTweener<Vector3>::Getter g, detail::ValueTweener<Vector3>::Setter s,
            Vector3 punch, float duration, int vibrato, float elasticity) {
    return Register<PunchTweener>(t, std::move(g), std::move(s), punch, duration, vibrato, elasticity);
}

} // namespace

namespace detail {
// Value has internal linkage in this file, so this and ColorTween open it to other sources for
// float and Color.
Tween FloatTween(Object& owner, FloatGetter get, FloatSetter set, float end, float duration) {
    return Value<float>(owner, std::move(get), std::move(set), end, duration);
}
Tween ColorTween(Object& owner, ColorGetter get, ColorSetter set, Color end, float duration) {
    return Value<Color>(owner, std::move(get), std::move(set), end, duration);
}
} // namespace detail

namespace tween {

namespace {
// Wraps accessors that know nothing of the owner. The owner still bounds the tween's life: once it
// is gone, the tween ends without calling them.
template <typename V>
Tween Accessors(Object& owner, std::function<V()> getter, std::function<void(V)> setter, V end,
                float duration) {
    // Calling an empty std::function throws, so a missing accessor gives an empty handle and no
    // tween.
    if (!getter || !setter) {
        return {};
    }
    return Value<V>(
        owner, [g = std::move(getter)](Object&) { return g(); },
        [s = std::move(setter)](Object&, const V& v) { s(v); }, end, duration);
}
} // namespace

Tween To(Object& owner, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration) {
    return Accessors<float>(owner, std::move(getter), std::move(setter), end, duration);
}
Tween To(Object& owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
         float duration) {
    return Accessors<Vector2>(owner, std::move(getter), std::move(setter), end, duration);
}
Tween To(Object& owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
         float duration) {
    return Accessors<Vector3>(owner, std::move(getter), std::move(setter), end, duration);
}
Tween To(Object& owner, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
         float duration) {
    return Accessors<Color>(owner, std::move(getter), std::move(setter), end, duration);
}

// Works on the world position; LocalMove writes the position relative to the parent instead.
Tween Move(Transform& t, Vector3 to, float duration) {
    return Value<Vector3>(t, GetPosition, SetPosition, to, duration);
}

Tween MoveX(Transform& t, float x, float duration) {
    return Value<float>(
        t, [](Object& o) { return Tr(o).position().x; },
        [](Object& o, const float& v) {
            // The position is read afresh on each write and only x is replaced, so a MoveY or
            // other code can drive the remaining axes meanwhile.
            Vector3 p = Tr(o).position();
            p.x = v;
            Tr(o).SetPosition(p);
        },
        x, duration);
}

Tween MoveY(Transform& t, float y, float duration) {
    return Value<float>(
        t, [](Object& o) { return Tr(o).position().y; },
        [](Object& o, const float& v) {
            // As in MoveX, the other axes keep what they hold at this moment.
            Vector3 p = Tr(o).position();
            p.y = v;
            Tr(o).SetPosition(p);
        },
        y, duration);
}

Tween LocalMove(Transform& t, Vector3 to, float duration) {
    return Value<Vector3>(t, GetLocalPosition, SetLocalPosition, to, duration);
}

// Writes the one field, so tweens on the other local axes can run alongside.
Tween LocalMoveX(Transform& t, float x, float duration) {
    return Value<float>(
        t, [](Object& o) { return Tr(o).localPosition.x; },
        [](Object& o, const float& v) { Tr(o).localPosition.x = v; }, x, duration);
}

Tween LocalMoveY(Transform& t, float y, float duration) {
    return Value<float>(
        t, [](Object& o) { return Tr(o).localPosition.y; },
        [](Object& o, const float& v) { Tr(o).localPosition.y = v; }, y, duration);
}

// The hops go along world y, on top of the straight path to the target.
Tween Jump(Transform& t, Vector3 to, float power, int jumps, float duration) {
    return Register<JumpTweener>(t, GetPosition, SetPosition, to, duration, power, jumps);
}

Tween LocalJump(Transform& t, Vector3 to, float power, int jumps, float duration) {
    return Register<JumpTweener>(t, GetLocalPosition, SetLocalPosition, to, duration, power, jumps);
}

Tween Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
    return Register<RotateTweener>(t, GetEuler, SetEuler, euler, duration, mode);
}

Tween LocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
    return Register<RotateTweener>(t, GetLocalEuler, SetLocalEuler, euler, duration, mode);
}

Tween Scale(Transform& t, Vector3 to, float duration) {
    return Value<Vector3>(t, GetLocalScale, SetLocalScale, to, duration);
}

// Brings the three axes to one scale; they may start from different values.
Tween Scale(Transform& t, float to, float duration) {
    return Scale(t, Vector3{to, to, to}, duration);
}

Tween ScaleX(Transform& t, float x, float duration) {
    return Value<float>(
        t, [](Object& o) { return Tr(o).localScale.x; },
        [](Object& o, const float& v) { Tr(o).localScale.x = v; }, x, duration);
}

Tween ScaleY(Transform& t, float y, float duration) {
    return Value<float>(
        t, [](Object& o) { return Tr(o).localScale.y; },
        [](Object& o, const float& v) { Tr(o).localScale.y = v; }, y, duration);
}

// Shakes the local position, so a moving parent still carries the object. Each write is the start
// value plus an offset, so other changes to the local position are overwritten while it runs.
Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(t, GetLocalPosition, SetLocalPosition, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    // A single strength shakes in x and y and leaves z at rest.
    return ShakePosition(t, duration, Vector3{strength, strength, 0}, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(t, GetLocalEuler, SetLocalEuler, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    // A single strength rocks about the z axis alone.
    return ShakeRotation(t, duration, Vector3{0, 0, strength}, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                 bool fadeOut) {
    return Shake(t, GetLocalScale, SetLocalScale, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // The strengths are equal but the axes are not in step: x and z follow the cosine, y the sine,
    // so the shape is distorted rather than scaled evenly.
    return ShakeScale(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

// The punch is an offset in local space, added to the local position found at the first move.
Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, GetLocalPosition, SetLocalPosition, punch, duration, vibrato, elasticity);
}
Tween PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, GetLocalEuler, SetLocalEuler, punch, duration, vibrato, elasticity);
}
Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, GetLocalScale, SetLocalScale, punch, duration, vibrato, elasticity);
}

Tween ColorTo(Object& owner, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
              float duration) {
    return Accessors<Color>(owner, std::move(getter), std::move(setter), end, duration);
}

// Animates alpha alone. The colour is read again on each write, so changes to red, green and blue
// made during the fade are kept.
Tween Fade(Object& owner, std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
           float duration) {
    if (!getter || !setter) {
        return {};
    }
    // The getter is copied into both lambdas, since the write needs it as well; moving it into one
    // would leave the other empty.
    return Value<float>(
        owner, [g = getter](Object&) { return g().a; },
        [g = getter, s = std::move(setter)](Object&, const float& a) {
            Color c = g();
            c.a = a;
            s(c);
        },
        alpha, duration);
}

// Takes the World itself because a sequence has no owner to find it through. It joins the manager
// at once and can be filled afterwards, as it first moves in a later frame.
TweenSequence NewSequence(World& world) {
    auto core = std::make_shared<detail::SequenceCore>(world);
    world.Context<TweenManager>().Add(core);
    return TweenSequence(core);
}

int Kill(Object& target, bool complete) {
    World* w = WorldOf(target);
    // An object without a world cannot have tweens made by Register, so the count is 0.
    return w ? w->Context<TweenManager>().Kill(target, complete) : 0;
}

int KillOnObject(GameObject& object, bool complete) {
    // A GameObject knows its world, so no lookup or null check is needed.
    return object.world().Context<TweenManager>().KillOnObject(object, complete);
}

int KillById(World& world, std::string_view id, bool complete) {
    return world.Context<TweenManager>().KillById(id, complete);
}

int KillAll(World& world, bool complete) {
    return world.Context<TweenManager>().KillAll(complete);
}

bool IsTweening(Object& target) {
    World* w = WorldOf(target);
    return w && w->Context<TweenManager>().IsTweening(target);
}

} // namespace tween
} // namespace vesk
