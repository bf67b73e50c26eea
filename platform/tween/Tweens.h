#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

#include <concepts>
#include <functional>
#include <string_view>

namespace vesk {

class GameObject;
class Transform;
class World;

// Rotate: Fast turns each axis the short way (and lands on the angle asked for); FastBeyond360
// runs the raw difference of the Euler angles, whole turns included.
enum class RotateMode { Fast, FastBeyond360 };

// Members the colour, alpha, fill and lens builders look for.
template <typename T>
concept ColorMember = std::derived_from<T, Object> && requires(T& t) {
    { t.color } -> std::same_as<Color&>;
};
template <typename T>
concept AlphaMember = std::derived_from<T, Object> && !ColorMember<T> && requires(T & t) {
    { t.alpha } -> std::same_as<float&>;
};
template <typename T>
concept FillMember = std::derived_from<T, Object> && requires(T& t) {
    { t.fillAmount } -> std::same_as<float&>;
};
template <typename T>
concept LensMember = std::derived_from<T, Object> && requires(T& t) {
    { t.orthographicSize } -> std::same_as<float&>;
};
template <typename T>
concept RigLensMember = std::derived_from<T, Object> && !LensMember<T> && requires(T & t) {
    { t.lensOrthographicSize } -> std::same_as<float&>;
};

namespace detail {
using FloatGetter = std::function<float(Object&)>;
using FloatSetter = std::function<void(Object&, const float&)>;
using ColorGetter = std::function<Color(Object&)>;
using ColorSetter = std::function<void(Object&, const Color&)>;
Tween FloatTween(Object& owner, FloatGetter get, FloatSetter set, float end, float duration);
Tween ColorTween(Object& owner, ColorGetter get, ColorSetter set, Color end, float duration);
} // namespace detail

// Builders. Every tween is registered with the owner's World at once, plays in the next frame with
// the World's defaults (ease OutQuad, auto-kill) and dies, silently, with its owner.
namespace tween {

// Any value through a getter and a setter. `owner` is the object the accessors belong to: they are
// never called once it has been destroyed.
Tween To(Object& owner, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration);
Tween To(Object& owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
         float duration);
Tween To(Object& owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
         float duration);
Tween To(Object& owner, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
         float duration);

// --- transforms (world position unless "Local")
Tween Move(Transform& t, Vector3 to, float duration);
Tween MoveX(Transform& t, float x, float duration);
Tween MoveY(Transform& t, float y, float duration);
Tween LocalMove(Transform& t, Vector3 to, float duration);
Tween LocalMoveX(Transform& t, float x, float duration);
Tween LocalMoveY(Transform& t, float y, float duration);
// Moves to `to` while making `jumps` hops `power` high along y.
Tween Jump(Transform& t, Vector3 to, float power, int jumps, float duration);
Tween LocalJump(Transform& t, Vector3 to, float power, int jumps, float duration);
Tween Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween Scale(Transform& t, Vector3 to, float duration);
Tween Scale(Transform& t, float to, float duration);
Tween ScaleX(Transform& t, float x, float duration);
Tween ScaleY(Transform& t, float y, float duration);

// Shakes (local values) pass through `vibrato` random offsets per second, each turned from the
// last by 180 degrees give or take `randomness`, shrinking to nothing when `fadeOut`; they end on
// the start value. The draws come from the World's seeded Random when the shake starts. A float
// strength shakes position in x and y, rotation about z, scale on every axis.
Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
// Punches (local values) swing out by `punch` and back, `vibrato` half swings per second, the swings
// past the start scaled by `elasticity` (0..1), dying away to the start value.
Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// --- colours through accessors (a sprite, image or text colour, or anything else)
Tween ColorTo(Object& owner, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
              float duration);
// Only the alpha; the colour channels stay free for other tweens.
Tween Fade(Object& owner, std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
           float duration);

// --- components by their members: `Color color` (sprite renderers, images, texts), `float alpha`
// (canvas groups), `float fillAmount` (images), `float orthographicSize` (cameras) or
// `float lensOrthographicSize` (virtual camera rigs).
template <ColorMember T>
Tween ColorTo(T& target, Color end, float duration) {
    return detail::ColorTween(
        target, [](Object& o) { return static_cast<T&>(o).color; },
        [](Object& o, const Color& c) { static_cast<T&>(o).color = c; }, end, duration);
}
template <ColorMember T>
Tween Fade(T& target, float alpha, float duration) {
    return detail::FloatTween(
        target, [](Object& o) { return static_cast<T&>(o).color.a; },
        [](Object& o, const float& a) { static_cast<T&>(o).color.a = a; }, alpha, duration);
}
template <AlphaMember T>
Tween Fade(T& target, float alpha, float duration) {
    return detail::FloatTween(
        target, [](Object& o) { return static_cast<T&>(o).alpha; },
        [](Object& o, const float& a) { static_cast<T&>(o).alpha = a; }, alpha, duration);
}
template <FillMember T>
Tween FillAmount(T& target, float amount, float duration) {
    return detail::FloatTween(
        target, [](Object& o) { return static_cast<T&>(o).fillAmount; },
        [](Object& o, const float& v) { static_cast<T&>(o).fillAmount = v; }, amount, duration);
}
template <LensMember T>
Tween OrthoSize(T& target, float size, float duration) {
    return detail::FloatTween(
        target, [](Object& o) { return static_cast<T&>(o).orthographicSize; },
        [](Object& o, const float& v) { static_cast<T&>(o).orthographicSize = v; }, size, duration);
}
template <RigLensMember T>
Tween OrthoSize(T& target, float size, float duration) {
    return detail::FloatTween(
        target, [](Object& o) { return static_cast<T&>(o).lensOrthographicSize; },
        [](Object& o, const float& v) { static_cast<T&>(o).lensOrthographicSize = v; }, size, duration);
}

// An empty sequence to fill with Append, Join, Insert and the rest.
TweenSequence NewSequence(World& world);

// Kill by target, id or all (free-standing tweens and sequences); each returns how many.
int Kill(Object& target, bool complete = false);
// `object` and every component on it.
int KillOnObject(GameObject& object, bool complete = false);
int KillById(World& world, std::string_view id, bool complete = false);
int KillAll(World& world, bool complete = false);
bool IsTweening(Object& target);

} // namespace tween
} // namespace vesk
