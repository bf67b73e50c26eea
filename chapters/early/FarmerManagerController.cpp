/*
 * Starts the fruit quest at the end of a talk, but only if SetDisableObject has set the flag
 * beforehand.
 */
#include "chapters/early/FarmerManagerController.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(FarmerManagerController, "FarmerManagerController")

void FarmerManagerController::Bind(ClassBuilder& b) {
    b.Field("bDisableObject", &FarmerManagerController::bDisableObject);
    b.Method("SetDisableObject", &FarmerManagerController::SetDisableObject);
    b.Method("EndConversation", &FarmerManagerController::EndConversation);
}

void FarmerManagerController::EndConversation() {
    if (!bDisableObject) {
        return;
    }
    // Cleared first, so one mark starts the quest at most once and a later talk without it does
    // nothing.
    bDisableObject = false;
    if (TestCodeManager* tcm = story::Tcm()) {
        tcm->fruitQuestStart(true);
    }
}

} // namespace vesk
