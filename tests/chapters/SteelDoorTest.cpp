/*
 * Plays the player's path through a built scene: walk to the door, tap the prompt, type the code,
 * then answer Yes or No in the lift. The tests advance the world by counted frames, sixty to a
 * second, and read panels, animator states, the player's alpha, the input status and the log. What
 * a tap on the door does depends on the quest record in the game manager, so that record is set
 * before tapping. The last two tests leave the door for a picture that opens a puzzle and a wire
 * that can be picked up.
 */
#include "chapters/SteelDoorScene.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {
namespace {

using namespace testing;
using Status = GameManager::GameStatus;
using Label = languageController::ObjectType;

// Log line that appears together with checkpoint 25. Its count shows whether a ride went through
// and that it did so only once.
constexpr const char* kPartThree = "파트3 시작";

class SteelDoorTest : public ::testing::Test {
protected:
    TestWorld w;
    // Built on w, so it must stay declared after it: members are constructed in declaration order
    // and destroyed in reverse.
    SteelDoorScene s{w};

    SteelDoor* PlaceDoor() {
        SteelDoor* door = s.Place<SteelDoor>("SteelDoor");
        s.Step(1);
        return door;
    }
    void SetQuests(const std::string& subQuest, const std::string& password) {
        s.gm->veskData.part2_subQuest = subQuest;
        s.gm->veskData.Part2PasswordQuest = password;
    }
    // From the door to an open lift: the keypad, the code, the lift door opened.
    void OpenLift() {
        SetQuests("success", "active");
        PlaceDoor();
        s.WalkTo({2, 0, 0});
        s.Tap();
        s.Step(1);
        s.Enter("96090");
        s.Step(1);
    }
};

TEST_F(SteelDoorTest, ContentCanNameEveryClassFieldAndMethodItUses) {
    struct Need {
        const char* type;
        std::vector<const char*> fields;
        std::vector<const char*> methods;
    };
    const Need needs[] = {
        {"SteelDoor", {"uiElement", "isBottomSetting"}, {"Click"}},
        {"HardwareStoreFindChess", {"uiElement"}, {"Click"}},
        {"SteelDoorController",
         {"DoorAnimator", "Player", "part2SteelDoorSelect"},
         {"SetOpen", "ClosePanel"}},
        {"Part2SteelDoorSelect", {}, {"Select"}},
        {"CopperOn", {"Copper"}, {"Check"}},
    };
    for (const Need& need : needs) {
        SCOPED_TRACE(need.type);
        const ClassInfo* info = w.classes().Find(need.type);
        // Has to be an ASSERT, since info is dereferenced below. A missing field or method only
        // fails its own check and the loop goes on.
        ASSERT_NE(info, nullptr);
        for (const char* field : need.fields) {
            EXPECT_NE(info->FindField(field), nullptr) << field;
        }
        for (const char* method : need.methods) {
            EXPECT_NE(info->FindMethod(method), nullptr) << method;
        }
    }
    // The answer travels as this int: Yes leaves selectIndex at 0 and No at 1, while -1 means not
    // answered yet.
    EXPECT_EQ(Part2SteelDoorSelect::StaticClass().FindMethod("Select")->arg, ArgKind::Int);
}

TEST_F(SteelDoorTest, TheDoorPromptIsTheSteelDoorLabelAboveTheDoorAndLeavesWithThePlayer) {
    PlaceDoor();
    EXPECT_FALSE(s.PromptShown());
    s.WalkTo({2, 0, 0});
    EXPECT_TRUE(s.PromptShown());
    EXPECT_EQ(s.PromptLabel(), s.language->GetText(Label::steeldoor));
    EXPECT_EQ(s.PromptY(), 110);
    s.WalkTo({-20, 0, 0});
    EXPECT_FALSE(s.PromptShown());
    // Hiding the prompt is not enough: a click listener left on its button could still answer a
    // later tap.
    EXPECT_EQ(s.prompt->GetComponent<Button>()->onClick->RuntimeCount(), 0u);
}

// Before the keeper's errand the door sends the player to him; once the password quest runs or is
// done it opens the keypad (so the lift can be taken again); otherwise it stays shut.
TEST_F(SteelDoorTest, TheTapFollowsTheQuestRecord) {
    struct Case {
        const char* subQuest;
        const char* password;
        const char* conversation; // empty: the keypad opens
    };
    // An unassigned sub quest decides alone, so the second row gets "getMatser" although its
    // password quest is active. Past that, the password quest decides: "active" and "success" open
    // the keypad, "unassigned" and "returnToNPC" do not.
    const Case cases[] = {
        {"unassigned", "unassigned", "getMatser"},
        {"unassigned", "active", "getMatser"},
        {"active", "unassigned", "DisableSteelDoor"},
        {"success", "returnToNPC", "DisableSteelDoor"},
        {"active", "active", ""},
        {"success", "success", ""},
    };
    PlaceDoor();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.subQuest) + " / " + c.password);
        SetQuests(c.subQuest, c.password);
        s.WalkTo({2, 0, 0});
        ASSERT_TRUE(s.PromptShown());
        s.Tap();
        const bool keypad = std::string(c.conversation).empty();
        EXPECT_EQ(s.keypadPanel->ActiveSelf(), keypad);
        EXPECT_EQ(s.lift->ActiveSelf(), keypad);
        if (keypad) {
            EXPECT_FALSE(s.dialogue().IsConversationActive());
            EXPECT_EQ(s.Status(), Status::DO_FORCE);
            // Both are closed by hand because no code is entered here; left open, they would make
            // the next row's checks meaningless.
            s.keypadPanel->SetActive(false);
            s.lift->SetActive(false);
        } else {
            ASSERT_TRUE(s.dialogue().IsConversationActive());
            EXPECT_EQ(s.dialogue().CurrentConversation(), c.conversation);
            s.dialogue().StopConversation();
        }
        // One door serves all rows, so the player leaves and comes back to raise the prompt anew,
        // and the status is reset so that no row inherits it.
        s.WalkTo({-20, 0, 0});
        s.gm->gameStatus = Status::NOTING;
    }
}

// The lift view holds input from its enabling to its disabling, and starts with an empty lift and
// a closed door each time.
TEST_F(SteelDoorTest, TheLiftViewHoldsInputExactlyWhileItIsUp) {
    // The second round shows that enabling the lift resets it, rather than finding it fresh from
    // construction.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        s.lift->SetActive(true);
        EXPECT_EQ(s.Status(), Status::DO_FORCE);
        EXPECT_EQ(s.PlayerAlpha(), 0);
        EXPECT_TRUE(s.Door().IsInState("init"));
        EXPECT_FALSE(s.Choice()->ActiveSelf());
        s.Step(10);
        EXPECT_EQ(s.Status(), Status::DO_FORCE);
        s.lift->SetActive(false);
        EXPECT_EQ(s.Status(), Status::NOTING);
    }
}

TEST_F(SteelDoorTest, OnlyTheRightCodeOpensTheLiftDoorAndAsks) {
    SetQuests("success", "active");
    PlaceDoor();
    s.WalkTo({2, 0, 0});
    s.Tap();
    s.Step(1);
    // Differs from the right code in its last digit only.
    s.Enter("96091");
    s.Step(1);
    EXPECT_TRUE(s.keypadPanel->ActiveSelf());
    EXPECT_FALSE(s.Choice()->ActiveSelf());
    EXPECT_TRUE(s.Door().IsInState("init"));

    // The wrong code stays in the entry, so its five digits are deleted one by one before the
    // right one is typed.
    for (int i = 0; i < 5; ++i) {
        s.keypad->SelectNumber(SelectWordNumberGame::kDelete);
    }
    s.Enter("96090");
    EXPECT_FALSE(s.keypadPanel->ActiveSelf());
    EXPECT_TRUE(s.lift->ActiveSelf());
    EXPECT_TRUE(s.Choice()->ActiveSelf());
    EXPECT_EQ(s.liftController->part2SteelDoorSelect->selectIndex, -1);
    EXPECT_TRUE(s.Door().IsInState("elevator_door_open"));
    EXPECT_EQ(s.Status(), Status::DO_FORCE);
    // The player steps into the lift: a linear fade-in over one second.
    s.Step(30);
    // 30 of 60 frames give 0.5; the tolerance is a little under two frames of fade (2/60 = 0.033).
    EXPECT_NEAR(s.PlayerAlpha(), 0.5f, 0.03f);
    s.Step(31);
    EXPECT_EQ(s.PlayerAlpha(), 1);
}

// Frames counted from the Yes: the fade-out runs from 60 to 120, the door closes at 120,
// checkpoint 25 and the log line come at 180, the panel goes "Back" at 240, and the lift is off by
// 271. The uneven steps of 59 and 1 pin each event to its exact frame.
TEST_F(SteelDoorTest, YesRidesUpAndRunsTheSkyTownCheckpointOnItsTimeline) {
    OpenLift();
    // Lets the fade-in finish, so that the alpha checks below see the ride's own fade alone.
    s.Step(60);
    ASSERT_EQ(s.PlayerAlpha(), 1);
    s.ChoiceButton("Yes").onClick->Invoke(w);
    EXPECT_EQ(s.liftController->part2SteelDoorSelect->selectIndex, 0);
    // One second standing, one second fading out.
    s.Step(60);
    EXPECT_EQ(s.PlayerAlpha(), 1);
    EXPECT_TRUE(s.Door().IsInState("elevator_door_open"));
    s.Step(30);
    EXPECT_NEAR(s.PlayerAlpha(), 0.5f, 0.03f);
    s.Step(29);
    EXPECT_FALSE(s.Door().IsInState("elevator_door_close"));
    s.Step(1);
    EXPECT_TRUE(s.Door().IsInState("elevator_door_close"));
    EXPECT_EQ(s.PlayerAlpha(), 0);
    // The choice panel has gone away meanwhile.
    EXPECT_FALSE(s.Choice()->ActiveSelf());
    s.Step(59);
    EXPECT_FALSE(w.log().Contains(kPartThree));
    EXPECT_FALSE(s.Entered(25));
    s.Step(1);
    EXPECT_TRUE(w.log().Contains(kPartThree));
    EXPECT_TRUE(s.Entered(25));
    EXPECT_TRUE(s.lift->ActiveSelf());
    s.Step(59);
    EXPECT_FALSE(s.Panel().IsInState("Back"));
    s.Step(1);
    EXPECT_TRUE(s.Panel().IsInState("Back"));
    s.Step(31);
    EXPECT_FALSE(s.lift->ActiveSelf());
    EXPECT_EQ(w.log().Count(kPartThree), 1u);
}

TEST_F(SteelDoorTest, NoClosesTheLiftAndGivesInputBackInLampTown) {
    OpenLift();
    s.Step(60);
    s.ChoiceButton("No").onClick->Invoke(w);
    EXPECT_EQ(s.liftController->part2SteelDoorSelect->selectIndex, 1);
    EXPECT_TRUE(s.Panel().IsInState("Back"));
    // This fade-out takes half a second, not one: 15 of 30 frames give 0.5. Input stays held until
    // the lift is disabled.
    s.Step(15);
    EXPECT_NEAR(s.PlayerAlpha(), 0.5f, 0.04f);
    EXPECT_EQ(s.Status(), Status::DO_FORCE);
    s.Step(20);
    EXPECT_FALSE(s.lift->ActiveSelf());
    EXPECT_EQ(s.PlayerAlpha(), 0);
    EXPECT_EQ(s.Status(), Status::NOTING);
    // Well past the 180 frames a Yes needs, so a ride started by mistake would show.
    s.Step(300);
    EXPECT_FALSE(s.Entered(25));
    EXPECT_FALSE(w.log().Contains(kPartThree));

    // The password stays solved: the door opens the keypad again and the lift can be taken.
    s.gm->veskData.Part2PasswordQuest = "success";
    s.WalkTo({2, 0, 0});
    s.Tap();
    s.Step(1);
    EXPECT_EQ(s.Status(), Status::DO_FORCE);
    EXPECT_TRUE(s.Door().IsInState("init"));
    EXPECT_FALSE(s.Choice()->ActiveSelf()); // the question waits for the code again
    s.Enter("96090");
    s.Step(1);
    ASSERT_TRUE(s.Choice()->ActiveSelf());
    // The earlier No left 1 here; the new showing has to clear it for another answer to count.
    EXPECT_EQ(s.liftController->part2SteelDoorSelect->selectIndex, -1);
    s.ChoiceButton("Yes").onClick->Invoke(w);
    // Checkpoint 25 comes 180 frames after the Yes; five are spare.
    s.Step(185);
    EXPECT_TRUE(s.Entered(25));
}

// A "No" while the player is still stepping in must win over the fade-in.
TEST_F(SteelDoorTest, AQuickNoLeavesThePlayerOutOfTheLift) {
    OpenLift();
    s.Step(10);
    s.ChoiceButton("No").onClick->Invoke(w);
    // Long enough for the rest of the one-second fade-in as well, so if that were still running
    // the alpha would end above 0.
    s.Step(90);
    EXPECT_EQ(s.PlayerAlpha(), 0);
    EXPECT_FALSE(s.lift->ActiveSelf());
}

// The buttons stay tappable while the choice panel animates away: one answer counts.
TEST_F(SteelDoorTest, ASecondAnswerInOneShowingIsIgnored) {
    struct Case {
        const char* first;
        const char* second;
        bool up;
    };
    // Each case builds its own world, which keeps the log counts apart. SetOpen is called
    // directly, without door or keypad. The first answer stands: a No after a Yes does not cancel
    // the ride.
    for (Case c : {Case{"Yes", "Yes", true}, Case{"Yes", "No", true}, Case{"No", "Yes", false}}) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        TestWorld world;
        SteelDoorScene scene(world);
        scene.lift->SetActive(true);
        scene.liftController->SetOpen();
        scene.Step(5);
        scene.ChoiceButton(c.first).onClick->Invoke(world);
        scene.Step(5);
        scene.ChoiceButton(c.second).onClick->Invoke(world);
        scene.Step(300);
        EXPECT_EQ(world.log().Count(kPartThree), c.up ? 1u : 0u);
        EXPECT_FALSE(scene.lift->ActiveSelf());
    }
}

TEST_F(SteelDoorTest, ThePictureOpensTheStripPuzzle) {
    s.Place<HardwareStoreFindChess>("HardwareStorePicture");
    s.Step(1);
    s.WalkTo({2, 0, 0});
    ASSERT_TRUE(s.PromptShown());
    EXPECT_EQ(s.PromptLabel(), s.language->GetText(Label::bed));
    EXPECT_EQ(s.PromptY(), 75);
    EXPECT_FALSE(s.chessGame->ActiveSelf());
    s.Tap();
    EXPECT_TRUE(s.chessGame->ActiveSelf());
    // Closed by hand so that the tap after walking away can be seen to open nothing.
    s.chessGame->SetActive(false);
    s.WalkTo({-20, 0, 0});
    EXPECT_FALSE(s.PromptShown());
    s.Tap();
    EXPECT_FALSE(s.chessGame->ActiveSelf());
}

// The wire picture follows the spot's sprite; the pickup trigger is live only while the quest runs
// and the wire has not been taken.
TEST_F(SteelDoorTest, TheCopperWireCanBeTakenOnlyWhileItsQuestRuns) {
    GameObject* spot = w.CreateObject("CopperOn");
    auto* sprite = spot->AddComponent<SpriteRenderer>();
    auto* area = spot->AddComponent<BoxCollider2D>();
    area->isTrigger = true;
    GameObject* wire = w.CreateObject("Copper");
    auto* copper = spot->AddComponent<CopperOn>();
    copper->Copper = wire;
    struct Case {
        const char* quest;
        int index;
        bool spriteOn;
        bool trigger;
    };
    // The trigger needs "active" and index 0 and ignores the sprite: in the third row the picture
    // is hidden but the trigger is live. All rows share one component, so both outputs must switch
    // back as well as on.
    const Case cases[] = {
        {"unassigned", 0, true, false}, {"active", 0, true, true},   {"active", 0, false, true},
        {"active", 1, true, false},     {"success", 0, true, false}, {"success", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quest) + " " + std::to_string(c.index) +
                     (c.spriteOn ? " shown" : " hidden"));
        s.gm->veskData.strEnableCopperwire = c.quest;
        s.gm->veskData.CopperWireIndex = c.index;
        sprite->SetEnabled(c.spriteOn);
        s.Step(2);
        EXPECT_EQ(area->Enabled(), c.trigger);
        EXPECT_EQ(wire->ActiveSelf(), c.spriteOn);
    }
}

} // namespace
} // namespace vesk
