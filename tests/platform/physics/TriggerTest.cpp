/*
 * Steps small worlds and checks the contact callbacks: when enter, stay and exit are sent, which
 * pairs report, who hears them, and what happens when a callback disables, destroys or throws.
 * Tests place or change objects, Tick runs the step, and ContactLog components add lines such as
 * "T.TriggerEnter:P" (listener, callback, other) to a trace shared by the world. Heard gives
 * access to that trace, and clearing it between phases separates what an action sends by itself
 * from what later steps send. Lists are compared in order, so the sequence of callbacks is part of
 * the expectation.
 */
#include "PhysicsTestKit.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody3D.h"

#include <gtest/gtest.h>

#include <functional>

namespace vesk::testing::phys {
namespace {

using Lines = std::vector<std::string>;

// A static trigger T (no body) and a kinematic body P moved by transform writes.
struct Room {
    TestWorld w;
    GameObject* t = nullptr;
    GameObject* p = nullptr;
    Room() {
        // T spans x -1 to 1 and P is 1 wide, so they overlap while P's x lies between -1.5 and
        // 1.5. P starts clear of it at -5.
        t = MakeBox(w, "T", {0, 0}, {2, 2}, true);
        t->AddComponent<ContactLog>();
        p = MakeBox(w, "P", {-5, 0}, {1, 1});
        // T has no body, so the pair can report only because P has one.
        AddBody(p, RigidbodyType2D::Kinematic);
        p->AddComponent<ContactLog>();
    }
    void MoveP(float x) { p->transform().localPosition = {x, 0, 0}; }
};

// A case runs as startInside, prepare, action, then the ticks. Lines sent up to the end of prepare
// are thrown away, now holds those sent by the action before a step runs, and after holds those of
// all ticks together. A null function skips its phase.
struct TriggerCase {
    const char* name;
    bool startInside;                   // P inside and the enter already heard
    std::function<void(Room&)> prepare; // after that, before the log is cleared
    std::function<void(Room&)> action;
    Lines now; // heard during the action itself
    // Runs before each Tick, so the step sees the write made just ahead of it.
    std::function<void(Room&)> eachTick;
    int ticks;
    Lines after;
};

// Appends the whole block n times in order: Repeat(kStay, 3) gives six lines, T and P in turn.
// Zero gives an empty list.
Lines Repeat(const Lines& block, int n) {
    Lines out;
    for (int i = 0; i < n; ++i) {
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

// T's line comes before P's in each of these lists, and the comparisons depend on that order.
const Lines kEnter{"T.TriggerEnter:P", "P.TriggerEnter:T"};
const Lines kStay{"T.TriggerStay:P", "P.TriggerStay:T"};
const Lines kExit{"T.TriggerExit:P", "P.TriggerExit:T"};

Lines Join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

TEST(Triggers, CasesOnTheSteppedClock) {
    // In the edge case P stands at 0.8, 1.6 and 2.4 on the three ticks. Contact ends beyond 1.5,
    // so the steps give a stay, an exit and then nothing. Destroy acts later than
    // SetActive(false): P still takes part in one more step, which is why a stay comes before the
    // exit.
    const TriggerCase cases[] = {
        {"walk in: enter once, then stay each step",
         false,
         nullptr,
         [](Room& r) { r.MoveP(0); },
         {},
         nullptr,
         3,
         Join({kEnter, kStay, kStay})},
        {"walk out: exit once", true, nullptr, [](Room& r) { r.MoveP(5); }, {}, nullptr, 3, kExit},
        {"disable the trigger while inside: exit now",
         true,
         nullptr,
         [](Room& r) { r.t->GetComponent<BoxCollider2D>()->SetEnabled(false); },
         kExit,
         nullptr,
         3,
         {}},
        {"enable it while inside: enter at the next step",
         true,
         [](Room& r) { r.t->GetComponent<BoxCollider2D>()->SetEnabled(false); },
         [](Room& r) { r.t->GetComponent<BoxCollider2D>()->SetEnabled(true); },
         {},
         nullptr,
         2,
         Join({kEnter, kStay})},
        {"deactivate the other object: exit now, heard by the trigger",
         true,
         nullptr,
         [](Room& r) { r.p->SetActive(false); },
         {"T.TriggerExit:P"},
         nullptr,
         3,
         {}},
        {"activate it again inside: enter at the next step",
         true,
         [](Room& r) { r.p->SetActive(false); },
         [](Room& r) { r.p->SetActive(true); },
         {},
         nullptr,
         1,
         kEnter},
        {"destroy the other object: exit as it goes at the end of the frame",
         true,
         nullptr,
         [](Room& r) { r.w.Destroy(r.p); },
         {},
         nullptr,
         3,
         {"T.TriggerStay:P", "T.TriggerExit:P"}},
        {"move by transform writes inside: stay goes on",
         true,
         nullptr,
         nullptr,
         {},
         [](Room& r) { r.p->transform().localPosition.x += 0.2f; },
         3,
         Repeat(kStay, 3)},
        {"move by transform writes across the edge: exit at the step that sees it",
         true,
         nullptr,
         nullptr,
         {},
         [](Room& r) { r.p->transform().localPosition.x += 0.8f; },
         3,
         Join({kStay, kExit})},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Room r;
        if (c.startInside) {
            r.MoveP(0);
            Tick(r.w);
            // Checks that the contact exists and was announced once; otherwise a missing exit
            // later on could merely mean that P was never inside.
            ASSERT_EQ(Heard(r.w), kEnter);
        }
        if (c.prepare) {
            c.prepare(r);
        }
        // Drops the enter, and also the exit that a prepare step such as disabling the collider
        // has just caused.
        Heard(r.w).clear();
        if (c.action) {
            c.action(r);
        }
        // No step has run since the action, so these lines were sent from within the call itself.
        EXPECT_EQ(Heard(r.w), c.now);
        Heard(r.w).clear();
        for (int i = 0; i < c.ticks; ++i) {
            if (c.eachTick) {
                c.eachTick(r);
            }
            Tick(r.w);
        }
        EXPECT_EQ(Heard(r.w), c.after);
    }
}

TEST(Triggers, StayComesOnEveryFixedStepNotEveryFrame) {
    Room r;
    r.MoveP(0);
    r.w.Frames(1);
    // Steps are counted as a difference, so any that ran in the frame above do not enter the
    // total.
    int64_t before = r.w.time().fixedStepCount;
    r.w.Frames(60); // one second of 1/60 frames: 50 fixed steps of 0.02
    int64_t steps = r.w.time().fixedStepCount - before;
    EXPECT_EQ(steps, 50);
    auto& trace = r.w.Context<ContactTrace>();
    EXPECT_EQ(trace.Count("T.TriggerEnter:P"), 1u);
    // One of the 50 steps brings the enter and the other 49 a stay. This holds only if the enter
    // falls inside the counted frames.
    EXPECT_EQ(trace.Count("T.TriggerStay:P"), static_cast<size_t>(steps - 1));
}

// None means that no rigidbody is added at all, which is not the same as Static: a trigger with a
// Static body reports against a bodiless collider, while two bodiless ones stay silent.
enum class BodyKind { None, Static, Kinematic, Dynamic };
enum class Report { Nothing, Trigger, Collision };

TEST(Triggers, PairRule) {
    struct Case {
        BodyKind a;
        bool aTrigger;
        BodyKind b;
        bool bTrigger;
        Report expect;
    };
    // With a trigger on either side, one body of whatever type is enough. With two solids, at
    // least one body must be Dynamic: Kinematic against Static gives nothing, Dynamic against
    // Kinematic a collision.
    const Case cases[] = {
        {BodyKind::None, true, BodyKind::None, false, Report::Nothing}, // two static colliders never report
        {BodyKind::None, false, BodyKind::None, false, Report::Nothing},
        {BodyKind::Static, true, BodyKind::None, false, Report::Trigger},
        {BodyKind::None, true, BodyKind::Static, false, Report::Trigger},
        {BodyKind::Kinematic, false, BodyKind::None, true, Report::Trigger},
        {BodyKind::Kinematic, true, BodyKind::Kinematic, false, Report::Trigger},
        {BodyKind::Static, false, BodyKind::Static, true, Report::Trigger},
        {BodyKind::Kinematic, false, BodyKind::None, false, Report::Nothing}, // solids need a dynamic body
        {BodyKind::Kinematic, false, BodyKind::Static, false, Report::Nothing},
        {BodyKind::Kinematic, false, BodyKind::Kinematic, false, Report::Nothing},
        {BodyKind::Dynamic, false, BodyKind::None, false, Report::Collision},
        {BodyKind::Dynamic, false, BodyKind::Kinematic, false, Report::Collision},
        {BodyKind::Dynamic, true, BodyKind::None, false, Report::Trigger},
    };
    for (const Case& c : cases) {
        // Body kinds print as their enum numbers, from 0 for None to 3 for Dynamic.
        SCOPED_TRACE(::testing::Message()
                     << "a " << static_cast<int>(c.a) << (c.aTrigger ? " trigger" : " solid") << ", b "
                     << static_cast<int>(c.b) << (c.bTrigger ? " trigger" : " solid"));
        TestWorld w;
        // Keeps gravity from moving the Dynamic bodies, so every case is judged from the same
        // placement.
        w.Context<PhysicsWorld2D>().gravity = {};
        auto make = [&w](const char* name, BodyKind kind, bool trigger, float x) {
            GameObject* o = MakeBox(w, name, {x, 0}, {1, 1}, trigger);
            if (kind != BodyKind::None) {
                AddBody(o, kind == BodyKind::Static      ? RigidbodyType2D::Static
                           : kind == BodyKind::Kinematic ? RigidbodyType2D::Kinematic
                                                         : RigidbodyType2D::Dynamic);
            }
            o->AddComponent<ContactLog>();
        };
        // Unit boxes at 0 and 0.5 overlap by half, so a silent pair is silent by the rule and not
        // for lack of contact.
        make("A", c.a, c.aTrigger, 0);
        make("B", c.b, c.bTrigger, 0.5f);
        Tick(w);
        // Stays empty for Report::Nothing, so a single unexpected line fails the case.
        Lines expected;
        if (c.expect == Report::Trigger) {
            expected = {"A.TriggerEnter:B", "B.TriggerEnter:A"};
        } else if (c.expect == Report::Collision) {
            expected = {"A.CollisionEnter:B", "B.CollisionEnter:A"};
        }
        EXPECT_EQ(Heard(w), expected);
    }
}

TEST(Triggers, CompoundCollidersBelongToTheParentBody) {
    TestWorld w;
    GameObject* player = w.CreateObject("Player");
    AddBody(player, RigidbodyType2D::Kinematic);
    player->AddComponent<ContactLog>();
    GameObject* feet = MakeBox(w, "Feet", {0, 0}, {1, 1}, false, player);
    feet->AddComponent<ContactLog>();
    MakeBox(w, "Head", {0, 0.5f}, {1, 1}, false, player); // overlaps Feet: same body, no pair
    // Spans -1.5 to 1.5 both ways and so covers Feet and Head alike. It has no ContactLog, which
    // is why the lines below come from the player's side only.
    GameObject* zone = MakeBox(w, "Zone", {0, 0}, {3, 3}, true);
    Tick(w);
    // The trigger is met by both child colliders; the body's object hears each, the collider's own
    // object hears its own.
    EXPECT_EQ(Heard(w),
              (Lines{"Feet.TriggerEnter:Zone", "Player.TriggerEnter:Zone", "Player.TriggerEnter:Zone"}));
    EXPECT_EQ(feet->GetComponent<BoxCollider2D>()->attachedRigidbody(), player->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(zone->GetComponent<BoxCollider2D>()->IsTouching(*feet->GetComponent<BoxCollider2D>()));
}

// Reads the other collider and, on its enter, disables this object's collider once.
class OneShot : public Component {
    VESK_COMPONENT(OneShot, Component)
public:
    std::string seen;
    void OnTriggerEnter2D(Collider2D& other) override {
        // The tag is read in two ways, by tag() and by CompareTag; P tagged "player" must give
        // "P/player/player".
        seen = other.name() + "/" + other.tag() + (other.CompareTag("player") ? "/player" : "");
        // Ends the contact while its enter is still being handed out, so the exit is sent from
        // inside this call.
        GetComponent<BoxCollider2D>()->SetEnabled(false);
    }
};
VESK_DEFINE_COMPONENT(OneShot, "OneShot")

TEST(Triggers, CallbackSeesTheOtherColliderAndMayEndTheContact) {
    Room r;
    // Comes after the ContactLog that Room put on T, so the log has its enter before the collider
    // goes.
    auto* shot = r.t->AddComponent<OneShot>();
    r.p->SetTag("player");
    r.MoveP(0);
    // The further steps show that nothing more is sent once the collider is off.
    Tick(r.w, 3);
    EXPECT_EQ(shot->seen, "P/player/player");
    // The trigger's side heard enter and, as its collider went, exit; P never heard an enter, so no exit.
    EXPECT_EQ(Heard(r.w), (Lines{"T.TriggerEnter:P", "T.TriggerExit:P"}));
}

// Hears only the stay, through a private override.
class StayCounter : public Component {
    VESK_COMPONENT(StayCounter, Component)
public:
    int stays = 0;

private:
    // Called through the virtual function of the base class, so being private does not keep it
    // from being heard.
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
};
VESK_DEFINE_COMPONENT(StayCounter, "StayCounter")

// No class info of its own: it is given every contact, whatever its base declares.
class UnlistedEnter : public StayCounter {
public:
    int enters = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
};

TEST(Triggers, ContactsSkipOnlyClassesThatKeepTheEmptyCallback) {
    constexpr uint8_t kTriggers =
        ClassInfo::kTriggerEnter | ClassInfo::kTriggerStay | ClassInfo::kTriggerExit;
    // An exact match: the class must list stay and neither enter nor exit, since it leaves those
    // two as the base has them.
    EXPECT_EQ(StayCounter::StaticClass().contactCallbacks, ClassInfo::kTriggerStay);
    // Masked to the trigger bits, so other callbacks the log may list do not matter here.
    EXPECT_EQ(ContactLog::StaticClass().contactCallbacks & kTriggers, kTriggers);
    EXPECT_EQ(Component::StaticClass().contactCallbacks, 0);
    Room r;
    auto* stay = r.t->AddComponent<StayCounter>();
    auto* unlisted = r.t->AddComponent<UnlistedEnter>();
    r.MoveP(0);
    Tick(r.w, 3);
    EXPECT_GT(stay->stays, 0);
    EXPECT_EQ(unlisted->stays, stay->stays);
    // The class info inherited from StayCounter lists stay only. Going by it alone would lose this
    // enter.
    EXPECT_EQ(unlisted->enters, 1);
}

// Destroys whatever enters, at once.
class Crusher : public Component {
    VESK_COMPONENT(Crusher, Component)
public:
    // The other object is gone when this returns, so the reference must not be used after the
    // call.
    void OnTriggerEnter2D(Collider2D& other) override { world().DestroyImmediate(&other.gameObject()); }
};
VESK_DEFINE_COMPONENT(Crusher, "Crusher")

TEST(Triggers, ACallbackMayDestroyTheOtherObjectAtOnce) {
    TestWorld w;
    GameObject* press = MakeBox(w, "Press", {0, 0}, {2, 2}, true);
    press->AddComponent<Crusher>();
    press->AddComponent<ContactLog>(); // after the crusher: must not be handed a dead collider
    GameObject* p = MakeBox(w, "P", {0, 0}, {1, 1});
    AddBody(p, RigidbodyType2D::Kinematic);
    p->AddComponent<ContactLog>();
    // Turns false once the object is destroyed. The plain pointer p must not be used after the
    // Tick.
    Ref<GameObject> gone(p);
    Tick(w, 2);
    EXPECT_FALSE(gone);
    EXPECT_EQ(w.Context<PhysicsWorld2D>().ContactCount(), 0u);
    // P is destroyed during the press's enter, before its own turn to hear one.
    EXPECT_EQ(w.Context<ContactTrace>().Count("P.TriggerEnter:Press"), 0u);
}

class Thrower : public Component {
    VESK_COMPONENT(Thrower, Component)
public:
    void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("boom"); }
};
VESK_DEFINE_COMPONENT(Thrower, "Thrower")

TEST(Triggers, ExceptionInACallbackIsContainedAndOthersStillHear) {
    Room r;
    r.w.ExpectExceptions(true);
    r.t->AddComponent<Thrower>();
    r.MoveP(0);
    Tick(r.w);
    EXPECT_EQ(r.w.CaughtExceptions(), 1);
    // Both ends have their enter although a component on T threw during the same contact.
    EXPECT_EQ(Heard(r.w), kEnter);
}

TEST(Triggers, AFloorThatStopsBeingATriggerHoldsTheBodyUp) {
    TestWorld w;
    GameObject* floor = MakeBox(w, "Floor", {0, 0}, {10, 1}, true);
    // The floor's top is at 0.5 and P's underside at 0.1, so they overlap by 0.4. While the floor
    // is a trigger, nothing pushes P out.
    GameObject* p = MakeBox(w, "P", {0, 0.6f}, {1, 1});
    AddBody(p, RigidbodyType2D::Dynamic)->gravityScale = 0;
    p->AddComponent<ContactLog>();
    Tick(w);
    EXPECT_EQ(Heard(w), (Lines{"P.TriggerEnter:Floor"}));
    Heard(w).clear();
    // Neither object moves, yet the pair changes kind: the next step must close the trigger
    // contact and open a collision.
    floor->GetComponent<BoxCollider2D>()->isTrigger = false;
    Tick(w);
    EXPECT_EQ(Heard(w), (Lines{"P.TriggerExit:Floor", "P.CollisionEnter:Floor"}));
    // Pushed out of the solid floor, P rests at 0.5 for the floor's top plus 0.5 for its own half
    // height.
    EXPECT_NEAR(p->transform().position().y, 1.0f, 1e-5f);
}

TEST(Triggers, LayerMatrixAndContactLayers) {
    Room r;
    r.p->SetLayer(8);
    r.MoveP(0);
    auto& physics = r.w.Context<PhysicsWorld2D>();
    physics.IgnoreLayerCollision(0, 8);
    Tick(r.w);
    EXPECT_TRUE(Heard(r.w).empty());
    // Set as (0, 8) and asked as (8, 0): the setting must hold in both orders.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(8, 0));

    physics.IgnoreLayerCollision(0, 8, false);
    Tick(r.w);
    EXPECT_EQ(Heard(r.w), kEnter);
    Heard(r.w).clear();

    // A collider's own mask drops the pair too; the contact ends at the next step.
    r.t->GetComponent<BoxCollider2D>()->contactLayers = ~(1 << 8);
    Tick(r.w);
    EXPECT_EQ(Heard(r.w), kExit);
}

TEST(Triggers, SpacesKeepWorldAndInterfaceApart) {
    TestWorld w;
    const int ui = w.NameToLayer("UI");
    // All three boxes lie on the same spot, so only the space each belongs to decides which of
    // them meet.
    GameObject* line = MakeBox(w, "Line", {0, 0}, {1, 1}, true);
    line->SetLayer(ui);
    AddBody(line, RigidbodyType2D::Kinematic);
    line->AddComponent<ContactLog>();
    MakeBox(w, "Edge", {0, 0}, {1, 1})->SetLayer(ui);
    MakeBox(w, "WorldWall", {0, 0}, {1, 1});
    Tick(w);
    EXPECT_EQ(Heard(w), (Lines{"Line.TriggerEnter:Edge"}));

    // An explicit setting wins over the layer.
    Heard(w).clear();
    // The object stays on the UI layer; only the collider's own setting moves it, so Edge is left
    // and WorldWall met in one step.
    line->GetComponent<BoxCollider2D>()->space = ColliderSpace::World;
    Tick(w);
    EXPECT_EQ(Heard(w), (Lines{"Line.TriggerExit:Edge", "Line.TriggerEnter:WorldWall"}));

    // And the resolver can place objects by any rule (the UI module will say "under a canvas").
    Heard(w).clear();
    line->GetComponent<BoxCollider2D>()->space = ColliderSpace::Auto;
    // Answers World for every object, so Line and Edge now share a space with WorldWall. Edge is a
    // new contact, while WorldWall was already touching and gets a stay.
    w.Context<PhysicsWorld2D>().SetSpaceResolver([](const GameObject&) { return PhysicsSpace::World; });
    Tick(w);
    EXPECT_EQ(Heard(w), (Lines{"Line.TriggerEnter:Edge", "Line.TriggerStay:WorldWall"}));
}

class ExitCounter : public Component {
    VESK_COMPONENT(ExitCounter, Component)
public:
    // Points to a counter owned by the test, which can still be read after the component is gone.
    // It must be set before an exit can arrive, as the callback writes through it without a check.
    int* exits = nullptr;
    void OnTriggerExit2D(Collider2D&) override { ++*exits; }
};
VESK_DEFINE_COMPONENT(ExitCounter, "ExitCounter")

TEST(Triggers, QuitAndTearDownSendNoExits) {
    for (bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit" : "world destroyed");
        int exits = 0;
        // Held by pointer so that the test can destroy the world first and read the counter
        // afterwards.
        auto r = std::make_unique<Room>();
        r->t->AddComponent<ExitCounter>()->exits = &exits;
        r->p->AddComponent<ExitCounter>()->exits = &exits;
        r->MoveP(0);
        Tick(r->w);
        if (quit) {
            r->w.Quit();
            Tick(r->w);
            EXPECT_TRUE(r->w.HasQuit());
        }
        // P still lies inside T here, so the world goes down with an open contact.
        r.reset();
        EXPECT_EQ(exits, 0);
    }
}

} // namespace
} // namespace vesk::testing::phys
