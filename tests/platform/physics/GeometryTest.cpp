/*
 * Checks the shape functions directly, with no world or components involved. Tables of shapes go
 * through Collide and Raycast and are compared with distances that follow from simple geometry.
 * Two further tests look at contact points and at polygon hulls, the latter together with a shape
 * cast. Angles are in degrees, box sizes are full widths, and a result's normal points away from
 * the shape that was hit or, for Collide, from the second shape toward the first.
 */
#include "platform/physics/Geometry2D.h"

#include <gtest/gtest.h>

#include <functional>

namespace vesk {
namespace {

TEST(Geometry, SeparatingAxisOverlaps) {
    struct Case {
        const char* name;
        Shape2D a, b;
        // For shapes that are apart this is minus the widest gap over the tested axes. The diamond
        // beside the corner shows it: along x the gap is only about 0.29, but along the diagonal
        // it is 1.414 - 0.5 = 0.914.
        float depth;    // > 0 overlap, < 0 gap
        Vector2 normal; // from b toward a
    };
    // Half the diagonal of a unit box, and also each component of a unit vector at 45 degrees. The
    // diamond's corner reaches 0.707 and the box face is at 0.7, so they overlap by about 0.007.
    const float h = std::sqrt(0.5f);
    // With a circle's centre inside a box, the depth is the way out through the nearest face plus
    // the radius: 0.2 + 0.5 = 0.7. At a corner it is the radius less the distance to that corner:
    // 0.5 - 0.424.
    const Case cases[] = {
        {"boxes apart along x",
         Shape2D::Box({0, 0}, {1, 1}, 0),
         Shape2D::Box({3, 0}, {1, 1}, 0),
         -2,
         {-1, 0}},
        {"boxes overlapping along x",
         Shape2D::Box({0, 0}, {1, 1}, 0),
         Shape2D::Box({0.8f, 0.1f}, {1, 1}, 0),
         0.2f,
         {-1, 0}},
        {"a box resting on top",
         Shape2D::Box({0, 0.9f}, {1, 1}, 0),
         Shape2D::Box({0, 0}, {10, 1}, 0),
         0.1f,
         {0, 1}},
        {"a diamond's corner in a face",
         Shape2D::Box({0, 0}, {1, 1}, 45),
         Shape2D::Box({1.2f, 0}, {1, 1}, 0),
         h - 0.7f,
         {-1, 0}},
        {"a diamond beside a box's corner gap",
         Shape2D::Box({0, 0}, {1, 1}, 45),
         Shape2D::Box({1.5f, 1.5f}, {1, 1}, 0),
         -(std::sqrt(2.f) - 0.5f),
         {}},
        {"circle on a face", Shape2D::Circle({0, 1.4f}, 0.5f), Shape2D::Box({0, 0}, {2, 2}, 0), 0.1f, {0, 1}},
        {"circle at a corner",
         Shape2D::Circle({1.3f, 1.3f}, 0.5f),
         Shape2D::Box({0, 0}, {2, 2}, 0),
         0.5f - std::sqrt(0.18f),
         {h, h}},
        {"circle centre inside a box",
         Shape2D::Circle({0.8f, 0}, 0.5f),
         Shape2D::Box({0, 0}, {2, 2}, 0),
         0.7f,
         {1, 0}},
        {"box against circle flips the normal",
         Shape2D::Box({0, 0}, {2, 2}, 0),
         Shape2D::Circle({0, 1.4f}, 0.5f),
         0.1f,
         {0, -1}},
        {"circles", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({0, 1.5f}, 1), 0.5f, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manifold2D m = Collide(c.a, c.b);
        EXPECT_NEAR(m.depth, c.depth, 1e-4f);
        // Normal and contact points are compared for overlapping shapes only, so the normals in
        // rows with a gap have no influence on the result.
        if (c.depth > 0) {
            EXPECT_NEAR(m.normal.x, c.normal.x, 1e-4f);
            EXPECT_NEAR(m.normal.y, c.normal.y, 1e-4f);
            EXPECT_GE(m.pointCount, 1);
        }
    }
}

TEST(Geometry, RestingContactHasBothCorners) {
    Manifold2D m = Collide(Shape2D::Box({0, 1}, {1, 1}, 0), Shape2D::Box({0, 0}, {10, 1}, 0));
    // The boxes touch without overlapping, and even at depth zero both contact points must be
    // there. They are the upper box's lower corners, at x -0.5 and 0.5.
    EXPECT_NEAR(m.depth, 0, 1e-6f);
    ASSERT_EQ(m.pointCount, 2);
    // The absolute difference leaves the order of the two points open.
    EXPECT_NEAR(std::fabs(m.points[0].x - m.points[1].x), 1, 1e-5f);
    EXPECT_NEAR(m.points[0].y, 0.5f, 1e-5f);
}

TEST(Geometry, Rays) {
    struct Case {
        const char* name;
        Shape2D target;
        Vector2 origin, direction;
        float maxDistance;
        bool hit;
        float distance;
        Vector2 normal;
    };
    const float h = std::sqrt(0.5f);
    // In the diamond row the sides of length 1.414 put the corners at distance 1 on the axes. At
    // height 0.25 the edge is therefore at x -0.75, which is 4.25 from the origin of the ray. A
    // ray that starts inside a shape reports distance 0 and a normal opposite to its direction.
    const Case cases[] = {
        {"box face", Shape2D::Box({0, 0}, {2, 2}, 0), {-5, 0.5f}, {1, 0}, 10, true, 4, {-1, 0}},
        {"too short", Shape2D::Box({0, 0}, {2, 2}, 0), {-5, 0.5f}, {1, 0}, 3.9f, false, 0, {}},
        {"pointing away", Shape2D::Box({0, 0}, {2, 2}, 0), {-5, 0.5f}, {-1, 0}, 10, false, 0, {}},
        {"parallel outside an edge", Shape2D::Box({0, 0}, {2, 2}, 0), {-5, 1.5f}, {1, 0}, 10, false, 0, {}},
        {"diamond edge",
         Shape2D::Box({0, 0}, {std::sqrt(2.f), std::sqrt(2.f)}, 45),
         {-5, 0.25f},
         {1, 0},
         10,
         true,
         4.25f,
         {-h, h}},
        {"circle", Shape2D::Circle({0, 0}, 1), {0, -5}, {0, 1}, 10, true, 4, {0, -1}},
        {"starting inside", Shape2D::Circle({0, 0}, 1), {0.5f, 0}, {0, 1}, 10, true, 0, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CastHit2D r = Raycast(c.origin, c.direction, c.maxDistance, c.target);
        // The assertion ends the whole test when hit and miss are mixed up, so later rows do not
        // run in that case.
        ASSERT_EQ(r.hit, c.hit);
        if (c.hit) {
            EXPECT_NEAR(r.distance, c.distance, 1e-4f);
            EXPECT_NEAR(r.normal.x, c.normal.x, 1e-4f);
            EXPECT_NEAR(r.normal.y, c.normal.y, 1e-4f);
        }
    }
}

TEST(Geometry, PolygonHullTakesAnyOrder) {
    const Vector2 pts[] = {{1, 1}, {-1, -1}, {0, 0}, {1, -1}, {-1, 1}, {1, 1}};
    Shape2D s = Shape2D::Polygon(pts);
    EXPECT_EQ(s.count, 4); // the centre and the repeat drop out
    // This point lies close to the corner (1, -1) and would be outside if the hull had lost that
    // corner.
    EXPECT_TRUE(ContainsPoint(s, {0.9f, -0.9f}));
    EXPECT_FALSE(ContainsPoint(s, {1.1f, 0}));
    EXPECT_EQ(s.bounds.min, (Vector2{-1, -1}));
    // A rounded shape (a swept circle's Minkowski sum) answers rays on its rounded corners.
    CastHit2D r = ShapeCast(Shape2D::Circle({-5, 1.5f}, 1), {-5, 1.5f}, {1, 0}, 10, s);
    ASSERT_TRUE(r.hit);
    // The circle's centre passes 0.5 above the corner. With radius 1 it touches when it is still
    // sqrt(1 - 0.25) = 0.866 short of it, after 4 - 0.866 = 3.134.
    EXPECT_NEAR(r.distance, 4 - std::sqrt(0.75f), 1e-4f); // meets the corner (-1, 1) from above-left
    EXPECT_NEAR(r.normal.x, -std::sqrt(0.75f), 1e-4f);
    EXPECT_NEAR(r.normal.y, 0.5f, 1e-4f);
    EXPECT_NEAR(r.point.x, -1, 1e-4f);
    EXPECT_NEAR(r.point.y, 1, 1e-4f);
}

} // namespace
} // namespace vesk
