/*
 * Shows a talk button while the player stands in this object's trigger and turns a tap on it into
 * a conversation. Entering pushes out the character remembered in the shared GameManager, takes
 * its place there and puts a listener on the button. From then on the physics step decides whether
 * the button is visible. A tap starts the dialogue and sets the game status to CONVERSATION, which
 * keeps the button hidden until EndConversation sets it back to NOTING. Start must run first,
 * because it looks up the trigger and the label.
 */
#include "world/NPCController.h"

#include "core/GameManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "presentation/UIManager.h"
#include "presentation/UiTargetManager.h"
#include "presentation/languageController.h"
#include "world/ObjectChekcer.h"
#include "world/PlayerController.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(NPCController, "NPCController")

namespace {

using Status = GameManager::GameStatus;

// Without a game manager the status counts as NOTING, so talking stays possible.
Status CurrentStatus() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->gameStatus : Status::NOTING;
}

Button* ButtonOf(GameObject* ui) {
    return ui ? ui->GetComponent<Button>() : nullptr;
}

std::string TalkLabel() {
    languageController* lc = languageController::Instance();
    return lc ? lc->getTextConversation() : std::string();
}

} // namespace

void NPCController::Bind(ClassBuilder& b) {
    b.Field("isFlipSprite", &NPCController::isFlipSprite);
    b.Field("isFlipPossible", &NPCController::isFlipPossible);
    b.Field("isOnce", &NPCController::isOnce);
    b.Field("uiElement", &NPCController::uiElement);
    b.Field("NpcType", &NPCController::NpcType);
    b.Field("MoveObject", &NPCController::MoveObject);
    b.Field("bStay", &NPCController::bStay);
    b.Method("StartConverstation", &NPCController::StartConverstation);
    b.Method("ForceConversation", &NPCController::ForceConversation);
    b.Method("EndConversation", &NPCController::EndConversation);
    b.Method("ForceExit", &NPCController::ForceExit);
    b.Method("SetDisable", &NPCController::SetDisable);
    b.Method("StartCheckPlayer", &NPCController::StartCheckPlayer);
}

float NPCController::ButtonHeight(npcType type) {
    switch (type) {
    case npcType::Small:
        return 80;
    case npcType::medium:
        return 100;
    default:
        return 115;
    }
}

void NPCController::Start() {
    trigger_ = GetComponent<ConversationTrigger>();
    // The button stays hidden until the player enters the trigger.
    if (GameObject* ui = uiElement.Get()) {
        ui->SetActive(false);
    }
    spriteRenderer = GetComponent<SpriteRenderer>();
    boxCollider = GetComponent<BoxCollider2D>();
    if (GameObject* sprite = MoveObject.Get()) {
        // Taken once as the reference size, so StartCheckPlayer can flip repeatedly without
        // building on an already flipped scale.
        InitScale = {sprite->transform().localScale.x, sprite->transform().localScale.y};
    }
    if (GameObject* ui = uiElement.Get()) {
        GameObject* label = ui->FindChild("Text");
        myText = label ? label->GetComponent<Text>() : nullptr;
    }
}

bool NPCController::PlayerPushesWagon() const {
    GameManager* gm = GameManager::Instance();
    PlayerController* player = gm ? gm->playerController.Get() : nullptr;
    return player && player->isPlayWagon;
}

void NPCController::HideButton() {
    if (GameObject* ui = uiElement.Get()) {
        ui->SetActive(false);
    }
}

// Drops all listeners of the button and not just this character's. Hiding alone would leave
// StartConverstation bound, and the next entry would add it a second time.
void NPCController::ClearButton() {
    if (Button* button = ButtonOf(uiElement.Get())) {
        button->onClick->RemoveAllListeners();
    }
    HideButton();
}

void NPCController::RefreshLabel() {
    if (Text* label = myText.Get()) {
        label->SetText(TalkLabel());
    }
}

void NPCController::OnTriggerEnter2D(Collider2D& other) {
    // An entry made while pushing the wagon leaves bStay alone, so putting the wagon down inside
    // the area does not by itself bring up the button.
    if (!other.CompareTag("player") || PlayerPushesWagon()) {
        return;
    }
    if (GameObject* ui = uiElement.Get()) {
        if (GameManager* gm = GameManager::Instance()) {
            GameObject* previous = gm->ConversationPrevObject.Get();
            // Re-entering the same character skips the forced exit. For another one it must come
            // before the listener is added below: if both share one button, ClearButton would
            // otherwise remove the new listener too.
            if (previous && previous != &gameObject()) {
                if (auto* other_npc = previous->GetComponent<NPCController>()) {
                    other_npc->ForceExit();
                }
            }
            gm->ConversationPrevObject = &gameObject();
        }
        ui->SetActive(true);
        if (auto* target = ui->GetComponent<UiTargetManager>()) {
            target->WorldObject = &gameObject();
            target->y_Margin = ButtonHeight(NpcType);
            target->x_Margin = 0;
        }
        if (Button* button = ButtonOf(ui)) {
            button->onClick->AddListener(this, &NPCController::StartConverstation);
        }
        RefreshLabel();
    }
    // Set even without a button; FixedUpdate checks for the button separately.
    bStay = true;
}

// Unlike entering, leaving has no wagon check, so the button and bStay are cleaned up in either
// case.
void NPCController::OnTriggerExit2D(Collider2D& other) {
    if (!other.CompareTag("player")) {
        return;
    }
    if (uiElement) {
        ClearButton();
    }
    bStay = false;
}

// Re-evaluates the button on every physics step. The wagon check comes first and hides the button
// whether or not the player is inside.
void NPCController::FixedUpdate() {
    GameObject* ui = uiElement.Get();
    if (PlayerPushesWagon()) {
        HideButton();
        return;
    }
    if (!bStay || !ui) {
        return;
    }
    Status status = CurrentStatus();
    if (!world().Context<DialogueSystem>().IsConversationActive() && status == Status::NOTING) {
        // With isOnce the button keeps whatever state it has, so one hidden by a tap stays hidden
        // until the player enters again.
        if (isOnce) {
            return;
        }
        RefreshLabel();
        ui->SetActive(true);
        UIManager* hub = UIManager::Instance();
        // This call settles the result: visible if there is no UIManager or its bottom check
        // passes, hidden otherwise.
        ui->SetActive(!hub || hub->CheckBottomUI());
    }
    // A conversation running while the status is still NOTING, as after ForceConversation, matches
    // neither branch, so the button stays as it was.
    if (status != Status::NOTING) {
        ui->SetActive(false);
    }
}

void NPCController::StartConverstation() {
    ObjectChekcer::AdGate(); // the tap goes on whatever the gate did
    if (world().Context<DialogueSystem>().IsConversationActive()) {
        HideButton();
        return;
    }
    // Input is locked by something else; the button is left to FixedUpdate, which hides it for
    // such a status.
    if (CurrentStatus() != Status::NOTING) {
        return;
    }
    HideButton();
    if (ConversationTrigger* trigger = trigger_.Get()) {
        trigger->StartConversation(&transform());
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->DiscountActionCount();
        gm->gameStatus = Status::CONVERSATION;
        if (PlayerController* player = gm->playerController.Get()) {
            // The player's own step returns early once the status is locked and no longer updates
            // the animator, so a walk in progress has to be stopped here.
            player->SetForceIdle();
        }
    }
}

// Starts the dialogue without looking at the game status or at a running conversation, and leaves
// the status unchanged. The fallback lookup lets it work before Start has filled trigger_.
void NPCController::ForceConversation() {
    HideButton();
    if (ConversationTrigger* trigger = trigger_ ? trigger_.Get() : GetComponent<ConversationTrigger>()) {
        trigger->StartConversation(&transform());
    }
}

void NPCController::EndConversation() {
    GameManager* gm = GameManager::Instance();
    // DO_FORCE outlives the end of a conversation; any other status is released to NOTING.
    if (gm && gm->gameStatus != Status::DO_FORCE) {
        gm->gameStatus = Status::NOTING;
    }
}

// Same cleanup as leaving the trigger, called by the next character the player enters.
void NPCController::ForceExit() {
    if (uiElement) {
        ClearButton();
    }
    bStay = false;
}

// The component itself stays enabled, so a later entry into the trigger shows the button again.
void NPCController::SetDisable() {
    ClearButton();
    bStay = false;
}

// Turns the sprite according to the player's side. With InitScale.x 4 and isFlipSprite false, a
// character at 5 and a player at 2 give right = true and x = 4; a player at 8 gives x = -4. A
// missing player counts as standing at 0.
void NPCController::StartCheckPlayer() {
    GameObject* sprite = MoveObject.Get();
    if (!isFlipPossible || !sprite) {
        return;
    }
    GameManager* gm = GameManager::Instance();
    float playerX = gm && gm->Player ? gm->Player->transform().localPosition.x : 0.f;
    bool right = transform().position().x > playerX;
    bool negative = right == isFlipSprite;
    float x = std::fabs(InitScale.x);
    sprite->transform().localScale = {negative ? -x : x, InitScale.y, 0};
}

} // namespace vesk
