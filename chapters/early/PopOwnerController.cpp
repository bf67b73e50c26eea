/*
 * Turns flags set by conversation hooks into quest steps when the talk ends. The juice task goes
 * further: it opens the shared juice panel, remembers which opening was his, and reports the drink
 * once a mix is found in that same opening.
 */
#include "chapters/early/PopOwnerController.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "minigames/JuiceGameController.h"
#include "platform/engine/ClassBuilder.h"
#include "presentation/UIManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(PopOwnerController, "PopOwnerController")

void PopOwnerController::Bind(ClassBuilder& b) {
    b.Method("EndDeliverlyQuest", &PopOwnerController::EndDeliverlyQuest);
    b.Method("SetSpeacialSeaweedQuestStart", &PopOwnerController::SetSpeacialSeaweedQuestStart);
    b.Method("SetEndSpeacialSeaweedQuest", &PopOwnerController::SetEndSpeacialSeaweedQuest);
    b.Method("SetDeliverlyGame", &PopOwnerController::SetDeliverlyGame);
    b.Method("EndConversation", &PopOwnerController::EndConversation);
    b.Method("PopOwnerController_OnFindJuiceHandler",
             &PopOwnerController::PopOwnerController_OnFindJuiceHandler);
}

void PopOwnerController::EndConversation() {
    TestCodeManager* tcm = story::Tcm();
    // The four checks are independent, so several armed flags are handled in this order in one
    // end. Each is cleared before its call, so a step runs once per arming.
    if (bEndDeliverly) {
        bEndDeliverly = false;
        if (tcm) {
            tcm->DeliveryQuestComplete(true);
        }
    }
    if (bSpeacialSeaweedQuestStart) {
        bSpeacialSeaweedQuestStart = false;
        if (tcm) {
            tcm->SetSpeacialSeaweedQuest(false);
        }
    }
    if (bSpeacialSeaweedQuestComplete) {
        bSpeacialSeaweedQuestComplete = false;
        if (tcm) {
            tcm->SetEndSpeacialSeaweedQuest(true);
        }
    }
    if (bDeliverlyGame) {
        bDeliverlyGame = false;
        if (UIManager* ui = story::Ui()) {
            story::Show(ui->JuiceGamePanel.Get(), true);
        }
        if (JuiceGameController* juice = story::JuiceGame()) {
            // Removing first keeps a single subscription when the task is given again.
            juice->OnFindJuiceHandler.Remove(this,
                                             &PopOwnerController::PopOwnerController_OnFindJuiceHandler);
            juice->OnFindJuiceHandler.Add(this, &PopOwnerController::PopOwnerController_OnFindJuiceHandler);
            // Read after the panel is shown, so the number belongs to the opening he has just
            // made.
            juiceOpening_ = juice->Opening();
        }
        juiceSubscribed_ = true;
    }
}

void PopOwnerController::PopOwnerController_OnFindJuiceHandler() {
    const JuiceGameController* juice = story::JuiceGame();
    // With juiceOpening_ at 4, the first mix in opening 4 counts and clears the flag; a second one
    // in 4, or any in 5, is ignored. Without a juice controller the flag alone decides.
    if (!juiceSubscribed_ || (juice && juice->Opening() != juiceOpening_)) {
        return; // a mix in an opening that is not his (a customer's, or after his was closed)
    }
    // He stays subscribed, but a mix counts for him only once per opening of his own: the panel
    // also serves the juice customers.
    juiceSubscribed_ = false;
    if (TestCodeManager* tcm = story::Tcm()) {
        tcm->MakeDrinkComplete(true);
    }
}

} // namespace vesk
