/*
 * Runs the scene-change fade and the work tied to it. A request variant is dropped if a fade is
 * running; otherwise it stores its target, and StartFade shows the overlay panel and subscribes
 * the variant's handlers to the overlay's midpoint and end events. Midpoint handlers change the
 * scene, end handlers start talks or follow-up events. Each handler removes itself, so the next
 * fade begins without leftovers from the last. The target travels between request and handler in
 * nextPos, m_PartPosition and DoctorObject, which is why one fade at a time is a firm rule.
 */
#include "chapters/early/DoctorController.h"
#include "chapters/late/RememberPanelController.h"
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "presentation/AfterFadeEvents.h"
#include "presentation/CameraEffectController.h"
#include "presentation/ChangeSceneController.h"
#include "presentation/RoomSetup.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"

namespace vesk {

namespace {
using Handler = void (UIManager::*)();
using SceneTextType = languageController::SceneTextType;

// Looked up afresh on each use; null covers both a missing panel and a panel without the
// controller.
ChangeSceneController* Overlay(const UIManager& ui) {
    GameObject* view = ui.ScenesChangeView.Get();
    return view ? view->GetComponent<ChangeSceneController>() : nullptr;
}

// One fade at a time: a request while one runs is dropped, with nothing stored.
bool Refused(UIManager& ui) {
    if (!ui.FadeRunning()) {
        return false;
    }
    ui.world().log().Info("Scene-change fade already running; request dropped");
    return true;
}

// Either handler may be null, meaning nothing is subscribed for that moment. The caller must have
// passed Refused first, since this function does not test for a running fade.
void StartFade(UIManager& ui, SceneTextType sceneText, Handler midpoint, Handler end) {
    GameObject* view = ui.ScenesChangeView.Get();
    if (!view) {
        // Without its panel the fade, and whatever waits for its midpoint, never happens.
        ui.world().log().Error("UIManager: no ScenesChangeView panel; the scene-change fade is skipped");
        return;
    }
    view->SetActive(true);
    if (GameObject* caption = view->FindChild("Image/Text")) {
        Text* text = caption->GetComponent<Text>();
        // Without a text component or language controller the caption keeps its old words and the
        // fade goes on.
        if (languageController* lc = languageController::Instance(); text && lc) {
            text->text = lc->GetSecenChangeText(sceneText);
        }
    }
    if (ChangeSceneController* overlay = Overlay(ui)) {
        if (midpoint) {
            overlay->OnCompleteChangeHandler.Add(&ui, midpoint);
        }
        if (end) {
            overlay->OnCompleteChangeEndHandler.Add(&ui, end);
        }
    } else {
        ui.world().log().Error("UIManager: " + view->Path() +
                               " has no ChangeSceneController; the fade never ends");
    }
}

void DropMidpoint(UIManager& ui, Handler handler) {
    if (ChangeSceneController* overlay = Overlay(ui)) {
        // Removal has to name the same object and method that StartFade added; another handler's
        // subscription is left alone.
        overlay->OnCompleteChangeHandler.Remove(&ui, handler);
    }
}

void DropEnd(UIManager& ui, Handler handler) {
    if (ChangeSceneController* overlay = Overlay(ui)) {
        overlay->OnCompleteChangeEndHandler.Remove(&ui, handler);
    }
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

void MovePlayerTo(const Ref<Transform>& point) {
    GameManager* gm = GameManager::Instance();
    Transform* at = point.Get();
    // A missing manager, spawn point or player leaves the player where it stands, so a fade
    // without a target is valid.
    if (gm && at && gm->Player) {
        gm->Player->transform().SetPosition(at->position());
    }
}

void ShowRoomName(UIManager& ui) {
    if (GameManager* gm = GameManager::Instance()) {
        ui.SetPositionText(gm->roomPosition);
    }
}

void Raise(UIManager& ui, Event<>& event, const char* name) {
    // Each listener's call is passed through the world's Guard, labelled with the event's name.
    event.RaiseWith([&ui, name](auto&& call) { ui.world().Guard(&ui, name, call); });
}
} // namespace

// ---------------------------------------------------------------- fade variants

void UIManager::SetScenesChangeViewEnable(SceneTextType sceneText, Transform* PlayerPos, int partPosition) {
    if (Refused(*this)) {
        return;
    }
    SetShown(SteelDoorkeeper, false);
    // Stored only after the refusal test, so a dropped request cannot redirect the fade that is
    // already running.
    nextPos = PlayerPos;
    m_PartPosition = partPosition;
    StartFade(*this, sceneText, &UIManager::UIManager_OnCompleteChangeHandler,
              &UIManager::UIManager_OnCompleteChangeEndHandler);
}

// Takes no target and leaves nextPos and m_PartPosition as they are. After a standard fade nextPos
// is null, but a spawn point stored by a doctor fade is still there and is used by this one.
void UIManager::SetScenesChangeViewEnable(SceneTextType sceneText) {
    if (Refused(*this)) {
        return;
    }
    StartFade(*this, sceneText, &UIManager::UIManager_OnCompleteChangeHandler,
              &UIManager::UIManager_OnCompleteChangeEndHandler);
}

void UIManager::SetScenesChangeViewEnable_ShipEvent(SceneTextType sceneText, Transform* PlayerPos) {
    if (Refused(*this)) {
        return;
    }
    nextPos = PlayerPos;
    // Uses its own pair of handlers, which report to the OnCompleteEventChange events, so the
    // standard room set-up and after-fade events do not run.
    StartFade(*this, sceneText, &UIManager::UIManager_OnCompleteChangeHandlerShipEvent,
              &UIManager::UIManager_OnCompleteChangeEndHandler1);
}

void UIManager::SceneChangeMemory(SceneTextType sceneText, Transform* PlayerPos) {
    if (Refused(*this)) {
        return;
    }
    nextPos = PlayerPos;
    StartFade(*this, sceneText, &UIManager::UIManager_OnCompleteChangeHandler2,
              &UIManager::UIManager_OnCompleteChangeEndHandler4);
}

void UIManager::SetScenesChangeViewEnable_DoctorEvent(SceneTextType sceneText, Transform* PlayerPos,
                                                      int partPosition, GameObject* _Doctor) {
    DoctorObject = _Doctor; // kept even when the request is dropped
    if (Refused(*this)) {
        return;
    }
    SetShown(SteelDoorkeeper, false);
    nextPos = PlayerPos;
    m_PartPosition = partPosition;
    StartFade(*this, sceneText, &UIManager::UIManager_OnCompleteChangeHandler1,
              &UIManager::UIManager_OnCompleteChangeEndHandler2);
}

void UIManager::SetScensChangeSubMarinEnding(SceneTextType sceneText) {
    if (Refused(*this)) {
        return;
    }
    // With no midpoint handler nothing changes while the screen is black; the conversation starts
    // at the end.
    StartFade(*this, sceneText, nullptr, &UIManager::UIManager_OnCompleteChangeEndHandler3);
}

void UIManager::SetSaveUI() {
    SetShown(SaveUI, true);
    if (GameManager* gm = GameManager::Instance()) {
        gm->saveInit = false;
    }
}

// ---------------------------------------------------------------- standard pair

// At the black midpoint: the room set-up; the spawn point and chapter root stored by the variant
// are applied there and nowhere else, then cleared.
void UIManager::UIManager_OnCompleteChangeHandler() {
    // The two halves of the room set-up run on either side of the unsubscription. nextPos is
    // cleared last because it has to stay readable for both; work moved between the halves would
    // run with the handler in a different state.
    RoomSetup::BeforeRelease(*this);
    DropMidpoint(*this, &UIManager::UIManager_OnCompleteChangeHandler);
    RoomSetup::AfterRelease(*this);
    nextPos = nullptr;
}

// The checkpoint's opening event, the room talks and the saved notice.
void UIManager::UIManager_OnCompleteChangeEndHandler() {
    AfterFadeEvents::BeforeRelease(*this);
    DropEnd(*this, &UIManager::UIManager_OnCompleteChangeEndHandler);
    AfterFadeEvents::AfterRelease(*this);
}

// ---------------------------------------------------------------- ship event

void UIManager::UIManager_OnCompleteChangeHandlerShipEvent() {
    // Listeners run before the player is moved, so they still see the old position. The room name
    // is read afterwards, so a roomPosition set by a listener is the one shown.
    Raise(*this, OnCompleteEventChangeHandler, "OnCompleteEventChangeHandler");
    if (GameManager* gm = GameManager::Instance()) {
        if (CameraEffectController* effects = gm->cameraEffectController.Get()) {
            effects->SetEarthQuake(false);
        }
    }
    SetShown(Part0Effect, false);
    MovePlayerTo(nextPos);
    ShowRoomName(*this);
    DropMidpoint(*this, &UIManager::UIManager_OnCompleteChangeHandlerShipEvent);
}

void UIManager::UIManager_OnCompleteChangeEndHandler1() {
    // Unsubscribes before raising, the reverse of the ship midpoint, so listeners run with this
    // handler already gone.
    DropEnd(*this, &UIManager::UIManager_OnCompleteChangeEndHandler1);
    Raise(*this, OnCompleteEventChangeEndHandler, "OnCompleteEventChangeEndHandler");
}

// ---------------------------------------------------------------- memory

void UIManager::UIManager_OnCompleteChangeHandler2() {
    SetBottomRect(true);
    // The panel's CompleteView runs before the player is moved and before the top menu and quest
    // display return. A missing panel skips only that call.
    if (GameObject* memory = MemoryUI.Get()) {
        if (auto* panel = memory->GetComponent<RememberPanelController>()) {
            panel->CompleteView();
        }
    }
    MovePlayerTo(nextPos);
    ShowRoomName(*this);
    SetShown(TopMenu, true);
    SetShown(TopQuest, true);
    DropMidpoint(*this, &UIManager::UIManager_OnCompleteChangeHandler2);
}

void UIManager::UIManager_OnCompleteChangeEndHandler4() {
    world().log().Info("대화 시작~!");
    SoundSetting();
    GameManager* gm = GameManager::Instance();
    // The index picks who speaks: 899 gives Part5_1FarmFriend, 900 gives Part5_2Hardware. Without
    // a GameManager the first of these is used.
    GameObject* companion = (gm && gm->GameIndex >= 900 ? Part5_2Hardware : Part5_1FarmFriend).Get();
    if (companion) {
        if (GameObject* npc = companion->FindChild("NPCController")) {
            if (auto* trigger = npc->GetComponent<ConversationTrigger>()) {
                trigger->StartConversation(&companion->transform());
            }
        }
    }
    DropEnd(*this, &UIManager::UIManager_OnCompleteChangeEndHandler4);
}

// ---------------------------------------------------------------- doctor

// The stored spawn point and chapter root stay for the next standard midpoint.
void UIManager::UIManager_OnCompleteChangeHandler1() {
    DropMidpoint(*this, &UIManager::UIManager_OnCompleteChangeHandler1);
    if (GameObject* doctor = DoctorObject.Get()) {
        if (auto* controller = doctor->GetComponent<DoctorController>()) {
            controller->SetInit();
        }
    }
    if (GameManager* gm = GameManager::Instance()) {
        // The doctor is shown before becoming the camera target. The player is not moved here, and
        // nextPos is left untouched.
        SetShown(gm->FactoryDoctor, true);
        gm->roomPosition = GameManager::RoomPosition::machineroom;
        gm->SetCameraTarget(gm->FactoryDoctor.Get(), 0.2f);
    }
}

void UIManager::UIManager_OnCompleteChangeEndHandler2() {
    DropEnd(*this, &UIManager::UIManager_OnCompleteChangeEndHandler2);
    GameManager* gm = GameManager::Instance();
    languageController* lc = languageController::Instance();
    if (gm && lc) {
        // The bubble's 2 s match the wait in EndDoctorEvent, so it begins to close about when the
        // doctor is hidden. Changing one time calls for changing the other.
        setDialogue(gm->FactoryDoctor.Get(), lc->GetSickMan(3), 130, 2);
    }
    StartSequence(EndDoctorEvent());
}

// Completion is reported before the doctor is hidden, so code run by DoctorEvent_Complete can
// still find him active.
Sequence UIManager::EndDoctorEvent() {
    co_await Wait(2);
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->DoctorEvent_Complete(true);
    }
    if (GameManager* gm = GameManager::Instance()) {
        SetShown(gm->FactoryDoctor, false);
    }
}

// ---------------------------------------------------------------- submarine ending

void UIManager::UIManager_OnCompleteChangeEndHandler3() {
    DropEnd(*this, &UIManager::UIManager_OnCompleteChangeEndHandler3);
    if (ConversationTrigger* trigger = ShipActor.Get()) {
        // The trigger's own transform is passed as the actor, so the talk is tied to the ship
        // actor and not the player.
        trigger->StartConversation(&trigger->transform());
    }
}

} // namespace vesk
