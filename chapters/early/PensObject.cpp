/*
 * Offers a prompt at the lever machine and opens the puzzle panel when it is clicked. The enter
 * handler decides from the quest state whether to show the prompt and attach Click; the exit
 * handler takes both away.
 */
#include "chapters/early/PensObject.h"

#include "core/GameManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(PensObject, "PensObject")

void PensObject::Bind(ClassBuilder& b) {
    b.Field("uiElement", &PensObject::uiElement);
    b.Method("Click", &PensObject::Click);
}

void PensObject::Awake() {
    isBottomSetting = true;
}

void PensObject::Start() {
    OnEnterObjectEventHandler.Add(this, &PensObject::PensObject_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &PensObject::PensObject_OnExitObjectEventHandelr);
}

void PensObject::PensObject_OnEnterObjectEventHandler() {
    // UiElemnet, tested below, is an inherited member and not this class's uiElement.
    if (world().Context<DialogueSystem>().GetQuestState("part1MainQuest") != "grantable") {
        // The quest may move on while the player stands here; a shown prompt goes with it.
        if (UiElemnet) {
            HidePrompt();
        }
        return;
    }
    // Cleared before listening, so repeated enter events do not stack up Click and run it several
    // times per tap.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), 75, 0);
    prompt::Listen(uiElement.Get(), this, &PensObject::Click);
}

void PensObject::PensObject_OnExitObjectEventHandelr() {
    HidePrompt();
}

void PensObject::HidePrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void PensObject::Click() {
    // A refusal leaves the prompt and its listener in place, so the player can tap again.
    if (!AdGate()) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (GameObject* panel = ui ? ui->leverGamePanel.Get() : nullptr) {
        panel->SetActive(true);
    }
    // Hides the prompt only; its listener stays until the player leaves or the prompt is set up
    // again.
    DisableObject(uiElement.Get());
    GameManager* gm = GameManager::Instance();
    if (PlayerController* player = gm ? gm->playerController.Get() : nullptr) {
        player->SetWorkingMotion(true);
    }
}

} // namespace vesk
