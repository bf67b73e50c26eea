/*
 * Binds Click to a prompt between the enter and exit events, and lets two quest states in veskData
 * decide what a tap does. The outcome is one of three: the "getMatser" talk, the keypad panel, or
 * the "DisableSteelDoor" talk. Nothing is stored here, so each tap reads the quests afresh.
 */
#include "chapters/early/SteelDoor.h"

#include "core/GameManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "presentation/UIManager.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SteelDoor, "SteelDoor")

void SteelDoor::Bind(ClassBuilder& b) {
    b.Field("uiElement", &SteelDoor::uiElement);
    b.Method("Click", &SteelDoor::Click);
}

void SteelDoor::Start() {
    OnEnterObjectEventHandler.Add(this, &SteelDoor::SteelDoor_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &SteelDoor::SteelDoor_OnExitObjectEventHandelr);
}

void SteelDoor::SteelDoor_OnEnterObjectEventHandler() {
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::steeldoor, uiElement.Get(), &gameObject(), 110, 0);
    prompt::Listen(uiElement.Get(), this, &SteelDoor::Click);
}

void SteelDoor::SteelDoor_OnExitObjectEventHandelr() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void SteelDoor::Click() {
    AdGate();
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    DialogueSystem& dialogue = world().Context<DialogueSystem>();
    const VeskData& quests = gm->veskData;
    // Tested before the password quest, so while part2_subQuest is "unassigned" the keypad stays
    // out of reach whatever Part2PasswordQuest says.
    if (quests.part2_subQuest == "unassigned") {
        dialogue.StartConversation("getMatser");
        return;
    }
    // A solved password still opens the keypad: the lift can be taken again.
    if (quests.Part2PasswordQuest == "active" || quests.Part2PasswordQuest == "success") {
        UIManager* ui = UIManager::Instance();
        // A missing UIManager or panel opens nothing, yet the method still returns, so the
        // "DisableSteelDoor" talk does not start in its place.
        if (GameObject* keypad = ui ? ui->SteelDoorPassword.Get() : nullptr) {
            keypad->SetActive(true);
        }
        return;
    }
    dialogue.StartConversation("DisableSteelDoor");
}

} // namespace vesk
