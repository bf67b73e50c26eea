/*
 * Builds small worlds, steps them a fixed number of times and compares where bodies end up with
 * figures that can be worked out by hand. Contacts are read back in two ways: as text lines in the
 * world's shared ContactTrace, and as the Collision2D that a ContactLog keeps from its last enter.
 * Forces and moves are given first and shift a body only during Tick, so a position checked before
 * the Tick is still the old one. The final test needs no stepping: it loads fields through the
 * class tables and then copies an object.
 */
#include "PhysicsTestKit.h"
#include "platform/physics/BuoyancyEffector2D.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/physics/Sensor2D.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vesk::testing::phys {
namespace {

using Lines = std::vector<std::string>;

// The ground's top lies at 0.5 and half the crate's height is 0.5, so the crate must settle with
// its centre at 1. The ground has a collider but no body, which is what makes it immovable.
TEST(Bodies, ABodyUnderGravityComesToRestOnAStaticBox) {
    TestWorld w;
    GameObject* ground = MakeBox(w, "Ground", {0, 0}, {10, 1});
    ground->AddComponent<ContactLog>();
    GameObject* crate = MakeBox(w, "Crate", {0, 5}, {1, 1});
    auto* body = AddBody(crate, RigidbodyType2D::Dynamic);
    auto* log = crate->AddComponent<ContactLog>();

    Tick(w, 100); // two seconds; the fall takes under one
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 1e-4f);
    // Exact zero matters: speed left over from gravity would show here, or as a drift away from
    // restY in the next 50 steps.
    EXPECT_EQ(body->velocity, Vector2{});
    float restY = crate->transform().position().y;
    Tick(w, 50);
    EXPECT_FLOAT_EQ(crate->transform().position().y, restY);

    // One enter on each side, then a stay on every step while it rests.
    auto& trace = w.Context<ContactTrace>();
    EXPECT_EQ(trace.Count("Crate.CollisionEnter:Ground"), 1u);
    EXPECT_EQ(trace.Count("Ground.CollisionEnter:Crate"), 1u);
    EXPECT_EQ(trace.Count("Crate.CollisionExit:Ground"), 0u);
    EXPECT_EQ(trace.Count("Crate.CollisionStay:Ground"), trace.Count("Ground.CollisionStay:Crate"));
    // The fall uses fewer than 50 of the 150 steps run so far, which leaves more than 100 for
    // resting.
    EXPECT_GT(trace.Count("Crate.CollisionStay:Ground"), 100u);

    // The crate's view: the ground pushes up, the crate came down fast, two corners touch.
    const Collision2D& hit = log->entered;
    EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider2D>());
    EXPECT_EQ(hit.otherRigidbody, body);
    EXPECT_EQ(hit.rigidbody, nullptr);
    // This is the speed from before the landing was resolved. The resting velocity is zero, so a
    // value taken afterwards could not pass.
    EXPECT_LT(hit.relativeVelocity.y, -5.f);
    ASSERT_EQ(hit.contactCount, 2);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.f, 1e-5f);
    // The margin of 0.2 around the ground's top at 0.5 leaves room for how far the crate sinks in
    // during the step in which it lands.
    EXPECT_NEAR(hit.contacts[0].point.y, 0.5f, 0.2f);
}

TEST(Bodies, ConstraintsUnderAnImpulseAndATorque) {
    // One row gives a constraint and which of the three motions must survive it. The same impulse
    // and torque push on both axes and the rotation, so a motion that is missing can only come
    // from the constraint.
    struct Case {
        RigidbodyConstraints2D constraints;
        bool movesX, movesY, turns;
    };
    const Case cases[] = {
        {RigidbodyConstraints2D::None, true, true, true},
        {RigidbodyConstraints2D::FreezePositionX, false, true, true},
        {RigidbodyConstraints2D::FreezePositionY, true, false, true},
        {RigidbodyConstraints2D::FreezeRotation, true, true, false},
        {RigidbodyConstraints2D::FreezePositionYAndRotation, true, false, false},
        {RigidbodyConstraints2D::FreezeAll, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.constraints)));
        // A new world for each row keeps the bodies of earlier rows from touching this one.
        TestWorld w;
        GameObject* o = MakeBox(w, "Body", {1, 2}, {1, 1});
        auto* body = AddBody(o, RigidbodyType2D::Dynamic);
        body->constraints = c.constraints;
        body->AddForce({2, 5}, ForceMode2D::Impulse);
        body->AddTorque(90, ForceMode2D::Impulse);
        Tick(w, 10);
        Vector3 p = o->transform().position();
        if (c.movesX) {
            // An impulse of 2 on the default mass gives a speed of 2, and ten steps of 0.02 last
            // 0.2 seconds, so x goes from 1 to 1.4.
            EXPECT_NEAR(p.x, 1 + 2 * 0.2f, 1e-4f);
        } else {
            // A frozen axis is compared exactly, because it must not be touched at all rather than
            // be corrected back afterwards.
            EXPECT_EQ(p.x, 1.f);
        }
        if (c.movesY) {
            // The impulse alone would lift the body by 5 * 0.2 = 1, to 3. Gravity takes part of
            // that back, hence a lower bound instead of an exact height.
            EXPECT_GT(p.y, 2.5f);
        } else {
            EXPECT_EQ(p.y, 2.f); // freeze Y keeps the height, gravity and impulse notwithstanding
        }
        // Comparing the two truth values checks both directions: a free body must have turned and
        // a frozen one must still be at zero. The size of the angle is left open.
        EXPECT_EQ(o->transform().eulerAngles().z != 0, c.turns);
    }
}

TEST(Bodies, MovePositionAppliesAtTheNextStep) {
    TestWorld w;
    for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
        SCOPED_TRACE(std::string(EnumName(type)));
        GameObject* o = MakeBox(w, "Mover", {0, 0}, {1, 1});
        auto* body = AddBody(o, type);
        // Without this the dynamic body would also fall during the step, and the exact comparisons
        // below would fail for it.
        body->gravityScale = 0;
        body->MovePosition({3, 1});
        EXPECT_EQ(body->position(), (Vector2{0, 0}));
        Tick(w);
        EXPECT_EQ(body->position(), (Vector2{3, 1}));
        Tick(w);
        EXPECT_EQ(body->position(), (Vector2{3, 1})); // once, not a velocity
        // Both types share one world, and the second body is sent to the same spot as the first.
        // Removing the first at once keeps the two from colliding there.
        w.DestroyImmediate(o);
    }
}

TEST(Bodies, AKinematicBodyPushesADynamicOneButNeverYields) {
    TestWorld w;
    w.Context<PhysicsWorld2D>().gravity = {};
    GameObject* pusher = MakeBox(w, "Pusher", {0, 0}, {1, 1});
    AddBody(pusher, RigidbodyType2D::Kinematic)->velocity = {5, 0};
    GameObject* crate = MakeBox(w, "Crate", {1.5f, 0}, {1, 1});
    AddBody(crate, RigidbodyType2D::Dynamic);
    crate->AddComponent<ContactLog>();
    // At speed 5 the pusher covers 0.1 per step. The gap between the faces is 0.5, so it reaches
    // the crate after five steps and pushes for the rest.
    Tick(w, 20); // the pusher goes 2 units
    EXPECT_NEAR(pusher->transform().position().x, 2.f, 1e-4f);
    // Two unit boxes that just touch have centres 1 apart, so anything less would mean that the
    // crate was left overlapping the pusher.
    EXPECT_GE(crate->transform().position().x - pusher->transform().position().x, 1.f - 1e-4f);
    // A single enter shows that the contact holds while both move; a crate knocked loose and
    // caught again would log a second one.
    EXPECT_EQ(w.Context<ContactTrace>().Count("Crate.CollisionEnter:Pusher"), 1u);
}

TEST(Bodies, TwoDynamicBodiesShareThePushOutByMass) {
    TestWorld w;
    w.Context<PhysicsWorld2D>().gravity = {};
    GameObject* light = MakeBox(w, "Light", {0, 0}, {1, 1});
    AddBody(light, RigidbodyType2D::Dynamic)->mass = 1;
    GameObject* heavy = MakeBox(w, "Heavy", {0.6f, 0}, {1, 1});
    AddBody(heavy, RigidbodyType2D::Dynamic)->mass = 3;
    Tick(w);
    // The boxes overlap by 1 - 0.6 = 0.4. Each moves in proportion to the other's mass: the light
    // one by 0.4 * 3/4 = 0.3 to the left, the heavy one by 0.4 * 1/4 = 0.1 to the right.
    EXPECT_NEAR(light->transform().position().x, -0.3f, 1e-4f);
    EXPECT_NEAR(heavy->transform().position().x, 0.7f, 1e-4f);
}

TEST(Bodies, StaticBodiesAndTransformWritesStayPut) {
    TestWorld w;
    GameObject* o = MakeBox(w, "Post", {0, 0}, {1, 1});
    auto* body = AddBody(o, RigidbodyType2D::Static);
    // Neither the impulse nor the requested move may have an effect on a static body, not even
    // after several steps.
    body->AddForce({0, 100}, ForceMode2D::Impulse);
    body->MovePosition({4, 4});
    Tick(w, 5);
    EXPECT_EQ(o->transform().position(), (Vector3{0, 0, 0}));
    // A transform write moves any body, and its collider with it.
    o->transform().localPosition = {7, 0, 0};
    // There is no Tick in between, so the collider has to follow the transform at once. The box
    // now spans 6.5 to 7.5 in x, which includes 7.4.
    EXPECT_TRUE(o->GetComponent<BoxCollider2D>()->OverlapPoint({7.4f, 0}));
}

TEST(Bodies, TheBallisticBodyFliesInThePlaneAndHitsATarget) {
    TestWorld w;
    GameObject* target = MakeBox(w, "Target", {2, 0}, {0.5f, 4});
    target->AddComponent<ContactLog>();
    GameObject* shot = w.CreateObject("Projectile");
    shot->SetTag("Projectile");
    // The shot starts off the plane on purpose; the first steps must bring z to 0.
    shot->transform().localPosition = {0, 0, 2};
    shot->AddComponent<CircleCollider2D>()->radius = 0.1f;
    auto* body = shot->AddComponent<Rigidbody3D>();
    body->AddForce({3, 4, 1}, ForceMode::Impulse);
    // The impulse changes the velocity immediately, before any step, and its z part is dropped.
    EXPECT_EQ(body->velocity, (Vector3{3, 4, 0}));

    // Semi-implicit Euler under the 3D gravity, z held at 0.
    Vector3 v{3, 4, 0}, p{0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        // Velocity is updated before position. The other order would leave y higher by 9.81 * 0.02
        // * 0.2, about 0.04, far outside the tolerance of 1e-4.
        v.y += -9.81f * 0.02f;
        p += v * 0.02f;
    }
    Tick(w, 10);
    EXPECT_NEAR(body->position().x, p.x, 1e-4f);
    EXPECT_NEAR(body->position().y, p.y, 1e-4f);
    EXPECT_EQ(body->position().z, 0.f);

    Tick(w, 40);
    EXPECT_EQ(w.Context<ContactTrace>().Count("Target.CollisionEnter:Projectile"), 1u);
    const Collision2D& hit = target->GetComponent<ContactLog>()->entered;
    EXPECT_TRUE(hit.gameObject().CompareTag("Projectile"));
    EXPECT_EQ(hit.rigidbody, nullptr); // a 3D body, not a 2D one
    // The shot stops with its edge on the target's near face: that face is at 1.75, and the radius
    // of 0.1 puts the centre at 1.65.
    EXPECT_NEAR(body->position().x, 2 - 0.25f - 0.1f, 1e-3f);
    // Only the motion into the face is checked; y is left out because the shot may go on falling
    // along it.
    EXPECT_EQ(body->velocity.x, 0.f);
}

// Minimal context for loading single fields. It resolves no references, so it suits plain values
// and enums only, and it gathers error messages so that a test can count them.
class FakeLoad : public FieldLoadContext {
public:
    explicit FakeLoad(World& w) : w_(w) {}
    Object* ResolveReference(const std::string&, const ReferenceWant&) override { return nullptr; }
    void Error(const std::string& message) override { errors.push_back(message); }
    World& GetWorld() override { return w_; }
    std::vector<std::string> errors;

private:
    World& w_;
};

TEST(Bodies, ClassesAndAuthoredFields) {
    TestWorld w;
    ClassRegistry registry;
    RegisterPhysicsClasses(registry);
    for (const char* name :
         {"BoxCollider2D", "CircleCollider2D", "Rigidbody2D", "Rigidbody3D", "BuoyancyEffector2D",
          "RaySensor2D", "AreaSensor2D", "TriggerSensor2D", "Collider2D", "Sensor2D"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    EXPECT_FALSE(registry.Find("Collider2D")->create); // abstract: named in references only

    GameObject* o = w.CreateObject("Body");
    auto* body = o->AddComponent<Rigidbody2D>();
    FakeLoad ctx(w);
    const ClassInfo& cls = Rigidbody2D::StaticClass();
    EXPECT_TRUE(cls.FindField("bodyType")->load(*body, "Kinematic", ctx));
    EXPECT_TRUE(cls.FindField("constraints")->load(*body, "FreezePositionYAndRotation", ctx));
    EXPECT_TRUE(cls.FindField("gravityScale")->load(*body, 0.5, ctx));
    EXPECT_EQ(body->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(body->constraints,
              RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    // An unknown enum name must make the load return false and report an error. The count of one
    // also proves that the three good loads above reported nothing.
    EXPECT_FALSE(cls.FindField("bodyType")->load(*body, "Floaty", ctx));
    EXPECT_EQ(ctx.errors.size(), 1u);

    // Copies carry every authored value.
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {2, 3};
    box->offset = {0.5f, 0};
    box->rotation = 30;
    box->isTrigger = true;
    auto* water = o->AddComponent<BuoyancyEffector2D>();
    water->density = 1.3f;
    water->flowMagnitude = -2;
    auto* sensor = o->AddComponent<RaySensor2D>();
    sensor->length = 4;
    sensor->direction = {0, -1};
    // The copy is made from the live object, so it must carry both the values loaded through the
    // field table and those assigned directly.
    GameObject* copy = w.Instantiate(*o);
    EXPECT_EQ(copy->GetComponent<Rigidbody2D>()->gravityScale, 0.5f);
    EXPECT_EQ(copy->GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(copy->GetComponent<BoxCollider2D>()->size, (Vector2{2, 3}));
    EXPECT_EQ(copy->GetComponent<BoxCollider2D>()->offset, (Vector2{0.5f, 0}));
    EXPECT_EQ(copy->GetComponent<BoxCollider2D>()->rotation, 30.f);
    EXPECT_TRUE(copy->GetComponent<BoxCollider2D>()->isTrigger);
    EXPECT_EQ(copy->GetComponent<BuoyancyEffector2D>()->density, 1.3f);
    EXPECT_EQ(copy->GetComponent<BuoyancyEffector2D>()->flowMagnitude, -2.f);
    EXPECT_EQ(copy->GetComponent<RaySensor2D>()->length, 4.f);
    EXPECT_EQ(copy->GetComponent<RaySensor2D>()->direction, (Vector2{0, -1}));
}

} // namespace
} // namespace vesk::testing::phys
