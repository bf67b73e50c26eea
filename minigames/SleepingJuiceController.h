#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

namespace vesk {

class Animator;
class Image;
class Text;

// The sleeping-drink glass: every stir of the dial fills it by a tenth, and the tenth stir
// finishes the drink and closes the panel.
class SleepingJuiceController : public Component {
    VESK_COMPONENT(SleepingJuiceController, Component)
public:
    static void Bind(ClassBuilder& b);

    using OnComplete = Event<>;
    using OnDisableEvent = Event<>;

    static constexpr int kStirs = 10;
    static constexpr float kFillTime = 1.f;
    static constexpr double kCountStepTime = 0.02;

    Ref<Image> JuiceImage;
    Ref<Animator> DragAnim;
    Ref<Text> PercentText;
    int circleIndex = 0;
    OnComplete OnCompleteEventHandler;
    OnDisableEvent OnDisableEventHandler;
    bool bComplete = false;
    bool isSet = true;

    void DragJuice(bool flag);
    void SetJuice();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPercent(int percent);
    static Sequence CountUp(SleepingJuiceController* self);

    Tween fill_;
    SequenceHandle count_;
};

} // namespace vesk
