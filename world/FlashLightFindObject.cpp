/*
 * Reveals hidden sprites through a ray sensor on the same object. Detection shows the sprite,
 * remembers the object and then raises the find event; losing it hides the sprite and raises the
 * lost event. The remembered object lets CheckDisable hide it without waiting for the sensor to
 * report a loss.
 */
#include "world/FlashLightFindObject.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Sensor2D.h"
#include "platform/render/Renderers.h"

namespace vesk {

VESK_DEFINE_COMPONENT(FlashLightFindObject, "FlashLightFindObject")

namespace {
// Switches the renderer, not the GameObject, so a hidden object stays active. Null objects and
// objects without a sprite renderer are left alone.
void ShowSprite(GameObject* object, bool shown) {
    if (!object) {
        return;
    }
    if (auto* sprite = object->GetComponent<SpriteRenderer>()) {
        sprite->SetEnabled(shown);
    }
}
} // namespace

void FlashLightFindObject::Bind(ClassBuilder& b) {
    b.Method("CheckDisable", &FlashLightFindObject::CheckDisable);
}

void FlashLightFindObject::Start() {
    sensor_ = GetComponent<RaySensor2D>();
    if (RaySensor2D* sensor = sensor_.Get()) {
        sensor->OnDetected.Add(this, &FlashLightFindObject::OnDetected);
        sensor->OnLostDetection.Add(this, &FlashLightFindObject::OnLostDetection);
    }
}

void FlashLightFindObject::OnDestroy() {
    if (RaySensor2D* sensor = sensor_.Get()) {
        sensor->OnDetected.Remove(this, &FlashLightFindObject::OnDetected);
        sensor->OnLostDetection.Remove(this, &FlashLightFindObject::OnLostDetection);
    }
}

void FlashLightFindObject::OnDetected(GameObject* detected, Sensor2D* /*sensor*/) {
    ShowSprite(detected, true);
    // Stored before the event is raised, so listeners already get this object from FoundObject.
    findObject = detected;
    OnFindObjectEventHandler.Raise(detected);
}

void FlashLightFindObject::OnLostDetection(GameObject* lost, Sensor2D* /*sensor*/) {
    ShowSprite(lost, false);
    OnLostObjectEventHandler.Raise();
}

void FlashLightFindObject::CheckDisable() {
    ShowSprite(findObject.Get(), false);
}

} // namespace vesk
