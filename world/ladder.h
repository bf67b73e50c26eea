#pragma once

#include "platform/engine/Sequence.h"
#include "world/ObjectChekcer.h"

namespace vesk {

class Transform;

// The prologue's deck ladder into the sea; it opens once the ship has been hit.
class ladder : public ObjectChekcer {
    VESK_COMPONENT(ladder, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kSwapDelay = 0.9f; // the scenery swaps while the screen is black

    Ref<GameObject> uiElement;
    Ref<Transform> movePosition;
    Ref<GameObject> ShipWater;
    Ref<GameObject> UnderWater;

    void Start() override;
    void Click();

private:
    void OnEnter();
    void OnExit();
    static Sequence ClimbDown(ladder* self);
};

} // namespace vesk
