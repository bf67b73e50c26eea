/*
 * Runs the manager's talk from start to finish. StartConversation passes his transform to the
 * trigger found in Awake, and OnEndConversataion returns the camera to the player, hides him and
 * frees the game status.
 */
#include "chapters/early/seaWorkManager.h"

#include "core/GameManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"

namespace vesk {

VESK_DEFINE_COMPONENT(seaWorkManager, "seaWorkManager")

void seaWorkManager::Bind(ClassBuilder& b) {
    b.Method("StartConversation", &seaWorkManager::StartConversation);
    b.Method("OnEndConversataion", &seaWorkManager::OnEndConversataion);
}

void seaWorkManager::Awake() {
    // The trigger must sit on this same object; without one, StartConversation does nothing.
    systemTrigger = gameObject().GetComponent<ConversationTrigger>();
}

void seaWorkManager::StartConversation() {
    if (ConversationTrigger* trigger = systemTrigger.Get()) {
        trigger->StartConversation(&transform());
    }
}

void seaWorkManager::OnEndConversataion() {
    GameManager* gm = GameManager::Instance();
    if (gm) {
        gm->ChangeCamera(gm->Player.Get(), true);
    }
    // Outside the GameManager checks, so he leaves even when there is no manager.
    gameObject().SetActive(false);
    if (gm) {
        gm->gameStatus = GameManager::GameStatus::NOTING;
    }
}

} // namespace vesk
