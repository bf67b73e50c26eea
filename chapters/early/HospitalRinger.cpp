/*
 * Offers a talk that can lead into a minigame, and withdraws the offer once that game is won.
 * Click starts the talk; during it SetGame may raise isGame, and EndConversation opens the game
 * only if that happened. The win is read from GameManager, where FixedUpdate and OnEnterPrompt
 * both check it.
 */
#include "chapters/early/HospitalRinger.h"

#include "chapters/early/StoryCharacter.h"
#include "core/GameManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(HospitalRinger, "HospitalRinger")

namespace {

constexpr int kPromptMargin = 90;

} // namespace

void HospitalRinger::Bind(ClassBuilder& b) {
    b.Field("uiElement", &HospitalRinger::uiElement);
    b.Field("Game", &HospitalRinger::Game);
    b.Field("systemTrigger", &HospitalRinger::systemTrigger);
    b.Method("Click", &HospitalRinger::Click);
    b.Method("SetGame", &HospitalRinger::SetGame);
    b.Method("EndConversation", &HospitalRinger::EndConversation);
}

void HospitalRinger::Awake() {
    isBottomSetting = true;
    // An assigned trigger is kept; only an empty one is filled from the same object.
    if (!systemTrigger) {
        systemTrigger = gameObject().GetComponent<ConversationTrigger>();
    }
}

void HospitalRinger::Start() {
    OnEnterObjectEventHandler.Add(this, &HospitalRinger::OnEnterPrompt);
    OnExitObjectEventHandelr.Add(this, &HospitalRinger::OnExitPrompt);
}

void HospitalRinger::FixedUpdate() {
    GameManager* gm = story::GM();
    auto* box = gameObject().GetComponent<BoxCollider2D>();
    if (!gm || !box) {
        return;
    }
    const bool won = gm->data.RingerGameSuccess;
    // While FactoryGetPill is "active" only the win matters, so the stand is open even at step 0.
    // In any other state the escape quest must have begun: not won at step 0 gives closed, not won
    // at step 1 gives open. A win closes it in both cases.
    const bool open =
        gm->veskData.FactoryGetPill == "active" ? !won : !won && gm->veskData.EscapeSubQuestNumber != 0;
    box->SetEnabled(open);
}

void HospitalRinger::OnEnterPrompt() {
    GameManager* gm = story::GM();
    // The win is tested here as well, because the collider changes only on a physics step and an
    // enter event may still arrive after the win.
    if (gm && gm->data.RingerGameSuccess) {
        return;
    }
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), kPromptMargin, 0);
    prompt::Listen(uiElement.Get(), this, &HospitalRinger::Click);
}

void HospitalRinger::OnExitPrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void HospitalRinger::Click() {
    if (!AdGate()) {
        return;
    }
    if (ConversationTrigger* talk = systemTrigger.Get()) {
        talk->StartConversation(&transform());
    }
}

void HospitalRinger::EndConversation() {
    // A talk that ended without SetGame leaves the status and the player as they are.
    if (!isGame) {
        return;
    }
    story::SetStatus(GameManager::GameStatus::DO_QUEST);
    if (GameManager* gm = story::GM()) {
        gm->SetPlayerWork(true);
    }
    story::Show(Game.Get(), true);
    // Cleared so that the next talk has to call SetGame again before the game opens.
    isGame = false;
}

} // namespace vesk
