/*
 * Runs two props that are used through an on-screen prompt. Start subscribes enter and exit
 * handlers, entering binds Click to the prompt button, and leaving unbinds it. The console's Click
 * opens a puzzle panel and waits for its completion event, which records the quest as finished and
 * retires the console. The book has no quest of its own: it keeps its collider in step with the
 * choice stored in GameManager, and its Click shows an object.
 */
#include "chapters/late/Part5Prison.h"

#include "chapters/late/Part5Scene.h"
#include "core/TestCodeManager.h"
#include "minigames/MiniGame.h"
#include "minigames/Part5CctvGame.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "presentation/UIManager.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(CCTV, "CCTV")
VESK_DEFINE_COMPONENT(MemoryRoom_Book, "MemoryRoom_Book")

namespace {
using Status = GameManager::GameStatus;
} // namespace

// ---------------------------------------------------------------- console

void CCTV::Bind(ClassBuilder& b) {
    b.Field("isPart5_1", &CCTV::isPart5_1);
    b.Field("isRoom", &CCTV::isRoom);
    b.Required("uiElement", &CCTV::uiElement);
    b.Method("Click", &CCTV::Click);
}

// Resolved afresh on every call, so opening and completion reach the same panel as long as
// isPart5_1 does not change between them. The result is null without a UIManager or when the panel
// reference is empty.
GameObject* CCTV::Panel() const {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return nullptr;
    }
    return isPart5_1 ? ui->CCTVUI.Get() : ui->Part5_2CCTV.Get();
}

void CCTV::Start() {
    OnEnterObjectEventHandler.Add(this, &CCTV::OnEnterPrompt);
    OnExitObjectEventHandelr.Add(this, &CCTV::OnExitPrompt);
    GameManager* gm = GameManager::Instance();
    const std::string* quest =
        gm ? (isPart5_1 ? &gm->veskData.CCTVQuest : &gm->veskData.CCTV_Part5_2) : nullptr;
    // This is checked once, at start, which covers a scene entered with the quest already running.
    // A quest that turns active later needs its collider enabled from elsewhere.
    if (quest && *quest == "active") {
        part5::Enable(gameObject().GetComponent<BoxCollider2D>(), true);
    }
}

void CCTV::OnEnterPrompt() {
    // Clearing first keeps a repeated entry from stacking a second Click on the button.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::cctv, uiElement.Get(), &gameObject(), kPromptMargin, 0);
    prompt::Listen(uiElement.Get(), this, &CCTV::Click);
}

void CCTV::OnExitPrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void CCTV::Click() {
    if (!AdGate()) {
        return;
    }
    GameObject* panel = Panel();
    // Leaving before the status change matters: with no panel to close, DO_FORCE would hold the
    // player for nothing.
    if (!panel || panel->ActiveSelf()) {
        return;
    }
    part5::SetStatus(Status::DO_FORCE);
    panel->SetActive(true);
    if (auto* game = panel->GetComponent<Part5CctvGame>()) {
        // Subscribed once, however often the console is opened before the puzzle is solved.
        game->OnCompleteQuestEventHandler.Remove(this, &CCTV::Part5CctvGame_OnCompleteQuestEventHandler);
        game->OnCompleteQuestEventHandler.Add(this, &CCTV::Part5CctvGame_OnCompleteQuestEventHandler);
    }
}

void CCTV::Part5CctvGame_OnCompleteQuestEventHandler() {
    GameObject* panel = Panel();
    if (auto* game = panel ? panel->GetComponent<Part5CctvGame>() : nullptr) {
        game->OnCompleteQuestEventHandler.Remove(this, &CCTV::Part5CctvGame_OnCompleteQuestEventHandler);
    }
    // The save field is what Start reads on the next load, and the dialogue system keeps its own
    // state under the same name, so both must be written together.
    if (GameManager* gm = GameManager::Instance()) {
        (isPart5_1 ? gm->veskData.CCTVQuest : gm->veskData.CCTV_Part5_2) = "success";
    }
    world().Context<DialogueSystem>().SetQuestState(isPart5_1 ? "CCTVQuest" : "CCTV_Part5_2", "success");
    // On route A the matching checkpoint call is made by Part5_1FarmFriend::EndConversation.
    if (!isPart5_1) {
        if (TestCodeManager* tcm = TestCodeManager::Instance()) {
            tcm->StartPart5_2StartCCTVQuestComplete(false);
        }
    }
    part5::Enable(gameObject().GetComponent<BoxCollider2D>(), false);
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
    minigame::ShowResult(languageController::ObjectName::Part5_cctv);
}

// ---------------------------------------------------------------- book

void MemoryRoom_Book::Bind(ClassBuilder& b) {
    b.Required("uiElement", &MemoryRoom_Book::uiElement);
    b.Required("bookObject", &MemoryRoom_Book::bookObject);
    b.Field("boxCollider", &MemoryRoom_Book::boxCollider);
    b.Field("m_bookType", &MemoryRoom_Book::m_bookType);
    b.Method("Click", &MemoryRoom_Book::Click);
}

void MemoryRoom_Book::Start() {
    if (!boxCollider) {
        boxCollider = gameObject().GetComponent<BoxCollider2D>();
    }
    OnEnterObjectEventHandler.Add(this, &MemoryRoom_Book::OnEnterPrompt);
    OnExitObjectEventHandelr.Add(this, &MemoryRoom_Book::OnExitPrompt);
}

// With isChoiceMember 1 the Headmaster book is enabled and the Revolution book disabled; 2 swaps
// them. Another value, such as 0, leaves the collider as it was.
void MemoryRoom_Book::FixedUpdate() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    if (gm->data.isChoiceMember == 1) {
        part5::Enable(boxCollider.Get(), m_bookType == bookType::Headmaster);
    } else if (gm->data.isChoiceMember == 2) {
        part5::Enable(boxCollider.Get(), m_bookType == bookType::Revolution);
    }
}

void MemoryRoom_Book::OnEnterPrompt() {
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::read, uiElement.Get(), &gameObject(), kPromptMargin, 0);
    prompt::Listen(uiElement.Get(), this, &MemoryRoom_Book::Click);
}

void MemoryRoom_Book::OnExitPrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void MemoryRoom_Book::Click() {
    if (!AdGate()) {
        return;
    }
    // The status stays DO_SOMETHING after this returns; this class does not set it back.
    part5::SetStatus(Status::DO_SOMETHING);
    part5::Show(bookObject.Get(), true);
}

} // namespace vesk
