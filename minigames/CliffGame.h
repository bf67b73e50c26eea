#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Image;

// The cliff's balance meter: each joystick step fills the danger bar, steps towards the drop
// (right) far more than steps back; the bar drains by itself, and past nine tenths the player
// falls and the route's cliff checkpoint is entered again.
class CliffGame : public Component {
    VESK_COMPONENT(CliffGame, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kFull = 3000.f;
    static constexpr float kFallAt = 0.9f;
    static constexpr float kDrain = 3.f;
    static constexpr float kDrainStep = 0.01f;

    Ref<Image> Fill;
    float m_moveFactor = 0;
    bool bDie = false;

    void OnEnable() override;
    void OnDisable() override;

    void CliffGame_onMoveEventHandler(float moveFactor);

private:
    static Sequence Drain(CliffGame* self);
    void Evaluate();
};

// The cliff's ledge: the balance meter shows while the player stands on it with input free, so
// walking along the wall instead of edging risks the drop.
class CliffBalanceZone : public Component {
    VESK_COMPONENT(CliffBalanceZone, Component)
public:
    static void Bind(ClassBuilder& b);

    bool bInside = false;

    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
};

} // namespace vesk
