/*
 * Offers a prompt at the ladder in the water and, on Click, brings the player back to the ship.
 * Click decides whether the climb is allowed, forces the game status, starts the screen change and
 * sets the room. After kSwapDelay, ClimbUp restores walking, turns on the rain, swaps the scenery
 * and hides parts of the UI. In a flashback it ends by starting the event on sceneNpc.
 */
#include "world/ladderWater.h"

#include "chapters/early/ChangeSceneNpc.h"
#include "core/GameManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Selectable.h"
#include "presentation/CameraEffectController.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ladderWater, "ladderWater")

namespace {

void ClearListeners(GameObject* ui) {
    if (auto* button = ui ? ui->GetComponent<Button>() : nullptr) {
        button->onClick->RemoveAllListeners();
    }
}

// An unset reference is skipped, so an object not assigned in content does not stop the rest of
// the swap.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

} // namespace

void ladderWater::Bind(ClassBuilder& b) {
    b.Field("uiElement", &ladderWater::uiElement);
    b.Field("movePosition", &ladderWater::movePosition);
    b.Field("ShipWater", &ladderWater::ShipWater);
    b.Field("UnderWater", &ladderWater::UnderWater);
    b.Field("evnetPlayerPos", &ladderWater::evnetPlayerPos);
    b.Field("sceneNpc", &ladderWater::sceneNpc);
    b.Method("Click", &ladderWater::Click);
}

void ladderWater::Start() {
    OnEnterObjectEventHandler.Add(this, &ladderWater::OnEnter);
    OnExitObjectEventHandelr.Add(this, &ladderWater::OnExit);
}

void ladderWater::OnEnter() {
    GameObject* ui = uiElement.Get();
    // Old listeners go first, so however often the player enters, one press runs Click once.
    ClearListeners(ui);
    SetObject(languageController::ObjectType::move, ui, &gameObject(), 0, 0);
    if (auto* button = ui ? ui->GetComponent<Button>() : nullptr) {
        button->onClick->AddListener(this, &ladderWater::Click);
    }
}

void ladderWater::OnExit() {
    DisableObject(uiElement.Get());
    ClearListeners(uiElement.Get());
}

void ladderWater::Click() {
    if (!AdGate()) {
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    DialogueSystem& dialogue = world().Context<DialogueSystem>();
    // These two GameIndex values skip the quest check below. The result is passed to ClimbUp by
    // value, so both halves of the climb agree even if GameIndex changes during the wait.
    bool flashback = gm->GameIndex == 708 || gm->GameIndex == 906;
    // Only the exact state "success" opens the ladder; any other state starts the conversation and
    // changes nothing else.
    if (!flashback && dialogue.GetQuestState("Part0Quest") != "success") {
        dialogue.StartConversation("emptyConversation_Welding");
        return;
    }
    // The status is forced before the screen change starts, and nothing in this class sets it
    // back.
    gm->gameStatus = GameManager::GameStatus::DO_FORCE;
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetScenesChangeViewEnable_ShipEvent(languageController::SceneTextType::shipEvent,
                                                evnetPlayerPos.Get());
    }
    gm->roomPosition = GameManager::RoomPosition::ship;
    StartSequence(ClimbUp(this, flashback));
}

Sequence ladderWater::ClimbUp(ladderWater* self, bool flashback) {
    co_await Wait(kSwapDelay);
    // Looked up afresh after the wait, and each use below allows for null, so a missing manager
    // skips its own steps but the scenery still swaps.
    GameManager* gm = GameManager::Instance();
    if (PlayerController* pc = gm ? gm->playerController.Get() : nullptr) {
        pc->isHorizontal = true;
        pc->SetIdle();
    }
    UIManager* ui = UIManager::Instance();
    if (ui) {
        // These are hidden only after the delay, together with the scenery, and this class does
        // not show them again.
        SetShown(ui->TopMenu, false);
        SetShown(ui->TopQuest, false);
        SetShown(ui->MenuPanel, false);
    }
    if (CameraEffectController* e = gm ? gm->cameraEffectController.Get() : nullptr) {
        e->SetRain(true);
    }
    SetShown(self->ShipWater, true);
    SetShown(self->UnderWater, false);
    self->DisableObject(self->uiElement.Get());
    ClearListeners(self->uiElement.Get());
    if (ui) {
        ui->HideWIndowTutorial();
    }
    // This comes last so that the ship scenery is already active when the event begins.
    // BrokenEventStart is called before BrokenEvent, and an unset sceneNpc skips both.
    if (flashback) {
        if (ChangeSceneNpc* npc = self->sceneNpc.Get()) {
            npc->BrokenEventStart();
            npc->BrokenEvent();
        }
    }
}

} // namespace vesk
