/*
 * Turns a collider's local values and its chain of transforms into a world shape, and registers
 * the collider with the physics world while it is enabled. WorldShape computes the matrix and
 * passes it to WorldShapeUnder, which returns the cached shape or has the subclass build a new
 * one. A second memo, kept on the transforms, lets colliders under the same parents share matrix
 * products within one pass.
 */
#include "platform/physics/Collider2D.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace vesk {

VESK_DEFINE_COMPONENT(Collider2D, "Collider2D")
VESK_DEFINE_COMPONENT(BoxCollider2D, "BoxCollider2D")
VESK_DEFINE_COMPONENT(CircleCollider2D, "CircleCollider2D")

GameObject& Collision2D::gameObject() const {
    return collider->gameObject();
}

Transform& Collision2D::transform() const {
    return collider->transform();
}

void Collider2D::Bind(ClassBuilder& b) {
    b.Field("isTrigger", &Collider2D::isTrigger);
    b.Field("offset", &Collider2D::offset);
    b.Field("space", &Collider2D::space);
    b.Field("contactLayers", &Collider2D::contactLayers);
}

void BoxCollider2D::Bind(ClassBuilder& b) {
    b.Field("size", &BoxCollider2D::size);
    b.Field("rotation", &BoxCollider2D::rotation);
}

void CircleCollider2D::Bind(ClassBuilder& b) {
    b.Field("radius", &CircleCollider2D::radius);
}

const std::string& Collider2D::tag() const {
    return gameObject().tag();
}

bool Collider2D::CompareTag(std::string_view t) const {
    return gameObject().CompareTag(t);
}

PhysicsSpace Collider2D::Space() const {
    return world().Context<PhysicsWorld2D>().ResolveSpace(gameObject(), space);
}

PhysicsBody* Collider2D::attachedBody() const {
    // Without a physics world there is no body, and the answer is null.
    const PhysicsWorld2D* physics = world().FindContext<PhysicsWorld2D>();
    return physics ? physics->BodyOf(gameObject()) : nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Also null when the attached body is of another kind.
    return dynamic_cast<Rigidbody2D*>(attachedBody());
}

// The last world shape and what it was built from: most colliders never move, and rebuilding a
// polygon costs more than comparing a matrix.
struct Collider2D::ShapeCache {
    Affine m;
    ShapeValues values{};
    Shape2D shape;
    uint64_t version = 0;
};

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

Shape2D Collider2D::WorldShape() const {
    return WorldShapeUnder(PlanarLocalToWorld(transform()));
}

Shape2D Collider2D::WorldShapeUnder(const Affine& m) const {
    ShapeValues values = Values();
    ShapeCache* cache = cache_.get();
    // The matrix is compared by bits, so 0 against -0 counts as a change; that costs one rebuild
    // and never returns a stale shape.
    if (cache && std::memcmp(&cache->m, &m, sizeof(Affine)) == 0 && cache->values == values) {
        return cache->shape;
    }
    if (!cache) {
        cache_ = std::make_unique<ShapeCache>();
        cache = cache_.get();
    }
    cache->m = m;
    cache->values = values;
    cache->shape = BuildShape(m);
    // The first build gets version 1, which leaves 0 to mean that no shape was built yet.
    cache->version++;
    return cache->shape;
}

uint64_t Collider2D::ShapeVersion() const {
    return cache_ ? cache_->version : 0;
}

bool Collider2D::ShapeStillFor(uint64_t version) const {
    // The version alone is not enough: the fields are public and can change without touching the
    // cache, so the current values are compared too.
    return cache_ && version != 0 && cache_->version == version && cache_->values == Values();
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    return ContainsPoint(WorldShape(), point);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    const PhysicsWorld2D* physics = world().FindContext<PhysicsWorld2D>();
    return physics && physics->IsTouching(*this, other);
}

void Collider2D::OnEnable() {
    world().Context<PhysicsWorld2D>().Add(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld2D* physics = world().FindContext<PhysicsWorld2D>()) {
        physics->Remove(*this);
    }
}

namespace {

Affine PlanarLocal(const Transform& t) {
    Affine local;
    const Vector3 e = t.localEulerAngles;
    const Vector3 s = t.localScale;
    if (e.x == 0 && e.y == 0) {
        // Same values Affine::TRS gives for these angles, without its six sines and cosines.
        float c = 1, n = 0;
        if (e.z != 0) {
            c = std::cos(e.z * Mathf::Deg2Rad);
            n = std::sin(e.z * Mathf::Deg2Rad);
        }
        // Columns are the turned and scaled axes: at 90 degrees with scale (2, 3), local x maps to
        // (0, 2) and local y to (-3, 0). Entries not written here keep Affine's defaults.
        local.m[0][0] = c * s.x;
        local.m[0][1] = -n * s.y;
        local.m[1][0] = n * s.x;
        local.m[1][1] = c * s.y;
        local.m[2][2] = s.z;
        local.t = t.localPosition;
    } else {
        local = Affine::TRS(t.localPosition, e, s);
    }
    return local;
}

} // namespace

Affine PlanarLocalToWorld(const Transform& t) {
    if (const Transform* p = t.parent()) {
        // The parent's matrix stands on the left, so the local transform applies first.
        return PlanarLocalToWorld(*p) * PlanarLocal(t);
    }
    return PlanarLocal(t);
}

namespace {

bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

} // namespace

// Brings the parents up to date first, then this level. Within one pass the first answer stands,
// so a transform moved after it was asked is seen only in the next pass. Stamps are compared with
// the ones stored last time, not with `pass`, so a parent's change is also noticed when this child
// was not asked in the pass where it happened.
const Transform::PassMatrix& PlanarPassMatrix(const Transform& t, uint64_t pass) {
    Transform::PassMatrix& memo = t.passMatrix;
    if (memo.pass == pass) {
        return memo;
    }
    const Transform* p = t.parent();
    const Transform::PassMatrix* up = p ? &PlanarPassMatrix(*p, pass) : nullptr;
    const uint64_t upChanged = up ? up->changed : 0, upTree = up ? up->treeChanged : 0;
    // A memo with pass 0 was never filled, which is why 0 cannot name a pass.
    const bool fresh = memo.pass == 0;
    // A new parent anywhere above spreads down through this stamp: if the grandparent is moved to
    // another parent in pass 7, its treeChanged becomes 7, then the parent's, then this one's.
    if (fresh || p != memo.parent || upTree != memo.parentTreeChanged) {
        memo.treeChanged = pass;
    }
    // The same local values under the same parent matrix give the same bits: skip the product.
    if (fresh || p != memo.parent || upChanged != memo.parentChanged ||
        !SameBits(memo.position, t.localPosition) || !SameBits(memo.euler, t.localEulerAngles) ||
        !SameBits(memo.scale, t.localScale)) {
        Affine m = up ? up->matrix * PlanarLocal(t) : PlanarLocal(t);
        // A product that comes out with the same bits keeps its old stamp, so the children can
        // skip theirs.
        if (fresh || std::memcmp(&m, &memo.matrix, sizeof(Affine)) != 0) {
            memo.matrix = m;
            memo.changed = pass;
        }
        memo.position = t.localPosition;
        memo.euler = t.localEulerAngles;
        memo.scale = t.localScale;
    }
    memo.parent = p;
    memo.parentChanged = upChanged;
    memo.parentTreeChanged = upTree;
    memo.pass = pass;
    return memo;
}

Affine PlanarLocalToWorld(const Transform& t, uint64_t pass) {
    return PlanarPassMatrix(t, pass).matrix;
}

Shape2D BoxShapeUnder(const Affine& m, Vector2 offset, Vector2 size, float angleDegrees) {
    // The corners go through the whole transform, so rotation, flips and a parent's uneven scale
    // all land where the sprite would be.
    float hx = std::max(std::fabs(size.x) * 0.5f, 1e-5f), hy = std::max(std::fabs(size.y) * 0.5f, 1e-5f);
    float c = 1, n = 0;
    if (angleDegrees != 0) {
        c = std::cos(angleDegrees * Mathf::Deg2Rad);
        n = std::sin(angleDegrees * Mathf::Deg2Rad);
    }
    const Vector2 local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    std::array<Vector2, 4> corners{};
    for (size_t i = 0; i < 4; ++i) {
        Vector2 p = offset + Vector2{c * local[i].x - n * local[i].y, n * local[i].x + c * local[i].y};
        corners[i] = {m.m[0][0] * p.x + m.m[0][1] * p.y + m.t.x, m.m[1][0] * p.x + m.m[1][1] * p.y + m.t.y};
    }
    // Signed area scale of the planar part. A scale of (-1, 1) gives -1 and turns the corners
    // clockwise; swapping corners 1 and 3 restores the counter-clockwise order that ConvexPolygon
    // does not check and the outward normals need.
    float det = m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0];
    if (std::fabs(det) < 1e-12f) {
        return Shape2D::Polygon(corners); // seen edge-on: the hull copes
    }
    if (det < 0) {
        std::swap(corners[1], corners[3]); // a mirror turns the winding
    }
    return Shape2D::ConvexPolygon(corners);
}

// A circle cannot become an ellipse, so the larger axis scale is used: radius 0.5 under scale (2,
// 3) becomes 1.5.
Shape2D CircleShapeUnder(const Affine& m, Vector2 offset, float radius) {
    float sx = Vector2{m.m[0][0], m.m[1][0]}.Magnitude();
    float sy = Vector2{m.m[0][1], m.m[1][1]}.Magnitude();
    return Shape2D::Circle(m.Apply(Vector3(offset)).xy(), std::fabs(radius) * std::max(sx, sy));
}

Shape2D BoxCollider2D::BuildShape(const Affine& m) const {
    return BoxShapeUnder(m, offset, size, rotation);
}

Shape2D CircleCollider2D::BuildShape(const Affine& m) const {
    return CircleShapeUnder(m, offset, radius);
}

} // namespace vesk
