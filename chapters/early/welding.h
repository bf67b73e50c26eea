#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class DissolveEffect;
class Text;

// The prologue's hull repair spot: the weld grows while anything stays in its trigger; ten
// seconds complete it and make the quest "Part0Quest" a success.
class welding : public Component {
    VESK_COMPONENT(welding, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kWeldSeconds = 10;

    Ref<DissolveEffect> hullDissolveEffect; // its amount is the work left (1 untouched, 0 done)
    Ref<Text> Prograss;
    bool SetSuccess = false;

    void OnEnable() override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
};

} // namespace vesk
