#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

#include <string>

namespace vesk {

class Button;
class DissolveEffect;
class Image;
class Text;

// The full-screen card view: the back pops in, dissolves away over the card's face, then the
// caption shows and the card can be closed. Hidden until a card is shown; reused for every card.
class MemoryCardController : public Component {
    VESK_COMPONENT(MemoryCardController, Component)
public:
    static void Bind(ClassBuilder& b);
    using OnCompleteView = Event<>;

    static constexpr float kRevealed = 0.8f;
    static constexpr int kFactoryCheckpoint = 38;

    Ref<Button> bottomButton;
    Ref<GameObject> TextObject;
    Ref<GameObject> BackObject;
    Ref<GameObject> Card;
    Ref<Text> CardText;
    std::string spriteCard_1, spriteCard_2, spriteCard_3, spriteCard_4, spriteCard_5, spriteCard_6,
        spriteCard_7, spriteCard_8, spriteCard_9;
    Ref<DissolveEffect> DestroyedFX;
    // Raised whenever the view is hidden.
    OnCompleteView OnCompleteViewEventHandler;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void TapClose();
    void SetCard(int index);

    int CardIndex() const { return cardIndex; }
    float Power() const { return power; }

private:
    void SetFace();
    const std::string* FaceSprite(int index) const;

    int cardIndex = 0;
    bool bStart = false;
    float power = 1;
};

} // namespace vesk
