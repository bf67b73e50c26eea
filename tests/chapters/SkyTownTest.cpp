/*
 * Plays the sky town's props and folk as a player would: place one, walk up, tap the talk button,
 * finish the talk, then check what changed. Most tests use a fixture with its own world and a
 * SkyTownScene at checkpoint 25. Quest progress lives in the game manager's data, which tests
 * write to reach a stage and read back for the result. The props are given one shared button, so
 * prompts and click handlers must be gone once a prop is left or used up. Scripts notice many
 * changes on their next frame, hence the single steps between a change and its check.
 */
#include "chapters/SkyTownScene.h"
#include "minigames/ButtonGameManger.h"
#include "minigames/FireTarget.h"
#include "minigames/RoundPlusGameController.h"

#include "chapters/early/Cabinet_Manager.h"
#include "chapters/early/Calendar_Manager.h"
#include "chapters/early/Farm_Wall.h"
#include "chapters/early/FarmerManagerController.h"
#include "chapters/early/FireController.h"
#include "chapters/early/FireEventNPC.h"
#include "chapters/early/FireEventPanelController.h"
#include "chapters/early/OutLoudController.h"
#include "chapters/early/SkyTownGateKeeper.h"
#include "chapters/early/SteelLeverFinder.h"
#include "chapters/early/WagonController.h"
#include "chapters/early/WagonDstController.h"
#include "chapters/early/WarehousekeyFinder.h"
#include "chapters/early/book_Manager.h"
#include "chapters/early/warehouseCCTV.h"

namespace vesk {
namespace {

using namespace testing;
using Label = languageController::ObjectType;

class SkyTownTest : public ::testing::Test {
protected:
    // Has to stay above the scene: members are built in declaration order, and the scene takes the
    // world in its constructor.
    TestWorld w;
    SkyTownScene s{w};

    bool Talking(const char* title) {
        return s.dialogue().IsConversationActive() && s.dialogue().CurrentConversation() == title;
    }
    // Returns a reference, so a test that assigns through it changes the live quest data the
    // scripts read.
    VeskData& Quests() { return s.gm->veskData; }
    // A reference that was not set counts as not shown. EXPECT_FALSE(Shown(x)) therefore cannot
    // tell a hidden object from a missing one.
    static bool Shown(const Ref<GameObject>& o) { return o && o->ActiveSelf(); }
};

// Content refers to classes, fields and methods by string, so the exact spelling counts, as in
// UiElemnet or FamerGame. A C++ rename that changes a registered name fails here instead of when a
// scene is loaded.
TEST_F(SkyTownTest, ContentCanNameEveryClassFieldAndMethodItUses) {
    struct Need {
        const char* type;
        std::vector<const char*> fields;
        std::vector<const char*> methods;
    };
    const Need needs[] = {
        {"book_Manager", {"uiElement", "ViewObject", "bStartConverstation", "isBottomSetting"}, {"Click"}},
        {"Cabinet_Manager", {"uiElement", "ViewObject", "bStartConverstation"}, {"Click"}},
        {"Calendar_Manager", {"uiElement", "ViewObject", "bStartConverstation"}, {"Click"}},
        {"SteelLeverFinder",
         {"findGame", "uiElement", "BoxCollider2", "bStart"},
         {"Click", "SteelLeverFinder_OnFindEventHandler"}},
        {"WarehousekeyFinder",
         {"FamerGame", "ButtonGameManger", "uiElement", "BoxCollider2", "bStart"},
         {"Click", "ButtonGameManger_OnFindEventHandler"}},
        {"warehouseCCTV", {"Laser", "CCTVSprite", "SpriteList", "PosList", "RotateList"}, {}},
        {"WarehouseDoor", {}, {}},
        {"FireController",
         {"fireTarget", "FireObjects", "bStay", "UiElemnet", "EnableObject", "EnableObjectClose",
          "JoyStickUI"},
         {"Click", "FireTarget_OnTargetHitEvent"}},
        {"FireEventPanelController",
         {"EventConversationList", "EventConversationTextList", "window", "windowCamera", "CameraObject",
          "count", "isStop"},
         {}},
        {"FireEventNPC", {"isMove", "initPos", "speed"}, {}},
        {"OutLoudController", {"Type", "bDisable"}, {}},
        {"WagonController", {"uiElement", "DstObject"}, {"SetWagon", "Click"}},
        {"WagonDstController", {"uiElement"}, {"Click"}},
        {"Farm_Wall", {"FireList", "boxCollider"}, {}},
        {"FarmerManagerController", {"bDisableObject"}, {"SetDisableObject", "EndConversation"}},
        {"SkyTownGateKeeper", {"isUp"}, {"SetIsUP"}},
    };
    for (const Need& need : needs) {
        SCOPED_TRACE(need.type);
        const ClassInfo* info = w.classes().Find(need.type);
        ASSERT_NE(info, nullptr);
        // Adding the component through its ClassInfo alone shows that content can create the class
        // without knowing its C++ type.
        EXPECT_NE(w.CreateObject(need.type)->AddComponent(*info), nullptr);
        for (const char* field : need.fields) {
            EXPECT_NE(info->FindField(field), nullptr) << field;
        }
        for (const char* method : need.methods) {
            EXPECT_NE(info->FindMethod(method), nullptr) << method;
        }
    }
}

// ---------------------------------------------------------------- clue objects

// Each clue tells its story and shows its close-up in the first frame after the talk ends.
TEST_F(SkyTownTest, ACluesCloseUpFollowsTheEndOfItsTalk) {
    struct Case {
        const char* name;
        // Place needs its script type at compile time, so each row wraps its own call and hands
        // back the shared ClueObject base.
        std::function<ClueObject*(SkyTownScene&)> place;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"book", [](SkyTownScene& sc) { return sc.Place<book_Manager>("Book"); }, "Book"},
        {"cabinet", [](SkyTownScene& sc) { return sc.Place<Cabinet_Manager>("Cabinet"); }, "cabinet"},
        {"calendar", [](SkyTownScene& sc) { return sc.Place<Calendar_Manager>("Calendar"); }, "calendar"},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClueObject* clue = c.place(s);
        // The clues stay in one world, at x = 10, 20 and 30. Their triggers are 0.5 x 4 = 2 units
        // wide, so the player stands in one at a time.
        x += 10;
        clue->transform().SetPosition({x, 50, 0});
        clue->uiElement = s.talkButton.Get();
        clue->ViewObject = s.Hidden(std::string(c.name) + "CloseUp");
        // Gives the clue a frame with its references set before the player walks in.
        s.Step(1);
        s.WalkTo(clue->transform().position());
        ASSERT_TRUE(s.PromptShown());
        EXPECT_EQ(s.PromptLabel(), s.language->GetText(Label::bed));
        EXPECT_EQ(s.talkButton->GetComponent<UiTargetManager>()->y_Margin, ClueObject::kPromptY);

        s.Tap();
        EXPECT_TRUE(Talking(c.title));
        s.Tap(); // a second tap during the talk changes nothing
        s.Step(3);
        EXPECT_FALSE(Shown(clue->ViewObject));
        s.Finish();
        EXPECT_FALSE(Shown(clue->ViewObject));
        s.Step(1);
        EXPECT_TRUE(Shown(clue->ViewObject));
        // bStartConverstation marks a close-up that is still due. It has to be cleared once the
        // picture is up, or the clue would keep opening it.
        EXPECT_FALSE(clue->bStartConverstation);
        s.WalkAway();
        EXPECT_FALSE(s.PromptShown());
    }
}

TEST_F(SkyTownTest, TheCabinetIsShutOnceTheMainAccessCardIsHeld) {
    auto* cabinet = s.Place<Cabinet_Manager>("Cabinet");
    cabinet->uiElement = s.talkButton.Get();
    cabinet->ViewObject = s.Hidden("CabinetCloseUp");
    s.Step(1);
    s.WalkTo(cabinet->transform().position());
    ASSERT_TRUE(s.PromptShown());
    s.Tap();
    s.Finish();

    // The card comes while the close-up is still due: the prompt goes and the close-up never shows.
    Quests().Part3_MainAccessCard = 1;
    s.Step(1);
    EXPECT_FALSE(s.PromptShown());
    // Hiding the button is not enough. It is shared, so a click handler left behind would fire
    // when the player taps at the next prop.
    EXPECT_TRUE(s.talkButton->GetComponent<Button>()->onClick->RuntimeCount() == 0);
    s.Step(5);
    EXPECT_FALSE(Shown(cabinet->ViewObject));
    EXPECT_FALSE(s.PromptShown()); // standing inside does not bring it back
}

// ---------------------------------------------------------------- finders

TEST_F(SkyTownTest, FindersAreOfferedOnlyWhileTheirItemIsMissingDuringTheAccessCardQuest) {
    struct Case {
        const char* quest;
        int count;
        bool offered;
    };
    // An offer needs both conditions at once: the quest active and none of the item held. Each
    // later row breaks one of them.
    const std::vector<Case> cases = {
        {"active", 0, true}, {"active", 1, false}, {"unassigned", 0, false}, {"success", 0, false}};
    // The two spots lie 10 units apart with triggers 2 wide, so the prompt seen at one cannot come
    // from the other.
    auto* lever = s.Place<SteelLeverFinder>("LeverSpot", {5, 50, 0});
    lever->uiElement = s.talkButton.Get();
    lever->findGame = s.Hidden("RingGame");
    auto* key = s.Place<WarehousekeyFinder>("KeyBox", {15, 50, 0});
    key->uiElement = s.talkButton.Get();
    key->FamerGame = s.Hidden("ToggleGame");
    s.Step(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quest) + " " + std::to_string(c.count));
        Quests().AccesscardQuest = c.quest;
        Quests().SteelLeverCount = c.count;
        Quests().WarehouseKeyCount = c.count;
        // The finders look at the quest data on their own frame, so the new values need a step
        // before the colliders are read.
        s.Step(1);
        EXPECT_EQ(lever->BoxCollider2->Enabled(), c.offered);
        EXPECT_EQ(key->BoxCollider2->Enabled(), c.offered);
        // The casts give the two scripts a common pointer type, which the braced list needs.
        for (Component* finder : {static_cast<Component*>(lever), static_cast<Component*>(key)}) {
            s.WalkTo(finder->transform().position());
            EXPECT_EQ(s.PromptShown(), c.offered) << finder->name();
            // Leaves the trigger after each visit, so the next one begins with a fresh entry and
            // no prompt carried over.
            s.WalkAway();
        }
    }
}

// The lever talk's answer opens the ring puzzle; answers in other talks do not; closing the puzzle
// unsolved offers the spot again; solving it gives the lever and closes the spot.
TEST_F(SkyTownTest, TheSteelLeverTalkOpensTheRingPuzzleWhoseSolutionGivesTheLever) {
    Quests().AccesscardQuest = "active";
    auto* lever = s.Place<SteelLeverFinder>("LeverSpot");
    lever->uiElement = s.talkButton.Get();
    lever->findGame = s.Hidden("RingGame");
    // The puzzle has to be on findGame before the steps below, during which the lever subscribes
    // to its solved event.
    auto* rings = lever->findGame->AddComponent<RoundPlusGameController>();
    s.Step(2);
    // Exactly one subscriber: a second subscription would hand out a second lever for one
    // solution.
    EXPECT_EQ(rings->OnFindEventHandler.Count(), 1u);

    s.WalkTo(lever->transform().position());
    ASSERT_TRUE(s.PromptShown());
    s.Tap();
    EXPECT_TRUE(Talking(SteelLeverFinder::kConversation));
    EXPECT_FALSE(Shown(lever->findGame));
    // Choosing the answer does the work at once: the puzzle opens, bStart is set and the player
    // takes up the working pose, with no frame in between.
    s.Finish();
    EXPECT_TRUE(lever->bStart);
    EXPECT_TRUE(Shown(lever->findGame));
    EXPECT_TRUE(s.PlayerWorking());
    s.Step(2);
    EXPECT_FALSE(s.PromptShown());

    // Closed without solving: the prompt returns next physics step.
    lever->findGame->SetActive(false);
    // Only the puzzle object was switched off above, so the test ends the working motion itself.
    s.pc->SetWorkingMotion(false);
    s.Step(2);
    EXPECT_FALSE(lever->bStart);
    EXPECT_TRUE(s.PromptShown());

    // An answer in somebody else's talk leaves the puzzle shut.
    s.WalkAway();
    ASSERT_TRUE(s.dialogue().StartConversation("OtherChoice"));
    // Makes sure the other talk really offers an answer. Without a menu, Finish would choose
    // nothing and the two checks after it would prove nothing.
    ASSERT_FALSE(s.view->Responses().empty());
    s.Finish();
    EXPECT_FALSE(Shown(lever->findGame));
    EXPECT_FALSE(lever->bStart);

    // Raised while the puzzle is shut and the player is away: the reward hangs on the event alone,
    // not on bStart or on where the player stands.
    rings->OnFindEventHandler.Raise();
    EXPECT_EQ(Quests().SteelLeverCount, 1);
    s.Step(1);
    // With one lever held, the spot falls under the same rule as the "active", 1 row of the finder
    // table.
    EXPECT_FALSE(lever->BoxCollider2->Enabled());
}

TEST_F(SkyTownTest, TheKeyBoxPuzzleGivesTheWarehouseKeyAndStaysShutAfterwards) {
    Quests().AccesscardQuest = "active";
    auto* key = s.Place<WarehousekeyFinder>("KeyBox");
    key->uiElement = s.talkButton.Get();
    key->FamerGame = s.Hidden("ToggleGame");
    // Two separate objects: FamerGame is the panel that gets shown, while the object in the
    // ButtonGameManger field carries the component that raises the solved event.
    key->ButtonGameManger = s.Hidden("ToggleGameManager");
    auto* buttons = key->ButtonGameManger->AddComponent<ButtonGameManger>();
    s.Step(2);
    EXPECT_EQ(buttons->OnFindEventHandler.Count(), 1u);
    GameObject* box = s.ui->FamerObject.Get();
    s.WalkTo(key->transform().position());
    ASSERT_TRUE(s.PromptShown());

    // Unlike the lever, the key box has no talk first. The tap itself opens the puzzle and shows
    // the box in its locked state.
    s.Tap();
    EXPECT_TRUE(key->bStart);
    EXPECT_FALSE(s.PromptShown());
    EXPECT_TRUE(box->ActiveSelf());
    EXPECT_FALSE(box->FindChild("Open")->ActiveSelf());
    // ActiveSelf reads an object's own flag and not its parent's, so the picture inside Open has
    // to be checked separately.
    EXPECT_FALSE(box->FindChild("Open/Image")->ActiveSelf());
    EXPECT_TRUE(box->FindChild("Lock")->ActiveSelf());
    EXPECT_TRUE(Shown(key->FamerGame));
    EXPECT_TRUE(s.PlayerWorking());
    s.Step(2);
    EXPECT_FALSE(s.PromptShown()); // not while the puzzle is open

    // The checks up to the player's pose run before any further step, so the handler has to do all
    // of it within the event: count the key, swap Lock for Open, close both puzzle objects and end
    // the working pose.
    buttons->OnFindEventHandler.Raise();
    EXPECT_EQ(Quests().WarehouseKeyCount, 1);
    // The talks see the key at once.
    EXPECT_EQ(s.dialogue().GetVariableInt("WarehouseKeyCount"), 1);
    EXPECT_TRUE(box->FindChild("Open")->ActiveSelf());
    EXPECT_TRUE(box->FindChild("Open/Image")->ActiveSelf());
    EXPECT_FALSE(box->FindChild("Lock")->ActiveSelf());
    EXPECT_FALSE(Shown(key->FamerGame));
    EXPECT_FALSE(Shown(key->ButtonGameManger));
    EXPECT_FALSE(s.PlayerWorking());
    s.Step(2);
    EXPECT_FALSE(key->bStart);
    // Finding the key does not complete the quest. The spot shuts because a key is now held,
    // although the quest still reads active.
    EXPECT_EQ(Quests().AccesscardQuest, "active");
    EXPECT_FALSE(key->BoxCollider2->Enabled());
    EXPECT_FALSE(s.PromptShown());
}

TEST_F(SkyTownTest, TheKeyBoxPromptHidesWhileAnyTalkRuns) {
    Quests().AccesscardQuest = "active";
    auto* key = s.Place<WarehousekeyFinder>("KeyBox");
    key->uiElement = s.talkButton.Get();
    key->FamerGame = s.Hidden("ToggleGame");
    s.Step(1);
    s.WalkTo(key->transform().position());
    ASSERT_TRUE(s.PromptShown());
    // A talk that has nothing to do with the key box. The player does not move during this test
    // after walking up, so the prompt has to come back without a new entry into the trigger.
    ASSERT_TRUE(s.dialogue().StartConversation("Book"));
    s.Step(2);
    EXPECT_FALSE(s.PromptShown());
    s.Finish();
    s.Step(2);
    EXPECT_TRUE(s.PromptShown());
}

// ---------------------------------------------------------------- warehouse camera

TEST(SkyTownCctv, PoseBandsIncludeTheirUpperBound) {
    // The further left the player, the higher the pose. At -58.9 it is still 0, while exactly -59
    // already gives 1; -60.5 gives 3, and from -62 leftwards it stays at 6.
    const std::vector<std::pair<float, int>> cases = {{-10.f, 0},  {-58.9f, 0}, {-59.f, 1},  {-59.5f, 1},
                                                      {-60.f, 2},  {-60.4f, 2}, {-60.5f, 3}, {-61.f, 4},
                                                      {-61.5f, 5}, {-61.9f, 5}, {-62.f, 6},  {-80.f, 6}};
    for (const auto& [x, index] : cases) {
        EXPECT_EQ(warehouseCCTV::PoseIndex(x), index) << x;
    }
}

TEST_F(SkyTownTest, TheCameraFollowsThePlayerUntilTheAccessCardQuestIsDone) {
    // Kept hidden until the lists are filled, because switching the camera on already starts its
    // hum.
    GameObject* o = s.Hidden("CCTV");
    auto* cctv = o->AddComponent<warehouseCCTV>();
    cctv->CCTVSprite = o->AddComponent<SpriteRenderer>();
    cctv->Laser = s.w.CreateObject("Laser", o);
    for (int i = 0; i < warehouseCCTV::kPoses; ++i) {
        // Every value is built from its index, so a sprite, position or rotation taken from the
        // wrong entry shows up at once.
        cctv->SpriteList.push_back("cctv_" + std::to_string(i));
        cctv->PosList.push_back({static_cast<float>(i), static_cast<float>(-i)});
        cctv->RotateList.push_back({0, 0, 10.f * static_cast<float>(i)});
    }
    // A position that no pose uses, with a depth of 5, so the later check shows that all three
    // coordinates are overwritten.
    cctv->Laser->transform().localPosition = {9, 9, 5};
    const size_t hums = s.Plays("cctv");
    o->SetActive(true);
    EXPECT_EQ(s.Plays("cctv"), hums + 1);
    EXPECT_EQ(o->transform().localScale.x, 4);

    // x = -60 falls in band 2: sprite cctv_2, laser at (2, -2) and turned by 2 x 10 = 20 degrees.
    s.player->transform().SetPosition({-60.f, 0, 0});
    s.Step(1);
    EXPECT_EQ(cctv->CCTVSprite->sprite, "cctv_2");
    EXPECT_EQ(cctv->Laser->transform().localPosition, (Vector3{2, -2, 0}));
    EXPECT_EQ(cctv->Laser->transform().localEulerAngles, (Vector3{0, 0, 20}));

    Quests().AccesscardQuest = "success";
    // While following, -62 and -59 would give poses 6 and 1. At rest the camera keeps pose 0
    // wherever the player goes, and its x scale turns from 4 to -4.
    for (float x : {-62.f, -59.f, 0.f}) {
        s.player->transform().SetPosition({x, 0, 0});
        s.Step(1);
        EXPECT_EQ(cctv->CCTVSprite->sprite, "cctv_0") << x;
        EXPECT_EQ(cctv->Laser->transform().localPosition, (Vector3{0, 0, 0}));
        EXPECT_EQ(o->transform().localScale.x, -4);
    }
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(s.Plays("cctv"), hums + 1); // no hum once it rests
}

// ---------------------------------------------------------------- fire

struct FireSpot {
    // The pointers are borrowed: the components belong to the world, so a FireSpot is of no use
    // once that world is gone.
    FireController* spot = nullptr;
    FireTarget* target = nullptr;
    Ref<GameObject> joystick;
};

// Builds a fire spot with all its references in place before its first frame. The flames, the
// slingshot and its close button start hidden, the joystick shown.
FireSpot PlaceFire(SkyTownScene& s) {
    GameObject* o = s.w.CreateObject("FireSpot");
    o->transform().SetPosition({-50, 0, 0});
    o->AddComponent<BoxCollider2D>();
    FireSpot f;
    f.spot = o->AddComponent<FireController>();
    f.spot->fireTarget = s.Hidden("FireTarget");
    // The target has to exist before the step at the end, since the spot subscribes to its hit
    // event while starting.
    f.target = f.spot->fireTarget->AddComponent<FireTarget>();
    for (int i = 0; i < 3; ++i) {
        f.spot->FireObjects.emplace_back(s.Hidden("Flame" + std::to_string(i)));
    }
    f.spot->UiElemnet = s.talkButton.Get();
    f.spot->EnableObject = s.Hidden("Slingshot");
    f.spot->EnableObjectClose = s.Hidden("SlingshotClose");
    f.joystick = s.w.CreateObject("JoyStickUI");
    f.spot->JoyStickUI = f.joystick.Get();
    // The spot starts up in this step and looks at FireQuest then. A test that needs another quest
    // state has to set it before calling PlaceFire.
    s.Step(1);
    return f;
}

// A contact with the player's collider filled in, for calling the collision handlers directly
// without walking the player there.
Collision2D Bump(SkyTownScene& s) {
    Collision2D c;
    c.collider = s.player->GetComponent<BoxCollider2D>();
    return c;
}

TEST_F(SkyTownTest, AfterTheFireTheSpotKeepsBurningAndOffersNothing) {
    Quests().FireQuest = "success";
    // Sounds are compared with a count taken beforehand, so earlier plays of the same clip do not
    // matter.
    const size_t fires = s.Plays("fire");
    FireSpot f = PlaceFire(s);
    for (const Ref<GameObject>& flame : f.spot->FireObjects) {
        EXPECT_TRUE(flame->ActiveSelf());
    }
    EXPECT_EQ(s.Plays("fire"), fires + 1);
    // Once the fire is over a bump must not even be remembered: bStay remains false, so no later
    // frame can bring up the prompt.
    f.spot->OnCollisionEnter2D(Bump(s));
    EXPECT_FALSE(f.spot->bStay);
    EXPECT_FALSE(s.PromptShown());
}

// The whole fire on the stepped clock: from the hit, 0.2 s wait and a 2 s pan, then checkpoint 33;
// the cut-in 0.5 s + 1.5 s of noise later for 6.5 s, the joystick back 8 s after the pan ends.
TEST_F(SkyTownTest, HittingTheTargetBurnsTheWarehouseAndPlaysTheFireOnTime) {
    FireSpot f = PlaceFire(s);
    EXPECT_EQ(f.target->OnTargetHitEvent.Count(), 1u);
    f.spot->OnCollisionEnter2D(Bump(s));
    ASSERT_TRUE(s.PromptShown());
    EXPECT_EQ(s.PromptLabel(), s.language->GetText(Label::fire));
    auto* anchor = s.talkButton->GetComponent<UiTargetManager>();
    EXPECT_EQ(anchor->y_Margin, 120);
    EXPECT_EQ(anchor->x_Margin, 40);
    EXPECT_EQ(anchor->WorldObject.Get(), &f.spot->gameObject());

    // Both camera checks below measure from this point, not from each other.
    const float camX = s.CameraX();
    s.Tap();
    EXPECT_FALSE(f.joystick->ActiveSelf());
    EXPECT_TRUE(Shown(f.spot->EnableObject));
    EXPECT_TRUE(Shown(f.spot->EnableObjectClose));
    s.Advance(0.5);
    EXPECT_NEAR(s.CameraX(), camX - 2, 1e-3);

    const size_t booms = s.Plays("WarehouseBomb");
    f.target->OnTargetHitEvent.Raise();
    EXPECT_EQ(s.Plays("WarehouseBomb"), booms + 1);
    EXPECT_FALSE(Shown(f.spot->EnableObject));
    EXPECT_FALSE(Shown(f.spot->EnableObjectClose));
    EXPECT_FALSE(s.PromptShown());
    for (const Ref<GameObject>& flame : f.spot->FireObjects) {
        EXPECT_TRUE(flame->ActiveSelf());
    }
    f.target->OnTargetHitEvent.Raise(); // a second hit starts nothing more
    EXPECT_EQ(s.Plays("WarehouseBomb"), booms + 1);

    // Counts 60 frames to the second: 0.2 s of waiting and 2 s of panning are 12 + 120 = 132
    // frames.
    const int toCheckpoint = s.FramesUntil([&] { return s.Entered(33); });
    EXPECT_EQ(toCheckpoint, 132); // 0.2 s + 2 s
    // The aim had already moved the view 2 to the left, so the pan covers the other 6.
    EXPECT_NEAR(s.CameraX(), camX - 8, 1e-3);
    EXPECT_EQ(Quests().FireQuest, "success");
    EXPECT_FALSE(f.joystick->ActiveSelf());

    EXPECT_EQ(s.FramesUntil([&] { return s.ui->FireEventPanel->ActiveSelf(); }), 120); // 0.5 + 1.5
    // The joystick's 8 s run from the end of the pan, which is 480 frames. The wait for the cut-in
    // used up 120 of them, so 360 are left.
    EXPECT_EQ(s.FramesUntil([&] { return f.joystick->ActiveSelf(); }), 360);           // at 8 s
    EXPECT_TRUE(s.ui->FireEventPanel->ActiveSelf());
    EXPECT_EQ(s.FramesUntil([&] { return !s.ui->FireEventPanel->ActiveSelf(); }), 60); // 1 s later
}

TEST_F(SkyTownTest, TheFirePromptHidesBehindABottomPanelAndGoesWhenThePlayerLeaves) {
    FireSpot f = PlaceFire(s);
    GameObject* panel = s.Hidden("BottomPanel");
    // The spot goes through this list every time it decides about its prompt, so a panel opened
    // after the bump hides it as well.
    s.ui->BottomUIList.emplace_back(panel);
    f.spot->OnCollisionEnter2D(Bump(s));
    ASSERT_TRUE(s.PromptShown());
    panel->SetActive(true);
    s.Step(1);
    EXPECT_FALSE(s.PromptShown());
    panel->SetActive(false);
    // Bumps again once the panel is closed, so that the exit that follows has a contact to end.
    f.spot->OnCollisionEnter2D(Bump(s));
    f.spot->OnCollisionExit2D(Bump(s));
    EXPECT_FALSE(f.spot->bStay);
    EXPECT_FALSE(s.PromptShown());
    // Leaving has to take the click handler off as well, because the next prop uses the same
    // button.
    EXPECT_TRUE(s.talkButton->GetComponent<Button>()->onClick->RuntimeCount() == 0);
}

TEST_F(SkyTownTest, TheCutInShowsFourLinesAtMostAndNoneOnceClosed) {
    GameObject* panel = s.Hidden("CutIn");
    auto* cutIn = panel->AddComponent<FireEventPanelController>();
    // Six bubbles for four lines: the limit must come from the controller and not from the length
    // of the lists. Both lists are filled in step, so entry i of one belongs to entry i of the
    // other.
    for (int i = 0; i < 6; ++i) {
        GameObject* bubble = s.w.CreateObject("Line" + std::to_string(i), panel);
        cutIn->EventConversationList.emplace_back(bubble);
        cutIn->EventConversationTextList.emplace_back(bubble->AddComponent<Text>());
    }
    cutIn->window = s.w.CreateObject("Window", panel);
    // Starts at the wrong size so that the reset to 1 on opening can be seen.
    cutIn->window->transform().localScale = {3, 3, 3};
    cutIn->windowCamera = s.w.CreateObject("WindowCamera", panel);
    cutIn->CameraObject = s.Hidden("CutInCamera");
    auto shown = [&] {
        int n = 0;
        for (const Ref<GameObject>& b : cutIn->EventConversationList) {
            n += b->ActiveSelf() ? 1 : 0;
        }
        return n;
    };

    panel->SetActive(true);
    EXPECT_TRUE(Shown(cutIn->CameraObject));
    EXPECT_EQ(cutIn->window->transform().localScale, (Vector3{1, 1, 1}));
    EXPECT_EQ(shown(), 0);
    s.Advance(0.45);
    EXPECT_EQ(shown(), 0); // the first gap is at least 0.5 s
    // Far more time than the lines need, so a fifth one would have had its chance to appear.
    s.Advance(20);
    EXPECT_EQ(shown(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cutIn->EventConversationTextList[static_cast<size_t>(i)]->text,
                  s.language->GetFireEvent(i));
    }

    // Reopened and closed at once: nothing shows after that.
    panel->SetActive(false);
    EXPECT_FALSE(Shown(cutIn->CameraObject));
    panel->SetActive(true);
    // The four lines from the first showing must be gone as soon as the panel opens again.
    EXPECT_EQ(shown(), 0);
    panel->SetActive(false);
    EXPECT_TRUE(cutIn->isStop);
    // Closing has to stop the running sequence too. If it carried on, bubbles would be switched on
    // inside a closed panel and be there at the next opening.
    s.Advance(10);
    EXPECT_EQ(shown(), 0);
}

TEST_F(SkyTownTest, FleeingTownsfolkRunLeftAtTheirOwnPaceAndComeBackAtTheBasePace) {
    GameObject* o = s.w.CreateObject("Runner");
    o->transform().SetPosition({10, 2, 0});
    auto* runner = o->AddComponent<FireEventNPC>();
    // The first frame stores the starting place and draws a pace between 1 and 2.5, so the test
    // reads the pace back instead of expecting a fixed number.
    s.Step(1);
    EXPECT_GE(runner->speed, 1.f);
    EXPECT_LE(runner->speed, 2.5f);
    EXPECT_EQ(runner->initPos, (Vector3{10, 2, 0}));
    const float start = o->transform().position().x;
    const float pace = runner->speed;
    // Sixty steps are one second, so the distance run equals the pace: at 2 units a second, the
    // runner goes from x = 10 to 8.
    s.Step(60);
    EXPECT_NEAR(o->transform().position().x, start - pace, 1e-3);

    // Switching the runner off puts him back at his start at once and sets the pace to 1. It is
    // not drawn again on return, so a second of running ends at exactly 10 - 1 = 9.
    o->SetActive(false);
    EXPECT_EQ(o->transform().position(), (Vector3{10, 2, 0}));
    EXPECT_EQ(runner->speed, 1.f);
    o->SetActive(true);
    s.Step(60);
    EXPECT_NEAR(o->transform().position().x, 9, 1e-3);

    runner->isMove = false;
    s.Step(30);
    EXPECT_NEAR(o->transform().position().x, 9, 1e-3);
}

TEST_F(SkyTownTest, TownsfolkShoutTheirOwnLinesOnlyWhileEnabled) {
    struct Case {
        OutLoudController::NPCType type;
        int firstRow; // -1: never shouts
        float margin;
    };
    const std::vector<Case> cases = {
        {OutLoudController::NPCType::Fire, 392, 120},
        {OutLoudController::NPCType::Famrmer, 380, 100},
        {OutLoudController::NPCType::NON, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameObject* o = s.Hidden("Shouter");
        auto* shouter = o->AddComponent<OutLoudController>();
        shouter->Type = c.type;
        o->SetActive(true);
        s.Advance(2.9);
        EXPECT_TRUE(s.BubblesOver(o).empty()); // never before 3 s
        int shouts = 0;
        // Looks once a second for a minute. A bubble is counted each time a look finds it, so the
        // total is a lower limit to test against, not an exact number of shouts.
        for (int second = 0; second < 60; ++second) {
            s.Advance(1);
            for (const std::string& line : s.BubblesOver(o)) {
                ++shouts;
                bool known = false;
                // Each kind of townsfolk has five lines in a row: a firstRow of 392 allows row 392
                // to row 396.
                for (int r = 0; r < 5; ++r) {
                    known = known || line == "row " + std::to_string(c.firstRow + r);
                }
                EXPECT_TRUE(known) << line;
            }
        }
        if (c.firstRow < 0) {
            EXPECT_EQ(shouts, 0);
        } else {
            EXPECT_GE(shouts, 3);
        }
        o->SetActive(false);
        EXPECT_TRUE(shouter->bDisable);
        // Off for longer than the 3 s minimum, so a timer that kept running while disabled would
        // shout soon after the return.
        s.Advance(3);
        o->SetActive(true);
        s.Advance(2.9);
        EXPECT_TRUE(s.BubblesOver(o).empty()); // the loop starts over
        o->SetActive(false);
        s.Advance(30);
        EXPECT_TRUE(s.BubblesOver(o).empty());
        s.w.DestroyImmediate(o);
    }
}

// ---------------------------------------------------------------- farm, wagon and gate keeper

TEST_F(SkyTownTest, TheOldFarmersWagonIsPushedToItsDestination) {
    auto* wagon = s.Place<WagonController>("Wagon", {5, 50, 0});
    wagon->uiElement = s.talkButton.Get();
    auto* dst = s.Place<WagonDstController>("WagonDst", {30, 50, 0});
    dst->uiElement = s.talkButton.Get();
    wagon->DstObject = &dst->gameObject();
    wagon->GetComponent<BoxCollider2D>()->SetEnabled(false); // not offered yet, as placed
    // The destination starts hidden; picking up the wagon is what brings it out.
    dst->gameObject().SetActive(false);
    s.Step(1);
    s.WalkTo(wagon->transform().position());
    EXPECT_FALSE(s.PromptShown());

    GameObject* farmer = s.Marker("OldFarmer", {0, 0, 0});
    ASSERT_TRUE(s.dialogue().StartConversation("WagonRequest", &farmer->transform()));
    // The end of this talk switches on the wagon's collider and shows the quest panel. Until then,
    // standing at the wagon brings no prompt.
    s.Finish();
    EXPECT_TRUE(wagon->GetComponent<BoxCollider2D>()->Enabled());
    EXPECT_TRUE(s.ui->QuestOldFamer->ActiveSelf());
    // Leaves and comes back, so that the prompt comes from entering the collider now that it is
    // on.
    s.WalkAway();
    s.WalkTo(wagon->transform().position());
    ASSERT_TRUE(s.PromptShown());
    EXPECT_EQ(s.PromptLabel(), s.language->GetText(Label::wagon));

    // Taking the wagon hides its sprite and collider but leaves the object active. From here
    // isPlayWagon on the player controller stands for the wagon.
    s.Tap();
    EXPECT_FALSE(wagon->GetComponent<BoxCollider2D>()->Enabled());
    EXPECT_FALSE(wagon->GetComponent<SpriteRenderer>()->Enabled());
    EXPECT_FALSE(s.PromptShown());
    EXPECT_TRUE(s.pc->isPlayWagon);
    EXPECT_TRUE(dst->gameObject().ActiveSelf());
    EXPECT_TRUE(dst->GetComponent<BoxCollider2D>()->Enabled());

    s.WalkTo(dst->transform().position());
    ASSERT_TRUE(s.PromptShown());
    EXPECT_EQ(s.PromptLabel(), s.language->GetText(Label::dstWagon));
    // Delivery undoes what the pick-up set: the pushing state ends and the destination and quest
    // panel go away. It also sets the variable that tells the talks the errand is done.
    s.Tap();
    EXPECT_FALSE(s.pc->isPlayWagon);
    EXPECT_TRUE(s.dialogue().GetVariableBool("bCompleteOldFamer"));
    EXPECT_FALSE(s.ui->QuestOldFamer->ActiveSelf());
    EXPECT_FALSE(dst->gameObject().ActiveSelf());
    EXPECT_FALSE(s.PromptShown());
    // The list is indexed by the ObjectName value, so the enum's order has to match the coin
    // entries.
    EXPECT_EQ(s.gm->QuestCoinList[static_cast<size_t>(languageController::ObjectName::dstWagon)], 1);
}

TEST_F(SkyTownTest, TheFarmWallIsOpenExactlyWhileTheAccessCardIsHeld) {
    GameObject* o = s.w.CreateObject("FarmWall");
    o->AddComponent<BoxCollider2D>();
    auto* wall = o->AddComponent<Farm_Wall>();
    for (int i = 0; i < 2; ++i) {
        wall->FireList.emplace_back(s.w.CreateObject("WallPart" + std::to_string(i)));
    }
    s.Step(1);
    // The card goes from absent to held and back. The last value shows that the wall follows the
    // card on each frame and does not stay open once opened.
    for (int card : {0, 1, 0}) { // checkpoint 33 takes the card back
        s.gm->data.Accesscard = card;
        s.Step(1);
        // Open means switched on here: the collider and both parts are active while the card is
        // held and off without it.
        EXPECT_EQ(wall->boxCollider->Enabled(), card == 1) << card;
        for (const Ref<GameObject>& part : wall->FireList) {
            EXPECT_EQ(part->ActiveSelf(), card == 1) << card;
        }
    }
}

TEST_F(SkyTownTest, TheFarmManagersTalkEndHandsOutTheFruitQuestOnlyWhenArmed) {
    struct Case {
        const char* talk;
        bool fruitQuest;
    };
    // The quest talk stands between two plain chats, so the last row also shows that handing out
    // the quest leaves nothing armed for a later talk.
    for (const Case& c :
         {Case{"FarmManagerChat", false}, Case{"FruitQuestTalk", true}, Case{"FarmManagerChat", false}}) {
        SCOPED_TRACE(c.talk);
        // Puts the story point and the quest back, so that entering 26 can only be the result of
        // this row's talk.
        s.gm->GameIndex = 25;
        Quests().fruitQuest = "unassigned";
        auto* manager = s.Character<FarmerManagerController>("FarmManager", {40, 0, 0}, c.talk);
        s.Step(1);
        ASSERT_TRUE(s.TalkTo(manager->gameObject()));
        EXPECT_EQ(s.Entered(26), c.fruitQuest);
        EXPECT_EQ(Quests().fruitQuest, c.fruitQuest ? "active" : "unassigned");
        EXPECT_FALSE(manager->bDisableObject);
        s.w.DestroyImmediate(&manager->gameObject());
        s.Advance(2);
    }
}

TEST_F(SkyTownTest, TheGateKeeperSendsThePlayerOnOnlyAfterHisTalkEnds) {
    auto* keeper = s.Character<SkyTownGateKeeper>("SkyGateKeeper", {40, 0, 0});
    s.Step(1);
    s.Step(5); // nothing armed: nothing happens
    EXPECT_EQ(s.gm->GameIndex, 25);

    // The talk starts through the conversation trigger on the keeper's child object, because that
    // is the path on which his first line arms him.
    auto* trigger = keeper->gameObject().FindChild("NPCController")->GetComponent<ConversationTrigger>();
    ASSERT_TRUE(trigger->StartConversation(&keeper->transform()));
    EXPECT_TRUE(keeper->isUp); // armed on the first line
    // Ten frames with the talk still open: being armed is not enough to send the player on.
    s.Step(10);
    EXPECT_FALSE(s.Entered(34));
    s.Finish();
    EXPECT_FALSE(s.Entered(34));
    // Closing the talk does not change the checkpoint by itself. The keeper sees on his next frame
    // that it has ended, enters 34 and clears isUp, so he does it once.
    s.Step(1);
    EXPECT_TRUE(s.Entered(34));
    EXPECT_FALSE(keeper->isUp);
}

} // namespace
} // namespace vesk
