/*
 * Enters the physics component classes into the class registry in one call: colliders, bodies, the
 * buoyancy effector and sensors, abstract bases first. A new physics component needs its own line
 * here before content can refer to it by name.
 */
#include "platform/physics/PhysicsClasses.h"

#include "platform/engine/Binding.h"
#include "platform/physics/BuoyancyEffector2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/physics/Sensor2D.h"

namespace vesk {

void RegisterPhysicsClasses(ClassRegistry& registry) {
    // The abstract bases too, so references such as "#id:Collider2D" resolve.
    registry.Add<Collider2D>();
    registry.Add<PhysicsBody>();
    registry.Add<Sensor2D>();
    registry.Add<BoxCollider2D>();
    registry.Add<CircleCollider2D>();
    registry.Add<Rigidbody2D>();
    registry.Add<Rigidbody3D>();
    registry.Add<BuoyancyEffector2D>();
    registry.Add<RaySensor2D>();
    registry.Add<AreaSensor2D>();
    registry.Add<TriggerSensor2D>();
}

} // namespace vesk
