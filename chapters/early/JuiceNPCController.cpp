/*
 * Takes a customer from his talk to a solved juice puzzle and on to his thanks. isJuiceGame arms
 * him, StartJuiceGame opens the panel and subscribes, and the puzzle's success event completes his
 * delivery. He then waits for the popup to close before the last talk starts. Both events belong
 * to shared controllers, so each handler removes itself when it runs.
 */
#include "chapters/early/JuiceNPCController.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "minigames/JuiceGameController.h"
#include "platform/engine/ClassBuilder.h"
#include "presentation/CameraEffectController.h"
#include "presentation/UIManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(JuiceNPCController, "JuiceNPCController")

void JuiceNPCController::Bind(ClassBuilder& b) {
    b.Field("juiceType", &JuiceNPCController::juiceType);
    b.Method("isJuiceGame", &JuiceNPCController::isJuiceGame);
    b.Method("StartJuiceGame", &JuiceNPCController::StartJuiceGame);
    b.Method("JuiceNPCController_OnFindJuiceHandler",
             &JuiceNPCController::JuiceNPCController_OnFindJuiceHandler);
}

// Being enabled again disarms him, so a talk has to call isJuiceGame anew before StartJuiceGame
// does anything.
void JuiceNPCController::OnEnable() {
    bJuice = false;
}

// He may go away between the delivery and the closing of its popup; the effects controller must
// not keep a handler to him then.
void JuiceNPCController::OnDestroy() {
    if (CameraEffectController* effects = story::Effects()) {
        effects->OnCloseCompleteUIEventHandler.Remove(
            this, &JuiceNPCController::CameraEffectController_OnCloseCompleteUIEventHandler);
    }
}

void JuiceNPCController::StartJuiceGame() {
    if (!bJuice) {
        return;
    }
    if (UIManager* ui = story::Ui()) {
        story::Show(ui->JuiceGamePanel.Get(), true);
    }
    story::SetStatus(GameManager::GameStatus::DO_QUEST);
    if (JuiceGameController* juice = story::JuiceGame()) {
        // Remove before Add keeps a single subscription when the panel was opened earlier and
        // closed unsolved.
        juice->OnFindJuiceHandler.Remove(this, &JuiceNPCController::JuiceNPCController_OnFindJuiceHandler);
        juice->OnFindJuiceHandler.Add(this, &JuiceNPCController::JuiceNPCController_OnFindJuiceHandler);
        // Read after the panel is shown, so it is the number of his own opening. If he stores 3
        // and the panel is later opened as 4, a mix made then compares 4 with 3 and is not counted
        // for him.
        juiceOpening_ = juice->Opening();
    }
    juiceSubscribed_ = true;
    bJuice = false;
}

void JuiceNPCController::JuiceNPCController_OnFindJuiceHandler() {
    JuiceGameController* juice = story::JuiceGame();
    if (juice) {
        juice->OnFindJuiceHandler.Remove(this, &JuiceNPCController::JuiceNPCController_OnFindJuiceHandler);
    }
    // A mix made in a later opening of the panel (his own was closed unsolved) is not his.
    if (!juiceSubscribed_ || (juice && juice->Opening() != juiceOpening_)) {
        juiceSubscribed_ = false;
        return;
    }
    story::SetStatus(GameManager::GameStatus::NOTING);
    if (CameraEffectController* effects = story::Effects()) {
        // Subscribed before the delivery is completed below, so the closing of the popup that
        // follows can't be missed.
        effects->OnCloseCompleteUIEventHandler.Add(
            this, &JuiceNPCController::CameraEffectController_OnCloseCompleteUIEventHandler);
    }
    if (TestCodeManager* tcm = story::Tcm()) {
        if (juiceType == JuiceType::varietystore) {
            tcm->DeliveryQuestComplete_NPCVarietyStore(true);
        } else {
            tcm->DeliveryQuestComplete_NPC1(true);
        }
    }
    juiceSubscribed_ = false;
}

void JuiceNPCController::CameraEffectController_OnCloseCompleteUIEventHandler() {
    if (CameraEffectController* effects = story::Effects()) {
        // The event fires for other popups too; removing the handler at the first close makes him
        // give thanks once per delivery.
        effects->OnCloseCompleteUIEventHandler.Remove(
            this, &JuiceNPCController::CameraEffectController_OnCloseCompleteUIEventHandler);
    }
    StartSequence(ThanksRoutine(this));
}

Sequence JuiceNPCController::ThanksRoutine(JuiceNPCController* self) {
    co_await Wait(kThanksDelay);
    story::StartTalk(*self, self->juiceType == JuiceType::varietystore ? "varietystoreConversationGood"
                                                                       : "starWork_Good");
}

} // namespace vesk
