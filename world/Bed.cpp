/*
 * Offers a prompt while the player is at the bed and turns a tap into the bed's conversation.
 * Start hooks the base's enter and exit events, entering connects the prompt to Click, and Click
 * starts the conversation and begins listening to its answers. The dialogue variable isBed steers
 * both ends: Click needs it true to ask, and an answer that finds it false ends the day.
 */
#include "world/Bed.h"

#include "core/TestCodeManager.h"
#include "minigames/ScratchCardGameManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "presentation/UIManager.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Bed, "Bed")

namespace {
constexpr const char* kCheckBed = "checkBed";
} // namespace

void Bed::Bind(ClassBuilder& b) {
    b.Field("uiElement", &Bed::uiElement);
    b.Method("Click", &Bed::Click);
    b.Method("SetBedItem", &Bed::SetBedItem);
}

void Bed::Start() {
    OnEnterObjectEventHandler.Add(this, &Bed::Bed_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &Bed::Bed_OnExitObjectEventHandelr);
}

// The dialogue system is shared by the world, so no handler of a destroyed bed may stay attached
// to it.
void Bed::OnDestroy() {
    Unsubscribe();
}

void Bed::Bed_OnEnterObjectEventHandler() {
    // Clearing first keeps repeated visits from stacking up Click listeners, which would run one
    // tap several times.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), 75, 0);
    prompt::Listen(uiElement.Get(), this, &Bed::Click);
}

void Bed::Bed_OnExitObjectEventHandelr() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void Bed::Click() {
    AdGate();
    DialogueSystem& dialogue = world().Context<DialogueSystem>();
    if (!dialogue.GetVariableBool("isBed")) {
        dialogue.StartConversation("emptyConversation");
        return;
    }
    dialogue.StartConversation(kCheckBed);
    if (!subscribed_) {
        dialogue.responseSelected.Add(this, &Bed::ConversationView_SelectedResponseHandler);
        subscribed_ = true;
    }
}

void Bed::ConversationView_SelectedResponseHandler(DialogueSystem& sender, const SelectedResponse& response) {
    // Only the bed's own question: answers in other conversations are none of its business.
    if (response.conversation != kCheckBed) {
        return;
    }
    if (!sender.GetVariableBool("isBed")) {
        if (TestCodeManager* tcm = TestCodeManager::Instance()) {
            tcm->OneDay(); // night falls
        }
        if (UIManager* ui = UIManager::Instance()) {
            ui->SetWindowTutorial(100, 150);
        }
        Unsubscribe();
    }
    // Checked apart from the night, so the answer that ends the day can also open the scratch
    // card.
    if (isBedItem) {
        UIManager* ui = UIManager::Instance();
        if (GameObject* panel = ui ? ui->ScratchGamePanel.Get() : nullptr) {
            panel->SetActive(true);
            if (auto* game = panel->GetComponent<ScratchCardGameManager>()) {
                game->SetBackgroundImage(ScratchCardGameManager::CardObject::Spoons);
            }
        }
    }
}

// The flag makes a second call do nothing, as when the bed is destroyed after the night has
// already detached it.
void Bed::Unsubscribe() {
    if (!subscribed_) {
        return;
    }
    world().Context<DialogueSystem>().responseSelected.Remove(this,
                                                              &Bed::ConversationView_SelectedResponseHandler);
    subscribed_ = false;
}

} // namespace vesk
