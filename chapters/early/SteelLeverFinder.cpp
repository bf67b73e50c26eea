/*
 * Leads the player from a prompt through a talk to the ring puzzle, and from its solved event to
 * the steel lever. Update switches the collider by quest state, the enter event binds Click, and
 * Click starts the talk. An answer in that talk opens findGame and sets bStart, which keeps the
 * prompt away until the puzzle is inactive again. The solved event takes its own path to
 * TestCodeManager and does not depend on bStart.
 */
#include "chapters/early/SteelLeverFinder.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "minigames/RoundPlusGameController.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "world/PlayerController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SteelLeverFinder, "SteelLeverFinder")

void SteelLeverFinder::Bind(ClassBuilder& b) {
    b.Field("findGame", &SteelLeverFinder::findGame);
    b.Field("uiElement", &SteelLeverFinder::uiElement);
    b.Field("BoxCollider2", &SteelLeverFinder::BoxCollider2);
    b.Field("bStart", &SteelLeverFinder::bStart);
    b.Method("Click", &SteelLeverFinder::Click);
    b.Method("SteelLeverFinder_OnFindEventHandler", &SteelLeverFinder::SteelLeverFinder_OnFindEventHandler);
}

void SteelLeverFinder::Awake() {
    isBottomSetting = true;
    BoxCollider2 = gameObject().GetComponent<BoxCollider2D>();
}

void SteelLeverFinder::Start() {
    OnEnterObjectEventHandler.Add(this, &SteelLeverFinder::SteelLeverFinder_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &SteelLeverFinder::SteelLeverFinder_OnExitObjectEventHandelr);
    // Subscribed for good: the lever is given whenever the ring puzzle is solved.
    if (GameObject* game = findGame.Get()) {
        if (auto* rings = game->GetComponent<RoundPlusGameController>()) {
            rings->OnFindEventHandler.Add(this, &SteelLeverFinder::SteelLeverFinder_OnFindEventHandler);
        }
    }
}

void SteelLeverFinder::OnDestroy() {
    // The DialogueSystem belongs to the world, not to this component, so the handler is withdrawn
    // here. If Click never got as far as subscribing, there is nothing to remove.
    if (subscribed_) {
        world().Context<DialogueSystem>().responseSelected.Remove(
            this, &SteelLeverFinder::ConversationView_SelectedResponseHandler);
        subscribed_ = false;
    }
}

void SteelLeverFinder::SteelLeverFinder_OnEnterObjectEventHandler() {
    BoxCollider2D* area = BoxCollider2.Get();
    // No prompt while the puzzle is open or while Update has the collider switched off.
    if (bStart || !area || !area->Enabled()) {
        return;
    }
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), kPromptY, 0);
    prompt::Listen(uiElement.Get(), this, &SteelLeverFinder::Click);
}

void SteelLeverFinder::SteelLeverFinder_OnExitObjectEventHandelr() {
    HidePrompt();
}

void SteelLeverFinder::HidePrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void SteelLeverFinder::Update() {
    GameObject* game = findGame.Get();
    // The only place that lowers bStart: closing the puzzle by any route lets the next enter event
    // offer the prompt again.
    if (!game || !game->ActiveSelf()) {
        bStart = false;
    }
    GameManager* gm = story::GM();
    // With the quest "active" and a count of 0 the collider is on; a count of 1, another quest
    // state or no GameManager turns it off.
    const bool wanted = gm && gm->veskData.AccesscardQuest == "active" && gm->veskData.SteelLeverCount == 0;
    story::SetCollider(BoxCollider2.Get(), wanted);
}

void SteelLeverFinder::Click() {
    if (!AdGate()) {
        return;
    }
    DialogueSystem& dialogue = world().Context<DialogueSystem>();
    // A tap during a running talk is ignored, so it cannot start a second one.
    if (dialogue.IsConversationActive()) {
        return;
    }
    dialogue.StartConversation(kConversation, &transform());
    if (!subscribed_) {
        dialogue.responseSelected.Add(this, &SteelLeverFinder::ConversationView_SelectedResponseHandler);
        subscribed_ = true;
    }
}

void SteelLeverFinder::ConversationView_SelectedResponseHandler(DialogueSystem& /*sender*/,
                                                                const SelectedResponse& response) {
    // responseSelected also reports answers from other conversations, and the subscription
    // outlasts the talk, so the title has to be checked each time.
    if (response.conversation != kConversation) {
        return;
    }
    // Raised in the same call that shows the puzzle. If the puzzle were still inactive at the next
    // Update, the flag would be lowered again.
    bStart = true;
    HidePrompt();
    story::Show(findGame.Get(), true);
    if (PlayerController* player = story::Player()) {
        player->SetWorkingMotion(true);
    }
}

void SteelLeverFinder::SteelLeverFinder_OnFindEventHandler() {
    if (TestCodeManager* tcm = story::Tcm()) {
        tcm->GetSteellever(true);
    }
}

} // namespace vesk
