/*
 * Gates a clue on a saved card value and takes its prompt down once the clue is no longer offered.
 */
#include "chapters/early/Cabinet_Manager.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Cabinet_Manager, "Cabinet_Manager")

void Cabinet_Manager::Bind(ClassBuilder& /*b*/) {}

bool Cabinet_Manager::Offered() const {
    GameManager* gm = GameManager::Instance();
    // Without a GameManager the clue stays offered; only the value 1 closes it.
    return !gm || gm->veskData.Part3_MainAccessCard != 1;
}

void Cabinet_Manager::Update() {
    if (!Offered()) {
        // Tested first, so an inactive prompt is not hidden again each frame.
        if (GameObject* shown = uiElement.Get(); shown && shown->ActiveSelf()) {
            HidePrompt();
        }
        return;
    }
    ClueObject::Update();
}

} // namespace vesk
