#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace vesk {

class GameManager;
class MemoryCardController;

// Hands out the memory cards that conversations give: records the card, saves, and shows the
// card view once the conversation that gave it has ended.
class MemoryCard : public Component {
    VESK_COMPONENT(MemoryCard, Component)
public:
    static void Bind(ClassBuilder& b);
    using OnCompleteView = Event<>;

    static constexpr int kCards = 8;

    Ref<GameObject> cardObject;
    Ref<MemoryCardController> cardController;
    // Raised when a card view that this component opened has closed.
    OnCompleteView OnCompleteViewEventHandler;

    void SetMemonryCard(int index);
    // Shows card 1 without recording it.
    void SetTest();
    void FixedUpdate() override;
    void MemoryCard_OnCompleteViewEventHandler();

    bool Waiting() const { return isStart; }
    int LastCard() const { return cardIndex; }

    // The saved flag of card `index` (1..8), or null for any other number.
    static int* CardFlag(GameManager& gm, int index);

private:
    bool isStart = false;
    int cardIndex = 0;
};

} // namespace vesk
