/*
 * Starts speech when something walks into a trigger area, and lets a button step a conversation
 * back. AutoConversation keeps one bubble up while the player stays and hides it shortly after the
 * exit. SomeConversationTrigger and TirggerStartConversation act once, then switch off their own
 * box so that no later entry fires them. The timed parts run as sequences that wait without
 * blocking the frame.
 */
#include "world/ConversationTriggers.h"

#include "platform/dialogue/ConversationBacktracker.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "presentation/UIManager.h"
#include "presentation/UiTargetManager.h"
#include "presentation/languageController.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(AutoConversation, "AutoConversation")
VESK_DEFINE_COMPONENT(SomeConversationTrigger, "SomeConversationTrigger")
VESK_DEFINE_COMPONENT(TirggerStartConversation, "TirggerStartConversation")
VESK_DEFINE_COMPONENT(BackConversation, "BackConversation")

namespace {
// Leaves the backward animation time to play before the bubble is switched off.
constexpr double kBubbleHide = 0.75;
constexpr double kChainStep = 1;
// Longer than the 1 s step of the chain, so the bubbles of neighbouring speakers overlap.
constexpr float kChainBubbleTime = 3;

bool IsPlayer(const Collider2D& other) {
    return other.CompareTag("player");
}

// Switches off a BoxCollider2D only; a trigger area of another shape would go on firing.
void DisableBox(GameObject& object) {
    if (auto* box = object.GetComponent<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
}
} // namespace

// ---------------------------------------------------------------- ambient bubble

void AutoConversation::Bind(ClassBuilder& b) {
    b.Required("ConverstationUI", &AutoConversation::ConverstationUI);
    b.Field("ConverstationIndex", &AutoConversation::ConverstationIndex);
}

// MyText stays null when the bubble or its "Text" child is missing, and each later use checks for
// that.
void AutoConversation::Start() {
    if (GameObject* ui = ConverstationUI.Get()) {
        if (GameObject* text = ui->FindChild("Text")) {
            MyText = text->GetComponent<Text>();
        }
    }
}

// Besides the text it points the bubble at this object again, so a bubble shared by several
// speakers follows the one that spoke last.
void AutoConversation::ShowLine() {
    Text* text = MyText.Get();
    languageController* lang = languageController::Instance();
    if (text && lang) {
        text->SetText(lang->GetAutoConversation(ConverstationIndex));
    }
    if (GameObject* ui = ConverstationUI.Get()) {
        if (auto* target = ui->GetComponent<UiTargetManager>()) {
            target->WorldObject = &gameObject();
        }
    }
}

void AutoConversation::OnTriggerEnter2D(Collider2D& other) {
    if (!IsPlayer(other)) {
        return;
    }
    GameObject* ui = ConverstationUI.Get();
    if (!ui) {
        return;
    }
    if (Text* text = MyText.Get()) {
        // Stops a text animation that may still be running backwards from an earlier exit.
        if (auto* tween = text->gameObject().GetComponent<TweenAnimation>()) {
            tween->DOPause();
        }
    }
    // Off and on again restarts the bubble's show animation.
    ui->SetActive(false);
    ui->SetActive(true);
    ShowLine();
    bStay = true;
}

void AutoConversation::OnTriggerStay2D(Collider2D& other) {
    if (!IsPlayer(other)) {
        return;
    }
    if (GameObject* ui = ConverstationUI.Get()) {
        // Needed after a quick return: leave at 0 s, come back at 0.3 s, and the hide from that
        // exit still fires at 0.75 s. The next stay event brings the bubble back.
        ui->SetActive(true);
    }
    ShowLine();
    bStay = true;
}

void AutoConversation::FixedUpdate() {
    if (bStay) {
        ShowLine(); // follows a change of language
    }
}

void AutoConversation::OnTriggerExit2D(Collider2D& other) {
    if (!IsPlayer(other)) {
        return;
    }
    if (GameObject* ui = ConverstationUI.Get()) {
        if (auto* tween = ui->GetComponent<TweenAnimation>()) {
            tween->DOPlayBackwards();
        }
        if (Text* text = MyText.Get()) {
            if (auto* tween = text->gameObject().GetComponent<TweenAnimation>()) {
                tween->DOPlayBackwards();
            }
        }
    }
    StartSequence(HideLater(this));
    // Without this FixedUpdate would go on rewriting the text and pulling the bubble to this
    // object after the player has left.
    bStay = false;
}

Sequence AutoConversation::HideLater(AutoConversation* self) {
    co_await Wait(kBubbleHide);
    // The bubble is looked up after the wait, not before, since it may have gone in the meantime.
    if (GameObject* ui = self->ConverstationUI.Get()) {
        ui->SetActive(false);
    }
}

// ---------------------------------------------------------------- bubble chain

void SomeConversationTrigger::Bind(ClassBuilder& b) {
    b.Required("ConversationList", &SomeConversationTrigger::ConversationList);
    b.Field("ConversationIndexList", &SomeConversationTrigger::ConversationIndexList);
}

void SomeConversationTrigger::OnTriggerEnter2D(Collider2D& other) {
    if (!IsPlayer(other)) {
        return;
    }
    // Off before the chain starts, so walking out and in again while it runs cannot begin a second
    // one.
    DisableBox(gameObject());
    StartSequence(Chain(this));
}

Sequence SomeConversationTrigger::Chain(SomeConversationTrigger* self) {
    // A speaker without a line (or a line without a speaker) ends the chain.
    const size_t count = std::min(self->ConversationList.size(), self->ConversationIndexList.size());
    for (size_t i = 0; i < count; ++i) {
        GameObject* speaker = self->ConversationList[i].Get();
        UIManager* ui = UIManager::Instance();
        languageController* lang = languageController::Instance();
        // An empty speaker slot shows nothing but still takes its 1 s step, so the timing of the
        // later speakers holds.
        if (speaker) {
            speaker->SetActive(true);
            if (ui && lang) {
                ui->setDialogue(speaker, lang->CliffConversation(self->ConversationIndexList[i]), 0,
                                kChainBubbleTime);
            }
        }
        co_await Wait(kChainStep);
    }
}

// ---------------------------------------------------------------- start by tag

void TirggerStartConversation::Bind(ClassBuilder& b) {
    b.Field("strTag", &TirggerStartConversation::strTag);
    b.Required("conversationTrigger", &TirggerStartConversation::conversationTrigger);
}

void TirggerStartConversation::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag(strTag)) {
        return;
    }
    if (ConversationTrigger* trigger = conversationTrigger.Get()) {
        trigger->StartConversation(&transform());
    }
    // Runs even when no conversation is assigned, so the first matching entry uses up the trigger
    // either way.
    DisableBox(gameObject());
}

// ---------------------------------------------------------------- one line back

void BackConversation::Bind(ClassBuilder& b) {
    b.Method("Click", &BackConversation::Click);
}

void BackConversation::Start() {
    myButton = GetComponent<Button>();
    if (Button* button = myButton.Get()) {
        button->onClick->AddListener(this, &BackConversation::Click);
    }
    // Looked up once here; if the manager or its backtracker is not found, Click does nothing.
    if (GameObject* manager = world().FindObject(kManagerName, true)) {
        backtracker_ = manager->GetComponent<ConversationBacktracker>();
    }
}

void BackConversation::Click() {
    if (ConversationBacktracker* back = backtracker_.Get()) {
        back->Backtrack(false);
    }
}

} // namespace vesk
