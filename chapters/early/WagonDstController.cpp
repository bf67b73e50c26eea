/*
 * Ends the wagon errand with one tap, undoing what the pick-up set. The enter event raises a
 * prompt bound to Click, and the exit event takes it down. Click frees the player from the wagon,
 * records the errand for conversations, closes the quest display, removes this object and shows
 * the completion UI.
 */
#include "chapters/early/WagonDstController.h"

#include "chapters/early/StoryCharacter.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "presentation/CameraEffectController.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(WagonDstController, "WagonDstController")

void WagonDstController::Bind(ClassBuilder& b) {
    b.Field("uiElement", &WagonDstController::uiElement);
    b.Method("Click", &WagonDstController::Click);
}

void WagonDstController::Awake() {
    isBottomSetting = true;
}

void WagonDstController::Start() {
    OnEnterObjectEventHandler.Add(this, &WagonDstController::WagonDstController_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &WagonDstController::WagonDstController_OnExitObjectEventHandelr);
}

void WagonDstController::WagonDstController_OnEnterObjectEventHandler() {
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::dstWagon, uiElement.Get(), &gameObject(), 0, 0);
    prompt::Listen(uiElement.Get(), this, &WagonDstController::Click);
}

void WagonDstController::WagonDstController_OnExitObjectEventHandelr() {
    HidePrompt();
}

void WagonDstController::HidePrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void WagonDstController::Click() {
    // Everything below waits for AdGate; on a refusal the player keeps the wagon and the
    // destination stays up.
    if (!AdGate()) {
        return;
    }
    if (PlayerController* player = story::Player()) {
        player->SetPlayerWagon(false);
    }
    world().Context<DialogueSystem>().SetVariable("bCompleteOldFamer", true);
    if (UIManager* ui = story::Ui()) {
        ui->SetOldFamerQuest(false);
    }
    // The prompt is taken down by hand before the object goes inactive, so neither it nor its
    // Click listener depends on an exit event arriving.
    HidePrompt();
    gameObject().SetActive(false);
    if (CameraEffectController* effects = story::Effects()) {
        effects->SetCompleteGameUI(languageController::ObjectName::dstWagon);
    }
}

} // namespace vesk
