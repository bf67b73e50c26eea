/*
 * Builds 2D shapes and tests them for contact, contained points, ray hits and sweeps. A shape is a
 * core of points, one for a circle and at least three for a polygon, with a radius around it. Each
 * factory ends in Finish, which derives normals and bounds; the normals point outward only if the
 * points run counter-clockwise, and the polygon tests depend on that. Collide picks a routine by
 * the kinds of shape; its normal points from b toward a, and a negative depth is a gap. ShapeCast
 * turns a sweep into a ray against one combined shape.
 */
#include "platform/physics/Geometry2D.h"

#include <algorithm>
#include <limits>

namespace vesk {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kEps = 1e-6f;
// How far apart two points may be and still count as one contact, and how deep a vertex must be
// (negative: how near) to count as touching.
constexpr float kSamePoint = 1e-4f;
constexpr float kTouch = 0.01f;
// Keeps boxes of zero width convex polygons with four corners.
constexpr float kMinHalfExtent = 1e-5f;

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
// Positive when b lies counter-clockwise of a; the hull below relies on the sign.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 e = b - a;
    float len2 = Dot(e, e);
    // Clamped so that points beyond an end give that end: for a (0, 0), b (4, 0) and p (5, 1), u
    // is 1.25, cut to 1. A segment of zero length gives a.
    float u = len2 > 0 ? std::clamp(Dot(p - a, e) / len2, 0.f, 1.f) : 0.f;
    return a + e * u;
}

// Distance of p outside the core polygon along its most separating edge (<= 0 inside).
float MaxEdgeSeparation(const Shape2D& s, Vector2 p, int& edge) {
    // Past a corner this is less than the true distance: from a box corner at (1, 1) to p (2, 2)
    // it gives 1, not 1.41. Callers that need the distance outside go on to ClosestOnBoundary.
    float best = -kInf;
    edge = 0;
    for (int i = 0; i < s.count; ++i) {
        float d = Dot(s.normals[i], p - s.points[i]);
        if (d > best) {
            best = d;
            edge = i;
        }
    }
    return best;
}

Vector2 ClosestOnBoundary(const Shape2D& s, Vector2 p) {
    Vector2 best = s.points[0];
    float bestD = kInf;
    for (int i = 0; i < s.count; ++i) {
        Vector2 q = ClosestOnSegment(p, s.points[i], s.points[(i + 1) % s.count]);
        float d = (p - q).SqrMagnitude();
        if (d < bestD) {
            bestD = d;
            best = q;
        }
    }
    return best;
}

Manifold2D CircleCircle(Vector2 ca, float ra, Vector2 cb, float rb) {
    Vector2 d = ca - cb;
    float dist = d.Magnitude();
    Manifold2D m;
    // Circles with the same centre have no direction between them, so up is used instead of
    // dividing by zero.
    m.normal = dist > kEps ? d / dist : Vector2{0, 1};
    m.depth = ra + rb - dist;
    m.pointCount = 1;
    // The middle of the overlap: with both radii 1 and centres 1.5 apart, depth is 0.5 and the
    // point lies 0.75 from cb.
    m.points[0] = cb + m.normal * (rb - m.depth * 0.5f);
    return m;
}

// Circle (centre c, radius r) as shape a against polygon b.
Manifold2D CirclePolygon(Vector2 c, float r, const Shape2D& b) {
    Manifold2D m;
    m.pointCount = 1;
    int edge = 0;
    float sep = MaxEdgeSeparation(b, c, edge);
    float rr = r + b.radius;
    // The centre is inside the core, so the nearest face gives the way out. With sep -0.2, r 0.5
    // and no polygon radius, depth is 0.7 and the point is the centre's projection on that face.
    if (sep <= 0) {
        m.normal = b.normals[edge];
        m.depth = rr - sep;
        m.points[0] = c - m.normal * sep;
        return m;
    }
    Vector2 q = ClosestOnBoundary(b, c);
    Vector2 d = c - q;
    float dist = d.Magnitude();
    // A centre practically on the boundary gives no usable direction, so the edge's normal stands
    // in.
    m.normal = dist > kEps ? d / dist : b.normals[edge];
    m.depth = rr - dist;
    m.points[0] = q + m.normal * b.radius;
    return m;
}

// Largest separation of b from a along a's edge normals.
float MaxSeparation(const Shape2D& a, const Shape2D& b, int& edge) {
    float best = -kInf;
    edge = 0;
    for (int i = 0; i < a.count; ++i) {
        float s = kInf;
        for (int j = 0; j < b.count; ++j) {
            // The vertex of b deepest behind this edge decides. If a spans x from -1 to 1 and b
            // from 0.5 to 2.5, with the same height, a's right edge gives -0.5 and its left -3.5;
            // the largest, -0.5, is the least overlap. A positive result means a gap.
            s = std::min(s, Dot(a.normals[i], b.points[j] - a.points[i]));
        }
        if (s > best) {
            best = s;
            edge = i;
        }
    }
    return best;
}

// Takes the axis of least overlap from the edge normals of both shapes, then collects up to two
// contact points from the vertices of each that lie in or near the other.
Manifold2D PolygonPolygon(const Shape2D& a, const Shape2D& b) {
    int ea = 0, eb = 0;
    float sa = MaxSeparation(a, b, ea);
    float sb = MaxSeparation(b, a, eb);
    Manifold2D m;
    // Prefer a's axis on near ties so the normal does not flicker between equal faces.
    if (sb > sa + 1e-5f) {
        m.normal = b.normals[eb];
        m.depth = -sb;
    } else {
        m.normal = -a.normals[ea];
        m.depth = -sa;
    }

    struct Candidate {
        Vector2 p;
        float depth;
    };
    // Each vertex of either shape is added at most once, so the array cannot overflow.
    std::array<Candidate, 2 * Shape2D::kMaxPoints> found{};
    int n = 0;
    auto collect = [&](const Shape2D& from, const Shape2D& in) {
        for (int i = 0; i < from.count; ++i) {
            int edge = 0;
            float d = -MaxEdgeSeparation(in, from.points[i], edge);
            if (d >= -kTouch) {
                found[static_cast<size_t>(n++)] = {from.points[i], d};
            }
        }
    };
    collect(a, b);
    collect(b, a);
    // Deepest first, ties in finding order; an insertion sort, as the library's stable sort asks the
    // heap for a buffer even for these few.
    for (int i = 1; i < n; ++i) {
        Candidate e = found[static_cast<size_t>(i)];
        int j = i;
        for (; j > 0 && e.depth > found[static_cast<size_t>(j - 1)].depth; --j) {
            found[static_cast<size_t>(j)] = found[static_cast<size_t>(j - 1)];
        }
        found[static_cast<size_t>(j)] = e;
    }
    for (int i = 0; i < n && m.pointCount < 2; ++i) {
        Vector2 p = found[static_cast<size_t>(i)].p;
        // Corners that coincide would otherwise take both places and leave the contact resting on
        // a single spot.
        if (m.pointCount == 1 && (m.points[0] - p).Magnitude() < kSamePoint) {
            continue;
        }
        m.points[static_cast<size_t>(m.pointCount++)] = p;
    }
    // Two slim boxes crossing like a plus sign have no vertex inside each other; the point of a
    // farthest toward b is used, so there is at least one contact.
    if (m.pointCount == 0) {
        m.pointCount = 1;
        m.points[0] = a.Support(-m.normal);
    }
    return m;
}

// Solves t² + 2bt + cc = 0 for the nearer root, which needs d to have length 1. From (0, 0) along
// (1, 0) to a circle at (5, 0) with r 1: b is -5, cc 24, disc 1, and t is 4.
CastHit2D RayCircle(Vector2 o, Vector2 d, float maxDistance, Vector2 c, float r) {
    Vector2 f = o - c;
    float b = Dot(f, d);
    float cc = Dot(f, f) - r * r;
    CastHit2D hit;
    // Starting inside counts as a hit at distance 0, with the normal facing back along the ray.
    if (cc <= 0) {
        return {true, 0, o, -d};
    }
    float disc = b * b - cc;
    if (disc < 0) {
        return hit;
    }
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) {
        return hit;
    }
    hit.hit = true;
    hit.distance = t;
    hit.point = o + d * t;
    hit.normal = r > kEps ? (hit.point - c) / r : -d;
    return hit;
}

// Clips the ray against every edge's half-plane; the origin is known to be outside.
CastHit2D RayPolygon(Vector2 o, Vector2 d, float maxDistance, const Shape2D& s) {
    // tIn is the latest entry and tOut the earliest exit. For a box with x from 2 to 4, a ray from
    // the origin along +x enters the left edge at 2 and leaves the right at 4, so it hits at 2
    // with normal (-1, 0).
    float tIn = -kInf, tOut = maxDistance;
    Vector2 normal = -d;
    for (int i = 0; i < s.count; ++i) {
        Vector2 n = s.normals[i];
        float num = Dot(n, s.points[i] - o);
        float den = Dot(n, d);
        if (std::fabs(den) < 1e-12f) {
            // A parallel ray that starts outside this edge can never get in; one that starts
            // inside is not limited by it.
            if (num < 0) {
                return {};
            }
            continue;
        }
        float t = num / den;
        if (den < 0) {
            if (t > tIn) {
                tIn = t;
                normal = n;
            }
        } else {
            tOut = std::min(tOut, t);
        }
        if (tIn > tOut) {
            return {};
        }
    }
    // tIn is still minus infinity if no edge faced the ray, which ends as a miss too.
    if (tIn < 0 || tIn > maxDistance) {
        return {};
    }
    return {true, tIn, o + d * tIn, normal};
}

CastHit2D RayRoundedPolygon(Vector2 o, Vector2 d, float maxDistance, const Shape2D& s) {
    CastHit2D best;
    // Shrinks with each hit, so a later edge or corner replaces the result only if it is no
    // farther. The outline is the edges pushed out by the radius plus a circle on each corner.
    float bestT = maxDistance;
    for (int i = 0; i < s.count; ++i) {
        Vector2 n = s.normals[i];
        float den = Dot(n, d);
        if (den >= 0) {
            continue;
        }
        Vector2 a = s.points[i] + n * s.radius;
        Vector2 b = s.points[(i + 1) % s.count] + n * s.radius;
        float t = Dot(n, a - o) / den;
        if (t < 0 || t > bestT) {
            continue;
        }
        Vector2 p = o + d * t;
        Vector2 e = b - a;
        float u = Dot(p - a, e) / std::max(Dot(e, e), 1e-12f);
        // Beyond the flat part of the edge the outline is round, and the corner circles below take
        // over.
        if (u < 0 || u > 1) {
            continue;
        }
        bestT = t;
        best = {true, t, p, n};
    }
    for (int i = 0; i < s.count; ++i) {
        CastHit2D h = RayCircle(o, d, bestT, s.points[i], s.radius);
        if (h.hit && h.distance <= bestT) {
            bestT = h.distance;
            best = h;
        }
    }
    return best;
}

CastHit2D RayShape(Vector2 o, Vector2 d, float maxDistance, const Shape2D& s) {
    // Must come first: RayPolygon reports a miss for an origin inside, since its entry lies behind
    // the start.
    if (ContainsPoint(s, o)) {
        return {true, 0, o, -d};
    }
    if (s.count == 1) {
        return RayCircle(o, d, maxDistance, s.points[0], s.radius);
    }
    if (s.radius <= 0) {
        return RayPolygon(o, d, maxDistance, s);
    }
    return RayRoundedPolygon(o, d, maxDistance, s);
}

} // namespace

// ---------------------------------------------------------------- shapes

Shape2D Shape2D::Circle(Vector2 center, float r) {
    Shape2D s;
    s.points[0] = center;
    s.count = 1;
    s.radius = std::max(r, 0.f);
    s.Finish();
    return s;
}

Shape2D Shape2D::Polygon(std::span<const Vector2> input) {
    // Monotone chain hull, counter-clockwise.
    constexpr size_t kMaxInput = 64;
    std::array<Vector2, kMaxInput> pts{};
    // Points past kMaxInput are ignored.
    size_t n = std::min(input.size(), kMaxInput);
    if (n == 0) {
        return Circle({}, 0);
    }
    std::copy_n(input.begin(), n, pts.begin());
    std::sort(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(n),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::array<Vector2, 2 * kMaxInput> hull{};
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        // Drops right turns and also points on a straight line: for (0, 0), (1, 0), (2, 0) the
        // cross product is 0, and the middle one goes.
        while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0) {
            k--;
        }
        hull[k++] = pts[i];
    }
    // Walks back for the upper side, starting at the point before the last. `lower` keeps it from
    // removing points of the finished lower side.
    for (size_t i = n - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0) {
            k--;
        }
        hull[k++] = pts[i];
    }
    if (k > 1) {
        k--; // the last point repeats the first
    }
    Shape2D s;
    if (k <= 1) {
        s.points[0] = pts[0];
        s.count = 1;
    } else if (k == 2) {
        // A segment: give it a sliver of width so it stays a closed polygon.
        Vector2 e = (hull[1] - hull[0]).Normalized();
        Vector2 side{-e.y * kMinHalfExtent, e.x * kMinHalfExtent};
        // In this order the four points run counter-clockwise, as `side` lies to the left of the
        // segment.
        s.points[0] = hull[0] - side;
        s.points[1] = hull[1] - side;
        s.points[2] = hull[1] + side;
        s.points[3] = hull[0] + side;
        s.count = 4;
    } else {
        s.count = static_cast<int>(std::min<size_t>(k, kMaxPoints));
        std::copy_n(hull.begin(), s.count, s.points.begin());
    }
    s.Finish();
    return s;
}

// Takes three or more points as they come, without sorting or a hull, so the caller must pass them
// convex and counter-clockwise. Fewer go through Polygon.
Shape2D Shape2D::ConvexPolygon(std::span<const Vector2> input) {
    Shape2D s;
    s.count = static_cast<int>(std::min<size_t>(input.size(), kMaxPoints));
    if (s.count < 3) {
        return Polygon(input);
    }
    std::copy_n(input.begin(), s.count, s.points.begin());
    s.Finish();
    return s;
}

Shape2D Shape2D::Box(Vector2 center, Vector2 size, float angleDegrees) {
    float hx = std::max(std::fabs(size.x) * 0.5f, kMinHalfExtent);
    float hy = std::max(std::fabs(size.y) * 0.5f, kMinHalfExtent);
    float c = std::cos(angleDegrees * Mathf::Deg2Rad), s = std::sin(angleDegrees * Mathf::Deg2Rad);
    auto corner = [&](float x, float y) { return center + Vector2{c * x - s * y, s * x + c * y}; };
    Shape2D box;
    box.points[0] = corner(-hx, -hy);
    box.points[1] = corner(hx, -hy);
    box.points[2] = corner(hx, hy);
    box.points[3] = corner(-hx, hy);
    box.count = 4;
    box.Finish();
    return box;
}

void Shape2D::Finish() {
    if (count >= 3) {
        for (int i = 0; i < count; ++i) {
            Vector2 e = points[static_cast<size_t>((i + 1) % count)] - points[static_cast<size_t>(i)];
            // The edge turned clockwise by 90 degrees: a bottom edge running along (1, 0) gets (0,
            // -1), which is outward.
            normals[static_cast<size_t>(i)] = Vector2{e.y, -e.x}.Normalized();
        }
    }
    Vector2 lo = points[0], hi = points[0];
    for (int i = 1; i < count; ++i) {
        Vector2 p = points[static_cast<size_t>(i)];
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The radius is read here, so it must be set before Finish for the bounds to include it.
    bounds = {lo - Vector2{radius, radius}, hi + Vector2{radius, radius}};
}

// The mean of the vertices, which in an uneven polygon is not the centre of its area.
Vector2 Shape2D::Center() const {
    Vector2 sum;
    for (int i = 0; i < count; ++i) {
        sum += points[static_cast<size_t>(i)];
    }
    return count > 0 ? sum / static_cast<float>(count) : sum;
}

// Normals do not depend on position, so moving points and bounds is enough and Finish need not run
// again.
void Shape2D::Translate(Vector2 delta) {
    for (int i = 0; i < count; ++i) {
        points[static_cast<size_t>(i)] += delta;
    }
    bounds.min += delta;
    bounds.max += delta;
}

Vector2 Shape2D::Support(Vector2 direction) const {
    float best = -kInf;
    for (int i = 0; i < count; ++i) {
        best = std::max(best, Dot(points[static_cast<size_t>(i)], direction));
    }
    // An edge facing the direction gives its middle, not an arbitrary corner.
    Vector2 sum;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        // For a box of half-size 1 and direction (1, 0), corners (1, -1) and (1, 1) tie and give
        // (1, 0). The best corner passes its own test, so n is at least 1 for a shape with points.
        if (Dot(points[static_cast<size_t>(i)], direction) >= best - kSamePoint) {
            sum += points[static_cast<size_t>(i)];
            n++;
        }
    }
    return sum / static_cast<float>(n) + direction.Normalized() * radius;
}

// ---------------------------------------------------------------- tests

Manifold2D Collide(const Shape2D& a, const Shape2D& b) {
    if (a.IsCircle() && b.IsCircle()) {
        return CircleCircle(a.points[0], a.radius, b.points[0], b.radius);
    }
    if (a.IsCircle()) {
        return CirclePolygon(a.points[0], a.radius, b);
    }
    if (b.IsCircle()) {
        Manifold2D m = CirclePolygon(b.points[0], b.radius, a);
        // The circle was passed as the first shape, so the normal came out pointing from a toward
        // b.
        m.normal = -m.normal;
        return m;
    }
    return PolygonPolygon(a, b);
}

bool ContainsPoint(const Shape2D& s, Vector2 p) {
    if (s.IsCircle()) {
        return (p - s.points[0]).SqrMagnitude() <= s.radius * s.radius;
    }
    int edge = 0;
    float sep = MaxEdgeSeparation(s, p, edge);
    if (sep <= kEps) {
        return true;
    }
    if (s.radius <= 0) {
        return false;
    }
    // Near a corner the edge separation is too small, so a rounded polygon is tested by true
    // distance to its core.
    return (p - ClosestOnBoundary(s, p)).SqrMagnitude() <= s.radius * s.radius;
}

// The direction must have length 1, or the circle formula and the returned distances are wrong.
CastHit2D Raycast(Vector2 origin, Vector2 direction, float maxDistance, const Shape2D& target) {
    return RayShape(origin, direction, maxDistance, target);
}

CastHit2D ShapeCast(const Shape2D& moving, Vector2 origin, Vector2 direction, float maxDistance,
                    const Shape2D& target) {
    // Sweeping `moving` against `target` is a ray from the origin against target ⊕ (−moving).
    std::array<Vector2, Shape2D::kMaxPoints * Shape2D::kMaxPoints> sum{};
    // For a moving box of half-size 0.5 at the origin and a target with x from 4 to 6, the
    // combined shape spans 3.5 to 6.5, so a ray along +x hits at 3.5. Two circles give a single
    // point, which becomes a circle with both radii added.
    size_t n = 0;
    for (int i = 0; i < target.count; ++i) {
        for (int j = 0; j < moving.count; ++j) {
            sum[n++] =
                target.points[static_cast<size_t>(i)] - (moving.points[static_cast<size_t>(j)] - origin);
        }
    }
    Shape2D m = Shape2D::Polygon(std::span<const Vector2>(sum.data(), n));
    // Set after Finish, so m.bounds leaves the radius out; RayShape reads only points, normals and
    // radius.
    m.radius = target.radius + moving.radius;
    CastHit2D hit = RayShape(origin, direction, maxDistance, m);
    if (hit.hit) {
        Vector2 centroid = origin + direction * hit.distance;
        // The ray's hit is where the origin stops, not the contact. Adding the moving shape's
        // farthest point toward the target gives it: 3.5 + 0.5 = 4 in the example above.
        hit.point = centroid + (moving.Support(-hit.normal) - origin);
    }
    return hit;
}

} // namespace vesk
