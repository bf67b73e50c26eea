#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace vesk {

class RaySensor2D;
class Sensor2D;

// The flashlight's sensor on the child "Light" of the player's flashlight: what its ray meets
// becomes visible while it is lit.
class FlashLightFindObject : public Component {
    VESK_COMPONENT(FlashLightFindObject, Component)
public:
    static void Bind(ClassBuilder& b);

    Event<GameObject*> OnFindObjectEventHandler;
    Event<> OnLostObjectEventHandler;

    void Start() override;
    void OnDestroy() override;
    // Hides the last object the light revealed; called when the flashlight goes off.
    void CheckDisable();

    GameObject* FoundObject() const { return findObject.Get(); }

private:
    void OnDetected(GameObject* detected, Sensor2D* sensor);
    void OnLostDetection(GameObject* lost, Sensor2D* sensor);

    Ref<RaySensor2D> sensor_;
    Ref<GameObject> findObject;
};

} // namespace vesk
