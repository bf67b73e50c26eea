/*
 * Registers a body with the world's PhysicsWorld2D while it is enabled; on disable the physics
 * context is looked up and may already be gone.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace vesk {

VESK_DEFINE_COMPONENT(PhysicsBody, "PhysicsBody")

void PhysicsBody::OnEnable() {
    world().Context<PhysicsWorld2D>().Add(*this);
}

void PhysicsBody::OnDisable() {
    if (PhysicsWorld2D* physics = world().FindContext<PhysicsWorld2D>()) {
        physics->Remove(*this);
    }
}

} // namespace vesk
