/*
 * Turns a tap on the prompt into a lever minigame and a won game into a follow-up event. At the
 * right quest step Click opens the panel, otherwise the worker's warning talk starts. When the
 * panel's closing animation ends, LeverWon decides whether the pull counts; a win is reported at
 * once, but EventPanel waits for the effects controller's next close event.
 */
#include "chapters/early/EmergencyLever.h"

#include "chapters/early/EmergencyManager.h"
#include "chapters/early/StoryCharacter.h"
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "minigames/LeverController.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "presentation/CameraEffectController.h"
#include "presentation/DisablePanelAnimaition.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(EmergencyLever, "EmergencyLever")

namespace {

using Status = GameManager::GameStatus;
constexpr int kPromptMargin = 90;
// Equal to EmergencyManager::kAsleepStep, so the panel opens at the step where the worker sleeps;
// the two values have to change together.
constexpr int kLeverStep = 5;

} // namespace

void EmergencyLever::Bind(ClassBuilder& b) {
    b.Field("NPC", &EmergencyLever::NPC);
    b.Field("uiElement", &EmergencyLever::uiElement);
    b.Field("systemTrigger", &EmergencyLever::systemTrigger);
    b.Field("UIObject", &EmergencyLever::UIObject);
    b.Field("panelAnimaition", &EmergencyLever::panelAnimaition);
    b.Field("EventPanel", &EmergencyLever::EventPanel);
    b.Method("Click", &EmergencyLever::Click);
}

void EmergencyLever::Awake() {
    isBottomSetting = true;
    if (!boxCollider) {
        boxCollider = gameObject().GetComponent<BoxCollider2D>();
    }
}

void EmergencyLever::Start() {
    OnEnterObjectEventHandler.Add(this, &EmergencyLever::OnEnterPrompt);
    OnExitObjectEventHandelr.Add(this, &EmergencyLever::OnExitPrompt);
    if (DisablePanelAnimaition* anim = panelAnimaition.Get()) {
        anim->EndAnimationEventHandler.Add(this,
                                           &EmergencyLever::DisablePanelAnimaition_EndAnimationEventHandler);
    }
}

void EmergencyLever::OnDestroy() {
    // The close handler is still registered if the lever is destroyed between a win and the close
    // event, so it is taken off here.
    if (CameraEffectController* effects = story::Effects()) {
        effects->OnCloseCompleteUIEventHandler.Remove(
            this, &EmergencyLever::CameraEffectController_OnCloseCompleteUIEventHandler);
    }
}

void EmergencyLever::FixedUpdate() {
    GameManager* gm = story::GM();
    // Set again on each physics step, so the collider follows isEnableEmergency no matter who
    // changes it. Without a game manager it is off.
    story::SetCollider(boxCollider.Get(), gm && !gm->veskData.isEnableEmergency);
}

void EmergencyLever::OnEnterPrompt() {
    // Clearing first keeps Click registered once, even if the player enters again without an exit
    // in between.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), kPromptMargin, 0);
    prompt::Listen(uiElement.Get(), this, &EmergencyLever::Click);
}

void EmergencyLever::OnExitPrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void EmergencyLever::Click() {
    if (!AdGate()) {
        return;
    }
    GameManager* gm = story::GM();
    if (!gm) {
        return;
    }
    // The match is exact: step 4 and step 6 both lead to the warning, only step 5 to the panel.
    if (gm->veskData.EscapeSubQuestNumber != kLeverStep) {
        // The worker turns to the right to warn the player off.
        if (auto* worker = NPC ? NPC->GetComponent<EmergencyManager>() : nullptr) {
            // Set before the talk starts, because the worker's SetSign reads it when he turns:
            // false gives him an x scale of -4.
            worker->isSetLeft = false;
        }
        if (ConversationTrigger* talk = systemTrigger.Get()) {
            talk->StartConversation(&transform());
        }
        return;
    }
    GameObject* panel = UIObject.Get();
    // A second tap while the panel is open changes nothing, so the status and the work flag are
    // set once per opening.
    if (panel && !panel->ActiveSelf()) {
        gm->gameStatus = Status::DO_QUEST;
        gm->SetPlayerWork(true);
        panel->SetActive(true);
    }
}

// Reads the minigame's own flag each time and stores nothing here. A missing panel or controller
// counts as not won.
bool EmergencyLever::LeverWon() const {
    GameObject* panel = UIObject.Get();
    LeverController* lever = panel ? panel->GetComponentInChildren<LeverController>(true) : nullptr;
    return lever && lever->bFinshLever;
}

void EmergencyLever::DisablePanelAnimaition_EndAnimationEventHandler() {
    GameManager* gm = story::GM();
    if (!LeverWon()) {
        // Closed before the lever was down: nothing is pulled, and the lock goes back only if it
        // is still the one the tap set.
        if (gm && gm->gameStatus == Status::DO_QUEST) {
            gm->gameStatus = Status::NOTING;
        }
        return;
    }
    if (TestCodeManager* tcm = story::Tcm()) {
        tcm->SetEmergencyLever(true);
    }
    if (CameraEffectController* effects = story::Effects()) {
        // Remove before Add leaves a single registration even when the end animation is reported
        // twice.
        effects->OnCloseCompleteUIEventHandler.Remove(
            this, &EmergencyLever::CameraEffectController_OnCloseCompleteUIEventHandler);
        effects->OnCloseCompleteUIEventHandler.Add(
            this, &EmergencyLever::CameraEffectController_OnCloseCompleteUIEventHandler);
    }
}

void EmergencyLever::CameraEffectController_OnCloseCompleteUIEventHandler() {
    if (CameraEffectController* effects = story::Effects()) {
        // The handler is good for one close only; left registered, it would show EventPanel again
        // the next time the event fires.
        effects->OnCloseCompleteUIEventHandler.Remove(
            this, &EmergencyLever::CameraEffectController_OnCloseCompleteUIEventHandler);
    }
    story::Show(EventPanel.Get(), true);
}

} // namespace vesk
