/*
 * Turns stirs of a dial into a filling glass and a climbing percentage. SetJuice advances
 * circleIndex, then starts a tween for the image and a sequence for the text, replacing whatever
 * the previous stir left running. That one counter sets the fill target, the range the text counts
 * through and the end of the game. Enabling resets it, so a panel closed halfway starts again from
 * empty.
 */
#include "minigames/SleepingJuiceController.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace vesk {

VESK_DEFINE_COMPONENT(SleepingJuiceController, "SleepingJuiceController")

void SleepingJuiceController::Bind(ClassBuilder& b) {
    b.Field("JuiceImage", &SleepingJuiceController::JuiceImage);
    b.Field("DragAnim", &SleepingJuiceController::DragAnim);
    b.Field("PercentText", &SleepingJuiceController::PercentText);
    b.Field("isSet", &SleepingJuiceController::isSet);
    b.Method("DragJuice", &SleepingJuiceController::DragJuice);
    b.Method("SetJuice", &SleepingJuiceController::SetJuice);
}

void SleepingJuiceController::OnEnable() {
    fill_.Kill();
    if (Image* glass = JuiceImage.Get()) {
        glass->SetFillAmount(0);
    }
    ShowPercent(0);
    circleIndex = 0;
    bComplete = false;
}

void SleepingJuiceController::OnDisable() {
    fill_.Kill();
    // Closed with the finger still on the dial: the stirring must not go on behind the panel.
    DragJuice(false);
    OnDisableEventHandler.Raise();
}

void SleepingJuiceController::DragJuice(bool flag) {
    if (Animator* anim = DragAnim.Get()) {
        anim->SetEnabled(flag);
    }
}

void SleepingJuiceController::ShowPercent(int percent) {
    if (Text* text = PercentText.Get()) {
        text->text = std::to_string(percent) + " %";
    }
}

void SleepingJuiceController::SetJuice() {
    // Stirs past the tenth are dropped here, so completion cannot be raised twice in one opening.
    if (!isSet || circleIndex >= kStirs) {
        return;
    }
    ++circleIndex;
    fill_.Kill(); // one fill at a time, or an older one would pull the glass back
    if (Image* glass = JuiceImage.Get()) {
        // The cast avoids integer division, which would give 0 until the last stir; the third stir
        // aims at 3 / 10 = 0.3.
        fill_ = tween::FillAmount(*glass, static_cast<float>(circleIndex) / kStirs, kFillTime);
    }
    StopSequence(count_);
    if (gameObject().ActiveInHierarchy()) {
        count_ = StartSequence(CountUp(this));
    }
    if (circleIndex < kStirs) {
        return;
    }
    minigame::LogEvent(world(), minigame::events::kDrugFarmerFriend);
    bComplete = true;
    OnCompleteEventHandler.Raise();
    gameObject().SetActive(false);
}

Sequence SleepingJuiceController::CountUp(SleepingJuiceController* self) {
    // With circleIndex 3 the target is 30: value starts at 20 and the text shows 21 to 30, one
    // step per 0.02 s, so about 0.2 s in all.
    const int target = self->circleIndex * 10;
    int value = target - 10;
    for (int i = 0; i < 10; ++i) {
        ++value;
        self->ShowPercent(value);
        co_await Wait(kCountStepTime);
    }
    self->ShowPercent(target);
}

} // namespace vesk
