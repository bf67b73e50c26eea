#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Geometry2D.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace vesk {

struct Affine;
class PhysicsBody;
class Rigidbody2D;

// The two physics spaces: world objects, and interface elements that some puzzles collide.
enum class PhysicsSpace { World, UI };
// A collider's (or sensor's) space. Auto follows its object: by default an object on the "UI" layer
// is in the UI space (PhysicsWorld2D::SetSpaceResolver changes that rule, e.g. to "under a canvas").
enum class ColliderSpace { Auto, World, UI };

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal; // from the other collider toward ours
    float separation = 0;
};

// One side's view of a contact between two solid colliders; valid during the callback only.
struct Collision2D {
    Collider2D* collider = nullptr;      // the other collider
    Collider2D* otherCollider = nullptr; // ours
    Rigidbody2D* rigidbody = nullptr;    // the other collider's 2D body, if any
    Rigidbody2D* otherRigidbody = nullptr;
    Vector2 relativeVelocity; // our body's velocity minus the other's, as the step began
    int contactCount = 0;     // 0 on exit
    std::array<ContactPoint2D, 2> contacts{};

    GameObject& gameObject() const;
    Transform& transform() const;
};

// Base of the 2D colliders. Sizes and offsets are local units: the object's transform (position,
// rotation, lossy scale) places them in the world. Enabled and active colliders take part in the
// physics step and the queries; the object's tag and layer are the collider's.
class Collider2D : public Component {
    VESK_COMPONENT(Collider2D, Component)
public:
    static void Bind(ClassBuilder& b);
    Collider2D();
    ~Collider2D() override;

    bool isTrigger = false;
    Vector2 offset;
    ColliderSpace space = ColliderSpace::Auto;
    // Layers this collider reports contacts with, on top of the world's layer matrix.
    int contactLayers = -1;

    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;
    PhysicsSpace Space() const;
    // The nearest enabled body up the hierarchy: a parent's body owns its children's colliders.
    PhysicsBody* attachedBody() const;
    Rigidbody2D* attachedRigidbody() const;

    // Where the collider is now, from the current transforms (rebuilt only when they or the
    // collider's own values changed).
    Shape2D WorldShape() const;
    // The same under a local-to-world matrix the caller already has for this collider's transform.
    Shape2D WorldShapeUnder(const Affine& localToWorld) const;
    Aabb2D bounds() const { return WorldShape().bounds; }
    bool OverlapPoint(Vector2 point) const;
    // In contact with `other` as of the last physics step.
    bool IsTouching(const Collider2D& other) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    using ShapeValues = std::array<float, 6>;
    virtual Shape2D BuildShape(const Affine& localToWorld) const = 0;
    virtual ShapeValues Values() const = 0;

private:
    friend class PhysicsWorld2D;
    // For the physics step: how many times the cached shape was built, and whether the cache still
    // holds build `version` for the collider's current values (its matrix is the caller's to check).
    uint64_t ShapeVersion() const;
    bool ShapeStillFor(uint64_t version) const;

    uint64_t registration_ = 0; // order of registration; 0 while out of the physics world
    int contacts_ = 0;
    struct ShapeCache;
    mutable std::unique_ptr<ShapeCache> cache_;
};

class BoxCollider2D : public Collider2D {
    VESK_COMPONENT(BoxCollider2D, Collider2D)
public:
    static void Bind(ClassBuilder& b);
    Vector2 size{1, 1};
    float rotation = 0; // degrees, on top of the object's own z rotation

protected:
    Shape2D BuildShape(const Affine& localToWorld) const override;
    ShapeValues Values() const override { return {offset.x, offset.y, size.x, size.y, rotation, 0}; }
};

class CircleCollider2D : public Collider2D {
    VESK_COMPONENT(CircleCollider2D, Collider2D)
public:
    static void Bind(ClassBuilder& b);
    float radius = 0.5f;

protected:
    Shape2D BuildShape(const Affine& localToWorld) const override;
    ShapeValues Values() const override { return {offset.x, offset.y, radius, 0, 0, 0}; }
};

// The transform's local-to-world matrix, skipping the trigonometry for levels that are not rotated
// or only turned about z (nearly every object of a 2D scene).
Affine PlanarLocalToWorld(const Transform& t);
// The same, reusing the matrices of the levels already computed in one pass that moves nothing (a
// physics step's proxies share their parents): `pass` names the pass, never 0 and never reused.
Affine PlanarLocalToWorld(const Transform& t, uint64_t pass);
// The transform's memo after that pass, with the passes that last changed its matrix and its chain
// of parents. Passes must grow from call to call.
const Transform::PassMatrix& PlanarPassMatrix(const Transform& t, uint64_t pass);

// World shapes of a local box or circle under a transform (shared with the area sensor).
Shape2D BoxShapeUnder(const Affine& localToWorld, Vector2 offset, Vector2 size, float angleDegrees);
Shape2D CircleShapeUnder(const Affine& localToWorld, Vector2 offset, float radius);

} // namespace vesk

VESK_ENUM_NAMES(vesk::ColliderSpace, "Auto", "World", "UI");
