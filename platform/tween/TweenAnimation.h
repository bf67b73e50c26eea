#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <string>

namespace vesk {

// What a scene-placed tween animation moves. Move, LocalMove, Rotate, LocalRotate, Scale and the
// punches and shakes take `endValueV3`; Color takes `endValueColor`; Fade, Fill and LensSize take
// `endValueFloat`.
enum class TweenAnimationType {
    Move,
    LocalMove,
    Rotate,
    LocalRotate,
    Scale,
    Color,
    Fade,
    Fill,
    LensSize,
    PunchPosition,
    PunchRotation,
    PunchScale,
    ShakePosition,
    ShakeRotation,
    ShakeScale,
};

// A tween authored on an object. It is built at the first enable (or the first call that needs it)
// and takes its start value when it first moves; with `autoPlay` every later enable restarts it.
// Colour, alpha, fill and lens values are found through the binding tables, on the target
// component or else the first component of the object with the bound field: "color" (Color),
// "fillAmount", "orthographicSize" or "lensOrthographicSize" (float). Fade takes a CanvasGroup's
// "alpha" first, then the alpha of a "color", then any float "alpha".
class TweenAnimation : public Component {
    VESK_COMPONENT(TweenAnimation, Component)
public:
    static void Bind(ClassBuilder& b);

    TweenAnimationType animationType = TweenAnimationType::Move;
    Ref<Component> target; // whose object is animated; empty: this object
    Vector3 endValueV3;
    float endValueFloat = 0;
    Color endValueColor = Color::white();
    float duration = 1;
    float delay = 0;
    Ease easeType = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool isFrom = false;
    bool isIndependentUpdate = false;
    bool autoPlay = true;
    bool autoKill = true;
    std::string id;
    int vibrato = 10;      // punches and shakes
    float elasticity = 1;  // punches
    float randomness = 90; // shakes

    void OnEnable() override;
    void OnDestroy() override;

    // Callable by name.
    void DOPlay();
    void DOPlayBackwards();
    void DOPlayForward();
    void DOPause();
    void DOTogglePause();
    void DORestart();
    void DORewind();
    void DOComplete();
    void DOKill();

    // The live tween, or an empty handle.
    Tween tween() const { return tween_; }
    // Builds the tween as authored (paused unless autoPlay); false, with a log line, when the
    // target has nothing of the kind to animate.
    bool CreateTween();

private:
    void Ensure();
    Tween tween_;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::TweenAnimationType, "Move", "LocalMove", "Rotate", "LocalRotate", "Scale", "Color",
                "Fade", "Fill", "LensSize", "PunchPosition", "PunchRotation", "PunchScale", "ShakePosition",
                "ShakeRotation", "ShakeScale");
