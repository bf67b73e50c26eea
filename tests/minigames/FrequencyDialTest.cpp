/*
 * Plays the heart-rate machine puzzle in a simulated world and checks it frame by frame, at 60
 * frames a second. A dial turn raises an index at once, while the display and the line catch up
 * over about half a second, so the tests separate what the lever reads from what the player sees.
 * FrequencyRun wires the panel, and Start has to open it before a turn or a pull. One step is
 * worth 10 on the display and 6 units of line travel, and the index wraps at 52. A pull at index
 * 26, shown as 260, wins and closes the panel after a delay.
 */
#include "minigames/FactoryPuzzleScene.h"
#include "minigames/MinigameClasses.h"
#include "minigames/frequencyDialController.h"
#include "minigames/frequencyGameManager.h"
#include "platform/render/SpriteEffects.h"

namespace vesk::testing {

// Stands in for the sick man of the doctor room, whose machine reads his "isBronek".
class SickManSpy : public Component {
    VESK_COMPONENT(SickManSpy, Component)
public:
    // Registers the flag under its string name, so code can reach it without knowing this class. A
    // winning pull is expected to turn it true.
    static void Bind(ClassBuilder& b) { b.Field("isBronek", &SickManSpy::isBronek); }
    bool isBronek = false;
};

VESK_DEFINE_COMPONENT(SickManSpy, "SickManSpy")

namespace {

using Room = languageController::ObjectName;

// The heart-rate machine with three dials of 20, 6 and 12 steps.
struct FrequencyRun : FactoryPuzzleScene {
    GameObject* panel = nullptr;
    frequencyGameManager* game = nullptr;
    Text* display = nullptr;
    Transform* line = nullptr;
    Image* lever = nullptr;
    Image* backlight = nullptr;
    SickManSpy* sick = nullptr;
    GameObject* target = nullptr;
    frequencyDialController* dial20 = nullptr;
    frequencyDialController* dial6 = nullptr;
    frequencyDialController* dial12 = nullptr;
    int completes = 0;

    // Everything is wired while the panel is inactive, so the opening in Start finds each
    // reference already set. Tests may still change the quest state or a dial's step count between
    // construction and Start.
    FrequencyRun() {
        panel = CreateUiObject(world, "frequencyGame");
        panel->SetActive(false);
        game = panel->AddComponent<frequencyGameManager>();
        display = CreateUiObject(world, "NowFrequency", panel)->AddComponent<Text>();
        game->NowFrequencyText = display;
        GameObject* marker = CreateUiObject(world, "Line", panel);
        // Zero is the middle of the scale, not its start. The opening has to move the line to
        // -156, which the first assertions rely on.
        marker->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0}); // placed by the layout
        line = &marker->transform();
        game->LineTransfrom = line;
        lever = CreateUiObject(world, "Lever", panel)->AddComponent<Image>();
        game->LeverImage = lever;
        game->LeverDisable = "lever_off";
        backlight = CreateUiObject(world, "Display", panel)->AddComponent<Image>();
        game->DisplayImage = backlight;
        game->ghost = CreateUiObject(world, "Ghost", panel)->AddComponent<GhostEffect>();
        sick = world.CreateObject("SickMan")->AddComponent<SickManSpy>();
        game->sickNPC = sick;
        target = world.CreateObject("Doctor");
        game->Target = target;
        dial20 = Dial(20);
        dial6 = Dial(6);
        dial12 = Dial(12);
        // The doctor listens for good.
        game->OnCompleteEventHandler.Add([this] { ++completes; });
        // A win moves the quest to "success" only from "active"; one test overwrites this value to
        // cover the other branch.
        scene.gm->veskData.FactoryGetPill = "active";
    }

    frequencyDialController* Dial(int count) {
        auto* dial = CreateUiObject(world, "Dial" + std::to_string(count), panel)
                         ->AddComponent<frequencyDialController>();
        dial->frequencyGameManager = game;
        dial->DIalCount = count;
        return dial;
    }

    // The extra frame lets the opening settle before a test reads the display, the line or the
    // dials.
    void Start() {
        Open(panel);
        world.Frames(1);
    }
    // Calls the method by name, as content does. The assertion covers only that the call was made:
    // a turn ignored because the line is moving passes too, so tests check frequencyIndex to see
    // whether it counted.
    void Turn(frequencyDialController* dial) { ASSERT_TRUE(world.CallMethod(*dial, "SetDial")); }
    // A turn and the 0.5 s the line takes.
    void TurnAndSettle(frequencyDialController* dial) {
        Turn(dial);
        world.Advance(frequencyGameManager::kMoveTime);
    }
    void Pull() { ASSERT_TRUE(world.CallMethod(*game, "CheckResult")); }
    // Step n lies at -156 + 6 * n, so index 0 is at -156, index 26 at 0 and the end of the scale,
    // 52, at 156.
    float LineX() const { return line->localPosition.x; }
    size_t Wins() { return Events("Part_4_GetDrug_260"); }
};

// The lookups go by exact string, so the spelling of each name, LineTransfrom included, is part of
// the contract with the content and can't be changed on the C++ side alone.
TEST(FrequencyDial, TheClassesAreNamedForContent) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    for (const char* name : {"frequencyGameManager", "frequencyDialController"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    EXPECT_NE(frequencyDialController::StaticClass().FindMethod("SetDial"), nullptr);
    for (const char* method : {"MoveDial", "CheckResult", "CheckSuccess"}) {
        EXPECT_NE(frequencyGameManager::StaticClass().FindMethod(method), nullptr) << method;
    }
    for (const char* field : {"sickNPC", "Target", "NowFrequencyText", "LineTransfrom", "ghost", "LeverImage",
                              "LeverDisable", "DisplayImage", "frequencyValue"}) {
        EXPECT_NE(frequencyGameManager::StaticClass().FindField(field), nullptr) << field;
    }
}

TEST(FrequencyDial, PullingAt260BreaksTheMachineSavesAndClosesWithThePopup) {
    FrequencyRun run;
    run.Start();
    EXPECT_EQ(run.display->text, "0");
    EXPECT_FLOAT_EQ(run.LineX(), -156.f);
    run.TurnAndSettle(run.dial20);
    // This turn isn't given time to settle. The index becomes 20 + 6 = 26 immediately, while the
    // display is still on its way from 200 to 260.
    run.Turn(run.dial6);
    EXPECT_EQ(run.game->frequencyIndex, 26);
    EXPECT_NE(run.display->text, "260") << "still counting up";

    run.Pull(); // tests the index the turn set, not the display
    EXPECT_EQ(run.Wins(), 1u);
    EXPECT_EQ(run.completes, 1);
    EXPECT_TRUE(run.sick->isBronek);
    EXPECT_FLOAT_EQ(run.lever->transform().localScale.y, -1.f);
    EXPECT_EQ(run.backlight->color, frequencyGameManager::kBacklightOn);
    EXPECT_FALSE(run.Working());
    EXPECT_TRUE(run.scene.gm->data.RingerGameSuccess);
    // The quest state is changed and saved in the same call as the pull, so it doesn't depend on
    // the panel living through the closing delay.
    EXPECT_EQ(run.scene.gm->veskData.FactoryGetPill, "success");
    EXPECT_EQ(run.SavedQuests().FactoryGetPill, "success");

    run.Pull(); // the lever is done with in this opening
    run.Turn(run.dial6);
    EXPECT_EQ(run.Wins(), 1u);
    EXPECT_EQ(run.completes, 1);
    EXPECT_EQ(run.game->frequencyIndex, 26);

    // 0.7 s is 42 frames. The panel must survive frame 41 and close on frame 42, and the popup may
    // not appear before that.
    run.world.Frames(41);
    EXPECT_TRUE(run.panel->ActiveSelf());
    EXPECT_FALSE(run.Shown(Room::pacemaker));
    run.world.Frames(1); // 0.7 s after the pull
    EXPECT_FALSE(run.panel->ActiveSelf());
    EXPECT_TRUE(run.Shown(Room::pacemaker));
    EXPECT_TRUE(run.SavedData().RingerGameSuccess);
}

TEST(FrequencyDial, TheLeverOnlyShakesAtAnyOtherValue) {
    FrequencyRun run;
    run.Start();
    run.TurnAndSettle(run.dial20);
    run.world.Advance(0.1);
    EXPECT_EQ(run.display->text, "200");
    run.Pull();
    // Halfway through the shake the scale has to differ from 1. By 0.5 s it must be back at
    // exactly 1, as the comparison below has no tolerance and a leftover offset would fail it.
    run.world.Advance(0.25);
    EXPECT_NE(run.lever->transform().localScale, (Vector3{1, 1, 1})) << "shaking";
    run.world.Advance(0.25);
    EXPECT_EQ(run.lever->transform().localScale, (Vector3{1, 1, 1}));
    EXPECT_EQ(run.Wins(), 0u);
    EXPECT_EQ(run.completes, 0);
    EXPECT_FALSE(run.sick->isBronek);
    EXPECT_FALSE(run.scene.gm->data.RingerGameSuccess);
    EXPECT_EQ(run.backlight->color, frequencyGameManager::kBacklightOff);
    EXPECT_TRUE(run.panel->ActiveSelf());
    EXPECT_TRUE(run.Working());
}

// The success flag and the quest are independent: the flag is set on any win, the quest only if it
// was active.
TEST(FrequencyDial, WithoutThePillQuestTheSuccessIsStillRecordedButTheQuestIsLeftAlone) {
    FrequencyRun run;
    run.scene.gm->veskData.FactoryGetPill = "unassigned";
    run.Start();
    run.TurnAndSettle(run.dial20);
    run.TurnAndSettle(run.dial6);
    run.Pull();
    EXPECT_EQ(run.scene.gm->veskData.FactoryGetPill, "unassigned");
    EXPECT_TRUE(run.scene.gm->data.RingerGameSuccess);
    // The saved flag is read only after the closing delay, because with no quest to update the
    // save is expected at the end.
    run.world.Advance(frequencyGameManager::kEndDelay);
    EXPECT_TRUE(run.SavedData().RingerGameSuccess) << "saved at the end";
}

TEST(FrequencyDial, TheDisplayCountsUpInTenStepsWhileTheLineMoves) {
    FrequencyRun run;
    run.Start();
    run.TurnAndSettle(run.dial20);
    run.world.Advance(0.1);
    run.Turn(run.dial6);
    // The count covers the difference in ten equal parts: (260 - 200) / 10 = 6. The first part is
    // applied by the turn itself, so 206 shows before a frame has passed.
    EXPECT_EQ(run.display->text, "206");
    // Parts 2 to 9 follow every three frames, from 212 up to 254. The tenth lands at frame 27,
    // three frames before the line arrives at frame 30.
    for (int step = 2; step <= 9; ++step) {
        run.world.Frames(3); // 0.05 s
        EXPECT_EQ(run.display->text, std::to_string(200 + 6 * step)) << step;
    }
    run.world.Frames(3);
    EXPECT_EQ(run.display->text, "260");
    // The target is -156 + 156 = 0, so the line must still be left of the middle here.
    EXPECT_LT(run.LineX(), -156.f + 6 * 26) << "the line is still on its way";
    run.world.Frames(3); // 0.5 s
    EXPECT_NEAR(run.LineX(), -156.f + 6 * 26, 0.01f);
}

TEST(FrequencyDial, TurnsAreIgnoredUntilTheLineArrives) {
    FrequencyRun run;
    run.Start();
    run.Turn(run.dial20);
    EXPECT_TRUE(run.game->isMove);
    run.world.Frames(1);
    run.Turn(run.dial6);
    EXPECT_EQ(run.game->frequencyIndex, 20);
    // With the frame before it this makes 29 of the 30 frames of the move, the last moment at
    // which a turn still has to be dropped.
    run.world.Frames(28);
    run.Turn(run.dial6);
    EXPECT_EQ(run.game->frequencyIndex, 20);
    run.world.Frames(1); // 0.5 s after the first turn
    EXPECT_FALSE(run.game->isMove);
    // Only the first turn counted, so the line stands at -156 + 120 = -36.
    EXPECT_NEAR(run.LineX(), -156.f + 6 * 20, 0.01f);
    run.Turn(run.dial6);
    EXPECT_EQ(run.game->frequencyIndex, 26);
    // The dial itself clicks 45 degrees on in 0.2 s.
    run.world.Advance(frequencyDialController::kTurnTime);
    // This dial was pressed three times but accepted once, so it must show a single click.
    // WrapAngle turns an angle such as 315 into -45.
    EXPECT_NEAR(GameManager::WrapAngle(run.dial6->transform().localEulerAngles.z), -45.f, 0.01f);
}

// Index 52 is the same position as 0: 20 + 20 + 12 = 52 leaves a remainder of 0, so the line runs
// to the end, returns to the start and has no third move to make.
TEST(FrequencyDial, ReachingExactly52WrapsToZero) {
    FrequencyRun run;
    run.Start();
    run.TurnAndSettle(run.dial20);
    run.TurnAndSettle(run.dial20);
    run.TurnAndSettle(run.dial12); // 52
    EXPECT_EQ(run.game->frequencyIndex, 0);
    EXPECT_EQ(run.game->remainCount, 0);
    EXPECT_FALSE(run.game->isMove) << "the line is back after 0.25 s + 0.25 s";
    EXPECT_NEAR(run.LineX(), -156.f, 0.01f);
    run.world.Advance(0.5);
    EXPECT_EQ(run.display->text, "0");
    EXPECT_NEAR(run.LineX(), -156.f, 0.01f);
}

TEST(FrequencyDial, AWrapRunsToTheEndSnapsBackAndGoesOnWithTheRest) {
    FrequencyRun run;
    run.Start();
    run.TurnAndSettle(run.dial20);
    run.TurnAndSettle(run.dial20); // 40
    run.Turn(run.dial12);
    run.world.Frames(1);
    run.Turn(run.dial12);
    // Fifteen frames since the accepted turn, which is 0.25 s: half of the move time is for the
    // run to the end, the other half for the way back.
    run.world.Frames(14);
    EXPECT_NEAR(run.LineX(), 156.f, 0.01f) << "at the end of the scale after 0.25 s";
    EXPECT_EQ(run.game->frequencyIndex, 0);
    run.world.Frames(15);
    EXPECT_NEAR(run.LineX(), -156.f, 0.01f);
    EXPECT_FALSE(run.game->isMove);
    EXPECT_EQ(run.game->frequencyIndex, 0) << "52 exactly, the second turn was ignored";

    // 40 + 38 = 78 wraps to 26; the lever already reads it while the line runs to the end.
    FrequencyRun second;
    // Changed before Start, so that one turn can overshoot the end and leave a remainder: 40 + 38
    // - 52 = 26.
    second.dial12->DIalCount = 38;
    second.Start();
    second.TurnAndSettle(second.dial20);
    second.TurnAndSettle(second.dial20);
    second.Turn(second.dial12);
    EXPECT_EQ(second.game->remainCount, 26);
    second.world.Advance(0.25);
    EXPECT_EQ(second.game->frequencyIndex, 26);
    second.world.Advance(0.25);
    EXPECT_FALSE(second.game->isMove) << "cleared when the line is back, before it moves on";
    // The remainder is a move of its own with the full 0.5 s, on top of the two 0.25 s runs.
    second.world.Advance(0.5);
    EXPECT_NEAR(second.LineX(), -156.f + 6 * 26, 0.01f);
    EXPECT_EQ(second.display->text, "260");

    FrequencyRun early;
    early.dial12->DIalCount = 38;
    early.Start();
    early.TurnAndSettle(early.dial20);
    early.TurnAndSettle(early.dial20);
    early.Turn(early.dial12);
    early.world.Frames(2);
    // The line is still heading for the end of the scale, yet the pull wins, as the lever tests
    // the wrapped index and not the position.
    early.Pull();
    EXPECT_EQ(early.Wins(), 1u);
}

TEST(FrequencyDial, EveryOpeningStartsAtZero) {
    FrequencyRun run;
    run.Start();
    run.TurnAndSettle(run.dial20);
    run.Turn(run.dial6);
    run.world.Frames(5);
    // Five frames in, the line, the count and the dial's 0.2 s click are all unfinished. The next
    // opening has to cancel them as well as reset their values.
    run.panel->SetActive(false); // closed mid-move
    run.Open(run.panel);
    run.world.Frames(1);
    EXPECT_EQ(run.game->frequencyIndex, 0);
    EXPECT_EQ(run.display->text, "0");
    EXPECT_FLOAT_EQ(run.LineX(), -156.f);
    EXPECT_FALSE(run.game->isMove);
    EXPECT_EQ(run.lever->sprite, "lever_off");
    EXPECT_FLOAT_EQ(GameManager::WrapAngle(run.dial6->transform().localEulerAngles.z), 0.f);
    // Longer than any single move, so an animation that had survived the closing would show up in
    // the line's position.
    run.world.Advance(1);
    EXPECT_FLOAT_EQ(run.LineX(), -156.f) << "the old move does not come back";
    run.TurnAndSettle(run.dial6);
    // The turn is accepted and counts from 0: 6, not the 26 reached before the closing plus 6.
    EXPECT_EQ(run.game->frequencyIndex, 6);
}

} // namespace
} // namespace vesk::testing
