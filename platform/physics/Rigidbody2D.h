#pragma once

#include "platform/physics/PhysicsBody.h"

namespace vesk {

// Flags; every combination has a name so content can write any of them.
enum class RigidbodyConstraints2D {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezePositionXAndRotation = 5,
    FreezePositionYAndRotation = 6,
    FreezeAll = 7,
};

constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class ForceMode2D { Force, Impulse };

// Dynamic bodies move under gravity, forces and impulses and are pushed out of solid colliders;
// kinematic bodies move only by velocity, MovePosition or transform writes and push others;
// static bodies stay where the transform puts them. Either way the transform is the truth: writing
// it moves the body and its colliders.
class Rigidbody2D : public PhysicsBody {
    VESK_COMPONENT(Rigidbody2D, PhysicsBody)
public:
    static void Bind(ClassBuilder& b);

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    Vector2 velocity;
    float angularVelocity = 0; // degrees per second

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetKinematic(bool on) { bodyType = on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }
    // World position and z rotation of the body's object.
    Vector2 position() const;
    void SetPosition(Vector2 p);
    float rotation() const;
    void SetRotation(float degrees);
    // Applied at the next physics step.
    void MovePosition(Vector2 target);
    void MoveRotation(float degrees);
    // A force acts over the next step; an impulse changes the velocity at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    RigidbodyType2D Kind() const override { return bodyType; }
    Vector2 PlanarVelocity() const override { return velocity; }

private:
    void Integrate(float dt, const PhysicsWorld2D& physics) override;
    void StopAlong(Vector2 normal) override;
    float InverseMass() const override;
    int FrozenAxes() const override;

    Vector2 force_;
    float torque_ = 0;
    bool hasMoveTarget_ = false;
    Vector2 moveTarget_;
    bool hasRotationTarget_ = false;
    float rotationTarget_ = 0;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::RigidbodyConstraints2D, "None", "FreezePositionX", "FreezePositionY", "FreezePosition",
                "FreezeRotation", "FreezePositionXAndRotation", "FreezePositionYAndRotation", "FreezeAll");
VESK_ENUM_NAMES(vesk::ForceMode2D, "Force", "Impulse");
