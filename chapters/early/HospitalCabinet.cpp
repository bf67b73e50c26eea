/*
 * Runs three pharmacy interactions: a cabinet that gives out pills, a board that opens a hint
 * panel, and a note that records a recipe. Cabinet and board share one pattern: entering range
 * wires a prompt button to Click, and leaving range hides and unwires it. The cabinet's Click
 * picks a talk by RingerGameSuccess, and GetDrug, a hook of that talk, then writes progress to
 * GameManager and saves it. Its FixedUpdate reads that progress back and closes the cabinet once a
 * pill has been given.
 */
#include "chapters/early/HospitalCabinet.h"

#include "chapters/early/StoryCharacter.h"
#include "core/GameManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "presentation/CameraEffectController.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"
#include "world/PromptButton.h"
#include "world/QuestCheckerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(HospitalCabinet, "HospitalCabinet")
VESK_DEFINE_COMPONENT(HospitalHint, "HospitalHint")
VESK_DEFINE_COMPONENT(PharmarcyRecipeController, "PharmarcyRecipeController")

namespace {

using Status = GameManager::GameStatus;
using Name = languageController::ObjectName;

constexpr int kCabinetMargin = 110;
constexpr int kHintMargin = 110;

// Does nothing when there is no effects controller, so progress saved before the call stands even
// if no popup can be shown.
void Popup(Name name) {
    if (CameraEffectController* effects = story::Effects()) {
        effects->SetCompleteGameUI(name);
    }
}

} // namespace

// ---------------------------------------------------------------- cabinet

void HospitalCabinet::Bind(ClassBuilder& b) {
    b.Field("uiElement", &HospitalCabinet::uiElement);
    b.Field("Target", &HospitalCabinet::Target);
    b.Field("systemTrigger", &HospitalCabinet::systemTrigger);
    b.Field("systemTrigger_success", &HospitalCabinet::systemTrigger_success);
    b.Field("RecepiObject", &HospitalCabinet::RecepiObject);
    b.Field("isRoom", &HospitalCabinet::isRoom);
    b.Field("isDoctorPos", &HospitalCabinet::isDoctorPos);
    b.Method("Click", &HospitalCabinet::Click);
    b.Method("StartConversation", &HospitalCabinet::StartConversation);
    b.Method("Endconversation", &HospitalCabinet::Endconversation);
    b.Method("GetDrug", &HospitalCabinet::GetDrug);
}

void HospitalCabinet::Awake() {
    isBottomSetting = true;
}

void HospitalCabinet::Start() {
    OnEnterObjectEventHandler.Add(this, &HospitalCabinet::OnEnterPrompt);
    OnExitObjectEventHandelr.Add(this, &HospitalCabinet::OnExitPrompt);
}

// The collider is set from the saved pill flags on each physics step, so a change made to it
// elsewhere lasts only until the next one. With sleepingpill 0 and FactoryPill 0 it is on; either
// one at 1 turns it off, so one pill of either kind closes the cabinet.
void HospitalCabinet::FixedUpdate() {
    GameManager* gm = story::GM();
    auto* box = gameObject().GetComponent<BoxCollider2D>();
    if (gm && box) {
        box->SetEnabled(gm->data.sleepingpill == 0 && gm->data.FactoryPill == 0);
    }
}

void HospitalCabinet::OnEnterPrompt() {
    // Old listeners go before Listen adds Click, so entering range repeatedly still leaves one
    // Click per tap.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), kCabinetMargin, 0);
    prompt::Listen(uiElement.Get(), this, &HospitalCabinet::Click);
}

void HospitalCabinet::OnExitPrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void HospitalCabinet::Click() {
    // A refused gate ends the tap before any talk starts or SetPlayerWork(true) is called.
    if (!AdGate()) {
        return;
    }
    GameManager* gm = story::GM();
    // Without a GameManager the win can't be known, so the tap falls through to the ordinary talk.
    // The success talk is started on its own transform, the ordinary one on the cabinet's.
    if (gm && gm->data.RingerGameSuccess) {
        if (ConversationTrigger* talk = systemTrigger_success.Get()) {
            talk->StartConversation(&talk->transform());
        }
    } else if (ConversationTrigger* talk = systemTrigger.Get()) {
        talk->StartConversation(&transform());
    }
    if (gm) {
        gm->SetPlayerWork(true);
    }
}

// Pairs with Endconversation, which puts back what is set here: the status goes from CONVERSATION
// to NOTING, the camera from Target to the player, and the work flag to false. A talk that calls
// this hook has to call the other as well.
void HospitalCabinet::StartConversation() {
    GameManager* gm = story::GM();
    if (!gm) {
        return;
    }
    gm->SetPlayerWork(true);
    gm->gameStatus = Status::CONVERSATION;
    gm->SetCameraTarget(Target.Get(), 0.5f);
}

void HospitalCabinet::Endconversation() {
    GameManager* gm = story::GM();
    if (!gm) {
        return;
    }
    gm->gameStatus = Status::NOTING;
    gm->SetPlayerCamera(0.5f);
    gm->SetPlayerWork(false);
}

// The two rewards are tested independently, so one call can grant either, both or neither. Both
// tests read state set earlier in the quest, and a call that meets neither condition changes
// nothing.
void HospitalCabinet::GetDrug() {
    GameManager* gm = story::GM();
    if (!gm) {
        return;
    }
    DialogueSystem& dialogue = world().Context<DialogueSystem>();
    if (gm->veskData.EscapeSubQuestNumber == kPillStep && gm->data.RingerGameSuccess) {
        // Raising the step from 1 to 2 also locks this branch: a second call finds 2, not
        // kPillStep, and gives no second pill. The step and the pill flag are both set before
        // SaveData runs.
        gm->veskData.EscapeSubQuestNumber = kPillStep + 1;
        StartSequence(NextQuestRoutine());
        gm->data.sleepingpill = 1;
        gm->SaveData();
        // The dialogue system holds its own copy of the step under this name, so it has to be
        // given the same value, 2, for talks that test it.
        dialogue.SetVariable("EscapeSubQuestNumber", ScriptValue{kPillStep + 1});
        gm->SetPlayerWork(false);
        Popup(Name::EscapeSub1);
    }
    if (gm->veskData.FactoryGetPill == "success") {
        story::Show(RecepiObject.Get(), true);
        gm->data.FactoryPill = 1;
        gm->SaveData();
        // Passes the current quest state on to the dialogue system before the quest guide is
        // refreshed.
        dialogue.SetQuestState("FactoryGetPill", gm->veskData.FactoryGetPill);
        if (UIManager* ui = story::Ui()) {
            ui->CheckQuestGuide();
        }
        Popup(Name::FactoryGetPill);
        gm->SetPlayerWork(false);
    }
}

// Static because it needs nothing from the cabinet. The UI manager is looked up after the 7-second
// wait, so no pointer to it is held across the delay.
Sequence HospitalCabinet::NextQuestRoutine() {
    co_await Wait(kNextQuestDelay);
    if (UIManager* ui = story::Ui()) {
        ui->SetquestUpdate(QuestCheckerController::CheckerType::EscapeSub2);
    }
}

// ---------------------------------------------------------------- hint board

void HospitalHint::Bind(ClassBuilder& b) {
    b.Field("uiElement", &HospitalHint::uiElement);
    b.Field("HintObject", &HospitalHint::HintObject);
    b.Field("isRoom", &HospitalHint::isRoom);
    b.Field("isDoctorPos", &HospitalHint::isDoctorPos);
    b.Method("Click", &HospitalHint::Click);
}

void HospitalHint::Awake() {
    isBottomSetting = true;
}

void HospitalHint::Start() {
    OnEnterObjectEventHandler.Add(this, &HospitalHint::OnEnterPrompt);
    OnExitObjectEventHandelr.Add(this, &HospitalHint::OnExitPrompt);
}

void HospitalHint::OnEnterPrompt() {
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), kHintMargin, 0);
    prompt::Listen(uiElement.Get(), this, &HospitalHint::Click);
}

void HospitalHint::OnExitPrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

// Only opens the panel; no quest state is touched, so the board can be used again and again.
void HospitalHint::Click() {
    if (!AdGate()) {
        return;
    }
    if (GameObject* hint = HintObject.Get()) {
        // The panel is moved behind its siblings in order, and so drawn over them, before it is
        // activated; it is on top from the moment it appears.
        hint->transform().SetAsLastSibling();
        hint->SetActive(true);
    }
}

// ---------------------------------------------------------------- recipe note

void PharmarcyRecipeController::Bind(ClassBuilder& b) {
    b.Field("systemTrigger", &PharmarcyRecipeController::systemTrigger);
    b.Method("EndConverstationEvent", &PharmarcyRecipeController::EndConverstationEvent);
}

void PharmarcyRecipeController::Awake() {
    gameObject().SetActive(false);
}

void PharmarcyRecipeController::OnTriggerEnter2D(Collider2D& other) {
    // Other colliders can cross the note too; only an object tagged "player" starts the talk.
    if (!other.gameObject().CompareTag("player")) {
        return;
    }
    if (ConversationTrigger* talk = systemTrigger.Get()) {
        talk->StartConversation(&transform());
    }
    if (PlayerController* player = story::Player()) {
        player->SetForceIdle();
    }
}

// The recipe flag is set before the save so that it is part of it. Hiding the note comes last and
// takes its trigger away, so walking over the same spot doesn't start the talk again.
void PharmarcyRecipeController::EndConverstationEvent() {
    if (GameManager* gm = story::GM()) {
        gm->data.PillRecipe = 1;
        gm->SaveNormalData();
    }
    Popup(Name::PillRecepi);
    gameObject().SetActive(false);
}

} // namespace vesk
