/*
 * Runs the world components in small simulated scenes and checks what a player would hear or see,
 * from footsteps and volume to light colours, draw order and key movement. WorldRun opens a scene
 * in its constructor, the test adds its own objects, and Ready closes the scene and runs a first
 * frame. After that a test changes a position, a room or a key, lets frames or seconds pass, and
 * reads the result. FlashRun extends this and calls Ready itself, while the panel and key tests
 * need no game manager and use a bare TestWorld.
 */
#include "world/WorldComponents.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Sensor2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Graphic.h"
#include "presentation/SoundsManager.h"
#include "support/TestWorld.h"
#include "world/FlashLightFindObject.h"
#include "world/TestPanels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vesk {
namespace {

using testing::TestWorld;
using Room = GameManager::RoomPosition;
using Status = GameManager::GameStatus;

// The game manager with a player at the origin, and the sound manager's footstep source.
struct WorldRun {
    TestWorld w;
    GameManager* gm = nullptr;
    GameObject* player = nullptr;

    // Leaves the scene open on return, so a test can still add objects and components until it
    // calls Ready.
    WorldRun() {
        w.BeginBuild();
        gm = w.CreateObject("GameManager")->AddComponent<GameManager>();
        player = w.CreateObject("Player");
        player->SetTag("player");
        gm->Player = player;
        GameObject* sounds = w.CreateObject("Sounds");
        auto* manager = sounds->AddComponent<SoundsManager>();
        auto* foot = w.CreateObject("NormalFoot", sounds)->AddComponent<AudioSource>();
        foot->clip = "foot";
        // A source that started by itself would add to the count that Footsteps reads.
        foot->playOnAwake = false;
        w.Context<AudioSystem>().sounds().Add({"foot", 0.05f, false});
        manager->audioListeners = {foot};
    }
    // Call it once, after the test has added its components; the single frame lets them start
    // before the test acts on them.
    void Ready() {
        w.EndBuild();
        w.Frames(1);
    }
    // Counts since this world was made, so a fresh WorldRun is needed wherever a test expects an
    // exact number.
    size_t Footsteps() { return w.Context<AudioSystem>().recorder().Count("foot"); }
};

// The two gaps bracket the minimum time: at 0.1 s the second call is swallowed and one sound is
// recorded, at 0.25 s both are heard.
TEST(Footsteps, TwoEventsCloserThanTheMinimumTimePlayOneSound) {
    const struct {
        double gap;
        size_t sounds;
    } cases[] = {{0.1, 1}, {0.25, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        WorldRun run;
        auto* feet = run.player->AddComponent<characterController>();
        run.Ready();
        feet->PlayFootSound();
        run.w.Advance(c.gap);
        feet->PlayFootSound();
        EXPECT_EQ(run.Footsteps(), c.sounds);
    }
}

// Player, puzzle and crate all begin at the origin and overlap as triggers. Moving one of them
// away is what makes the player leave it, so the player itself never has to move.
TEST(Footsteps, LeavingAQuestObjectFreesTheInputLockAndOtherTagsDoNot) {
    WorldRun run;
    run.player->transform().SetPosition({0, 0, 0});
    // A kinematic body takes part in trigger contacts but does not fall, so the player stays at
    // the origin.
    run.player->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    run.player->AddComponent<BoxCollider2D>()->isTrigger = true;
    run.player->AddComponent<characterController>();
    GameObject* quest = run.w.CreateObject("Puzzle");
    quest->SetTag("QuestObject");
    quest->AddComponent<BoxCollider2D>()->isTrigger = true;
    GameObject* other = run.w.CreateObject("Crate");
    other->SetTag("Untagged");
    other->AddComponent<BoxCollider2D>()->isTrigger = true;
    run.Ready();

    // Set by hand after the first frame, so the result does not depend on what entering the
    // triggers did to the status.
    run.gm->gameStatus = Status::DO_QUEST;
    // The crate leaves first, while the lock is still held; in the other order its exit could not
    // be told apart from the puzzle's.
    other->transform().SetPosition({20, 0, 0});
    run.w.Frames(3);
    EXPECT_EQ(run.gm->gameStatus, Status::DO_QUEST);
    quest->transform().SetPosition({20, 0, 0});
    run.w.Frames(3);
    EXPECT_EQ(run.gm->gameStatus, Status::NOTING);
}

TEST(FarmVolume, FallsLinearlyBetweenTheDistancesAndIsNeverNaN) {
    const struct {
        float d, min, max, volume;
    } cases[] = {
        {0.5f, 1, 3, 1}, {1, 1, 3, 1},    {2, 1, 3, 0.5f}, {3, 1, 3, 0}, {3.5f, 1, 3, 0},
        {1, 1, 1, 1},    {1.5f, 1, 1, 0}, {0, 0, 0, 1},    {2, 3, 1, 1}, {0.5f, 3, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.d << " in " << c.min << ".." << c.max);
        const float v = Volume2D::VolumeAt(c.d, c.min, c.max);
        // A NaN would fail the comparison below as well; checking it first names the cause.
        EXPECT_FALSE(std::isnan(v));
        EXPECT_FLOAT_EQ(v, c.volume);
    }
}

TEST(FarmVolume, PlaysOnlyInTheFarmRooms) {
    WorldRun run;
    GameObject* source = run.w.CreateObject("FarmSound");
    // Two units from the player at the origin, which with the component's own distances is
    // expected to give half volume.
    source->transform().SetPosition({2, 0, 0});
    auto* audio = source->AddComponent<AudioSource>();
    auto* volume = source->AddComponent<Volume2D>();
    volume->audioSource = audio;
    run.Ready();
    for (Room room : {Room::FarmRoom, Room::orchard, Room::Farm}) {
        // Only the room changes between the steps, never the distance, so a change in volume can
        // come from the room alone.
        run.gm->roomPosition = room;
        run.w.Frames(1);
        EXPECT_FLOAT_EQ(audio->volume, 0.5f);
    }
    run.gm->roomPosition = Room::lampTown;
    run.w.Frames(1);
    EXPECT_FLOAT_EQ(audio->volume, 0);
}

// The light's colour at the end of every 2 s period, with a speed that reaches the target in one
// frame.
TEST(ChangeLight, FadesThroughItsColoursThenItsOwnAndRepeats) {
    WorldRun run;
    auto* light = run.w.CreateObject("Lamp")->AddComponent<Light2D>();
    // The alpha differs from the 1 of the listed colours, so a fade that also touched alpha would
    // show.
    light->color = {0.2f, 0.2f, 0.2f, 0.5f};
    auto* cycle = light->gameObject().AddComponent<ChangeLight>();
    cycle->speed = 1000;
    cycle->time = 2;
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    cycle->colors = {red, green, blue};
    run.Ready();

    const Color own{0.2f, 0.2f, 0.2f, 0.5f};
    // Three listed colours and the light's own make a cycle of four; the last two entries prove
    // that it wraps to the start.
    const std::vector<Color> expected = {red, green, blue, own, red, green};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // Samples fall at about 1, 3, 5 and so on up to 11 s, a full second from the nearest
        // change, so the extra frame run by Ready cannot tip a sample into the next period.
        run.w.Advance(1); // mid-period
        EXPECT_FLOAT_EQ(light->color.r, expected[i].r);
        EXPECT_FLOAT_EQ(light->color.g, expected[i].g);
        EXPECT_FLOAT_EQ(light->color.b, expected[i].b);
        EXPECT_FLOAT_EQ(light->color.a, 0.5f); // alpha never moves
        run.w.Advance(1);
    }
}

// Five seconds at 0.5 s a period cover about ten changes, enough to expose an index that advances
// over an empty list.
TEST(ChangeLight, WithNoColoursKeepsItsOwnColour) {
    WorldRun run;
    auto* light = run.w.CreateObject("Lamp")->AddComponent<Light2D>();
    light->color = {0.3f, 0.6f, 0.9f, 1};
    auto* cycle = light->gameObject().AddComponent<ChangeLight>();
    cycle->speed = 5;
    cycle->time = 0.5f;
    run.Ready();
    run.w.Advance(5);
    EXPECT_EQ(light->color, (Color{0.3f, 0.6f, 0.9f, 1}));
    EXPECT_EQ(cycle->CurrentId(), 0);
}

// The order is y times -10, cut toward zero: 1.25 gives -12.5 and then -12, -0.35 gives 3.5 and
// then 3. The 0.09 case tells cutting from rounding, since -0.9 must become 0 and not -1.
TEST(SortingOrderByY, LowerObjectsAreDrawnInFront) {
    const struct {
        float y;
        int order;
    } cases[] = {{1.25f, -12}, {-0.35f, 3}, {0, 0}, {0.09f, 0}, {-2, 20}};
    WorldRun run;
    GameObject* o = run.w.CreateObject("Crate");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* sorter = o->AddComponent<SortingOrderByY>();
    sorter->spriteRenderer = sprite;
    run.Ready();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        o->transform().SetPosition({0, c.y, 0});
        run.w.Frames(1);
        EXPECT_EQ(sprite->sortingOrder, c.order);
        EXPECT_EQ(sorter->sortingOrder, c.order);
    }
}

// The glow climbs by one a second. After 3 s it is near 3; at 4.5 s it has passed 4, begun again
// from zero and reached about 0.5. The tolerance takes up the frame spent in Ready and the size of
// the frame steps.
TEST(OutlineColider, TheGlowRampsToFourAndStartsOver) {
    WorldRun run;
    GameObject* o = run.w.CreateObject("Glow");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* glow = o->AddComponent<OutlineColider>();
    run.Ready();
    run.w.Advance(3);
    EXPECT_NEAR(sprite->GetMaterialFloat("_ShadowLIght_Intensity_1"), 3, 0.05);
    run.w.Advance(1.5);
    EXPECT_NEAR(glow->effectColor, 0.5, 0.05);
    EXPECT_FLOAT_EQ(sprite->GetMaterialFloat("_ShadowLIght_Intensity_1"), glow->effectColor);
}

// ---------------------------------------------------------------- flashlight

// A light at the origin whose ray reaches 3 units to the right; two hidden things at x 1.5 and 10.
struct FlashRun : WorldRun {
    GameObject* lamp = nullptr;
    RaySensor2D* ray = nullptr;
    FlashLightFindObject* finder = nullptr;
    GameObject* near = nullptr;
    GameObject* far = nullptr;
    // Each object reported by the found event, in order, so repeated reports would show as extra
    // entries.
    std::vector<GameObject*> found;
    int lost = 0;

    // The hidden things must exist before Ready closes the scene. The handlers are added after it,
    // so they record nothing from the first frame. They capture this, so a FlashRun must stay
    // where it was built and not be copied.
    FlashRun() {
        lamp = w.CreateObject("Light");
        ray = lamp->AddComponent<RaySensor2D>();
        ray->worldSpace = true;
        ray->length = 3;
        finder = lamp->AddComponent<FlashLightFindObject>();
        near = Hidden("Wire", 1.5f);
        far = Hidden("Box", 10);
        Ready();
        finder->OnFindObjectEventHandler.Add([this](GameObject* o) { found.push_back(o); });
        finder->OnLostObjectEventHandler.Add([this] { lost++; });
    }
    // The sprite starts disabled, so a visible one means that something switched it on; the
    // collider is what the ray can meet.
    GameObject* Hidden(const char* name, float x) {
        GameObject* o = w.CreateObject(name);
        o->transform().SetPosition({x, 0, 0});
        o->AddComponent<BoxCollider2D>()->isTrigger = true;
        o->AddComponent<SpriteRenderer>()->SetEnabled(false);
        return o;
    }
    // The object must have a SpriteRenderer, as those made by Hidden do; the result of the lookup
    // is not checked.
    static bool Visible(GameObject* o) { return o->GetComponent<SpriteRenderer>()->Enabled(); }
};

TEST(FlashLightFindObject, ShowsWhatTheLightMeetsAndHidesItWhenTheLightMovesOn) {
    FlashRun run;
    run.w.Frames(2);
    EXPECT_TRUE(FlashRun::Visible(run.near));
    EXPECT_FALSE(FlashRun::Visible(run.far));
    ASSERT_EQ(run.found.size(), 1u);
    EXPECT_EQ(run.found[0], run.near);
    EXPECT_EQ(run.finder->FoundObject(), run.near);

    // Twenty units up takes the box off the ray, which runs along the x axis, without touching the
    // light.
    run.near->transform().SetPosition({0, 20, 0});
    run.w.Frames(2);
    EXPECT_FALSE(FlashRun::Visible(run.near));
    EXPECT_EQ(run.lost, 1);
    EXPECT_EQ(run.finder->FoundObject(), run.near); // kept after the loss
}

TEST(FlashLightFindObject, SwitchingOffHidesTheLastFoundEvenAfterTheSensorLostIt) {
    FlashRun run;
    run.w.Frames(2);
    run.near->transform().SetPosition({0, 20, 0});
    run.w.Frames(2);
    // Shown again by something else; the light's other finds are not its business.
    run.near->GetComponent<SpriteRenderer>()->SetEnabled(true);
    // The light never reached this one, so it has to stay visible when the light goes out.
    run.far->GetComponent<SpriteRenderer>()->SetEnabled(true);
    // The sensor has already reported the loss, so only the finder's memory of its last find can
    // lead it back to the near object.
    run.lamp->SetActive(false);
    run.finder->CheckDisable();
    EXPECT_FALSE(FlashRun::Visible(run.near));
    EXPECT_TRUE(FlashRun::Visible(run.far));
}

// ---------------------------------------------------------------- test panels

TEST(GyroscopeController, WarnsByTheSumOfTheRotationRates) {
    // The components add up to -0.01, about 0 and 1.1, and the lamp is expected to be green, red
    // and black in turn.
    const struct {
        Vector3 rate;
        const char* warning;
        Color colour;
    } cases[] = {
        {{0.05f, -0.06f, 0}, "안정 !", {0, 1, 0, 1}},
        {{0.2f, 0.3f, -0.5f}, "주의 !", {1, 0, 0, 1}},
        {{0.5f, 0.5f, 0.1f}, "종료 !", {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        TestWorld w;
        GameObject* panel = w.CreateObject("Gyro");
        auto* gyro = panel->AddComponent<GyroscopeController>();
        gyro->WarningText = w.CreateObject("Warning", panel)->AddComponent<Text>();
        gyro->WarningImage = w.CreateObject("Lamp", panel)->AddComponent<Image>();
        gyro->ResultText = w.CreateObject("Result", panel)->AddComponent<Text>();
        GameObject* cube = w.CreateObject("Cube");
        gyro->target = &cube->transform();
        w.Context<Input>().gyro().rotationRate = c.rate;
        // The cube turns by this unbiased rate while the warning follows the plain one. Different
        // values per axis would reveal swapped axes, and two frames give twice the rate.
        w.Context<Input>().gyro().rotationRateUnbiased = {1, 2, 3};
        w.Frames(2);
        SCOPED_TRACE(c.warning);
        EXPECT_TRUE(w.Context<Input>().gyro().enabled);
        EXPECT_EQ(gyro->WarningText->text, c.warning);
        EXPECT_EQ(gyro->WarningImage->color, c.colour);
        EXPECT_EQ(cube->transform().localEulerAngles, (Vector3{2, 4, 6})); // one turn per frame
    }
}

TEST(DungeonPlayerController, KeysMoveFourUnitsASecondInAnyCombination) {
    TestWorld w;
    GameObject* mover = w.CreateObject("Mover");
    mover->AddComponent<DungeonPlayerController>();
    w.Frames(1);
    w.Context<Input>().PressKey(KeyCode::W);
    w.Context<Input>().PressKey(KeyCode::D);
    // Both axes get the full 4 units, so a diagonal is not slowed down; sharing the speed would
    // give about 2.8 on each.
    w.Advance(1);
    EXPECT_NEAR(mover->transform().localPosition.x, 4, 0.1);
    EXPECT_NEAR(mover->transform().localPosition.y, 4, 0.1);
    // W and D are still held, so x gains 4 * 0.5 = 2 and reaches 6 while y stands still.
    w.Context<Input>().PressKey(KeyCode::S);
    w.Advance(0.5);
    EXPECT_NEAR(mover->transform().localPosition.y, 4, 0.1); // up and down cancel
    EXPECT_NEAR(mover->transform().localPosition.x, 6, 0.1);
}

} // namespace
} // namespace vesk
