/*
 * Asks the world about its colliders through Physics2D without running a single step, which shows
 * that queries see new objects and changed transforms right away. Small scenes are built, queried
 * with rays, moving shapes and overlap areas, and the hits compared by name, distance and normal.
 * Several tests alter one scene bit by bit, so their later checks depend on the changes above
 * them. The last test sends pointer events through a camera and reads the order in which objects
 * heard them.
 */
#include "PhysicsTestKit.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

namespace vesk::testing::phys {
namespace {

using Lines = std::vector<std::string>;

// Keeps the order of the hits, so comparing the names also checks the sorting.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) {
        out.push_back(h.gameObject().name());
    }
    return out;
}

std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
    std::vector<std::string> out;
    for (const auto* c : found) {
        out.push_back(c->name());
    }
    return out;
}

// Three boxes along +x: A (layer 0), B (layer 8), C (layer 0).
struct Row {
    TestWorld w;
    GameObject* a = MakeBox(w, "A", {2, 0}, {1, 1});
    GameObject* b = MakeBox(w, "B", {4, 0}, {1, 1});
    GameObject* c = MakeBox(w, "C", {6, 0}, {1, 1});
    Row() { b->SetLayer(8); }
};

TEST(Queries, RaycastReturnsTheNearestHitAndRespectsTheMask) {
    Row r;
    RaycastHit2D hit = Physics2D::Raycast(r.w, {0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, r.a->GetComponent<BoxCollider2D>());
    // A is 1 wide and centred at 2, so its near face is at 1.5. B's is at 3.5 and C's at 5.5 in
    // the same way.
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);
    EXPECT_EQ(hit.point, (Vector2{1.5f, 0}));
    EXPECT_EQ(hit.normal, (Vector2{-1, 0}));

    // The mask holds one bit per layer. With bit 8 alone the ray passes through A and reaches B.
    hit = Physics2D::Raycast(r.w, {0, 0}, {1, 0}, Physics2D::Infinity, 1 << 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject().name(), "B");
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);

    // The range ends 0.1 short of A's face.
    EXPECT_FALSE(Physics2D::Raycast(r.w, {0, 0}, {1, 0}, 1.4f));
    EXPECT_FALSE(Physics2D::Raycast(r.w, {0, 0}, {-1, 0}));
    // The direction has length 2 here, and the hits must still come back in order from near to
    // far.
    EXPECT_EQ(Names(Physics2D::RaycastAll(r.w, {0, 0}, {2, 0})), (Lines{"A", "B", "C"}));
    // Starting inside a collider hits it at once, facing back along the ray.
    auto inside = Physics2D::RaycastAll(r.w, {2, 0}, {1, 0});
    EXPECT_EQ(Names(inside), (Lines{"A", "B", "C"}));
    EXPECT_EQ(inside[0].distance, 0.f);
    EXPECT_EQ(inside[0].normal, (Vector2{-1, 0}));
    // A segment ends where it ends.
    EXPECT_EQ(Names(Physics2D::LinecastAll(r.w, {0, 0}, {3.6f, 0})), (Lines{"A", "B"}));
    // The fraction is the share of the segment covered before the hit: 1.5 of 3.
    EXPECT_FLOAT_EQ(Physics2D::Linecast(r.w, {0, 0}, {3, 0}).fraction, 0.5f);
}

TEST(Queries, IgnoreRaycastTriggersAndDisabledColliders) {
    Row r;
    // The default mask leaves out layer 2, so the ray skips A; passing AllLayers brings it back.
    r.a->SetLayer(2); // "Ignore Raycast"
    EXPECT_EQ(Physics2D::Raycast(r.w, {0, 0}, {1, 0}).gameObject().name(), "B");
    EXPECT_EQ(Physics2D::Raycast(r.w, {0, 0}, {1, 0}, Physics2D::Infinity, Physics2D::AllLayers)
                  .gameObject()
                  .name(),
              "A");

    // From here on A is hidden by its layer and B by being a trigger, which leaves C. Once C is
    // disabled as well, nothing remains to be hit.
    r.b->GetComponent<BoxCollider2D>()->isTrigger = true;
    r.w.Context<PhysicsWorld2D>().queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::Raycast(r.w, {0, 0}, {1, 0}).gameObject().name(), "C");

    r.c->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_FALSE(Physics2D::Raycast(r.w, {0, 0}, {1, 0}));
}

TEST(Queries, ShapeCastsStopAtFirstContact) {
    enum class Moving { Circle, Box, Diamond };
    struct Case {
        Moving moving;
        bool circleTarget;
        float distance;
    };
    // A unit box turned by 45 degrees reaches 0.707 ahead of its centre instead of 0.5, so it
    // stops earlier than the upright one.
    const float diagonal = std::sqrt(0.5f);
    // Both targets are centred at 3 and begin at 2.5. A circle or upright box stops with its
    // centre at 2.5 - 0.5 = 2, the diamond at 2.5 - 0.707 = 1.793.
    const Case cases[] = {
        {Moving::Circle, false, 2.0f}, {Moving::Box, false, 2.0f}, {Moving::Diamond, false, 2.5f - diagonal},
        {Moving::Circle, true, 2.0f},  {Moving::Box, true, 2.0f},  {Moving::Diamond, true, 2.5f - diagonal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "moving " << static_cast<int>(c.moving) << " target "
                                          << (c.circleTarget ? "circle" : "box"));
        TestWorld w;
        GameObject* target = w.CreateObject("Target");
        target->transform().localPosition = {3, 0, 0};
        if (c.circleTarget) {
            target->AddComponent<CircleCollider2D>()->radius = 0.5f;
        } else {
            target->AddComponent<BoxCollider2D>();
        }
        RaycastHit2D hit;
        switch (c.moving) {
        case Moving::Circle:
            hit = Physics2D::CircleCast(w, {0, 0}, 0.5f, {1, 0});
            break;
        case Moving::Box:
            hit = Physics2D::BoxCast(w, {0, 0}, {1, 1}, 0, {1, 0});
            break;
        case Moving::Diamond:
            hit = Physics2D::BoxCast(w, {0, 0}, {1, 1}, 45, {1, 0});
            break;
        }
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
        EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
        // The cast starts at x 0, so the centre of the moving shape at contact equals the distance
        // travelled. The contact point stays on the target at 2.5.
        EXPECT_NEAR(hit.centroid.x, c.distance, 1e-4f);
        // Passing beside it misses.
        EXPECT_FALSE(Physics2D::CircleCast(w, {0, 2}, 0.5f, {1, 0}));
    }
}

TEST(Queries, CollidersFollowTheirTransform) {
    struct Case {
        const char* name;
        // Each row builds its own small scene in a fresh world and hands back the collider to be
        // probed.
        std::function<Collider2D*(World&)> make;
        std::vector<Vector2> inside, outside;
    };
    const Case cases[] = {
        {"offset under a parent turned 90 degrees and scaled 2",
         [](World& w) -> Collider2D* {
             GameObject* parent = w.CreateObject("Parent");
             parent->transform().localPosition = {10, 0, 0};
             parent->transform().localEulerAngles = {0, 0, 90};
             parent->transform().localScale = {2, 2, 1};
             auto* box = w.CreateObject("Child", parent)->AddComponent<BoxCollider2D>();
             // The offset goes through the parent's scale and then its turn: (1, 0) becomes (2,
             // 0), then (0, 2), so the centre is at (10, 2). The unit box doubles in size and
             // spans 9 to 11 in x and 1 to 3 in y.
             box->offset = {1, 0};
             return box;
         },
         {{10, 2}, {10.9f, 2.9f}, {9.1f, 1.1f}},
         {{10, 0}, {11.1f, 2}, {10, 3.1f}}},
        {"flipped by a negative scale",
         [](World& w) -> Collider2D* {
             GameObject* o = w.CreateObject("Flipped");
             o->transform().localScale = {-4, 4, 4};
             auto* box = o->AddComponent<BoxCollider2D>();
             // The negative scale mirrors the offset to 0.5 * -4 = -2, while the size stays
             // positive at 1 by 2. The box covers -2.5 to -1.5 in x.
             box->offset = {0.5f, 0};
             box->size = {0.25f, 0.5f};
             return box;
         },
         {{-2, 0}, {-2.45f, 0.95f}},
         {{2, 0}, {-2.6f, 0}}},
        {"circle grows with the larger scale",
         [](World& w) -> Collider2D* {
             GameObject* o = w.CreateObject("Ball");
             // A circle cannot become an ellipse, so the larger factor counts in both directions:
             // 0.5 * 3 = 1.5. That is why (0, 1.45) is inside although y is not scaled.
             o->transform().localScale = {3, 1, 1};
             return o->AddComponent<CircleCollider2D>();
         },
         {{1.45f, 0}, {0, 1.45f}},
         {{1.55f, 0}}},
        {"box rotation adds to the object's",
         [](World& w) -> Collider2D* {
             GameObject* o = w.CreateObject("Plank");
             o->transform().localEulerAngles = {0, 0, 45};
             auto* box = o->AddComponent<BoxCollider2D>();
             box->size = {4, 1};
             // The two turns add up to 90 degrees, so the plank stands upright and reaches from -2
             // to 2 in y but only 0.5 to either side.
             box->rotation = 45;
             return box;
         },
         {{0, 1.9f}, {0, -1.9f}},
         {{1.9f, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        Collider2D* collider = c.make(w);
        for (Vector2 p : c.inside) {
            EXPECT_TRUE(collider->OverlapPoint(p)) << p.x << ", " << p.y;
            // Asking the world as well as the collider shows that the search across colliders uses
            // the same placement as the collider itself.
            EXPECT_EQ(Physics2D::OverlapPoint(w, p), collider) << p.x << ", " << p.y;
        }
        for (Vector2 p : c.outside) {
            EXPECT_FALSE(collider->OverlapPoint(p)) << p.x << ", " << p.y;
        }
    }
}

TEST(Queries, OverlapsByShapeSpaceAndActivity) {
    Row r;
    // The circle's centre is 0.5 from the faces of A and B but 2.5 from C's, beyond the radius of
    // 1.1.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(r.w, {3, 0}, 1.1f)), (Lines{"A", "B"}));
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll(r.w, {4, 0}, {5, 0.1f}, 0)), (Lines{"A", "B", "C"}));
    // Turned by 90 degrees, the long thin area is just 0.1 wide in x and meets B alone.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll(r.w, {4, 0}, {5, 0.1f}, 90)), (Lines{"B"}));
    r.c->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint(r.w, {6, 0}), nullptr);

    // Being on the UI layer moves B into a separate space. Ordinary queries no longer find it, and
    // queries for that space find nothing else, even along a line that also crosses A.
    r.b->SetLayer(r.w.NameToLayer("UI"));
    EXPECT_EQ(Physics2D::OverlapPoint(r.w, {4, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(r.w, {4, 0}, Physics2D::AllLayers, PhysicsSpace::UI),
              r.b->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Names(Physics2D::RaycastAll(r.w, {0, 0}, {1, 0}, 10, Physics2D::AllLayers, PhysicsSpace::UI)),
              (Lines{"B"}));
    // Default is layer 0 and UI layer 5, so the mask is 1 + 32 = 33.
    EXPECT_EQ(LayerMask::GetMask(r.w, {"Default", "UI"}), 1 | (1 << 5));
}

TEST(Queries, PointerGoesToTheTopmostColliderAndStaysWithIt) {
    TestWorld w;
    // Screen positions can only be turned into world positions with a camera, so the pointer is
    // refused until there is one.
    EXPECT_FALSE(Physics2D::SendPointer(w, {960, 540}, PointerPhase::Down)); // no camera yet
    GameObject* cam = w.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().localPosition = {0, 0, -10};
    Camera* camera = cam->AddComponent<Camera>();

    GameObject* handle = MakeBox(w, "Handle", {2, 1}, {1, 1});
    handle->AddComponent<PointerLog>();
    GameObject* board = MakeBox(w, "Board", {2, 1}, {4, 4});
    // The camera looks from z -10, so a smaller z is nearer to it. The board covers the handle's
    // whole area and would win if depth were ignored.
    board->transform().localPosition.z = 1; // behind the handle
    board->AddComponent<PointerLog>();
    GameObject* glass = MakeBox(w, "Glass", {2, 1}, {1, 1});
    glass->transform().localPosition.z = -1; // in front, but not for rays
    glass->SetLayer(2);
    glass->AddComponent<PointerLog>();

    auto screen = [camera](Vector2 world) { return camera->WorldToScreenPoint(Vector3(world)).xy(); };
    // The press picks the handle, which then receives the drag and release wherever the pointer
    // is.
    EXPECT_TRUE(Physics2D::SendPointer(w, screen({2.2f, 1.1f}), PointerPhase::Down));
    EXPECT_TRUE(
        Physics2D::SendPointer(w, screen({-6, -4}), PointerPhase::Drag)); // dragged off: still the handle
    EXPECT_TRUE(Physics2D::SendPointer(w, screen({-6, -4}), PointerPhase::Up));
    // The release has ended the hold, so a drag without a new press reaches nobody, even right
    // above the handle.
    EXPECT_FALSE(Physics2D::SendPointer(w, screen({2, 1}), PointerPhase::Drag));
    EXPECT_TRUE(Physics2D::SendPointer(w, screen({3.5f, 2.5f}), PointerPhase::Down));
    // The board is still held since no Up was sent, yet a new press looks for a target afresh and
    // finds none here.
    EXPECT_FALSE(Physics2D::SendPointer(w, screen({-6, -4}), PointerPhase::Down));
    EXPECT_EQ(Heard(w), (Lines{"Handle.Down", "Handle.Drag", "Handle.Up", "Board.Down"}));
}

} // namespace
} // namespace vesk::testing::phys
