/*
 * Runs the scanner's inspection and the drink-mixing table. Stepping into the scanner holds the
 * player, starts the inspector's talk and switches the trigger off; the bound camera and end
 * methods then put the inspector back and return control. The table follows the quest text in the
 * save data to decide whether it can be used, opens the mixing panel on Click and receives the
 * outcome in Check. A failed mix leaves the quest active, while a good one closes it in both the
 * save data and the dialogue system.
 */
#include "chapters/late/Part5SearchRoom.h"

#include "chapters/late/Part5Scene.h"
#include "minigames/MiniGame.h"
#include "minigames/PartroomDrugGame.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "presentation/CameraEffectController.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SearchMachine, "SearchMachine")
VESK_DEFINE_COMPONENT(Part5DrugQuestObject, "Part5DrugQuestObject")

namespace {
using Status = GameManager::GameStatus;
// A local height, whereas InitPos is a world position.
constexpr float kInspectorY = -2.92f;

// Null when there is no GameManager or no player is registered, so callers test the result.
PlayerController* ThePlayer() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playerController.Get() : nullptr;
}
} // namespace

// ---------------------------------------------------------------- scanner

void SearchMachine::Bind(ClassBuilder& b) {
    b.Required("animatorWarning", &SearchMachine::animatorWarning);
    b.Required("SearchMan", &SearchMachine::SearchMan);
    b.Method("SetCameraSearchman", &SearchMachine::SetCameraSearchman);
    b.Method("SetCameraPlayer", &SearchMachine::SetCameraPlayer);
    b.Method("SetCameraFarmerFriend", &SearchMachine::SetCameraFarmerFriend);
    b.Method("EndConversation", &SearchMachine::EndConversation);
    b.Plays("animatorWarning", {"on", "off"});
    b.Plays("SearchMan", {"Check_idle", "idle"});
}

void SearchMachine::Start() {
    if (Animator* light = animatorWarning.Get()) {
        light->Play("off");
    }
    // Remembered before the scanner can move him, so that SetCameraFarmerFriend can put him back.
    // His z is not kept and comes back as 0.
    if (GameObject* man = SearchMan.Get()) {
        const Vector3 p = man->transform().position();
        InitPos = {p.x, p.y};
    }
}

void SearchMachine::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag("player")) {
        return;
    }
    // The player stays held through the whole talk, until Release sets NOTING.
    part5::SetStatus(Status::DO_FORCE);
    if (PlayerController* player = ThePlayer()) {
        player->SetForceIdle();
    }
    if (Animator* light = animatorWarning.Get()) {
        light->Play("on");
    }
    if (GameObject* man = SearchMan.Get()) {
        part5::Face(man, -part5::kScale);
        part5::StartTalk(man);
        part5::CameraTo(man, 1);
        // A reference, so the assignment moves him directly. His x is kept: from {3, 1, 5} he goes
        // to {3, -2.92, 0}.
        Vector3& local = man->transform().localPosition;
        local = {local.x, kInspectorY, 0};
        part5::Play(man, "Check_idle");
    }
    // Makes the inspection happen once; nothing in this class turns the box on again.
    if (auto* box = gameObject().GetComponent<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
    minigame::Sound(SoundsManager::SoundsType::SearchroomAlarm);
}

// Undoes the inspection pose and hands the view to the farm friend. The status is left alone, so
// the player is still held until EndConversation.
void SearchMachine::SetCameraFarmerFriend() {
    if (Animator* light = animatorWarning.Get()) {
        light->Play("off");
    }
    if (GameObject* man = SearchMan.Get()) {
        man->transform().SetPosition({InitPos.x, InitPos.y, 0});
        part5::Face(man, part5::kScale);
        part5::Play(man, "idle");
    }
    if (UIManager* ui = UIManager::Instance()) {
        part5::CameraTo(ui->Part5_1FarmFriend.Get(), 1);
    }
}

// The camera takes one second to return and Release waits the same second, so the player regains
// control as the view arrives.
void SearchMachine::EndConversation() {
    part5::CameraToPlayer(1);
    StartSequence(Release(this));
}

Sequence SearchMachine::Release(SearchMachine* /*self*/) {
    co_await Wait(1);
    part5::SetStatus(Status::NOTING);
}

// ---------------------------------------------------------------- drug table

void Part5DrugQuestObject::Bind(ClassBuilder& b) {
    b.Field("isPart5_1", &Part5DrugQuestObject::isPart5_1);
    b.Required("uiElement", &Part5DrugQuestObject::uiElement);
    b.Field("systemTrigger", &Part5DrugQuestObject::systemTrigger);
    b.Field("systemTrigger_5_2", &Part5DrugQuestObject::systemTrigger_5_2);
    b.Method("Click", &Part5DrugQuestObject::Click);
    b.Method("Check", &Part5DrugQuestObject::Check);
}

// Points into the save data itself, so Check can write the result through it. It is null without a
// GameManager.
std::string* Part5DrugQuestObject::Quest() const {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return nullptr;
    }
    return isPart5_1 ? &gm->veskData.PartyroomQuest : &gm->veskData.PartyroomQuest5_2;
}

GameObject* Part5DrugQuestObject::Panel() const {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return nullptr;
    }
    return isPart5_1 ? ui->PartyRoomDrugGame.Get() : ui->PartyRoomDrugGame_sleeping.Get();
}

void Part5DrugQuestObject::Start() {
    boxCollider = gameObject().GetComponent<BoxCollider2D>();
    OnEnterObjectEventHandler.Add(this, &Part5DrugQuestObject::OnEnterPrompt);
    OnExitObjectEventHandelr.Add(this, &Part5DrugQuestObject::OnExitPrompt);
}

// Polling picks up a quest that starts or ends anywhere in the game by the next physics step.
// Without a GameManager the table stays off.
void Part5DrugQuestObject::FixedUpdate() {
    const std::string* quest = Quest();
    part5::Enable(boxCollider.Get(), quest && *quest == "active");
}

void Part5DrugQuestObject::OnEnterPrompt() {
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), kPromptMargin, 0);
    prompt::Listen(uiElement.Get(), this, &Part5DrugQuestObject::Click);
}

void Part5DrugQuestObject::OnExitPrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void Part5DrugQuestObject::Click() {
    if (!AdGate()) {
        return;
    }
    GameObject* panel = Panel();
    // A panel that is already open is left as it is, and its subscription is not renewed.
    if (panel && !panel->ActiveSelf()) {
        part5::SetStatus(Status::DO_QUEST);
        panel->SetActive(true);
        if (auto* game = panel->GetComponent<PartroomDrugGame>()) {
            // One result per mix, however often the table is tapped.
            game->OnCompleteEventHander.Remove(this, &Part5DrugQuestObject::Check);
            game->OnCompleteEventHander.Add(this, &Part5DrugQuestObject::Check);
        }
    }
    if (PlayerController* player = ThePlayer()) {
        player->SetWorkingMotion(true);
    }
}

// Receives the mixing result. It unsubscribes first in both outcomes; the next Click that opens
// the panel subscribes again.
void Part5DrugQuestObject::Check(bool flag) {
    GameObject* panel = Panel();
    if (auto* game = panel ? panel->GetComponent<PartroomDrugGame>() : nullptr) {
        game->OnCompleteEventHander.Remove(this, &Part5DrugQuestObject::Check);
    }
    // The quest text stays "active", so FixedUpdate keeps the table usable for another try after
    // the retry talk.
    if (!flag) {
        if (ConversationTrigger* retry = isPart5_1 ? systemTrigger.Get() : systemTrigger_5_2.Get()) {
            retry->StartConversation(&transform());
        }
        return;
    }
    part5::Enable(boxCollider.Get(), false);
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
    // Without this write the next FixedUpdate would still read "active" and switch the collider
    // back on.
    if (std::string* quest = Quest()) {
        *quest = "success";
    }
    // The dialogue system holds its own quest state, so conversations see the result only once it
    // is set here too.
    world().Context<DialogueSystem>().SetQuestState(isPart5_1 ? "PartyroomQuest" : "PartyroomQuest5_2",
                                                    "success");
    minigame::ShowResult(isPart5_1 ? languageController::ObjectName::PartyRoomDrug
                                   : languageController::ObjectName::Sleeping);
}

} // namespace vesk
