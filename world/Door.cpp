/*
 * Moves the player through a door after a tap on its prompt. Start hooks the enter and exit
 * events, entering connects the prompt to Click, and leaving disconnects it. Click then starts the
 * scene change, records the new room and plays the door sound, each skipped if its manager is
 * absent.
 */
#include "world/Door.h"

#include "core/GameManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Door, "Door")

void Door::Bind(ClassBuilder& b) {
    b.Field("isRoom", &Door::isRoom);
    b.Field("uiElement", &Door::uiElement);
    b.Field("movePosition", &Door::movePosition);
    b.Method("Click", &Door::Click);
}

void Door::Start() {
    OnEnterObjectEventHandler.Add(this, &Door::Door_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &Door::Door_OnExitObjectEventHandelr);
}

void Door::Door_OnEnterObjectEventHandler() {
    // One listener at a time, or a single tap would run Click once for each earlier visit.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::door, uiElement.Get(), &gameObject(), 110, 0);
    prompt::Listen(uiElement.Get(), this, &Door::Click);
}

void Door::Door_OnExitObjectEventHandelr() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void Door::Click() {
    AdGate();
    DialogueSystem& dialogue = world().Context<DialogueSystem>();
    // A closed door only talks: it returns before the scene change, the room and the sound.
    if (!dialogue.GetVariableBool("isRoomDoor")) {
        dialogue.StartConversation("emptyConversation");
        return;
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetScenesChangeViewEnable(languageController::SceneTextType::startGame_part1, movePosition.Get(),
                                      1);
    }
    if (GameManager* gm = GameManager::Instance()) {
        // The room is recorded even when no UIManager is there to show the change.
        gm->roomPosition = isRoom ? GameManager::RoomPosition::room : GameManager::RoomPosition::seawork;
    }
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::DOOR);
    }
}

} // namespace vesk
