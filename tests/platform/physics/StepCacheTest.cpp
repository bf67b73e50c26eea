/*
 * Changes transforms, parents, collider settings and bodies between physics steps and checks that
 * the next step works from the new state, not a kept one. The first test calls PlanarPassMatrix
 * with a pass number advanced by hand; the others drive a TestWorld through Tick and read
 * IsTouching, attachedBody or a ContactLog. Each change is judged only after the step that follows
 * it. Cases where nothing ends up moved matter too: there, contacts and change stamps must hold
 * still.
 */
#include "PhysicsTestKit.h"
#include "platform/physics/PhysicsWorld2D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace vesk::testing::phys {
namespace {

// Compares bit patterns, so a kept matrix must be exactly what a fresh computation gives: a
// difference in the last place, or 0 against -0, is a mismatch.
bool SameMatrix(const Affine& a, const Affine& b) {
    return std::memcmp(&a, &b, sizeof(Affine)) == 0;
}

// The step keeps world matrices, shapes and bodies while nothing above a collider changes; every
// change below must still reach the contacts at the next step.
TEST(StepCache, PassMatrixFollowsEveryChangeAboveIt) {
    TestWorld w;
    GameObject* root = w.CreateObject("Root");
    GameObject* mid = w.CreateObject("Mid", root);
    GameObject* leaf = w.CreateObject("Leaf", mid);
    GameObject* other = w.CreateObject("Other");
    root->transform().localPosition = {1, 2, 0};
    mid->transform().localEulerAngles = {0, 0, 30};
    leaf->transform().localScale = {2, 1, 1};
    other->transform().localPosition = {-4, 0, 0};

    // moves asks for a new changed stamp, reparents for a new treeChanged stamp. With both false,
    // both stamps must stay at the pass that last set them.
    struct Case {
        const char* name;
        std::function<void()> change;
        bool moves, reparents;
    };
    // One tree serves all cases, so they run in order and each begins where the one before it left
    // off.
    const Case cases[] = {
        {"nothing", [] {}, false, false},
        {"root moved", [&] { root->transform().localPosition.x += 0.5f; }, true, false},
        {"mid rotated", [&] { mid->transform().localEulerAngles.z = 45; }, true, false},
        {"mid tilted", [&] { mid->transform().localEulerAngles.x = 10; }, true, false},
        {"root scaled",
         [&] {
             root->transform().localScale = {1, 3, 1};
         },
         true, false},
        {"leaf moved", [&] { leaf->transform().localPosition.y = 7; }, true, false},
        {"moved and back",
         [&] {
             // Root's x is 1.5 here (1 plus the 0.5 of the first move); it goes to 2.5 and back,
             // exact in float. No pass runs in between, so the stamp must not move.
             root->transform().localPosition.x += 1;
             root->transform().localPosition.x -= 1;
         },
         false, false},
        {"reparented", [&] { mid->SetParent(other, false); }, true, true},
        {"reparented back in place", [&] { mid->SetParent(root, true); }, false, true},
        {"deactivated and moved",
         [&] {
             mid->SetActive(false);
             root->transform().localPosition.y -= 2;
             mid->SetActive(true);
         },
         true, false},
    };
    uint64_t pass = 1;
    const Transform& t = leaf->transform();
    // Fills the stored matrix at pass 1, so the first case has an earlier stamp to compare with.
    PlanarPassMatrix(t, pass);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Transform::PassMatrix before = t.passMatrix;
        c.change();
        const Transform::PassMatrix& after = PlanarPassMatrix(t, ++pass);
        EXPECT_TRUE(SameMatrix(after.matrix, PlanarLocalToWorld(t)));
        // A reparent that keeps the world position falls in neither branch: its new local values
        // may round, so the matrix need not come out bit for bit the same.
        if (c.moves) {
            EXPECT_EQ(after.changed, pass);
        } else if (!c.reparents) {
            EXPECT_EQ(after.changed, before.changed);
        }
        // Switching Mid off and on is no change of tree, so that case must keep the old stamp.
        EXPECT_EQ(after.treeChanged, c.reparents ? pass : before.treeChanged);
    }
}

// A trigger child under a parent; a kinematic probe that starts touching it or not.
struct Rig {
    TestWorld w;
    GameObject* root = w.CreateObject("Root");
    GameObject* parent = w.CreateObject("Parent", root);
    // The zone spans x -0.5 to 0.5 and the probe 0.4 to 1.4, an overlap of just 0.1. Small changes
    // to the zone are therefore enough to part them.
    GameObject* zone = MakeBox(w, "Zone", {0, 0}, {1, 1}, true, parent);
    GameObject* probe = MakeBox(w, "Probe", {0.9f, 0}, {1, 1});
    GameObject* far = w.CreateObject("Far");

    Rig() {
        AddBody(probe, RigidbodyType2D::Kinematic);
        far->transform().localPosition = {10, 0, 0};
    }
    bool Touching() {
        return w.Context<PhysicsWorld2D>().IsTouching(*zone->GetComponent<BoxCollider2D>(),
                                                      *probe->GetComponent<BoxCollider2D>());
    }
};

TEST(StepCache, ContactsFollowChangesAboveAndOnTheCollider) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> change;
        bool touching;
    };
    const Case cases[] = {
        {"untouched", [](Rig&) {}, true},
        {"parent moved",
         [](Rig& r) {
             r.parent->transform().localPosition = {5, 0, 0};
         },
         false},
        {"grandparent moved",
         [](Rig& r) {
             r.root->transform().localPosition = {0, 3, 0};
         },
         false},
        {"parent scaled",
         [](Rig& r) {
             // Half the width puts the zone's right edge at 0.25, short of the probe's left edge
             // at 0.4.
             r.parent->transform().localScale = {0.5f, 1, 1};
         },
         false},
        {"parent rotated",
         [](Rig& r) {
             // The flat box still reaches x 0.5 and would touch; only the quarter turn, which
             // leaves it 0.2 wide with its edge at 0.1, ends the contact.
             r.zone->GetComponent<BoxCollider2D>()->size = {1, 0.2f};
             r.parent->transform().localEulerAngles = {0, 0, 90};
         },
         false},
        {"reparented in place", [](Rig& r) { r.zone->SetParent(r.far, true); }, true},
        {"reparented under a moved parent", [](Rig& r) { r.zone->SetParent(r.far, false); }, false},
        {"size changed",
         [](Rig& r) {
             r.zone->GetComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
         },
         false},
        {"offset changed",
         [](Rig& r) {
             r.zone->GetComponent<BoxCollider2D>()->offset = {-1, 0};
         },
         false},
        {"parent moved while inactive",
         [](Rig& r) {
             r.parent->SetActive(false);
             r.parent->transform().localPosition = {0, -4, 0};
             r.parent->SetActive(true);
         },
         false},
        {"parent moved away and back",
         [](Rig& r) {
             r.parent->transform().localPosition = {5, 0, 0};
             r.parent->transform().localPosition = {0, 0, 0};
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        // Three steps without a change, so that whatever the step keeps is already in use when the
        // change comes.
        Tick(r.w, 3);
        ASSERT_TRUE(r.Touching());
        c.change(r);
        Tick(r.w);
        EXPECT_EQ(r.Touching(), c.touching);
        // And back where it started once the parent is reset: nothing kept from the moved state.
        r.zone->SetParent(r.parent, false);
        r.parent->transform().localPosition = {};
        r.parent->transform().localEulerAngles = {};
        r.parent->transform().localScale = {1, 1, 1};
        r.root->transform().localPosition = {};
        // Needed after the in-place reparent: under Far at x 10 the zone got local x -10, and
        // SetParent with false carries that over.
        r.zone->transform().localPosition = {};
        r.zone->GetComponent<BoxCollider2D>()->size = {1, 1};
        r.zone->GetComponent<BoxCollider2D>()->offset = {};
        Tick(r.w);
        EXPECT_TRUE(r.Touching());
    }
}

TEST(StepCache, BodiesFollowTheHierarchy) {
    // A solid arm without a body pairs with the static trigger only once a body owns it.
    TestWorld w;
    // The gate spans x -0.5 to 0.5 and the arm starts at 0 to 1. Rig's shifts of 0.1 and 0.2 still
    // leave an overlap of 0.3 or more, so only the owning body decides whether they touch.
    GameObject* gate = MakeBox(w, "Gate", {0, 0}, {1, 1}, true);
    gate->AddComponent<ContactLog>();
    GameObject* carrier = w.CreateObject("Carrier");
    GameObject* rig = w.CreateObject("Rig");
    GameObject* arm = MakeBox(w, "Arm", {0.5f, 0}, {1, 1}, false, rig);
    auto* box = arm->GetComponent<BoxCollider2D>();
    auto& physics = w.Context<PhysicsWorld2D>();
    auto touching = [&] { return physics.IsTouching(*gate->GetComponent<BoxCollider2D>(), *box); };

    Tick(w, 2);
    EXPECT_FALSE(touching());
    EXPECT_EQ(box->attachedBody(), nullptr);

    // A body added above a moving parent.
    auto* rigBody = AddBody(rig, RigidbodyType2D::Kinematic);
    rig->transform().localPosition = {0.1f, 0, 0};
    Tick(w);
    EXPECT_TRUE(touching());
    EXPECT_EQ(box->attachedBody(), rigBody);

    // Removed again while the parent moves.
    rigBody->SetEnabled(false);
    rig->transform().localPosition = {0.2f, 0, 0};
    Tick(w);
    EXPECT_FALSE(touching());

    // Carried by another body through a reparent, then let go.
    auto* carrierBody = AddBody(carrier, RigidbodyType2D::Kinematic);
    Tick(w);
    EXPECT_FALSE(touching());
    // The arm keeps its world position, so nothing but its owner changes.
    arm->SetParent(carrier, true);
    Tick(w);
    EXPECT_TRUE(touching());
    EXPECT_EQ(box->attachedBody(), carrierBody);
    arm->SetParent(nullptr, true);
    Tick(w);
    EXPECT_FALSE(touching());

    // Each of the two touches lasted a single step, so no stay stands between enter and exit.
    EXPECT_EQ(Heard(w), (std::vector<std::string>{"Gate.TriggerEnter:Arm", "Gate.TriggerExit:Arm",
                                                  "Gate.TriggerEnter:Arm", "Gate.TriggerExit:Arm"}));
}

TEST(StepCache, ResolvedContactsFollowAMovingStaticParent) {
    // A pinned body lying on a box whose parent slides: every stay reports where the shapes meet now.
    TestWorld w;
    GameObject* slide = w.CreateObject("Slide");
    GameObject* ground = MakeBox(w, "Ground", {0, 0}, {2, 1}, false, slide);
    GameObject* crate = MakeBox(w, "Crate", {0, 0.95f}, {1, 1});
    auto* body = AddBody(crate, RigidbodyType2D::Dynamic);
    // Without gravity and with all motion frozen, the crate stays 0.05 deep in the ground instead
    // of being pushed out, so the contact lasts through every step.
    body->gravityScale = 0;
    body->constraints = RigidbodyConstraints2D::FreezeAll;
    auto* log = crate->AddComponent<ContactLog>();
    const Collider2D& a = *ground->GetComponent<BoxCollider2D>();
    const Collider2D& b = *crate->GetComponent<BoxCollider2D>();
    // Collide's result depends on which shape comes first; the lower instance id goes first here
    // to match the order the step is expected to use.
    const bool groundFirst = a.InstanceId() < b.InstanceId();

    // Repeated values test a step where nothing moved, new ones a step that must refresh. At 0.8
    // the ground spans x -0.2 to 1.8, so it supports only part of the crate's -0.5 to 0.5.
    for (float x : {0.f, 0.f, 0.3f, 0.3f, 0.8f, -0.4f, -0.4f}) {
        SCOPED_TRACE(x);
        slide->transform().localPosition = {x, 0, 0};
        Tick(w);
        Manifold2D m =
            groundFirst ? Collide(a.WorldShape(), b.WorldShape()) : Collide(b.WorldShape(), a.WorldShape());
        // Stops the test on a mismatch, because the loop below indexes both point lists by this
        // count.
        ASSERT_EQ(log->last.contactCount, m.pointCount);
        for (int i = 0; i < m.pointCount; ++i) {
            EXPECT_EQ(log->last.contacts[static_cast<size_t>(i)].point, m.points[static_cast<size_t>(i)]);
            EXPECT_EQ(log->last.contacts[static_cast<size_t>(i)].separation, -m.depth);
        }
    }
}

} // namespace
} // namespace vesk::testing::phys
