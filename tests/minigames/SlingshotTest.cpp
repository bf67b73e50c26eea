/*
 * Fires a slingshot in a small built scene and checks each stage, from the stretched bands to the
 * hit on a wall. Pulling moves the pouch and steps a frame, in which the slingshot works out its
 * power, its bands and the aimer opposite the pull. Letting go of the pouch fires a copy of the
 * projectile template toward that aimer and puts the pouch back, so anything about the pull must
 * be read before the release. The preview curve reads the same pull, and the wall reports hits
 * through an event the fixture counts. The wheel tilt and the target spawner are tested in worlds
 * of their own.
 */
#include "minigames/SlingShot.h"
#include "minigames/DragHandle.h"
#include "minigames/FireTarget.h"
#include "minigames/MinigameClasses.h"
#include "minigames/ProjectileTrajectory.h"
#include "minigames/RotateSlingshot.h"
#include "minigames/SkyTownPuzzleScene.h"
#include "minigames/Target.h"
#include "minigames/TargetManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/render/Renderers.h"

#include <cmath>

namespace vesk {
namespace {

using namespace testing;

// The warehouse slingshot at the origin: release point at (0, 0), spawn point at (0.6, 0.6), forks at
// (-0.3, 0.1) and (0.1, 0.1) (closer to the pouch than 0.65), the pouch resting at (-0.25, -0.25), a
// projectile template, the dotted curve with five dots and a tall target wall at x = 4.
struct Warehouse : SkyTownPuzzleScene {
    GameObject* rig = nullptr;
    SlingShot* sling = nullptr;
    DragHandle* handle = nullptr;
    GameObject* aimer = nullptr;
    GameObject* projectile = nullptr;
    std::array<LineRenderer*, 2> bands{};
    ProjectileTrajectory* curve = nullptr;
    FireTarget* target = nullptr;
    int hits = 0;

    Warehouse() {
        // Everything is wired between BeginBuild and EndBuild; the first frame comes after that,
        // with all references set.
        world.BeginBuild();
        rig = world.CreateObject("SlingShot");
        GameObject* release = world.CreateObject("ReleasePoint", rig);
        GameObject* spawn = world.CreateObject("Spawn", rig);
        spawn->transform().localPosition = Vector3{0.6f, 0.6f, 0}; // clear of the pouch's collider
        aimer = world.CreateObject("Aimer", rig);
        GameObject* pouch = world.CreateObject("DragHandle", rig);
        pouch->AddComponent<BoxCollider2D>()->size = Vector2{0.5f, 0.5f};
        handle = pouch->AddComponent<DragHandle>();
        projectile = world.CreateObject("Projectile");
        // The target tells shots from other bodies by this tag.
        projectile->SetTag("Projectile");
        projectile->AddComponent<BoxCollider2D>()->size = Vector2{0.2f, 0.2f};
        projectile->AddComponent<Rigidbody3D>();
        // FindObjectsOfType passes over inactive objects, so Shots sees the fired copies and not
        // this template.
        projectile->SetActive(false);
        sling = rig->AddComponent<SlingShot>();
        for (int i = 0; i < 2; ++i) {
            GameObject* fork = world.CreateObject("Fork" + std::to_string(i), rig);
            // From the resting pouch the forks are (0.05, 0.35) and (0.35, 0.35) apart, lengths of
            // about 0.354 and 0.495, so both bands fall under the 0.65 floor.
            fork->transform().localPosition = Vector3{i == 0 ? -0.3f : 0.1f, 0.1f, 0};
            bands[i] = world.CreateObject("Band" + std::to_string(i), rig)->AddComponent<LineRenderer>();
            // The two lists run in parallel: band i is stretched from fork i, and LineLengths uses
            // the same index.
            sling->HandlesLineRenderers.emplace_back(bands[i]);
            sling->HandleAnchorTrnsforms.emplace_back(fork);
        }
        sling->DragHandle = handle;
        sling->DragTransfrom = pouch;
        sling->ReleasePointTransform = release;
        sling->ProjectileSpawnTransform = spawn;
        sling->AimerTransform = aimer;
        sling->ProjectilePrefab = projectile;

        GameObject* dots = world.CreateObject("Trajectory");
        GameObject* dot = world.CreateObject("Dot");
        dot->SetActive(false);
        curve = dots->AddComponent<ProjectileTrajectory>();
        curve->Slingshot = sling;
        curve->PointPrefab = dot;
        curve->PointNumber = 5;

        GameObject* wall = world.CreateObject("FireTarget");
        wall->transform().SetPosition(Vector3{4, 0, 0});
        // The near face stands at x = 3.5 and the wall reaches from -20 to 20 in height, so an
        // arcing shot still meets it.
        wall->AddComponent<BoxCollider2D>()->size = Vector2{1, 40};
        target = wall->AddComponent<FireTarget>();
        target->OnTargetHitEvent.Add([this] { hits++; });
        // The shared fixture fills only single sources; the boom is picked from a list.
        auto* boom = world.CreateObject("sonicbooms")->AddComponent<AudioSource>();
        boom->clip = "sonicbooms";
        // Kept silent at the start, so a count of one play can come from the hit alone.
        boom->playOnAwake = false;
        world.Context<AudioSystem>().sounds().Add({"sonicbooms", 2.f, false});
        SoundsManager::Instance()->sonicbooms = {boom};
        world.EndBuild();
        // Puts the pouch at rest and makes the curve's dots, which the tests read straight away.
        world.Frames(1);
    }

    Vector3 Pouch() const { return handle->transform().position(); }
    // Grabs the pouch at its centre and drags it to `to`.
    void Pull(Vector3 to) {
        // Grabbing at the centre leaves no offset between finger and pouch, so the pouch ends
        // exactly at `to`.
        handle->DownAt(Pouch());
        handle->DragTo(to);
        // DragTo moves the pouch; the power and the aimer are checked after this frame.
        world.Frames(1);
    }
    // Finds any active Rigidbody3D, so it counts shots correctly just while no other body, such as
    // the crate in the hit test, is in the world.
    std::vector<Rigidbody3D*> Shots() const { return world.FindObjectsOfType<Rigidbody3D>(); }
};

TEST(Slingshot, TheClassesAreNamedForContentAndStartAtRest) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    for (const char* name : {"DragHandle", "SlingShot", "ProjectileTrajectory", "RotateSlingshot",
                             "FireTarget", "TargetManager", "Target"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    // Read from bare objects outside a world, so these are the defaults of the class and not
    // values set by a scene.
    EXPECT_FLOAT_EQ(ProjectileTrajectory().InitialPointSize, 0.5f);
    EXPECT_FLOAT_EQ(RotateSlingshot()._sensitivityZ, 2);

    Warehouse w;
    EXPECT_EQ(w.handle->transform().localPosition, (Vector3{-0.25f, -0.25f, 0}));
    ASSERT_EQ(w.curve->PointsList.size(), 5u);
    // Dot i from 1: 0.5 / i + 0.25.
    EXPECT_FLOAT_EQ(w.curve->PointsList[0]->transform().localScale.x, 0.75f);
    // The fifth dot: 0.5 / 5 + 0.25 = 0.35. The sizes shrink along the curve but stay above 0.25.
    EXPECT_FLOAT_EQ(w.curve->PointsList[4]->transform().localScale.x, 0.35f);
}

TEST(Slingshot, BandsFollowThePouchAndShortOnesDrawAtTheWidthsOfTheFloor) {
    Warehouse w;
    w.world.Frames(1);
    for (LineRenderer* band : w.bands) {
        ASSERT_EQ(band->PositionCount(), 2);
        EXPECT_EQ(band->GetPosition(1), w.Pouch());
        // The width is a constant divided by the band's length, so a band of no length would be
        // infinitely wide without the floor.
        EXPECT_TRUE(std::isfinite(band->startWidth));
        EXPECT_FLOAT_EQ(band->startWidth, 0.15f / 0.65f) << "the rest bands are shorter than 0.65";
        EXPECT_FLOAT_EQ(band->endWidth, 0.05f / 0.65f);
    }
    w.Pull(Vector3{-2.5f, -0.5f, 0});
    w.world.Frames(1);
    // Fork 0 at (-0.3, 0.1): length sqrt(2.2^2 + 0.6^2).
    EXPECT_NEAR(w.sling->LineLengths[0], std::sqrt(5.2f), 1e-4);
    // About 0.15 / 2.28 = 0.066 against 0.231 at rest: a longer band is drawn thinner.
    EXPECT_NEAR(w.bands[0]->startWidth, 0.15f / std::sqrt(5.2f), 1e-4);
    EXPECT_EQ(w.bands[1]->GetPosition(1), (Vector3{-2.5f, -0.5f, 0}));
}

TEST(Slingshot, ALongPullAimsOppositeAndTakesTheAimingPoseOnce) {
    Warehouse w;
    w.world.Frames(1);
    // The resting pouch is about 0.354 from the release point, too near to count as aiming.
    EXPECT_FALSE(w.sling->bStartFire) << "the rest pull is short";
    w.Pull(Vector3{-1.5f, -1.5f, 0});
    // The power is the plain distance from the release point, here about 2.121.
    EXPECT_NEAR(w.sling->StartPower, 1.5f * std::sqrt(2.f), 1e-4);
    EXPECT_TRUE(w.sling->bStartFire);
    const Vector3 aim = w.aimer->transform().position();
    // The aimer sits one unit from the release point whatever the power, here at (0.707, 0.707).
    EXPECT_NEAR(aim.x, std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(aim.y, std::sqrt(0.5f), 1e-4);

    // At the release point itself the aimer sits there too.
    w.handle->DragTo(Vector3{0, 0, 0});
    w.world.Frames(1);
    EXPECT_EQ(w.aimer->transform().position(), (Vector3{0, 0, 0}));
}

TEST(Slingshot, LettingGoFiresTowardTheAimerAndThePouchGoesBack) {
    struct Case {
        const char* name;
        Vector3 pull;
        bool aiming;
    };
    // The pulls are about 2.236 and 0.671 long. The short one never takes the aiming pose, yet it
    // must fire all the same.
    const Case cases[] = {{"long pull", {-2, -1, 0}, true}, {"short pull", {-0.6f, -0.3f, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Warehouse w;
        w.Pull(c.pull);
        EXPECT_EQ(w.sling->bStartFire, c.aiming);
        const float power = c.pull.Magnitude();
        // The shot is made inside this call: the pose, the pouch, the sound and the new body are
        // checked before another frame runs.
        w.handle->Release();
        EXPECT_FALSE(w.sling->bStartFire);
        EXPECT_EQ(w.handle->transform().localPosition, (Vector3{-0.25f, -0.25f, 0}));
        EXPECT_EQ(w.Played("Whoosh"), 1u);
        const auto shots = w.Shots();
        ASSERT_EQ(shots.size(), 1u);
        w.world.Frames(1);
        // No drag: the x speed is the impulse's, toward the aimer opposite the pull.
        const Vector3 dir = (Vector3{} - c.pull).Normalized();
        // Direction times power is the pull reversed, so the speeds are 2 * 4.5 = 9 and 0.6 * 4.5
        // = 2.7. The y speed is left out because gravity has already changed it.
        EXPECT_NEAR(shots[0]->velocity.x, dir.x * power * 4.5f, 1e-3);
        EXPECT_GT(shots[0]->velocity.x, 0);
    }
}

TEST(Slingshot, AMissedProjectileIsGoneFourSecondsAfterTheShot) {
    Warehouse w;
    // With the wall out of the way, the time limit is what removes the shot.
    w.target->gameObject().SetActive(false);
    w.Pull(Vector3{-1, -1, 0});
    w.handle->Release();
    ASSERT_EQ(w.Shots().size(), 1u);
    // At 60 frames a second this is one frame short of four seconds; the next frame completes
    // them.
    w.world.Frames(239);
    EXPECT_EQ(w.Shots().size(), 1u);
    w.world.Frames(1);
    EXPECT_TRUE(w.Shots().empty());
    EXPECT_EQ(w.hits, 0);
}

TEST(Slingshot, OnlyAProjectileHittingTheTargetReportsAHit) {
    Warehouse w;
    w.Pull(Vector3{-1.5f, -1, 0});
    w.handle->Release();
    // The shot leaves at 1.5 * 4.5 = 6.75 along x and needs under half a second to the wall. Three
    // seconds also stay within its lifetime of four.
    w.world.Advance(3);
    EXPECT_EQ(w.hits, 1);
    EXPECT_EQ(w.Played("sonicbooms"), 1u);

    GameObject* crate = w.world.CreateObject("Crate");
    crate->transform().SetPosition(Vector3{1, 0, 0});
    crate->AddComponent<BoxCollider2D>()->size = Vector2{0.2f, 0.2f};
    // Same collider size and body as a projectile, and fast enough to reach the wall in about 0.3
    // s, so the tag is the difference being tested.
    crate->AddComponent<Rigidbody3D>()->velocity = Vector3{8, 0, 0};
    w.world.Advance(3);
    EXPECT_EQ(w.hits, 1) << "untagged objects are not shots";
}

TEST(Slingshot, TheCurveShowsOnlyWhileTouchedAndPulledDownward) {
    Warehouse w;
    Input& input = w.world.Context<Input>();
    w.Pull(Vector3{-1, -1, 0});
    // Pull moves the handle directly and creates no touch in Input, so the curve stays hidden
    // though the pouch is drawn back.
    EXPECT_FALSE(w.curve->PointsList[1]->ActiveSelf()) << "no touch held";

    input.BeginTouch(0, Vector2{10, 10});
    w.world.Frames(1);
    EXPECT_NEAR(w.curve->Angle(), 45, 1e-3);
    const float g = w.world.Context<PhysicsWorld2D>().gravity3D.y;
    // The pull is sqrt(2) long, so the launch speed is about 6.364. At 45 degrees both parts of it
    // are 4.5, which is why vx also serves as the upward speed below.
    const float v = std::sqrt(2.f) * 4.5f;
    const float vx = v * std::cos(std::numbers::pi_v<float> / 4);
    // Flight time is twice the upward speed over gravity, and g is negative, hence the minus. With
    // g at -10 it would be 0.9 s and the range 4.05.
    const float range = vx * (-vx / g * 2);
    for (int k = 0; k < 5; ++k) {
        GameObject* dot = w.curve->PointsList[static_cast<size_t>(k)].Get();
        ASSERT_TRUE(dot->ActiveSelf()) << k;
        // The dots stand at 0 to 4 fifths of the range: the first is on the release point and the
        // last stops short of the landing point.
        const float x = range / 5 * k;
        const float t = x / vx;
        EXPECT_NEAR(dot->transform().position().x, x, 1e-3) << k;
        EXPECT_NEAR(dot->transform().position().y, vx * t + g / 2 * t * t, 1e-3) << k;
    }

    // Pulled up past the aimer: a downward shot, no curve.
    w.handle->DragTo(Vector3{-1, 1, 0});
    w.world.Frames(2);
    EXPECT_LT(w.curve->Angle(), 0);
    EXPECT_FALSE(w.curve->PointsList[1]->ActiveSelf());
}

TEST(Slingshot, TheWheelTiltsTheSlingshotWithinThirtyDegrees) {
    TestWorld world;
    GameObject* rig = world.CreateObject("Slingshot");
    // Tilts on x and y that the wheel must leave alone; x is checked again after the turn.
    rig->transform().localEulerAngles = Vector3{5, 7, 0};
    auto* tilt = rig->AddComponent<RotateSlingshot>();
    world.Frames(2);
    EXPECT_FLOAT_EQ(tilt->_rotationZ, 0) << "no wheel, no tilt";
    Input& input = world.Context<Input>();
    // Far more than the limit allows, so the tilt has to be held at 30.
    input.AddScroll(Vector2{0, 100});
    world.Frames(2);
    EXPECT_FLOAT_EQ(tilt->_rotationZ, 30);
    // The object turns against the sign of _rotationZ. WrapAngle brings an angle such as 330 back
    // to -30 before the comparison.
    EXPECT_NEAR(GameManager::WrapAngle(rig->transform().localEulerAngles.z), -30, 1e-4);
    EXPECT_FLOAT_EQ(rig->transform().localEulerAngles.x, 5);
    input.AddScroll(Vector2{0, -500});
    world.Frames(2);
    EXPECT_FLOAT_EQ(tilt->_rotationZ, -30);
}

TEST(Slingshot, ThePracticeSpawnerMakesOneTargetAtItsFirstLocation) {
    TestWorld world;
    world.BeginBuild();
    GameObject* prefab = world.CreateObject("Target");
    prefab->AddComponent<Target>();
    // Inactive, so the search below finds the spawned copy and not the template.
    prefab->SetActive(false);
    auto* spawner = world.CreateObject("TargetManager")->AddComponent<TargetManager>();
    spawner->TargetPrefab = prefab;
    // Two places are offered, and one target at x = 3 shows that the second is not used.
    for (float x : {3.f, 6.f}) {
        GameObject* spot = world.CreateObject("Location");
        spot->transform().SetPosition(Vector3{x, 1, 0});
        spawner->Locations.emplace_back(spot);
    }
    world.EndBuild();
    world.Frames(2);
    const auto targets = world.FindObjectsOfType<Target>();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->transform().position(), (Vector3{3, 1, 0}));

    TestWorld empty;
    // Has neither a prefab nor places, so the spawner must get through its first frames with
    // nothing set.
    empty.CreateObject("TargetManager")->AddComponent<TargetManager>();
    empty.Frames(2); // no locations, nothing to spawn, no fault
    EXPECT_TRUE(empty.FindObjectsOfType<Target>().empty());
}

} // namespace
} // namespace vesk
