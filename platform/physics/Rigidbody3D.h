#pragma once

#include "platform/physics/PhysicsBody.h"

namespace vesk {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// The ballistic body of the one throw that uses 3D physics: impulses under the world's 3D gravity,
// flying in the plane (z held at 0). Its colliders are the 2D colliders on it; it meets the other
// colliders of its space like a dynamic 2D body, and contacts arrive through the 2D callbacks.
class Rigidbody3D : public PhysicsBody {
    VESK_COMPONENT(Rigidbody3D, PhysicsBody)
public:
    static void Bind(ClassBuilder& b);

    float mass = 1;
    float drag = 0;
    bool useGravity = true;
    bool isKinematic = false;
    Vector3 velocity;

    Vector3 position() const;
    void MovePosition(Vector3 target);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    RigidbodyType2D Kind() const override {
        return isKinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
    }
    Vector2 PlanarVelocity() const override { return velocity.xy(); }

private:
    void Integrate(float dt, const PhysicsWorld2D& physics) override;
    void StopAlong(Vector2 normal) override;
    float InverseMass() const override;

    Vector3 force_;
    Vector3 acceleration_;
    bool hasMoveTarget_ = false;
    Vector3 moveTarget_;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::ForceMode, "Force", "Acceleration", "Impulse", "VelocityChange");
