/*
 * Drives a player object through a small simulated world and checks how it moves, turns, poses,
 * hides, lights things and jumps. The fixture builds the managers, joystick, player, lamp and a
 * hidden object, links them and runs one frame before a test body begins. Tests then set joystick
 * input or flags, advance time with Run and read the transform, the animator and the raised
 * events. Movement is counted in physics steps of 0.02 s rather than frames, so expected distances
 * are steps times a per-step length. The start-pose test builds its own worlds, because room and
 * checkpoint must be set before the player starts.
 */
#include "world/PlayerController.h"
#include "core/GameManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Sensor2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "presentation/FlashLIghtOnOff.h"
#include "presentation/UIManager.h"
#include "support/TestWorld.h"
#include "world/FlashLightFindObject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace vesk {
namespace {

using testing::TestWorld;
using Status = GameManager::GameStatus;
using Room = GameManager::RoomPosition;

// No transitions are declared, so CurrentState shows the pose the tested code asked for and not
// one the animator moved on to. A pose or parameter that a test checks by name has to be listed
// here.
constexpr const char* kPlayerAnimator = R"({"controllers": [{
  "name": "Player", "defaultState": "idle",
  "parameters": [
    {"name": "speed", "type": "float"}, {"name": "isRun", "type": "bool"},
    {"name": "isworking", "type": "bool"}, {"name": "bCrawl", "type": "bool"},
    {"name": "bEdge", "type": "bool"}],
  "states": [
    {"name": "idle", "length": 1, "loop": true}, {"name": "idle_farm", "length": 1, "loop": true},
    {"name": "flashlight_idle", "length": 1, "loop": true}, {"name": "crawl_idle", "length": 1, "loop": true},
    {"name": "injury_idle_part0", "length": 1, "loop": true}, {"name": "pushInit", "length": 1, "loop": true},
    {"name": "sit", "length": 1, "loop": true}]
}]})";

// A single entry is enough, since the tests need a running conversation and not its text. The
// title is what they pass to StartConversation.
constexpr const char* kTalkDatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko"]},
  "actors": [{"name": "Player", "player": true}, {"name": "Npc"}],
  "variables": [{"name": "oldManIndex", "type": "int", "initial": 1}],
  "conversations": [{"title": "Talk", "actor": "Npc", "conversant": "Player",
                     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]}]
})";

// The player with its animator, body and joystick, and the managers it reads.
class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        auto errors = w.Context<AnimatorControllers>().LoadControllers(nlohmann::json::parse(kPlayerAnimator),
                                                                       "player");
        // The fatal ASSERT macros contain a return statement and do not compile in a constructor,
        // so setup failures are reported with EXPECT.
        EXPECT_TRUE(errors.empty());
        auto loaded =
            w.Context<DialogueSystem>().LoadDatabase({{"talk.json", kTalkDatabase}}, {.checkMethods = false});
        EXPECT_TRUE(loaded.ok);

        w.BeginBuild();
        gm = w.CreateObject("Managers")->AddComponent<GameManager>();
        ui = w.CreateObject("UI")->AddComponent<UIManager>();
        stick = CreateUiObject(w, "Joystick")->AddComponent<Joystick>();

        GameObject* body = w.CreateObject("Player");
        body->SetTag("player");
        // Facing checks read the sign of this x scale, so 4 and -4 are the two values they expect.
        body->transform().localScale = {4, 4, 4};
        animator = body->AddComponent<Animator>();
        animator->controller = "Player";
        rigidbody = body->AddComponent<Rigidbody2D>();
        // A kinematic body is not pulled by gravity, so position changes come from the movement
        // code. The jump test switches to Dynamic.
        rigidbody->bodyType = RigidbodyType2D::Kinematic;
        // With the scale of 4 the box covers 1 x 2 world units, which puts the feet at y -1 while
        // the player is at the origin.
        body->AddComponent<BoxCollider2D>()->size = {0.25f, 0.5f};
        player = body->AddComponent<PlayerController>();
        player->speed = 2;
        player->variableJoystick = stick;

        player->FlashLight = w.CreateObject("FlashLight", body);
        GameObject* lamp = w.CreateObject("Light", player->FlashLight.Get());
        auto* ray = lamp->AddComponent<RaySensor2D>();
        ray->worldSpace = true;
        ray->length = 3;
        // The lamp starts at the player's origin, inside the player's own box, so the ray has to
        // pass over that body to find anything else.
        ray->AddIgnore(body);
        sensor = lamp->AddComponent<FlashLightFindObject>();
        player->FlashLight->SetActive(false);
        hidden = w.CreateObject("HiddenThing");
        // 1.5 units away is within the ray's length of 3. The renderer starts disabled, so being
        // lit shows as the renderer turning on.
        hidden->transform().SetPosition({1.5f, 0, 0});
        hidden->AddComponent<BoxCollider2D>()->isTrigger = true;
        hidden->AddComponent<SpriteRenderer>()->SetEnabled(false);
        gm->Player = body;
        gm->playerController = player;
        w.EndBuild();
        w.Frames(1);
    }

    Vector3 Position() const { return player->transform().position(); }
    float ScaleX() const { return player->transform().localScale.x; }
    // Frames of stepped time, and the physics steps they held.
    int64_t Run(int frames) {
        // Callers multiply the returned count by a distance per step, so their expectations do not
        // depend on how steps fall into frames.
        int64_t before = w.time().fixedStepCount;
        w.Frames(frames);
        return w.time().fixedStepCount - before;
    }

    TestWorld w;
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
    Joystick* stick = nullptr;
    Animator* animator = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    PlayerController* player = nullptr;
    FlashLightFindObject* sensor = nullptr;
    GameObject* hidden = nullptr;
};

TEST_F(PlayerTest, HeldRightForOneSecondRunsAFixedDistancePerPhysicsStepAndFacesRight) {
    std::vector<bool> flips;
    player->OnFlipEventHandler.Add([&](bool right) { flips.push_back(right); });
    std::vector<float> moves;
    player->onMoveEventHandler.Add([&](float h) { moves.push_back(h); });
    Vector3 start = Position();

    stick->SetInput({1, 0});
    int64_t steps = Run(60); // 1 s of stepped time

    // 60 frames of 1/60 s hold 50 steps of 0.02 s. At 0.034 units a step the player covers 1.7
    // units. Both events are expected once per step, hence 50 entries, although the facing changes
    // just once.
    ASSERT_EQ(steps, 50);
    // Full tilt runs: 1/100 x speed x 1.7 every step, whatever the frame rate.
    EXPECT_NEAR(Position().x - start.x, 50 * (1.f / 100 * 2 * 1.7f), 1e-4);
    EXPECT_FLOAT_EQ(Position().y, start.y);
    EXPECT_FLOAT_EQ(ScaleX(), -4); // a negative x scale faces right
    EXPECT_EQ(flips, std::vector<bool>(50, true));
    EXPECT_EQ(moves, std::vector<float>(50, 1.f));
    EXPECT_TRUE(animator->GetBool("isRun"));
    // The animator receives the speed without the running factor, 2, while NowSpeed includes it,
    // 3.4.
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2);
    EXPECT_FLOAT_EQ(player->NowSpeed, 2 * 1.7f);
}

TEST_F(PlayerTest, NothingMovesOrTurnsWhileInputIsLockedButTheCrawlPushGoesOn) {
    struct Case {
        const char* what;
        Status status;
        bool conversation;
    };
    // The last row uses the status that leaves input free, so there the running conversation alone
    // has to hold the lock.
    const Case cases[] = {
        {"DO_FORCE", Status::DO_FORCE, false}, {"DO_SOMETHING", Status::DO_SOMETHING, false},
        {"DO_QUEST", Status::DO_QUEST, false}, {"CONVERSATION", Status::CONVERSATION, false},
        {"DO_EVENT", Status::DO_EVENT, false}, {"a conversation runs", Status::NOTING, true},
    };
    // The count is not reset between cases, so each later check also shows that the crawl push of
    // the case before raised no move event.
    int moves = 0;
    player->onMoveEventHandler.Add([&](float) { moves++; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogueSystem& dialogue = w.Context<DialogueSystem>();
        gm->gameStatus = c.status;
        if (c.conversation) {
            ASSERT_TRUE(dialogue.StartConversation("Talk"));
        }
        player->transform().SetPosition({0, 0, 0});
        // Ends the crawl push left on by the previous case; otherwise the player would drift
        // during the check that nothing moves.
        player->EndCrawl();
        stick->SetInput({1, 1});
        Run(6);
        EXPECT_EQ(Position(), (Vector3{0, 0, 0}));
        EXPECT_FLOAT_EQ(ScaleX(), 4);
        EXPECT_EQ(moves, 0);

        // The crawl push adds 0.01 to x per step whatever the lock says, so 5 steps give 0.05. The
        // player was just found at x 0, so the position can be compared directly.
        player->SetMoveCrawl();
        int64_t steps = Run(6);
        EXPECT_NEAR(Position().x, steps * 0.01f, 1e-5);
        EXPECT_FLOAT_EQ(Position().y, 0);
        dialogue.StopConversation();
    }

    // The joystick is still held at {1, 1} from the loop, so freeing the status and ending the
    // crawl is enough to set the player walking.
    gm->gameStatus = Status::NOTING;
    player->EndCrawl();
    Run(1);
    EXPECT_GT(moves, 0);
    EXPECT_FLOAT_EQ(ScaleX(), -4); // the lock lifted: it turns to the input
}

TEST_F(PlayerTest, OnlyAPushPastPointEightRunsAndWalkOnlyPosesNeverDo) {
    struct Case {
        float h;
        bool walkOnly;
        bool runs;
    };
    // The limit is strict: 0.8 walks and 0.81 runs. The walk-only rows repeat a push past it to
    // the right and a full one to the left.
    const Case cases[] = {
        {0.8f, false, false}, {0.81f, false, true}, {0.81f, true, false}, {-1.f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "h " << c.h << (c.walkOnly ? " walk-only" : ""));
        // PushInit brings a walk-only pose and SetIdle the ordinary one. Position carries over
        // from case to case, which is why distance is measured from a fresh start below.
        if (c.walkOnly) {
            player->PushInit();
        } else {
            player->SetIdle();
        }
        stick->SetInput({c.h, 0});
        Vector3 start = Position();
        int64_t steps = Run(3);
        // A push of 0.81 gives 0.0162 units a step walking and 0.02754 running; -1 in a walk-only
        // pose gives -0.02.
        float perStep = c.h / 100 * 2 * (c.runs ? 1.7f : 1.f);
        EXPECT_NEAR(Position().x - start.x, steps * perStep, 1e-5);
        EXPECT_EQ(animator->GetBool("isRun"), c.runs);
        EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2 * std::fabs(c.h)); // no running factor
        EXPECT_FLOAT_EQ(player->MovePower, std::fabs(c.h));
    }
}

TEST_F(PlayerTest, ClimbingGoesUpOnlyAndStopsAtMinusOne) {
    player->OnlyVertical = true;
    player->speed = 30; // 0.1 up per step at full push
    // The climb goes -1.25, -1.15, -1.05, -0.95 and then stops. No step lands exactly on -1, where
    // rounding could decide the result. Without the limit, the 25 steps in 30 frames would end at
    // 1.25.
    player->transform().SetPosition({0, -1.25f, 0});

    stick->SetInput({1, -1}); // down (and sideways) does nothing on a ladder
    Run(6);
    EXPECT_EQ(Position(), (Vector3{0, -1.25f, 0}));
    EXPECT_FLOAT_EQ(ScaleX(), 4);

    stick->SetInput({0, 1});
    Run(30);
    EXPECT_NEAR(Position().y, -0.95f, 1e-5); // the step that crossed -1 was the last
    EXPECT_FLOAT_EQ(Position().x, 0);
}

TEST_F(PlayerTest, TwoAxisModeMovesAlongBoth) {
    player->isHorizontal = false;
    stick->SetInput({0.6f, -0.8f});
    int64_t steps = Run(3);
    EXPECT_NEAR(Position().x, steps * 0.6f / 100 * 2, 1e-5);
    EXPECT_NEAR(Position().y, steps * -0.8f / 100 * 2, 1e-5);
    EXPECT_FALSE(animator->GetBool("isRun"));
    // The animator speed uses the sum of both axes' sizes, 2 x 1.4 = 2.8, not the length of the
    // stick vector, which would give 2.
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2 * (0.6f + 0.8f));
}

TEST_F(PlayerTest, AScriptedWalkIgnoresTheJoystickAndKeepsTheWalkAnimation) {
    player->forceMove = true;
    // Full tilt would move and turn the player if it were read, so an unchanged position and scale
    // show it is ignored. The animator still gets a speed of 1 while the player stands still.
    stick->SetInput({1, 0});
    Run(6);
    EXPECT_EQ(Position(), (Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1);
    EXPECT_FLOAT_EQ(ScaleX(), 4);
}

TEST_F(PlayerTest, FlippedSpritesFaceTheOtherWayButTheEventStillNamesTheInput) {
    player->isFlip = true;
    std::vector<bool> flips;
    player->OnFlipEventHandler.Add([&](bool right) { flips.push_back(right); });
    stick->SetInput({1, 0});
    Run(1);
    EXPECT_FLOAT_EQ(ScaleX(), 4);
    stick->SetInput({-1, 0});
    Run(1);
    EXPECT_FLOAT_EQ(ScaleX(), -4);
    // Guards front and back, which are undefined on an empty vector. The test looks at the first
    // and last event, so it does not matter how many steps a frame held.
    ASSERT_GE(flips.size(), 2u);
    EXPECT_TRUE(flips.front());
    EXPECT_FALSE(flips.back());

    // The right input would now turn the scale to 4; the -4 is what the left input before it set.
    player->isOnlyleft = true;
    stick->SetInput({1, 0});
    Run(1);
    EXPECT_FLOAT_EQ(ScaleX(), -4); // no turning while the script holds it
}

TEST_F(PlayerTest, AnchorFollowWalksUpToTheMarginStandsAndCatchesUpWhenLeftBehind) {
    GameObject* boat = w.CreateObject("Anchor");
    boat->transform().SetPosition({3, 0, 0});
    player->anchor = boat;
    player->isFollowAnchor = true;
    stick->SetInput({-1, 0}); // the joystick plays no part

    int64_t steps = Run(6);
    EXPECT_NEAR(Position().x, steps * 0.02f, 1e-5); // 1 unit per second of physics time
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1);
    EXPECT_FLOAT_EQ(ScaleX(), -4); // left of the anchor: faces right

    // The anchor is 1.5 units away, close enough to stand. The z of 0.5 is there to show that
    // following also brings the player back to z 0.
    player->transform().SetPosition({1.5f, 0, 0.5f});
    Run(1);
    EXPECT_EQ(Position(), (Vector3{1.5f, 0, 0})); // within the margin it stands
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0);

    // Directly above the anchor the horizontal gap is zero, so the vertical gap of 6 alone has to
    // trigger the catch-up. The new x is 3 - 2 = 1.
    player->transform().SetPosition({3, 6, 0});
    Run(1);
    EXPECT_EQ(Position(), (Vector3{1, 0, 0})); // put back two units left of the anchor
}

TEST_F(PlayerTest, FacingTheSpeakerDuringAConversation) {
    GameObject* npc = w.CreateObject("Npc");
    npc->transform().SetPosition({-2, 0, 0});
    player->bForceLeft = true;
    ASSERT_TRUE(w.Context<DialogueSystem>().StartConversation("Talk", &npc->transform()));
    // Starts the player facing right, away from the speaker at x -2, so the turn is visible.
    // Moving the speaker later shows that the side is worked out again while the conversation
    // runs.
    player->transform().localScale = {-4, 4, 4};
    Run(1);
    EXPECT_FLOAT_EQ(ScaleX(), 4);
    npc->transform().SetPosition({2, 0, 0});
    Run(1);
    EXPECT_FLOAT_EQ(ScaleX(), -4);
}

TEST_F(PlayerTest, FlashLightFollowsTheSwitchExceptInScriptedRooms) {
    player->SetFlashLight(true);
    EXPECT_TRUE(player->FlashLight->ActiveSelf());
    EXPECT_EQ(animator->CurrentState(), "flashlight_idle");
    stick->SetInput({1, 0});
    Run(1);
    EXPECT_FALSE(animator->GetBool("isRun")); // walk only with the flashlight

    EXPECT_TRUE(hidden->GetComponent<SpriteRenderer>()->Enabled()); // lit by the ray

    // No frame runs before the checks, so the hidden thing must be covered again within this call
    // and not by a later sensor pass.
    player->SetFlashLight(false);
    EXPECT_FALSE(player->FlashLight->ActiveSelf());
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_FALSE(hidden->GetComponent<SpriteRenderer>()->Enabled());

    // With the wagon set, switching the light off returns to idle_farm instead of idle.
    player->SetPlayerWagon(true);
    player->SetFlashLight(false);
    EXPECT_EQ(animator->CurrentState(), "idle_farm");

    // In this room a request to switch on is ignored completely: the light object stays off and
    // the pose stays as it was.
    gm->roomPosition = Room::Cliff;
    player->SetFlashLight(true);
    EXPECT_FALSE(player->FlashLight->ActiveSelf());
    EXPECT_EQ(animator->CurrentState(), "idle_farm");
}

TEST_F(PlayerTest, ForcedIdleFollowsTheHudSwitchAndAtCheckpointTwoOnlyLimps) {
    auto* hud = w.CreateObject("FlashSwitch")->AddComponent<FlashLIghtOnOff>();
    ui->FlashLIghtOnOff = hud;
    w.Frames(1);
    hud->Turn();
    // Overwrites the pose and parameters after the switch is turned, so the values checked next
    // must come from SetForceIdle itself.
    animator->Play("pushInit");
    animator->SetBool("isRun", true);
    animator->SetFloat("speed", 3);
    player->SetForceIdle();
    EXPECT_EQ(animator->CurrentState(), "flashlight_idle");
    EXPECT_FALSE(animator->GetBool("isRun"));
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0);

    // At this checkpoint only the pose is replaced; isRun and speed keep the values set here.
    gm->GameIndex = 2;
    animator->SetBool("isRun", true);
    animator->SetFloat("speed", 3);
    player->SetForceIdle();
    EXPECT_EQ(animator->CurrentState(), "injury_idle_part0");
    EXPECT_TRUE(animator->GetBool("isRun"));
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 3);
}

TEST_F(PlayerTest, HidingNeedsBothTheSeatAndTheHidingPlace) {
    player->Sit();
    EXPECT_FALSE(player->bHide);

    GameObject* locker = w.CreateObject("Locker");
    locker->SetTag("hideObject");
    auto* area = locker->AddComponent<BoxCollider2D>();
    // A 2 x 2 trigger at the origin overlaps the standing player, so one physics step is enough to
    // report the stay.
    area->isTrigger = true;
    area->size = {2, 2};
    Run(1);
    EXPECT_TRUE(player->bStay);
    EXPECT_TRUE(player->bHide);

    player->SetDisableSit();
    Run(1);
    EXPECT_FALSE(player->bHide); // the next stay step reads the seat again

    player->Sit();
    // Deactivating the place clears both flags at once, with no frame in between.
    locker->SetActive(false);
    EXPECT_FALSE(player->bStay);
    EXPECT_FALSE(player->bHide);
}

TEST_F(PlayerTest, JumpsOnlyFromTheGroundWhenTheGameAllowsIt) {
    rigidbody->bodyType = RigidbodyType2D::Dynamic;
    GameObject* floor = w.CreateObject("Floor");
    floor->SetTag("ground");
    floor->transform().SetPosition({0, -1.25f, 0}); // its top under the player's feet
    floor->AddComponent<BoxCollider2D>()->size = {10, 0.5f};
    Run(10);

    // Gravity and contact may leave a small vertical speed, so jumps are compared with the value
    // read just before. No frame runs between reading and jumping, which makes the added 4 exact.
    float resting = rigidbody->velocity.y;
    player->Jump();
    EXPECT_FLOAT_EQ(rigidbody->velocity.y, resting); // not allowed yet
    player->bJump = true;
    player->Jump();
    EXPECT_FLOAT_EQ(rigidbody->velocity.y, resting + 4);

    // bJump stays true here, so the missing ground alone must refuse the jump. The ground flag has
    // to drop as soon as the floor is deactivated, since no step follows.
    floor->SetActive(false);
    resting = rigidbody->velocity.y;
    player->Jump();
    EXPECT_FLOAT_EQ(rigidbody->velocity.y, resting); // off the ground
}

TEST_F(PlayerTest, TheGameManagerSwitchesTheWorkingPose) {
    // The animator parameter changes within the call; no frame is run before it is read.
    gm->SetPlayerWork(true);
    EXPECT_TRUE(animator->GetBool("isworking"));
    gm->SetPlayerWork(false);
    EXPECT_FALSE(animator->GetBool("isworking"));
}

TEST(PlayerStart, TheRoomAndCheckpointChooseTheFirstPose) {
    struct Case {
        Room room;
        int gameIndex;
        const char* pose;
    };
    // The last row uses the same room as the first, so its different pose comes from the
    // checkpoint alone.
    const Case cases[] = {
        {Room::port, 0, "idle"}, {Room::vent, 0, "crawl_idle"}, {Room::port, 2, "injury_idle_part0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose);
        TestWorld w;
        w.Context<AnimatorControllers>().LoadControllers(nlohmann::json::parse(kPlayerAnimator), "player");
        w.BeginBuild();
        auto* gm = w.CreateObject("Managers")->AddComponent<GameManager>();
        GameObject* body = w.CreateObject("Player");
        auto* anim = body->AddComponent<Animator>();
        anim->controller = "Player";
        auto* rb = body->AddComponent<Rigidbody2D>();
        rb->bodyType = RigidbodyType2D::Kinematic;
        body->AddComponent<PlayerController>();
        // Keeps the player from starting during the first frame, so that it reads the room and
        // checkpoint set below when it is activated.
        body->SetActive(false);
        w.EndBuild();
        w.Frames(1); // the game manager's own start restores the saved state first
        gm->roomPosition = c.room;
        gm->GameIndex = c.gameIndex;
        body->SetActive(true);
        w.Frames(1);
        EXPECT_EQ(anim->CurrentState(), c.pose);
        EXPECT_TRUE(HasFlag(rb->constraints, RigidbodyConstraints2D::FreezeRotation));
    }
}

} // namespace
} // namespace vesk
