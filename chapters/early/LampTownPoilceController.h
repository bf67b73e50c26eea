#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Animator;

// The lamp-town policeman: he walks in, beats the drunkard five times with a word each way
// between the blows, and walks on while the drunkard staggers off.
class LampTownPoilceController : public Component {
    VESK_COMPONENT(LampTownPoilceController, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kLines = 3;
    static constexpr int kBlows = 5;
    static constexpr float kBubbleMargin = 100;
    static constexpr float kBubbleSeconds = 0.5f;
    static constexpr double kBubblePause = 0.6;

    Ref<GameObject> initPos;
    Ref<Animator> animator;
    bool bMove = true;
    Ref<GameObject> drinkNpc; // the drunkard he hits
    int attackCount = 0;
    bool bEndConverstaion = true; // a pair of bubbles may show

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Animation event of his "attack" state.
    void Attack();

private:
    void Play(const char* state);
    static Sequence BubblePauseRoutine(LampTownPoilceController* self);
};

} // namespace vesk
