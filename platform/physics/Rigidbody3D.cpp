/*
 * Gathers forces and accelerations between physics steps, spends them in Integrate and moves the
 * object through its transform, holding z at 0. A pending MovePosition target replaces that motion
 * for one step. InverseMass is 0 for a kinematic body, and AddForce ignores it.
 */
#include "platform/physics/Rigidbody3D.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Rigidbody3D, "Rigidbody3D")

void Rigidbody3D::Bind(ClassBuilder& b) {
    b.Field("mass", &Rigidbody3D::mass);
    b.Field("drag", &Rigidbody3D::drag);
    b.Field("useGravity", &Rigidbody3D::useGravity);
    b.Field("isKinematic", &Rigidbody3D::isKinematic);
    b.Field("velocity", &Rigidbody3D::velocity);
}

Vector3 Rigidbody3D::position() const {
    return transform().position();
}

void Rigidbody3D::MovePosition(Vector3 target) {
    hasMoveTarget_ = true;
    moveTarget_ = target;
}

float Rigidbody3D::InverseMass() const {
    // The floor keeps a zero mass from dividing by zero: mass 0 gives 10000.
    return isKinematic ? 0.f : 1.f / std::max(mass, 1e-4f);
}

void Rigidbody3D::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) {
        return;
    }
    // The last two modes alter velocity at once; the first two accumulate until Integrate.
    switch (mode) {
    case ForceMode::Force:
        force_ += force;
        break;
    case ForceMode::Acceleration:
        acceleration_ += force;
        break;
    case ForceMode::Impulse:
        velocity += force * InverseMass();
        break;
    case ForceMode::VelocityChange:
        velocity += force;
        break;
    }
    velocity.z = 0;
}

void Rigidbody3D::StopAlong(Vector2 normal) {
    // Only motion against the unit normal goes: normal (0,1) turns velocity (3,-4) into (3,0).
    float into = velocity.x * normal.x + velocity.y * normal.y;
    if (into < 0) {
        velocity.x -= normal.x * into;
        velocity.y -= normal.y * into;
    }
}

void Rigidbody3D::Integrate(float dt, const PhysicsWorld2D& physics) {
    Transform& t = transform();
    Vector3 now = t.position();
    Vector3 p = now;
    if (hasMoveTarget_) {
        p = moveTarget_;
    } else if (!isKinematic) {
        Vector3 a = force_ * InverseMass() + acceleration_;
        if (useGravity) {
            a += physics.gravity3D;
        }
        velocity += a * dt;
        // This factor shrinks velocity without reversing it, however large the drag: dt 0.5 and
        // drag 2 give 0.5.
        velocity *= 1.f / (1.f + dt * std::max(drag, 0.f));
        velocity.z = 0;
        p += velocity * dt;
    }
    p.z = 0;
    // Cleared even when a move target left them unused.
    force_ = {};
    acceleration_ = {};
    hasMoveTarget_ = false;
    if (p != now) {
        t.SetPosition(p);
    }
}

} // namespace vesk
