/*
 * Waits until no conversation is active after isUp was raised, then asks TestCodeManager to start
 * Part 4.
 */
#include "chapters/early/SkyTownGateKeeper.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SkyTownGateKeeper, "SkyTownGateKeeper")

void SkyTownGateKeeper::Bind(ClassBuilder& b) {
    b.Field("isUp", &SkyTownGateKeeper::isUp);
    b.Method("SetIsUP", &SkyTownGateKeeper::SetIsUP);
}

void SkyTownGateKeeper::Update() {
    if (!isUp || world().Context<DialogueSystem>().IsConversationActive()) {
        return;
    }
    // Lowered before the call so that one arming starts Part 4 once; without a TestCodeManager the
    // request is dropped, not retried.
    isUp = false;
    if (TestCodeManager* tcm = story::Tcm()) {
        tcm->StartPart4(true);
    }
}

} // namespace vesk
