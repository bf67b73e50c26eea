#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/tween/Tween.h"

#include <array>

namespace vesk {

class NumberRouletteGameController;
class Sensor2D;

// One 2 x 2 block of the emergency lock: a tap turns its four tiles a place clockwise, and the
// block is complete while every corner shows its target number.
class NumberController : public Component {
    VESK_COMPONENT(NumberController, Component)
public:
    static void Bind(ClassBuilder& b);

    using OnNumberComplete = Event<>;

    static constexpr float kTurnTime = 0.5f;

    Ref<NumberRouletteGameController> gameController;
    OnNumberComplete OnNumberCompleteEventHandler;
    Ref<Sensor2D> Point_LeftTop;
    Ref<Sensor2D> Point_LeftBottom;
    Ref<Sensor2D> Point_RightTop;
    Ref<Sensor2D> Point_RightBottom;
    int CompleteNumber_leftTop = 1;
    int CompleteNumber_RightTop = 2;
    int CompleteNumber_LeftBottom = 4;
    int CompleteNumber_RightBottom = 5;
    bool bComplete = false;

    void MoveObject();
    bool Turning() const;
    void StopTurn();

    void FixedUpdate() override;
    void OnDisable() override;

private:
    // Left-top, right-top, right-bottom, left-bottom: the clockwise order; null when a corner is
    // empty.
    bool Corners(std::array<GameObject*, 4>& out) const;

    std::array<Tween, 4> moves_;
};

} // namespace vesk
