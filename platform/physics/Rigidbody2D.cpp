/*
 * Moves one body through a fixed step. Calls between steps either change velocity at once
 * (impulses) or leave work behind: summed forces and torques, and at most one position and one
 * rotation target. Integrate turns that work into a new transform and then clears it, so nothing
 * queued outlives the step. The transform holds the only copy of position and rotation; the body
 * stores just velocities and pending work.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Rigidbody2D, "Rigidbody2D")

void Rigidbody2D::Bind(ClassBuilder& b) {
    // Only settings and velocities are bound; summed forces and pending targets are left out.
    b.Field("bodyType", &Rigidbody2D::bodyType);
    b.Field("mass", &Rigidbody2D::mass);
    b.Field("gravityScale", &Rigidbody2D::gravityScale);
    b.Field("linearDrag", &Rigidbody2D::linearDrag);
    b.Field("angularDrag", &Rigidbody2D::angularDrag);
    b.Field("constraints", &Rigidbody2D::constraints);
    b.Field("velocity", &Rigidbody2D::velocity);
    b.Field("angularVelocity", &Rigidbody2D::angularVelocity);
}

Vector2 Rigidbody2D::position() const {
    return transform().position().xy();
}

void Rigidbody2D::SetPosition(Vector2 p) {
    Vector3 now = transform().position();
    transform().SetPosition({p.x, p.y, now.z});
    // Drops a pending MovePosition, which would otherwise override this position in the next
    // Integrate.
    hasMoveTarget_ = false;
}

float Rigidbody2D::rotation() const {
    return transform().eulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    Vector3 e = transform().eulerAngles();
    transform().SetEulerAngles({e.x, e.y, degrees});
    hasRotationTarget_ = false;
}

// Takes effect in the next Integrate; a later call before then replaces the target.
void Rigidbody2D::MovePosition(Vector2 target) {
    hasMoveTarget_ = true;
    moveTarget_ = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasRotationTarget_ = true;
    rotationTarget_ = degrees;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        // Applied at once and without dt: an impulse of 6 on mass 2 adds 3 to the velocity.
        velocity += force * InverseMass();
    } else {
        // Calls add up until Integrate scales the sum by inverse mass and dt.
        force_ += force;
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) {
        return;
    }
    // A unit disc's inertia is proportional to its mass; no more is needed here.
    if (mode == ForceMode2D::Impulse) {
        angularVelocity += torque * InverseMass();
    } else {
        torque_ += torque;
    }
}

float Rigidbody2D::InverseMass() const {
    // Zero stands for infinite mass, so bodies that are not dynamic do not respond. The floor
    // avoids dividing by zero: mass 0 gives 10000.
    return bodyType == RigidbodyType2D::Dynamic ? 1.f / std::max(mass, 1e-4f) : 0.f;
}

int Rigidbody2D::FrozenAxes() const {
    return static_cast<int>(constraints & RigidbodyConstraints2D::FreezePosition);
}

// `normal` must have unit length. Velocity (3, -4) against normal (0, 1) gives -4 and leaves (3,
// 0); sliding and separating motion are kept.
void Rigidbody2D::StopAlong(Vector2 normal) {
    float into = Vector2::Dot(velocity, normal);
    if (into < 0) {
        velocity -= normal * into;
    }
}

void Rigidbody2D::Integrate(float dt, const PhysicsWorld2D& physics) {
    // A body that cannot move this step leaves its transform alone; reading its world position
    // through the parents would be all the work.
    const bool still = bodyType == RigidbodyType2D::Static ||
                       (bodyType == RigidbodyType2D::Kinematic && !hasMoveTarget_ && !hasRotationTarget_ &&
                        velocity == Vector2{} && angularVelocity == 0);
    if (still) {
        // Pending work is cleared here too, or it would act later if the body type changed.
        force_ = {};
        torque_ = 0;
        hasMoveTarget_ = false;
        hasRotationTarget_ = false;
        return;
    }
    Transform& t = transform();
    Vector3 now = t.position();
    Vector2 p = now.xy();
    float angle = 0;
    bool turn = false;

    switch (bodyType) {
    case RigidbodyType2D::Static:
        break;
    case RigidbodyType2D::Kinematic:
        // A target replaces this step's velocity motion and leaves the velocity itself unchanged.
        p = hasMoveTarget_ ? moveTarget_ : p + velocity * dt;
        if (hasRotationTarget_) {
            angle = rotationTarget_;
            turn = true;
        } else if (angularVelocity != 0) {
            angle = t.eulerAngles().z + angularVelocity * dt;
            turn = true;
        }
        break;
    case RigidbodyType2D::Dynamic: {
        float inv = InverseMass();
        if (hasMoveTarget_) {
            p = moveTarget_;
        } else {
            // Velocity is updated before position, so this step's acceleration already moves the
            // body. Gravity ignores mass; force is divided by it.
            velocity += (physics.gravity * gravityScale + force_ * inv) * dt;
            // Dividing keeps the factor above 0 and at most 1, so large drag cannot reverse
            // motion: drag 1 at dt 0.02 turns 10 into about 9.8.
            velocity *= 1.f / (1.f + dt * std::max(linearDrag, 0.f));
            if (HasFlag(constraints, RigidbodyConstraints2D::FreezePositionX)) {
                velocity.x = 0;
            }
            if (HasFlag(constraints, RigidbodyConstraints2D::FreezePositionY)) {
                velocity.y = 0;
            }
            p += velocity * dt;
        }
        if (HasFlag(constraints, RigidbodyConstraints2D::FreezeRotation)) {
            angularVelocity = 0;
        } else {
            angularVelocity += torque_ * inv * dt;
            angularVelocity *= 1.f / (1.f + dt * std::max(angularDrag, 0.f));
        }
        if (hasRotationTarget_) {
            angle = rotationTarget_;
            turn = true;
        } else if (angularVelocity != 0) {
            angle = t.eulerAngles().z + angularVelocity * dt;
            turn = true;
        }
        break;
    }
    }
    // Cleared after use, so a lasting push needs AddForce before every step.
    force_ = {};
    torque_ = 0;
    hasMoveTarget_ = false;
    hasRotationTarget_ = false;

    // Untouched bodies keep their transform bit for bit (no round trip through a parent's inverse).
    if (p != now.xy()) {
        t.SetPosition({p.x, p.y, now.z});
    }
    if (turn) {
        // Only z turns; the x and y angles are read back and kept.
        Vector3 e = t.eulerAngles();
        t.SetEulerAngles({e.x, e.y, angle});
    }
}

} // namespace vesk
