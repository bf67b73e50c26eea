/*
 * Plays a lock of four number rings through its component and checks the numbers, angles, timing
 * and reports. RingLock builds the panel inactive, and Open shows it and waits out the scale-in;
 * after that Turn moves a ring and CheckComplete tests the lock. In a solution the numbers of the
 * first three rings add up, place by place, to those of the fourth. The waits matter, because a
 * turn asked for during another turn is dropped.
 */
#include "minigames/MinigameClasses.h"
#include "minigames/RoundPlusGameController.h"
#include "minigames/SkyTownPuzzleScene.h"
#include "platform/log/Log.h"
#include "presentation/DisablePanelAnimaition.h"

#include <array>

namespace vesk {
namespace {

using namespace testing;

constexpr std::string_view kBarItem = "Part_3_Famer_BarItem";

// The panel's animations: a 0.3 s scale-in that reports its start, and the 0.2 s close that
// hides the panel at its end.
constexpr const char* kRingAnimations = R"({"controllers": [{"name": "RoundPlus", "defaultState": "open",
  "states": [
    {"name": "open", "length": 0.3, "events": [{"time": 0, "method": "StartEndAnimation"}]},
    {"name": "RoundPlusBack", "length": 0.2, "events": [{"time": 0.2, "method": "EndAniamtion"}]}]}]})";

// The steel-lever lock: four ring images, the lever image, the panel's animator and its close
// hook, and a finder counting the lock's reports.
struct RingLock : SkyTownPuzzleScene {
    GameObject* panel = nullptr;
    RoundPlusGameController* game = nullptr;
    Animator* animator = nullptr;
    std::array<GameObject*, 4> rings{};
    Image* lever = nullptr;
    int found = 0;

    RingLock() {
        EXPECT_TRUE(world.Context<AnimatorControllers>()
                        .LoadControllers(nlohmann::json::parse(kRingAnimations), "rings")
                        .empty());
        panel = CreateUiObject(world, "RoundPlusPanel");
        // Inactive while it is put together, so the rings and sprites are assigned before the
        // panel is first shown.
        panel->SetActive(false);
        animator = panel->AddComponent<Animator>();
        animator->controller = "RoundPlus";
        panel->AddComponent<DisablePanelAnimaition>();
        for (int i = 0; i < 4; ++i) {
            rings[i] = CreateUiObject(world, "Round_" + std::to_string(i + 1), panel);
            rings[i]->AddComponent<Image>();
        }
        lever = CreateUiObject(world, "Lever", panel)->AddComponent<Image>();
        game = panel->AddComponent<RoundPlusGameController>();
        game->Round_1 = rings[0];
        game->Round_2 = rings[1];
        game->Round_3 = rings[2];
        game->Round_4 = rings[3];
        game->LeverImage = lever;
        game->LeverEnable = "lever_on";
        game->LeverDisable = "lever_off";
        // The handler keeps a pointer to this fixture, so a RingLock must not be copied or moved
        // once built.
        game->OnFindEventHandler.Add([this] { found++; });
        world.Frames(1);
    }

    void Open() {
        panel->SetActive(true);
        SetWorking(true);
        // Half a second covers the 0.3 s scale-in, so its event has fired before the first turn.
        world.Advance(0.5);
    }
    // `times` turns of ring `index`, each allowed to end.
    void Turn(int index, int times) {
        for (int i = 0; i < times; ++i) {
            game->rotateRound(index);
            // A turn takes 0.2 s, which is 12 frames; the thirteenth leaves room for rounding.
            // With a shorter wait the next turn would be ignored.
            world.Frames(13);
        }
    }
    float Angle(int ring) const {
        return GameManager::WrapAngle(rings[ring]->transform().localEulerAngles.z);
    }
};

TEST(NumberRings, TheClassIsNamedForContent) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    EXPECT_NE(registry.Find("RoundPlusGameController"), nullptr);
    for (const char* method : {"rotateRound", "CheckComplete", "DisableClick"}) {
        EXPECT_NE(RoundPlusGameController::StaticClass().FindMethod(method), nullptr) << method;
    }
    EXPECT_EQ(RoundPlusGameController::StaticClass().FindMethod("rotateRound")->arg, ArgKind::Int);
    // A new component holds no numbers; they are dealt when the panel opens.
    EXPECT_TRUE(RoundPlusGameController().RoundData_1.empty());
}

TEST(NumberRings, AnOpeningDealsTheRingsAndTheScaleInSwitchesTheAnimatorOff) {
    RingLock lock;
    lock.Open();
    EXPECT_EQ(lock.game->RoundData_1, (std::vector<int>{1, 3, 2, 3, 3, 2, 4, 3}));
    EXPECT_EQ(lock.game->RoundData_2, (std::vector<int>{2, 2, 4, 3, 3, 1, 4, 2}));
    EXPECT_EQ(lock.game->RoundData_3, (std::vector<int>{4, 5, 4, 6, 5, 5, 6, 5}));
    EXPECT_EQ(lock.game->RoundDataResult, (std::vector<int>{10, 10, 12, 10, 8, 12, 8, 12}));
    EXPECT_EQ(lock.lever->sprite, "lever_off");
    EXPECT_FALSE(lock.animator->Enabled());

    // Turned and closed: the next opening starts from the table and from rotation 0.
    lock.Turn(2, 3);
    lock.panel->SetActive(false);
    lock.Open();
    EXPECT_EQ(lock.game->RoundData_3, (std::vector<int>{4, 5, 4, 6, 5, 5, 6, 5}));
    // The three turns before the close had left this ring at -135 degrees.
    EXPECT_NEAR(lock.Angle(2), 0, 0.01f);
    EXPECT_FALSE(lock.animator->Enabled()) << "one subscription per opening still hears the scale-in";
}

TEST(NumberRings, ATurnMovesTheLastNumberToTheFrontAndBlocksOtherTurnsFor02s) {
    RingLock lock;
    lock.Open();
    lock.game->rotateRound(0);
    EXPECT_TRUE(lock.game->bRotate);
    EXPECT_EQ(lock.game->RoundData_1, (std::vector<int>{3, 1, 3, 2, 3, 3, 2, 4}));
    // Six frames are 0.1 s, half of the turn.
    lock.world.Frames(6);
    lock.game->rotateRound(1); // another ring, still ignored
    lock.game->rotateRound(0);
    EXPECT_EQ(lock.game->RoundData_2, (std::vector<int>{2, 2, 4, 3, 3, 1, 4, 2}));
    EXPECT_EQ(lock.game->RoundData_1, (std::vector<int>{3, 1, 3, 2, 3, 3, 2, 4}));
    lock.world.Frames(7);
    EXPECT_FALSE(lock.game->bRotate);
    EXPECT_NEAR(lock.Angle(0), -45, 0.01f);

    // Indexes outside 0 to 3 start no turn, so they do not block the lock either.
    for (int index : {-1, 4, 9}) {
        lock.game->rotateRound(index);
        EXPECT_FALSE(lock.game->bRotate) << index;
    }
    // One turn is -45 degrees, so with the first one these seven make a full circle, and WrapAngle
    // brings the result back to 0.
    lock.Turn(0, 7);
    EXPECT_EQ(lock.game->RoundData_1, (std::vector<int>{1, 3, 2, 3, 3, 2, 4, 3})) << "eight turns come round";
    EXPECT_NEAR(lock.Angle(0), 0, 0.01f);
}

TEST(NumberRings, AWrongTestOnlyShakesTheRings) {
    RingLock lock;
    lock.Open();
    EXPECT_FALSE(lock.game->Solved()) << "at the start 1 + 2 + 4 is not 10";
    lock.Turn(0, 1);
    lock.Turn(1, 7); // ring 3 still to go
    // In the first place the rings now read 3 + 2 + 4 = 9 against 10.
    lock.game->CheckComplete();
    EXPECT_FALSE(lock.game->Solved());
    lock.world.Frames(5);
    EXPECT_NE(lock.rings[3]->transform().localScale, (Vector3{1, 1, 1})) << "the shake runs";
    // One second is well past the 0.3 s after which a solved lock reports.
    lock.world.Advance(1);
    EXPECT_TRUE(lock.panel->ActiveSelf());
    EXPECT_EQ(lock.found, 0);
    EXPECT_EQ(lock.Events(kBarItem), 0u);
    EXPECT_TRUE(lock.Working());
}

TEST(NumberRings, EverySolutionOpensTheLockWhichReports03sAfterThePull) {
    struct Case {
        const char* name;
        std::array<int, 4> turns;
    };
    // In the first place, ring 1 turned once shows 3, ring 2 turned seven times shows 2 and ring 3
    // turned four times shows 5, and 3 + 2 + 5 = 10. One more turn of every ring moves the sums
    // and the totals together, so that solves the lock too; ring 2 then has eight turns, written
    // as 0.
    const Case cases[] = {{"the shown solution", {1, 7, 4, 0}}, {"all rings one more", {2, 0, 5, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RingLock lock;
        lock.Open();
        for (int ring = 0; ring < 4; ++ring) {
            lock.Turn(ring, c.turns[ring]);
        }
        ASSERT_TRUE(lock.game->Solved());
        lock.game->CheckComplete();
        lock.game->CheckComplete(); // a second pull during the close gives nothing more
        // The scale-in had switched the animator off; it has to be on again for the close to play.
        EXPECT_TRUE(lock.animator->Enabled());
        // The 0.2 s close has already hidden the panel here, yet the report is due at 0.3 s, so
        // its delay must keep running while the panel is inactive.
        lock.world.Advance(0.25);
        EXPECT_FALSE(lock.panel->ActiveSelf()) << "the close animation hid the panel";
        EXPECT_EQ(lock.found, 0);
        lock.world.Frames(2); // 0.283 s
        EXPECT_EQ(lock.found, 0);
        lock.world.Frames(1); // 0.3 s
        EXPECT_EQ(lock.found, 1);
        EXPECT_EQ(lock.Events(kBarItem), 1u);
        EXPECT_FALSE(lock.Working());
        lock.world.Advance(1);
        EXPECT_EQ(lock.found, 1);
    }
}

} // namespace
} // namespace vesk
