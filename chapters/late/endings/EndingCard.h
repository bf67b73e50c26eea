#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

#include <string>
#include <vector>

namespace vesk {

class DissolveEffect;
class Text;

// The ending card beside the journey map: its back dissolves in with the ending's title and
// story; once the background is in, a tap turns it to the ending's picture.
class EndingCard : public Component {
    VESK_COMPONENT(EndingCard, Component)
public:
    static void Bind(ClassBuilder& b);
    Ref<Text> InfoText;
    Ref<Text> InfoText_title;
    Ref<Text> InfoCredit;
    Ref<GameObject> ButtonObject;
    Ref<GameObject> BG;
    std::string InitSprite;
    std::vector<std::string> EndingCardList;

    void OnEnable() override;
    void SetEndingCard();
    void SetBackward();

private:
    static Sequence DesintegrationRoutine_2(DissolveEffect* target);
    static Sequence DesintegrationRoutine(EndingCard* self, DissolveEffect* target);
    static Sequence DesintegrationRoutine_Back(DissolveEffect* target);
};

// The credits, scrolled upward; the thanks section shows in the first language only.
class EndingCreditPanel : public Component {
    VESK_COMPONENT(EndingCreditPanel, Component)
public:
    static void Bind(ClassBuilder& b);
    Ref<GameObject> Content;
    Ref<GameObject> ThanksTO;
    Ref<GameObject> ThanksTO_2;
    float speed = 1;

    static constexpr float kTop = 5000;

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    Vector2 initPos;
};

// A marker on the ending animations; it does nothing itself.
class EndingEventAnim : public Component {
    VESK_COMPONENT(EndingEventAnim, Component)
};

} // namespace vesk
