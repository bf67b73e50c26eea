#pragma once

#include "platform/engine/Math.h"

#include <array>
#include <span>

namespace vesk {

struct Aabb2D {
    Vector2 min, max;
    bool Overlaps(const Aabb2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    Aabb2D Union(const Aabb2D& o) const {
        return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)},
                {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
    }
    Vector2 Center() const { return (min + max) * 0.5f; }
};

// A convex core of 1 to 8 points (counter-clockwise) grown by a radius: a circle is one point and a
// radius, a box is four points. Casts build the Minkowski sum of two such shapes, which keeps the form.
struct Shape2D {
    static constexpr int kMaxPoints = 8;
    std::array<Vector2, kMaxPoints> points{};
    std::array<Vector2, kMaxPoints> normals{}; // outward normal of the edge points[i] -> points[i + 1]
    int count = 0;
    float radius = 0;
    Aabb2D bounds;

    static Shape2D Circle(Vector2 center, float radius);
    // Any convex point set; the hull is taken, so order and duplicates do not matter.
    static Shape2D Polygon(std::span<const Vector2> points);
    // Points already convex and counter-clockwise (no hull taken).
    static Shape2D ConvexPolygon(std::span<const Vector2> points);
    static Shape2D Box(Vector2 center, Vector2 size, float angleDegrees);

    bool IsCircle() const { return count == 1; }
    Vector2 Center() const;
    void Translate(Vector2 delta);
    // Farthest point of the shape along a direction.
    Vector2 Support(Vector2 direction) const;

private:
    void Finish();
};

// Overlap of two shapes. `depth` > 0 is the penetration along `normal` (which points from b toward a,
// the way a must move to get out); depth <= 0 means apart by at least -depth.
struct Manifold2D {
    float depth = 0;
    Vector2 normal{0, 1};
    int pointCount = 0;
    std::array<Vector2, 2> points{};
};

Manifold2D Collide(const Shape2D& a, const Shape2D& b);
bool ContainsPoint(const Shape2D& s, Vector2 p);

struct CastHit2D {
    bool hit = false;
    float distance = 0;
    Vector2 point;  // contact on the target's surface
    Vector2 normal; // target's surface normal there
};

// A ray from `origin` along the unit `direction`; a ray that starts inside hits at distance 0 with the
// normal facing back along the ray.
CastHit2D Raycast(Vector2 origin, Vector2 direction, float maxDistance, const Shape2D& target);
// `moving` swept from where it stands along the unit `direction`; `origin` is its reference point.
CastHit2D ShapeCast(const Shape2D& moving, Vector2 origin, Vector2 direction, float maxDistance,
                    const Shape2D& target);

} // namespace vesk
