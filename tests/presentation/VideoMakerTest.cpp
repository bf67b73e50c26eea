/*
 * Runs the video rig and the tutorial marker on top of UiManagerScene and checks their timing from
 * outside. RigRun adds a lens, a shooter, a villain and an earthquake filter to that scene, and
 * the tests then call the rig and advance the world's clock in steps, looking at the state between
 * them. The marker test builds its own world, since it needs the marker inactive while it is being
 * wired.
 */
#include "presentation/VideoMaker.h"
#include "UiManagerScene.h"
#include "platform/render/CameraFilters.h"
#include "platform/render/VirtualCamera.h"
#include "presentation/UItargetTutorial.h"

namespace vesk::testing {
namespace {

// Looping keeps a state current until something else is played, so a state name read in a test
// shows the last switch and not a clip that ran out.
AnimatorStateDesc Looping(const char* name) {
    AnimatorStateDesc d;
    d.name = name;
    d.length = 5;
    d.loop = true;
    return d;
}

struct RigRun {
    TestWorld world;
    UiManagerScene scene;
    VideoMaker* rig = nullptr;
    VirtualCamera* lens = nullptr;
    Animator* shooter = nullptr;
    Animator* villain = nullptr;
    EarthquakeFilter* quake = nullptr;

    // The controllers are registered before the animators that name them. The rig's fields are
    // filled before the single frame at the end, so its first frame already finds its references.
    RigRun() : scene(world) {
        AnimatorController shooterStates;
        shooterStates.name = "RigShooter";
        AnimatorController villainStates;
        villainStates.name = "RigVillain";
        for (const char* s : {"idle", "gun_gun_start", "gun_shooting"}) {
            shooterStates.states.push_back(Looping(s));
        }
        for (const char* s : {"idle", "villain_Dead_dead"}) {
            villainStates.states.push_back(Looping(s));
        }
        world.Context<AnimatorControllers>().Register(shooterStates);
        world.Context<AnimatorControllers>().Register(villainStates);
        GameObject* o = world.CreateObject("VideoRig");
        lens = world.CreateObject("RigCamera", o)->AddComponent<VirtualCamera>();
        shooter = world.CreateObject("Shooter", o)->AddComponent<Animator>();
        shooter->controller = "RigShooter";
        GameObject* enemy = world.CreateObject("Villain", o);
        villain = enemy->AddComponent<Animator>();
        villain->controller = "RigVillain";
        rig = o->AddComponent<VideoMaker>();
        rig->virtualCamera = lens;
        rig->Player = shooter;
        rig->Enmey = enemy;
        rig->effect = scene.effects;
        quake = scene.effects->gameObject().AddComponent<EarthquakeFilter>();
        // Starts disabled, so finding it enabled later proves that the shot switched it on.
        quake->SetEnabled(false);
        world.Frames(1);
    }
};

TEST(VideoMaker, ZoomsEndExactlyAtNoughtAndFive) {
    const struct {
        bool in;
        float start, end;
    } cases[] = {{true, 5, 0}, {false, 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        RigRun run;
        // A size that is neither start value: the calls must set their own start, giving 4.99
        // right after Zoom and 0.01 right after ZoomOut, before a frame has passed.
        run.lens->lensOrthographicSize = 3;
        c.in ? run.rig->Zoom() : run.rig->ZoomOut();
        EXPECT_NEAR(run.lens->lensOrthographicSize, c.start + (c.in ? -0.01f : 0.01f), 1e-5);
        run.world.Advance(4);
        EXPECT_GT(std::abs(run.lens->lensOrthographicSize - c.end), 0.01f); // still on its way
        // Ten seconds in total. Adding 0.01 again and again in floats need not land exactly on 0
        // or 5, so the exact comparison below requires the end value itself to be set.
        run.world.Advance(6);
        EXPECT_EQ(run.lens->lensOrthographicSize, c.end);
    }
}

TEST(VideoMaker, TheShotHitsNineTenthsOfASecondAfterTheCall) {
    RigRun run;
    run.rig->Shoot();
    // The checks fall at 0.1, 0.25, 0.75, 0.95 and 1.25 seconds after the call. Each one brackets
    // a switch instead of meeting it: the villain is still idle at 0.75 and dead at 0.95, which
    // leaves room around 0.9 for frame steps.
    run.world.Advance(0.1);
    EXPECT_EQ(run.shooter->CurrentState(), "idle");
    run.world.Advance(0.15);
    EXPECT_EQ(run.shooter->CurrentState(), "gun_gun_start");
    run.world.Advance(0.5);
    EXPECT_EQ(run.shooter->CurrentState(), "gun_shooting");
    EXPECT_EQ(run.villain->CurrentState(), "idle");
    run.world.Advance(0.2);
    EXPECT_EQ(run.villain->CurrentState(), "villain_Dead_dead");
    EXPECT_TRUE(run.quake->Enabled());
    run.world.Advance(0.3);
    EXPECT_FALSE(run.quake->Enabled());
}

TEST(UItargetTutorial, AQuestMarkerNamesThePrologueTaskAndFollowsItsTarget) {
    TestWorld world;
    UiManagerScene scene(world);
    scene.FillLanguageRows();
    GameObject* target = world.CreateObject("Hull");
    target->transform().SetPosition({3, 4, 0});
    GameObject* marker = world.CreateObject("Marker");
    // Switched off before the component is added, so its first activation comes after its target,
    // text and icon are set.
    marker->SetActive(false);
    auto* tutorial = marker->AddComponent<UItargetTutorial>();
    tutorial->UITarget = target;
    tutorial->isQuest = true;
    tutorial->Info = world.CreateObject("Info", marker)->AddComponent<Text>();
    tutorial->Icon = world.CreateObject("Icon", marker)->AddComponent<Image>();
    world.Frames(1);
    // No frame runs between this and the next two checks, so the text and icon have to be filled
    // during activation itself.
    marker->SetActive(true);
    EXPECT_EQ(tutorial->Info->text, scene.lang->GetItme(languageController::ObjectName::part0));
    EXPECT_EQ(tutorial->Icon->sprite, scene.ui->setItemIcon(languageController::ObjectName::part0));
    // The position, by contrast, is checked after frames have run.
    world.Frames(2);
    EXPECT_EQ(marker->transform().position(), (Vector3{3, 4, 0}));
}

} // namespace
} // namespace vesk::testing
