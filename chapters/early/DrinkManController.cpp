/*
 * Supplies the steps that conversations call to stage a pub scene: camera pans, bubbles, and
 * showing or removing characters. StartDrinkmanEvent opens the talk, startConverstation runs an
 * endless bark loop whose handle is kept in barks_, and DisableRoutineStart clears the scene after
 * a delay. OnEnable puts him back at his starting place each time the object is activated.
 */
#include "chapters/early/DrinkManController.h"

#include "chapters/early/StoryCharacter.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "presentation/languageController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(DrinkManController, "DrinkManController")

void DrinkManController::Bind(ClassBuilder& b) {
    b.Field("initPos", &DrinkManController::initPos);
    b.Field("PopOwner", &DrinkManController::PopOwner);
    b.Field("Police", &DrinkManController::Police);
    b.Field("bMove", &DrinkManController::bMove);
    b.Method("StartDrinkmanEvent", &DrinkManController::StartDrinkmanEvent);
    b.Method("startConverstation", &DrinkManController::startConverstation);
    b.Method("RandomDrinkMent", &DrinkManController::RandomDrinkMent);
    b.Method("SetCameraDrinkMan", &DrinkManController::SetCameraDrinkMan);
    b.Method("SetCameraPopOwner", &DrinkManController::SetCameraPopOwner);
    b.Method("SetCameraPolice", &DrinkManController::SetCameraPolice);
    b.Method("SetCameraPlayer", &DrinkManController::SetCameraPlayer);
    b.Method("EnablePolice", &DrinkManController::EnablePolice);
    b.Method("DisableRoutineStart", &DrinkManController::DisableRoutineStart);
    b.Method("MoveStart", &DrinkManController::MoveStart);
}

void DrinkManController::OnEnable() {
    // Cleared on every activation, so movement from an earlier appearance doesn't carry him away
    // from initPos.
    bMove = false;
    story::PlaceAt(transform(), initPos.Get());
}

void DrinkManController::Update() {
    if (bMove) {
        // One unit per second to the left, scaled by frame time so the frame rate doesn't change
        // his speed.
        transform().localPosition.x -= world().time().deltaTime;
    }
}

void DrinkManController::StartDrinkmanEvent() {
    story::StartTalk(*this, "drunkard_PopOwner");
    story::PanTo(PopOwner.Get(), kPanSeconds);
}

void DrinkManController::startConverstation() {
    // One loop at a time, or the barks would come twice as often.
    StopSequence(barks_);
    barks_ = StartSequence(BarkRoutine(this));
}

Sequence DrinkManController::BarkRoutine(DrinkManController* self) {
    while (true) {
        // The integer range leaves out its upper end, hence the + 1: Range(3, 10) yields 3 to 9
        // seconds.
        co_await Wait(self->world().random().Range(kBarkMinWait, kBarkMaxWait + 1));
        const int line = self->world().random().Range(0, kLines);
        // Looked up anew each round; while it is missing, that bark is skipped and the loop
        // carries on.
        if (languageController* language = story::Language()) {
            story::Bubble(&self->gameObject(), language->DrunkManConversation(line), kBubbleMargin,
                          kBubbleSeconds);
        }
    }
}

void DrinkManController::RandomDrinkMent() {
    // Says a single line from the second set, independently of the bark loop, which is neither
    // stopped nor restarted.
    const int line = world().random().Range(0, kLines);
    if (languageController* language = story::Language()) {
        story::Bubble(&gameObject(), language->DrunkManConversation_2(line), kBubbleMargin, kBubbleSeconds);
    }
}

void DrinkManController::SetCameraDrinkMan() {
    story::PanTo(&gameObject(), kPanSeconds);
}

void DrinkManController::SetCameraPopOwner() {
    story::PanTo(PopOwner.Get(), kPanSeconds);
}

void DrinkManController::SetCameraPolice() {
    // Only moves the camera; showing the policeman is left to EnablePolice.
    story::PanTo(Police.Get(), kPanSeconds);
}

void DrinkManController::SetCameraPlayer() {
    story::PanToPlayer(kPanSeconds);
}

void DrinkManController::EnablePolice() {
    story::Show(Police.Get(), true);
}

void DrinkManController::DisableRoutineStart() {
    // Returns at once, so the calling talk isn't held up by the wait.
    StartSequence(DisableRoutine(this));
}

Sequence DrinkManController::DisableRoutine(DrinkManController* self) {
    // Both characters stay visible for these 8 seconds. His own object is switched off last, after
    // the policeman is hidden, because this sequence runs on it.
    co_await Wait(kLeaveAfter);
    story::Show(self->Police.Get(), false);
    self->gameObject().SetActive(false);
}

} // namespace vesk
