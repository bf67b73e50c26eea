/*
 * Builds a tween from fields authored on a component and lets it be controlled by name.
 * CreateTween picks the target object, makes the tween for the chosen type, applies the shared
 * settings and stores the handle in tween_, which the other methods work on. Transform types go
 * straight to the tween functions; colour, alpha, fill and lens types first search the components'
 * bound fields by name and type. Enabling, and those DO calls that need a tween, build one when
 * the handle is inactive, so an auto-killed animation can run again.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"

#include <initializer_list>
#include <string_view>
#include <typeinfo>

namespace vesk {

VESK_DEFINE_COMPONENT(TweenAnimation, "TweenAnimation")

void TweenAnimation::Bind(ClassBuilder& b) {
    // Lookups and calls by name see these strings, not the C++ names, so a string has to stay the
    // same when its member is renamed.
    b.Field("animationType", &TweenAnimation::animationType);
    b.Field("target", &TweenAnimation::target);
    b.Field("endValueV3", &TweenAnimation::endValueV3);
    b.Field("endValueFloat", &TweenAnimation::endValueFloat);
    b.Field("endValueColor", &TweenAnimation::endValueColor);
    b.Field("duration", &TweenAnimation::duration);
    b.Field("delay", &TweenAnimation::delay);
    b.Field("easeType", &TweenAnimation::easeType);
    b.Field("loops", &TweenAnimation::loops);
    b.Field("loopType", &TweenAnimation::loopType);
    b.Field("isRelative", &TweenAnimation::isRelative);
    b.Field("isFrom", &TweenAnimation::isFrom);
    b.Field("isIndependentUpdate", &TweenAnimation::isIndependentUpdate);
    b.Field("autoPlay", &TweenAnimation::autoPlay);
    b.Field("autoKill", &TweenAnimation::autoKill);
    b.Field("id", &TweenAnimation::id);
    b.Field("vibrato", &TweenAnimation::vibrato);
    b.Field("elasticity", &TweenAnimation::elasticity);
    b.Field("randomness", &TweenAnimation::randomness);
    b.Method("DOPlay", &TweenAnimation::DOPlay);
    b.Method("DOPlayBackwards", &TweenAnimation::DOPlayBackwards);
    b.Method("DOPlayForward", &TweenAnimation::DOPlayForward);
    b.Method("DOPause", &TweenAnimation::DOPause);
    b.Method("DOTogglePause", &TweenAnimation::DOTogglePause);
    b.Method("DORestart", &TweenAnimation::DORestart);
    b.Method("DORewind", &TweenAnimation::DORewind);
    b.Method("DOComplete", &TweenAnimation::DOComplete);
    b.Method("DOKill", &TweenAnimation::DOKill);
}

namespace {

// A bound field of the given type on `host`, or on the first component of `object` that has one
// (of class `className` when given).
template <typename V>
std::pair<Component*, const FieldInfo*> FindBound(GameObject& object, Component* host,
                                                  std::initializer_list<const char*> names,
                                                  std::string_view className = {}) {
    auto on = [&](Component& c) -> const FieldInfo* {
        // The name must match exactly: a class derived from `className` under another name is
        // passed over.
        if (!className.empty() && c.GetClass().name != className) {
            return nullptr;
        }
        for (const char* n : names) {
            const FieldInfo* f = c.GetClass().FindField(n);
            // The type has to match exactly because callers cast the field's raw address to V*; a
            // field with the right name but another type is skipped.
            if (f && f->type == typeid(V)) {
                return f;
            }
        }
        return nullptr;
    };
    // The authored target component gets the first say. If it lacks the field, the search goes on
    // through its whole object, in component order.
    if (host) {
        if (const FieldInfo* f = on(*host)) {
            return {host, f};
        }
    }
    for (const auto& c : object.components()) {
        if (const FieldInfo* f = on(*c)) {
            return {c.get(), f};
        }
    }
    return {nullptr, nullptr};
}

Tween FloatField(Component& c, const FieldInfo* f, float end, float duration) {
    // The lambdas keep the FieldInfo pointer, so it must outlive the tween. Their downcasts rely
    // on the Object passed in being the component `c` given here.
    return detail::FloatTween(
        c, [f](Object& o) { return *static_cast<float*>(f->address(static_cast<Component&>(o))); },
        [f](Object& o, const float& v) { *static_cast<float*>(f->address(static_cast<Component&>(o))) = v; },
        end, duration);
}

Color& ColorAt(const FieldInfo* f, Object& o) {
    // Returns a reference, so that a caller can write the whole colour or just its alpha.
    return *static_cast<Color*>(f->address(static_cast<Component&>(o)));
}

} // namespace

bool TweenAnimation::CreateTween() {
    // The old tween goes first, so that two never drive the same value from this component.
    // Clearing the handle also means that a failed build leaves it empty.
    tween_.Kill();
    tween_ = {};
    Component* host = target.Get();
    // Without a target component the animation acts on its own object.
    GameObject& object = host ? host->gameObject() : gameObject();
    Transform& tr = object.transform();
    const char* missing = nullptr;
    Tween t;
    switch (animationType) {
    case TweenAnimationType::Move:
        t = tween::Move(tr, endValueV3, duration);
        break;
    case TweenAnimationType::LocalMove:
        t = tween::LocalMove(tr, endValueV3, duration);
        break;
    case TweenAnimationType::Rotate:
        t = tween::Rotate(tr, endValueV3, duration);
        break;
    case TweenAnimationType::LocalRotate:
        t = tween::LocalRotate(tr, endValueV3, duration);
        break;
    case TweenAnimationType::Scale:
        t = tween::Scale(tr, endValueV3, duration);
        break;
    case TweenAnimationType::PunchPosition:
        t = tween::PunchPosition(tr, endValueV3, duration, vibrato, elasticity);
        break;
    case TweenAnimationType::PunchRotation:
        t = tween::PunchRotation(tr, endValueV3, duration, vibrato, elasticity);
        break;
    case TweenAnimationType::PunchScale:
        t = tween::PunchScale(tr, endValueV3, duration, vibrato, elasticity);
        break;
    case TweenAnimationType::ShakePosition:
        // The shake functions take the duration before the strength, the reverse of the punches
        // above.
        t = tween::ShakePosition(tr, duration, endValueV3, vibrato, randomness);
        break;
    case TweenAnimationType::ShakeRotation:
        t = tween::ShakeRotation(tr, duration, endValueV3, vibrato, randomness);
        break;
    case TweenAnimationType::ShakeScale:
        t = tween::ShakeScale(tr, duration, endValueV3, vibrato, randomness);
        break;
    case TweenAnimationType::Color: {
        auto [c, f] = FindBound<Color>(object, host, {"color"});
        if (!c) {
            missing = "colour";
            break;
        }
        // The init capture `f = f` is needed because a structured binding cannot be captured
        // directly in C++17.
        t = detail::ColorTween(
            *c, [f = f](Object& o) { return ColorAt(f, o); },
            [f = f](Object& o, const Color& v) { ColorAt(f, o) = v; }, endValueColor, duration);
        break;
    }
    case TweenAnimationType::Fade: {
        // A canvas group fades its whole panel; else the colour of a sprite, image or text; else
        // any alpha.
        auto [g, gf] = FindBound<float>(object, host, {"alpha"}, "CanvasGroup");
        if (g) {
            t = FloatField(*g, gf, endValueFloat, duration);
            break;
        }
        auto [cc, cf] = FindBound<Color>(object, host, {"color"});
        if (cc) {
            // Only the alpha is read and written, so the red, green and blue can be changed by
            // something else during the fade.
            t = detail::FloatTween(
                *cc, [f = cf](Object& o) { return ColorAt(f, o).a; },
                [f = cf](Object& o, const float& a) { ColorAt(f, o).a = a; }, endValueFloat, duration);
            break;
        }
        auto [c, f] = FindBound<float>(object, host, {"alpha"});
        if (!c) {
            missing = "alpha or colour";
            break;
        }
        t = FloatField(*c, f, endValueFloat, duration);
        break;
    }
    case TweenAnimationType::Fill: {
        auto [c, f] = FindBound<float>(object, host, {"fillAmount"});
        if (!c) {
            missing = "fill amount";
            break;
        }
        t = FloatField(*c, f, endValueFloat, duration);
        break;
    }
    case TweenAnimationType::LensSize: {
        // Both names are tried on one component before the next is looked at, so component order
        // decides: an earlier "lensOrthographicSize" wins over a later "orthographicSize".
        auto [c, f] = FindBound<float>(object, host, {"orthographicSize", "lensOrthographicSize"});
        if (!c) {
            missing = "lens size";
            break;
        }
        t = FloatField(*c, f, endValueFloat, duration);
        break;
    }
    }
    // Nothing has been made at this point, so there is no tween to clean up. The log names both
    // this object and the animated one, as they can differ.
    if (missing) {
        world().log().Warning("TweenAnimation on " + gameObject().Path() + ": " + object.Path() + " has no " +
                              missing + " to animate");
        return false;
    }
    // Only the ease itself is passed, so overshoot, amplitude, period and flashes are not set from
    // here. SetLoops turns an authored 0 into one play.
    t.SetDelay(delay)
        .SetEase(easeType)
        .SetLoops(loops, loopType)
        .SetAutoKill(autoKill)
        .SetUpdate(isIndependentUpdate);
    if (!id.empty()) {
        t.SetId(id);
    }
    // The two flags combine: with isFrom, isRelative makes the starting value an offset; without
    // it, the end value. SetRelative is therefore not called as well.
    if (isFrom) {
        t.From(isRelative);
    } else if (isRelative) {
        t.SetRelative();
    }
    if (!autoPlay) {
        // The tween is built in full but held; DOPlay, DOPlayForward, DOTogglePause or DORestart
        // can set it going later.
        t.Pause();
    }
    tween_ = t;
    return tween_.IsActive();
}

void TweenAnimation::Ensure() {
    // An inactive handle covers a tween not built yet, one killed by auto-kill and one whose build
    // failed. In the last case each call tries again and logs again, and the control call that
    // follows does nothing.
    if (!tween_.IsActive()) {
        CreateTween();
    }
}

void TweenAnimation::OnEnable() {
    // Covers the first enable and any enable after the tween was killed. A live tween restarts,
    // delay included, only with autoPlay; otherwise it is left where it stands.
    if (!tween_.IsActive()) {
        CreateTween();
    } else if (autoPlay) {
        tween_.Restart();
    }
}

void TweenAnimation::OnDestroy() {
    // The tween may be moving another object through `target`, and that object can outlive this
    // component, so the tween is ended here.
    tween_.Kill();
}

void TweenAnimation::DOPlay() {
    // After an auto-kill this builds a new tween, so DOPlay can run a finished animation again.
    Ensure();
    tween_.Play();
}

void TweenAnimation::DOPlayBackwards() {
    Ensure();
    tween_.PlayBackwards();
}

void TweenAnimation::DOPlayForward() {
    Ensure();
    tween_.PlayForward();
}

void TweenAnimation::DOPause() {
    // No Ensure here, nor in DORewind, DOComplete and DOKill: without a live tween there is
    // nothing to stop or finish, so none is built.
    tween_.Pause();
}

void TweenAnimation::DOTogglePause() {
    Ensure();
    tween_.TogglePause();
}

void TweenAnimation::DORestart() {
    Ensure();
    // Runs the tween even with autoPlay off, since Restart itself sets it playing.
    tween_.Restart();
}

void TweenAnimation::DORewind() {
    tween_.Rewind();
}

void TweenAnimation::DOComplete() {
    tween_.Complete();
}

void TweenAnimation::DOKill() {
    // Stops where it is, without going to the end. With the handle emptied, the next enable or
    // Ensure builds the tween again from the fields as they are then.
    tween_.Kill();
    tween_ = {};
}

} // namespace vesk
