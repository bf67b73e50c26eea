#pragma once

#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

namespace vesk {

class RaySensor2D;
class SugarGameManager;

// One sugar box of the warehouse puzzle. Its parent is the slot it stands in and its object name
// ("0" or "1") its kind; four ray sensors find the neighbouring slots, and a slide moves the box
// into the one next to it when that slot is empty.
class SugarFindController : public Component {
    VESK_COMPONENT(SugarFindController, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kSlideTime = 0.2f;

    Ref<SugarGameManager> SugarGame;
    Ref<RaySensor2D> Sensor_Left;
    Ref<RaySensor2D> Sensor_Right;
    Ref<RaySensor2D> Sensor_Up;
    Ref<RaySensor2D> Sensor_Down;

    void Left();
    void Right();
    void Up();
    void Down();
    // Each sensor ignores the box's own slot.
    void setSensor();
    bool Sliding() const { return slide_.IsActive(); }

    void Start() override;
    void OnDisable() override;

private:
    void Slide(RaySensor2D* sensor);

    Tween slide_;
};

} // namespace vesk
