/*
 * Decides what the vent offers from the checkpoint number, the main quest's state and the part
 * variable in the DialogueSystem. Enter events ask PromptAllowed before binding Click, while
 * FixedUpdate switches the collider by the same quest and variable. Click then leads to the
 * warehouse, the broken-part talk, an alert or the way through the vent. An answer in that talk
 * opens the scratch panel, provided isVent is set by then.
 */
#include "chapters/early/VentObject.h"

#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "minigames/ScratchCardGameManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(VentObject, "VentObject")

namespace {
// A conversation title, a quest name and a variable name, each looked up in the DialogueSystem by
// its text, so they must match the dialogue data exactly.
constexpr const char* kBrokenPart = "brokenPart";
constexpr const char* kMainQuest = "part1MainQuest";
constexpr const char* kPartFound = "leverQuestItem_3";
// Part position of Part 2, whose root the fade to the warehouse switches on.
constexpr int kPartTwo = 2;

// Reads 0 when there is no GameManager, so callers can compare a plain number without a null
// check.
int GameIndex() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GameIndex : 0;
}
} // namespace

void VentObject::Bind(ClassBuilder& b) {
    b.Field("uiElement", &VentObject::uiElement);
    b.Field("movePosition", &VentObject::movePosition);
    b.Method("Click", &VentObject::Click);
    b.Method("SetIsVent", &VentObject::SetIsVent);
}

void VentObject::Awake() {
    isBottomSetting = true;
}

void VentObject::Start() {
    OnEnterObjectEventHandler.Add(this, &VentObject::VentObject_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &VentObject::VentObject_OnExitObjectEventHandelr);
}

void VentObject::OnDestroy() {
    // Click subscribes at most once, so one Remove undoes it; the world's DialogueSystem is not
    // owned by this component.
    if (subscribed_) {
        world().Context<DialogueSystem>().responseSelected.Remove(
            this, &VentObject::ConversationView_SelectedResponseHandler);
        subscribed_ = false;
    }
}

bool VentObject::PromptAllowed() const {
    if (GameIndex() > kLastPrisonCheckpoint) {
        return false;
    }
    const DialogueSystem& dialogue = world().Context<DialogueSystem>();
    // Offered while the part is still to be found, and again once the quest is done. With the
    // variable at 1 and the quest "active" there is no prompt; when the quest turns "success" it
    // returns, whatever the variable holds.
    return dialogue.GetVariableInt(kPartFound) == 0 || dialogue.GetQuestState(kMainQuest) == "success";
}

void VentObject::VentObject_OnEnterObjectEventHandler() {
    if (!PromptAllowed()) {
        if (UiElemnet) {
            HidePrompt();
        }
        return;
    }
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::vent, uiElement.Get(), &gameObject(), 70, 0);
    prompt::Listen(uiElement.Get(), this, &VentObject::Click);
}

void VentObject::VentObject_OnExitObjectEventHandelr() {
    HidePrompt();
}

void VentObject::HidePrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void VentObject::FixedUpdate() {
    Collider2D* area = gameObject().GetComponent<Collider2D>();
    if (!area) {
        return;
    }
    const DialogueSystem& dialogue = world().Context<DialogueSystem>();
    const bool done = dialogue.GetQuestState(kMainQuest) == "success";
    // Tested before the part variable, because that is still 1 after the part was found and would
    // otherwise keep the vent switched off for good. When neither case holds, such as variable 0
    // with the quest "active", the collider is left as it is.
    if (done) {
        area->SetEnabled(true);
    } else if (dialogue.GetVariableInt(kPartFound) == 1) {
        area->SetEnabled(false);
    }
}

void VentObject::Click() {
    if (!AdGate()) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (GameIndex() > kLastPrisonCheckpoint) {
        // Past Part 1 the vent leads to the warehouse (its prompt is not offered there today).
        if (ui) {
            ui->SetScenesChangeViewEnable(languageController::SceneTextType::random, movePosition.Get(),
                                          kPartTwo);
        }
        // Set even when there is no UIManager to run the scene change.
        if (gm) {
            gm->roomPosition = GameManager::RoomPosition::wareHouse;
        }
        return;
    }
    DialogueSystem& dialogue = world().Context<DialogueSystem>();
    // With the variable at 0, an "active" quest starts the talk and other states show an alert.
    // With the variable at 1 and the quest still "active", neither this block nor the next one
    // runs and the tap does nothing.
    if (dialogue.GetVariableInt(kPartFound) == 0) {
        if (dialogue.GetQuestState(kMainQuest) == "active") {
            dialogue.StartConversation(kBrokenPart);
            // Repeated taps restart the talk but must not add the handler again, or one answer
            // would run it several times.
            if (!subscribed_) {
                dialogue.responseSelected.Add(this, &VentObject::ConversationView_SelectedResponseHandler);
                subscribed_ = true;
            }
        } else if (ui) {
            languageController* lc = languageController::Instance();
            // Without a languageController the alert is still shown, with an empty text.
            ui->ShowAlert(lc ? lc->setAlert(languageController::ObjectName::NotSuccess) : std::string());
        }
    }
    if (dialogue.GetQuestState(kMainQuest) == "success") {
        if (SoundsManager* sounds = SoundsManager::Instance()) {
            sounds->PlaySoundsFx(SoundsManager::SoundsType::RunStep);
        }
        if (TestCodeManager* tcm = TestCodeManager::Instance()) {
            tcm->MoveToVent(true);
        }
    }
}

void VentObject::ConversationView_SelectedResponseHandler(DialogueSystem& /*sender*/,
                                                          const SelectedResponse& response) {
    // The subscription stays after the talk, so answers from other conversations arrive here too
    // and are dropped. isVent must already be true when the answer arrives, or the panel stays
    // shut.
    if (response.conversation != kBrokenPart || !isVent) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (GameObject* panel = ui ? ui->ScratchBrokenPartGamePanel.Get() : nullptr) {
        // Switched on before the card image is chosen, so anything the panel does on being enabled
        // comes before that choice.
        panel->SetActive(true);
        if (auto* game = panel->GetComponent<ScratchCardGameManager>()) {
            game->SetBackgroundImage(ScratchCardGameManager::CardObject::BrokenPart);
        }
    }
    // Runs even when no panel was found, so the prompt is gone after an accepted answer either
    // way.
    HidePrompt();
}

} // namespace vesk
