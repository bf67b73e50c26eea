/*
 * Records a numbered card in the saved game, then holds its view back until no conversation is
 * running. SetMemonryCard passes the number to the controller and sets isStart; FixedUpdate polls
 * that flag, opens the view and clears it. When the view is hidden, the controller's event arrives
 * here, is unsubscribed and is raised again for this component's own listeners.
 */
#include "chapters/late/cards/MemoryCard.h"

#include "chapters/late/cards/MemoryCardController.h"
#include "core/GameManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(MemoryCard, "MemoryCard")

void MemoryCard::Bind(ClassBuilder& b) {
    b.Required("cardObject", &MemoryCard::cardObject);
    b.Required("cardController", &MemoryCard::cardController);
    b.Method("SetMemonryCard", &MemoryCard::SetMemonryCard);
    b.Method("SetTest", &MemoryCard::SetTest);
}

// Card numbers start at 1, so card 3 uses flags[2], which is memoryCard_3, while 0 and 9 give
// null. The pointer leads straight into gm.data, so a write through it changes the live game data.
int* MemoryCard::CardFlag(GameManager& gm, int index) {
    GameManagerData& d = gm.data;
    int* flags[kCards] = {&d.memoryCard_1, &d.memoryCard_2, &d.memoryCard_3, &d.memoryCard_4,
                          &d.memoryCard_5, &d.memoryCard_6, &d.memoryCard_7, &d.memoryCard_8};
    return index >= 1 && index <= kCards ? flags[index - 1] : nullptr;
}

void MemoryCard::SetMemonryCard(int index) {
    cardIndex = index;
    MemoryCardController* controller = cardController.Get();
    if (controller) {
        controller->OnCompleteViewEventHandler.Add(this, &MemoryCard::MemoryCard_OnCompleteViewEventHandler);
    }
    GameManager* gm = GameManager::Instance();
    if (int* flag = gm ? CardFlag(*gm, index) : nullptr) {
        // Saved before it shows: quitting while the card waits keeps it.
        *flag = 1;
        gm->SaveData();
        if (controller) {
            controller->SetCard(index);
        }
    }
    isStart = true;
}

// Adds no subscription to the controller, so by itself it does not lead to this component's own
// event when the view closes.
void MemoryCard::SetTest() {
    if (MemoryCardController* controller = cardController.Get()) {
        controller->SetCard(1);
    }
    isStart = true;
}

void MemoryCard::FixedUpdate() {
    // The card waits for the conversation that gave it to end.
    if (!isStart || world().Context<DialogueSystem>().IsConversationActive()) {
        return;
    }
    world().log().Info("기억 카드 획득");
    if (GameObject* view = cardObject.Get()) {
        view->SetActive(true);
    }
    // Cleared so that one request opens the view once instead of on every later step.
    isStart = false;
}

void MemoryCard::MemoryCard_OnCompleteViewEventHandler() {
    if (MemoryCardController* controller = cardController.Get()) {
        controller->OnCompleteViewEventHandler.Remove(this,
                                                      &MemoryCard::MemoryCard_OnCompleteViewEventHandler);
    }
    OnCompleteViewEventHandler.Raise();
}

} // namespace vesk
