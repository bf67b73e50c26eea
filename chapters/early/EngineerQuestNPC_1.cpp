/*
 * Turns the hooks of a talk into quest calls. SetComputerQuest and SetCompleteQuest only arm
 * flags, which EndConversationI uses up when the talk ends, while StartBroken acts at once.
 */
#include "chapters/early/EngineerQuestNPC_1.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/render/Animator.h"
#include "presentation/CameraEffectController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(EngineerQuestNPC_1, "EngineerQuestNPC_1")

void EngineerQuestNPC_1::Bind(ClassBuilder& b) {
    b.Field("animator", &EngineerQuestNPC_1::animator);
    b.Method("SetComputerQuest", &EngineerQuestNPC_1::SetComputerQuest);
    b.Method("SetCompleteQuest", &EngineerQuestNPC_1::SetCompleteQuest);
    b.Method("StartBroken", &EngineerQuestNPC_1::StartBroken);
    b.Method("EndConversationI", &EngineerQuestNPC_1::EndConversationI);
}

void EngineerQuestNPC_1::StartBroken() {
    if (CameraEffectController* effects = story::Effects()) {
        effects->ShipHit();
    }
}

// Both flags may be armed by one talk: the quest is given and then completed in the same end.
void EngineerQuestNPC_1::EndConversationI() {
    TestCodeManager* tcm = story::Tcm();
    // Each flag is cleared before its call, and even when there is no TestCodeManager, so the end
    // of a later talk cannot repeat an old request.
    if (isComputerQuest) {
        isComputerQuest = false;
        if (tcm) {
            tcm->ComputerQuestStart(false);
        }
    }
    if (isQuestComplete) {
        isQuestComplete = false;
        if (tcm) {
            tcm->ComputerQuestComplete(false);
        }
    }
}

} // namespace vesk
