#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vesk {

class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// What the physics step needs of a body: the 2D rigid body, or the ballistic 3D one that flies in
// the plane. Colliders on the body's object and below it belong to the body.
class PhysicsBody : public Component {
    VESK_COMPONENT(PhysicsBody, Component)
public:
    virtual RigidbodyType2D Kind() const = 0;
    virtual Vector2 PlanarVelocity() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    // Moves the body by one step: forces, gravity, velocity, MovePosition targets.
    virtual void Integrate(float dt, const PhysicsWorld2D& physics) = 0;
    // After a push-out along `normal` (unit, out of the obstacle): no velocity left into it.
    virtual void StopAlong(Vector2 normal) = 0;
    virtual float InverseMass() const = 0;
    // Axes the body may not be pushed along: 1 for x, 2 for y.
    virtual int FrozenAxes() const { return 0; }

    uint64_t registration_ = 0;
    Vector2 stepVelocity_; // as the step began, for contact reports
    int slot_ = -1;        // index during one step
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::RigidbodyType2D, "Dynamic", "Kinematic", "Static");
