/*
 * Shows a random shout above a character at random intervals while its object is enabled. The Type
 * field selects the line source and bubble margin; NON runs the same loop but says nothing.
 */
#include "chapters/early/OutLoudController.h"

#include "chapters/early/StoryCharacter.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "presentation/languageController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(OutLoudController, "OutLoudController")

void OutLoudController::Bind(ClassBuilder& b) {
    b.Field("Type", &OutLoudController::Type);
    b.Field("bDisable", &OutLoudController::bDisable);
}

void OutLoudController::OnEnable() {
    bDisable = false;
    StartSequence(ShoutRoutine(this));
}

void OutLoudController::OnDisable() {
    bDisable = true;
    // The flag alone is tested only once a round, so re-enabling during a wait would clear it
    // unseen and leave two routines shouting.
    StopAllSequences();
}

Sequence OutLoudController::ShoutRoutine(OutLoudController* self) {
    while (!self->bDisable) {
        // Waits 3 to 13 s here and 1 to 4 s after the shout, so shouts come 4 to 17 s apart.
        co_await Wait(self->world().random().Range(kMinWait, kMaxWait));
        languageController* lc = story::Language();
        if (self->Type == NPCType::Fire && lc) {
            story::Bubble(&self->gameObject(), lc->GetFireEventRandom(), kFireMargin, kBubbleSeconds);
        } else if (self->Type == NPCType::Famrmer && lc) {
            story::Bubble(&self->gameObject(), lc->GetOutLoudFammer(), kFarmerMargin, kBubbleSeconds);
        }
        co_await Wait(self->world().random().Range(kMinPause, kMaxPause));
    }
}

} // namespace vesk
