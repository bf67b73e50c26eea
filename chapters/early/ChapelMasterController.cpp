/*
 * Runs a greeting and a safe-opening talk, each behind its own gate. SetStartData plays the
 * greeting only while the saved steel-door quest reads "unassigned". For the safe, Setsafe must
 * come before EndConversation, which opens the number game and switches the talk collider off
 * until setEnableBox turns it on again.
 */
#include "chapters/early/ChapelMasterController.h"

#include "chapters/early/StoryCharacter.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ChapelMasterController, "ChapelMasterController")

void ChapelMasterController::Bind(ClassBuilder& b) {
    b.Method("SetStartData", &ChapelMasterController::SetStartData);
    b.Method("Setsafe", &ChapelMasterController::Setsafe);
    b.Method("EndConversation", &ChapelMasterController::EndConversation);
    b.Method("setEnableBox", &ChapelMasterController::setEnableBox);
}

void ChapelMasterController::SetStartData() {
    GameManager* gm = story::GM();
    // With no game manager the quest state can't be read, so no greeting starts.
    if (!gm || gm->veskData.strSteeldoorPasswordQuest != "unassigned") {
        return;
    }
    gm->gameStatus = GameManager::GameStatus::CONVERSATION;
    if (PlayerController* player = story::Player()) {
        player->SetForceIdle();
    }
    story::StartTalk(*this, "headmasterConverstaion_Solo");
    story::PanTo(&gameObject(), kPanSeconds);
}

void ChapelMasterController::EndConversation() {
    // Talks that end without Setsafe having been called leave the keypad closed and the collider
    // on.
    if (!bSafe) {
        return;
    }
    if (UIManager* ui = story::Ui()) {
        story::Show(ui->SelectNumberGame.Get(), true);
    }
    story::SetCollider(story::TalkCollider(gameObject()), false);
    bSafe = false;
}

void ChapelMasterController::setEnableBox() {
    story::SetCollider(story::TalkCollider(gameObject()), true);
}

} // namespace vesk
