/*
 * Drives chapter 5's characters, consoles, scanner, books and flashback in a Part5Scene, and reads
 * back the status, quest strings, stored checkpoint and object state. The Pool and RouteB fixtures
 * place the people of one location and step the world once, so a test begins after the first
 * frame. A director's test arms one outcome on a character, ends his talk by calling the handler
 * directly and then advances the clock if the result takes time. That order matters, as ending the
 * talk acts on what was armed before. Loops over cases build a new world in each pass, so no case
 * inherits state from another.
 */
#include "chapters/Part5Scene.h"

#include "chapters/late/MemroyEvent.h"
#include "chapters/late/Part5Pool.h"
#include "chapters/late/Part5Prison.h"
#include "chapters/late/Part5SearchRoom.h"
#include "chapters/late/Part5_1FarmFriend.h"
#include "chapters/late/Part5_2Hardware.h"
#include "chapters/late/RememberPanelController.h"
#include "core/SaveManager.h"
#include "core/Serializer.h"
#include "platform/render/SpriteEffects.h"
#include "world/FollowObject.h"

namespace vesk {
namespace {

using namespace testing;
using Status = GameManager::GameStatus;

// The pool of route A: the farm friend at 3, the guard at -3 with his gun buttons, his body and
// the cut-in view.
struct Pool {
    // The world has to stay declared before the scene: members are constructed in this order, and
    // the scene is built on the world.
    TestWorld w;
    Part5Scene s{w, 704};
    Part5_1FarmFriend* friend5 = nullptr;
    PoolGuard* guard = nullptr;
    int friendTalks = 0;

    Pool() {
        friend5 = s.Character<Part5_1FarmFriend>("FarmFriend", {3, 0, 0}, "FriendTalk");
        friend5->boxCollider = friend5->gameObject().AddComponent<BoxCollider2D>();
        s.ui->Part5_1FarmFriend = &friend5->gameObject();
        guard = s.Character<PoolGuard>("PoolGuard", {-3, 0, 0});
        GameObject& g = guard->gameObject();
        guard->GunUI = w.CreateObject("GunUI");
        guard->GunUI->AddComponent<Animator>()->controller = "Part5Panel";
        // Hidden at the start, so that finding the buttons active after HandGun proves that the
        // guard showed them.
        guard->GunUI->SetActive(false);
        guard->EventView = w.CreateObject("EventView");
        guard->EventView->AddComponent<Animator>()->controller = "Part5Panel";
        guard->Guard2 = w.CreateObject("Guard2");
        guard->Guard2->AddComponent<Animator>()->controller = "Part5Panel";
        guard->EndPoint = &s.Marker("EndPoint", {-8, 0, 0})->transform();
        guard->EvnetCameraView = w.CreateObject("Cut");
        guard->EvnetCameraView->SetActive(false);
        w.CreateObject("Wall", &g);
        // The handler captures this, so a Pool must stay where it was built: a copy or a move
        // would leave the count going to the old object.
        s.dialogue().conversationStarted.Add([this](const std::string& title) {
            if (title == "FriendTalk") {
                ++friendTalks;
            }
        });
        // The first frame comes after the references are set, so whatever the two characters do on
        // starting finds them filled.
        s.Step(1);
    }
    // Returns the record still serialized, so a test can check what was really stored and not just
    // what the game manager holds in memory.
    std::string SavedRecord() { return SaveManager::Store(w).GetString("MemoryData"); }
    // KillQuest arms the outcome and endConversation carries it out, so the two can't change
    // places. The guard's five seconds are counted from here.
    void HandGun() {
        guard->KillQuest();
        guard->endConversation();
    }
};

// Only the player's own shot raises killGuard. In the two other cases the time runs out and the
// farm friend fires, which leaves the count at 0 but still ends with the body in its "dead" state
// and one talk.
TEST(PoolGuardShot, TheFiveSecondsAreReadForThisAttemptAndTheFriendShootsOnlyOnce) {
    struct Case {
        const char* what;
        double shootAt; // < 0: never
        bool declineFirst;
        int killGuard;
        bool playerShot;
    };
    for (const Case c :
         {Case{"nothing chosen", -1, false, 0, false}, Case{"shot at 4.9 s", 4.9, false, 1, true},
          Case{"declined, then the time runs out", -1, true, 0, false}}) {
        SCOPED_TRACE(c.what);
        Pool p;
        p.HandGun();
        EXPECT_EQ(p.s.Status(), Status::DO_QUEST);
        EXPECT_TRUE(p.guard->GunUI->ActiveSelf());
        if (c.declineFirst) {
            // Declining does not settle the matter at once for this test: the clock is still
            // advanced, and the expected end is the same as when nothing is chosen.
            p.guard->Shoot(false);
        }
        if (c.shootAt >= 0) {
            // 4.9 s is just inside the five-second limit, so this shot must still count as the
            // player's.
            p.s.Advance(c.shootAt);
            p.guard->Shoot(true);
            // The record saved at the shot already says who fired.
            const auto saved = Serializer::DeserializeData(p.SavedRecord());
            // The assertion leaves the test when the record can't be read, which keeps the next
            // line from dereferencing an empty optional.
            ASSERT_TRUE(saved.has_value());
            EXPECT_TRUE(saved->isShootPoolGuard);
        }
        // Takes every case past the limit. The shot case reaches 14.9 s, so a timer that survived
        // the shot would have set farmFriendShoot by now.
        p.s.Advance(10);
        EXPECT_EQ(p.s.gm->veskData.killGuard, c.killGuard);
        // The count is held in veskData and again as a dialogue variable, and the two have to
        // agree.
        EXPECT_EQ(p.s.dialogue().GetVariableNumber("killGuard"), c.killGuard);
        EXPECT_EQ(p.s.gm->data.isShootPoolGuard, c.playerShot);
        EXPECT_EQ(p.guard->farmFriendShoot, !c.playerShot);
        EXPECT_EQ(p.friendTalks, 1); // the farm friend's talk after the guard's death, once
        EXPECT_EQ(p.s.State(*p.guard->Guard2), "dead");
    }
}

// isShootPoolGuard belongs to the saved data and can already be true when an attempt begins. The
// timer therefore can't take it as a sign that the player has fired this time.
TEST(PoolGuardShot, AShotFromAnEarlierAttemptDoesNotStopThisAttemptsTimer) {
    Pool p;
    p.s.gm->data.isShootPoolGuard = true; // left from before: this attempt has not fired
    p.HandGun();
    // Half a second past the limit, so the friend must have fired although the flag was true from
    // the start.
    p.s.Advance(5.5);
    EXPECT_TRUE(p.guard->farmFriendShoot);
    EXPECT_EQ(p.s.gm->veskData.killGuard, 0);
}

TEST(PoolGuardShot, AGuardRebuiltWithTheMovingQuestStartedLeavesOnlyHisBody) {
    for (const char* state : {"active", "success"}) {
        SCOPED_TRACE(state);
        TestWorld w;
        Part5Scene s{w, 705};
        // Set before the guard exists, because he gets a single frame below in which to read the
        // quest and hide himself.
        s.gm->veskData.DeadManMoveQuest = state;
        auto* guard = s.Character<PoolGuard>("PoolGuard", {-3, 0, 0});
        guard->Guard2 = w.CreateObject("Guard2");
        guard->Guard2->AddComponent<Animator>()->controller = "Npc";
        s.Step(1);
        EXPECT_FALSE(guard->gameObject().ActiveSelf());
    }
}

// The drug table and the camera console: one result per opening however often they are tapped.
TEST(Part5Consoles, RepeatedTapsSubscribeOnceSoOneResultIsHandledOnce) {
    TestWorld w;
    Part5Scene s{w, 703};
    s.gm->veskData.PartyroomQuest = "active";
    GameObject* table = w.CreateObject("DrugTable");
    table->AddComponent<BoxCollider2D>();
    auto* drug = table->AddComponent<Part5DrugQuestObject>();
    drug->uiElement = s.talkButton.Get();
    drug->systemTrigger = table->AddComponent<ConversationTrigger>();
    drug->systemTrigger->conversation = "Retry";
    int retries = 0;
    // Adding the comparison counts the talks titled "Retry", the one the table's trigger is set to
    // start, and passes over other titles.
    s.dialogue().conversationStarted.Add([&](const std::string& title) { retries += title == "Retry"; });
    s.Step(2);
    drug->Click();
    s.ui->PartyRoomDrugGame->SetActive(false); // closed by the back key, opened again
    drug->Click();
    drug->Click();
    EXPECT_EQ(s.Status(), Status::DO_QUEST);
    // Three clicks came before this single raise. A handler added on each click would run three
    // times here, while the test expects one retry.
    s.drug->OnCompleteEventHander.Raise(false);
    EXPECT_EQ(retries, 1);
    // The retry talk is brought to its end before the table is opened again for the good result.
    s.Finish();
    s.ui->PartyRoomDrugGame->SetActive(false);
    drug->Click();
    s.drug->OnCompleteEventHander.Raise(true);
    EXPECT_EQ(s.gm->veskData.PartyroomQuest, "success");
    // Two frames give the table time to switch its collider off after the success.
    s.Step(2);
    EXPECT_FALSE(table->GetComponent<BoxCollider2D>()->Enabled());
}

TEST(Part5Consoles, TheCameraConsoleOpensOnceAndRouteBSavesCheckpoint906) {
    for (bool routeA : {true, false}) {
        SCOPED_TRACE(routeA);
        TestWorld w;
        // Route A starts at 707 and route B at 905. The conditional below yields a reference, so
        // "active" is written into the quest field of the route under test and the other route's
        // field keeps its value.
        Part5Scene s{w, routeA ? 707 : 905};
        (routeA ? s.gm->veskData.CCTVQuest : s.gm->veskData.CCTV_Part5_2) = "active";
        if (!routeA) {
            // Route B's slot is pointed at the same panel, so both routes use the one game in
            // s.cctv, and its isPart5_1 has to be changed to match.
            s.ui->Part5_2CCTV = s.ui->CCTVUI;
            s.cctv->isPart5_1 = false;
        }
        GameObject* console = w.CreateObject("CCTV");
        auto* box = console->AddComponent<BoxCollider2D>();
        // Switched off by hand, so that finding it on after two frames proves that the console
        // read the running quest.
        box->SetEnabled(false);
        auto* cctv = console->AddComponent<CCTV>();
        cctv->isPart5_1 = routeA;
        cctv->uiElement = s.talkButton.Get();
        s.Step(2);
        EXPECT_TRUE(box->Enabled()); // the quest is running
        cctv->Click();
        // Used as a marker: if the next tap opened the game again, the status would be expected to
        // move away from NOTING.
        s.gm->gameStatus = Status::NOTING;
        cctv->Click(); // open already: nothing
        EXPECT_EQ(s.Status(), Status::NOTING);
        s.ui->CCTVUI->SetActive(false);
        cctv->Click();
        int handled = 0;
        // Added after the console's own subscription. A count of one shows that the console's
        // answer neither raises the event again nor drops the other subscribers.
        s.cctv->OnCompleteQuestEventHandler.Add([&] { ++handled; });
        s.cctv->OnCompleteQuestEventHandler.Raise();
        EXPECT_EQ(routeA ? s.gm->veskData.CCTVQuest : s.gm->veskData.CCTV_Part5_2, "success");
        EXPECT_FALSE(box->Enabled());
        // Both sides are booleans: route B must have stored 906, and route A must not have.
        EXPECT_EQ(SaveManager::Store(w).GetInt("GameIndex") == 906, !routeA);
        EXPECT_TRUE(s.ResultShownFor(languageController::ObjectName::Part5_cctv));
        EXPECT_EQ(handled, 1);
    }
}

// ---------------------------------------------------------------- the route-A director

TEST(Part5FarmFriend, FlagsActInDispatchOrderAndThePoolWalkRunsOnce) {
    Pool p;
    Part5_1FarmFriend& f = *p.friend5;
    f.movePoolPos = &p.s.Marker("movePoolPos", {-2, 0, 0})->transform();
    f.SetMovePool();
    f.EndConversation();
    EXPECT_EQ(p.s.Status(), Status::DO_FORCE);
    p.s.Advance(Part5_1FarmFriend::kPoolWalk);
    EXPECT_NEAR(f.transform().position().x, -2, 1e-3); // along x in exactly five seconds
    // After the walk come 1 s and 1.5 s before input is free again; the last 0.1 s is slack.
    p.s.Advance(1 + 1.5 + 0.1);
    EXPECT_EQ(p.s.Status(), Status::NOTING);
    // The dead-man talk ends with the same call: no second walk, its own checkpoint.
    f.transform().SetPosition({4, 0, 0});
    f.MoveDeadManQuest();
    f.EndConversation();
    // Six seconds outlast the five of the walk. A second walk would have taken him from 4 to the
    // marker at -2 by now.
    p.s.Advance(6);
    EXPECT_FLOAT_EQ(f.transform().position().x, 4);
    EXPECT_EQ(SaveManager::Store(p.w).GetInt("GameIndex"), 705);
    EXPECT_TRUE(f.boxCollider->Enabled()); // 705 without its fade gives his talk back
}

TEST(Part5FarmFriend, MoveCliffLeavesHimVisibleFollowingAndTalkableWithThePrisonWallGone) {
    Pool p;
    Part5_1FarmFriend& f = *p.friend5;
    f.WallColider = p.w.CreateObject("PrisonWall");
    f.gameObject().AddComponent<FollowObject>();
    // Starts fully transparent, so that white afterwards proves his alpha was brought back.
    f.gameObject().GetComponent<SpriteRenderer>()->color = Color{1, 1, 1, 0};
    f.MoveCliff();
    f.EndConversation();
    // No frame is stepped between the call and these checks: the wall, the following, the colour,
    // the collider and the checkpoint are all settled inside EndConversation.
    EXPECT_FALSE(f.WallColider->ActiveSelf());
    EXPECT_TRUE(f.gameObject().GetComponent<FollowObject>()->isFollow);
    EXPECT_EQ(f.gameObject().GetComponent<SpriteRenderer>()->color, Color::white());
    EXPECT_TRUE(f.boxCollider->Enabled());
    EXPECT_EQ(SaveManager::Store(p.w).GetInt("GameIndex"), 708);
}

TEST(Part5FarmFriend, TheCliffAndKitchenGamesOpenTwoPointEightSecondsAfterTheTalk) {
    struct Case {
        // False takes the cliff case, which waits for OutwallGameUI and not for CliffGameUI; true
        // takes the kitchen, which waits for SitGameUI.
        bool kitchen;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.kitchen);
        Pool p;
        GameObject* panel = c.kitchen ? p.s.ui->SitGameUI.Get() : p.s.ui->OutwallGameUI.Get();
        if (c.kitchen) {
            p.friend5->DisableKitchenRoutine();
        } else {
            p.friend5->DisableRoutine();
        }
        // Forced here, so that NOTING at the end shows that the routine gave input back itself.
        p.s.gm->gameStatus = Status::DO_FORCE;
        p.friend5->EndConversation();
        // 2.8 s at 60 frames a second is 168 frames, so a change of a single frame in the
        // routine's waits makes this fail.
        EXPECT_EQ(p.s.FramesUntil([&] { return panel->ActiveSelf(); }), 168);
        EXPECT_EQ(p.s.Status(), Status::NOTING);
        EXPECT_FLOAT_EQ(p.friend5->gameObject().GetComponent<SpriteRenderer>()->color.a, 0);
    }
}

} // namespace
} // namespace vesk

namespace vesk {
namespace {

using namespace testing;
using Status = GameManager::GameStatus;

// ---------------------------------------------------------------- the route-B director

struct RouteB {
    TestWorld w;
    Part5Scene s{w, 902};
    Part5_2Hardware* hardware = nullptr;
    GameObject* lamp = nullptr;

    RouteB() {
        hardware = s.Character<Part5_2Hardware>("Part5_2HardwareMan", {3, 0, 0});
        hardware->boxCollider = hardware->gameObject().AddComponent<BoxCollider2D>();
        hardware->gameObject().AddComponent<FollowObject>();
        s.ui->Part5_2Hardware = &hardware->gameObject();
        lamp = s.Marker("Part5_2LampTownMan", {4, 0, 0});
        // The walk to the pool fades this man too, and the test reads the alpha from this
        // renderer.
        lamp->AddComponent<SpriteRenderer>();
        s.ui->Part5_2LamptownManager = lamp;
        s.Step(1);
    }
};

TEST(Part5Hardware, LeavingForThePoolMovesHimAlongXInExactlyFiveSecondsAndFadesBoth) {
    RouteB b;
    // The marker is at y 5 while he stands at y 0, so a walk that used both axes would be caught
    // by the check on y.
    b.hardware->movePoolPos = &b.s.Marker("movePoolPos", {-9, 5, 0})->transform();
    b.hardware->StartMovePool();
    b.hardware->EndConversation();
    EXPECT_EQ(b.s.Status(), Status::DO_FORCE);
    // Following must be off during the walk, or two movers would set his position at once and he
    // might not arrive at -9.
    EXPECT_FALSE(b.hardware->gameObject().GetComponent<FollowObject>()->Enabled());
    // The negative scale mirrors him, as his way from 3 to -9 leads to the left.
    EXPECT_EQ(b.hardware->transform().localScale.x, -4);
    b.s.Advance(Part5_2Hardware::kPoolWalk);
    EXPECT_NEAR(b.hardware->transform().position().x, -9, 1e-3);
    EXPECT_FLOAT_EQ(b.hardware->transform().position().y, 0); // x alone
    b.s.Advance(1 + 1.5 + 0.1);
    EXPECT_EQ(b.s.Status(), Status::NOTING);
    EXPECT_FLOAT_EQ(b.hardware->gameObject().GetComponent<SpriteRenderer>()->color.a, 0);
    EXPECT_FLOAT_EQ(b.lamp->GetComponent<SpriteRenderer>()->color.a, 0);
}

TEST(Part5Hardware, TheSleepingAndCameraQuestsAreSavedWithoutAFadeAndHeFollowsAgain) {
    struct Case {
        // A pointer to the method that arms the quest lets one test body serve both quests;
        // checkpoint is the index expected in the store afterwards.
        void (Part5_2Hardware::*arm)();
        int checkpoint;
    };
    for (const Case c :
         {Case{&Part5_2Hardware::StartSieepingQuest, 902}, Case{&Part5_2Hardware::StartCCTVQuest, 905}}) {
        SCOPED_TRACE(c.checkpoint);
        RouteB b;
        b.hardware->cctvCollider = b.w.CreateObject("Console")->AddComponent<BoxCollider2D>();
        // Off at the start, so that the camera quest's case can show it being switched on.
        b.hardware->cctvCollider->SetEnabled(false);
        (b.hardware->*c.arm)();
        // No talk is really running. The status is set as if one were, which makes NOTING after
        // the call a real change.
        b.s.gm->gameStatus = Status::CONVERSATION;
        b.hardware->EndConversation();
        EXPECT_EQ(b.s.Status(), Status::NOTING);
        EXPECT_EQ(SaveManager::Store(b.w).GetInt("GameIndex"), c.checkpoint);
        EXPECT_FALSE(b.s.ui->ScenesChangeView->ActiveSelf()); // no fade: the room stays
        // Each case checks the effect of its own quest: 905 opens the console, while 902 makes him
        // follow the player again.
        if (c.checkpoint == 905) {
            EXPECT_TRUE(b.hardware->cctvCollider->Enabled());
        } else {
            EXPECT_TRUE(b.hardware->gameObject().GetComponent<FollowObject>()->isFollow);
        }
    }
}

// The guard appears in both cases, and isEvent decides the rest. With true the talk goes on and
// the event view is closed; with false the pause made by StartfaintEvent stays and so does the
// view.
TEST(Part5Hardware, SetChokeWithoutTheEventShowsTheGuardButLeavesTheTalkPaused) {
    for (bool isEvent : {true, false}) {
        SCOPED_TRACE(isEvent);
        RouteB b;
        b.hardware->EventView = b.w.CreateObject("EventView");
        auto* manager = b.lamp->AddComponent<Part5_2LampTownManager>();
        manager->isEvent = isEvent;
        manager->Hardware = b.hardware;
        manager->PoolGuard = b.w.CreateObject("PoolGuard2");
        manager->PoolGuard->AddComponent<Animator>()->controller = "Part5Panel";
        // A talk has to be running, since the test follows its pause. If it can't be started, the
        // rest would prove nothing, hence the assertion.
        ASSERT_TRUE(b.s.dialogue().StartConversation("FriendTalk"));
        b.hardware->StartfaintEvent();
        EXPECT_TRUE(b.s.dialogue().IsPaused());
        manager->SetChoke();
        // Long enough for a resume that comes a second late; without the event the pause must
        // still hold after it.
        b.s.Advance(1.1);
        EXPECT_TRUE(manager->PoolGuard->ActiveSelf());
        EXPECT_EQ(b.s.dialogue().IsPaused(), !isEvent);
        EXPECT_EQ(b.hardware->EventView->ActiveSelf(), !isEvent);
    }
}

// ---------------------------------------------------------------- scanner, books, flashback

TEST(Part5SearchRoom, TheScannerStopsThePlayerOnceAndReleasesHimASecondAfterTheTalk) {
    TestWorld w;
    Part5Scene s{w};
    GameObject* scanner = w.CreateObject("SearchMachine");
    scanner->transform().SetPosition({2, 0, 0});
    scanner->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* machine = scanner->AddComponent<SearchMachine>();
    GameObject* light = w.CreateObject("Warning", scanner);
    machine->animatorWarning = light->AddComponent<Animator>();
    machine->animatorWarning->controller = "Simple";
    machine->SearchMan = &s.Character<FollowObject>("Inspector", {4, 1, 0}, "Inspector")->gameObject();
    // Lets the scanner start while the player is still elsewhere, so that his move onto it counts
    // as an entry.
    s.Step(1);
    s.player->transform().SetPosition({2, 0, 0});
    s.Step(3);
    EXPECT_EQ(s.dialogue().CurrentConversation(), "Inspector");
    EXPECT_EQ(s.Status(), Status::DO_FORCE);
    EXPECT_FALSE(scanner->GetComponent<BoxCollider2D>()->Enabled());
    // He was created at y 1, so this height shows that the scanner itself put him in place.
    EXPECT_FLOAT_EQ(machine->SearchMan->transform().localPosition.y, -2.92f);
    s.Finish();
    machine->EndConversation();
    // Set again after the handler, so the NOTING that follows comes from the delayed release. 60
    // frames are one second.
    s.gm->gameStatus = Status::DO_FORCE;
    EXPECT_EQ(s.FramesUntil([&] { return s.Status() == Status::NOTING; }), 60);
    // He leaves the trigger and comes back to make a second entry, which would start the talk
    // again if the collider were still on.
    s.player->transform().SetPosition({0, 0, 0});
    s.Step(3);
    s.player->transform().SetPosition({2, 0, 0});
    s.Step(3);
    EXPECT_FALSE(s.dialogue().IsConversationActive()); // walking through again does nothing
}

TEST(Part5MemoryRoom, EachRouteCanReadOnlyItsOwnBook) {
    struct Case {
        // Compared with isChoiceMember: 1 goes with the Headmaster book and 2 with the Revolution
        // book.
        int route;
        MemoryRoom_Book::bookType book;
        bool readable;
    };
    using Book = MemoryRoom_Book::bookType;
    for (const Case c : {Case{1, Book::Headmaster, true}, Case{1, Book::Revolution, false},
                         Case{2, Book::Headmaster, false}, Case{2, Book::Revolution, true}}) {
        SCOPED_TRACE(c.route);
        TestWorld w;
        Part5Scene s{w};
        s.gm->data.isChoiceMember = c.route;
        GameObject* o = w.CreateObject("Book");
        auto* box = o->AddComponent<BoxCollider2D>();
        // Starts opposite to the expected result, so the book must set it itself. For route 1 and
        // Headmaster the box begins off and has to end on; with Revolution it begins on and has to
        // end off.
        box->SetEnabled(!c.readable);
        auto* book = o->AddComponent<MemoryRoom_Book>();
        book->m_bookType = c.book;
        s.Step(2);
        EXPECT_EQ(box->Enabled(), c.readable);
    }
}

TEST(Part5Flashback, LeavingItRestoresThePlayerAndSetsBothRoutesCounters) {
    TestWorld w;
    Part5Scene s{w, 906};
    GameObject* panel = w.CreateObject("MemoryUI");
    // Hidden before the component is added, so that the view begins with SetActive(true) below,
    // when the player's grey effect is already in place.
    panel->SetActive(false);
    auto* remember = panel->AddComponent<RememberPanelController>();
    auto* grey = s.player->AddComponent<GrayscaleEffect>();
    grey->SetEnabled(false);
    panel->SetActive(true);
    // Checked without a step: showing the panel turns the effect on within the same call.
    EXPECT_TRUE(grey->Enabled());
    remember->CompleteView();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(grey->Enabled());
    EXPECT_EQ(s.player->transform().localScale.x, -4);
    // Both counters are set whichever route is played, and each is written to veskData and to the
    // dialogue variables, so all four values need checking.
    EXPECT_EQ(s.gm->veskData.Part5_1EventCount, 8);
    EXPECT_EQ(s.gm->veskData.Part5_2EventCount, 7);
    EXPECT_EQ(s.dialogue().GetVariableNumber("Part5_1EventCount"), 8);
    EXPECT_EQ(s.dialogue().GetVariableNumber("Part5_2EventCount"), 7);
}

TEST(PoolBody, TheBodyIsTakenOnlyWhileTheRoutesMoveQuestRuns) {
    struct Case {
        bool routeA;
        const char* quest;
        bool taken;
    };
    for (const Case c :
         {Case{true, "unassigned", false}, Case{true, "active", true}, Case{true, "success", false},
          Case{false, "unassigned", false}, Case{false, "active", true}}) {
        SCOPED_TRACE(::testing::Message() << (c.routeA ? "A " : "B ") << c.quest);
        TestWorld w;
        Part5Scene s{w, c.routeA ? 704 : 902};
        (c.routeA ? s.gm->veskData.DeadManMoveQuest : s.gm->veskData.MoveGuard) = c.quest;
        // The door is built before the body because the body holds references to both its collider
        // and its component.
        GameObject* door = w.CreateObject("DeadManDoor");
        door->AddComponent<BoxCollider2D>()->isTrigger = true;
        auto* exit = door->AddComponent<DeadManDoor>();
        exit->uiElement = s.talkButton.Get();
        GameObject* body = w.CreateObject("Body");
        body->transform().SetPosition({0.3f, 0, 0});
        auto* box = body->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        body->AddComponent<Animator>()->controller = "Part5Panel";
        auto* dead = body->AddComponent<DeadMan>();
        dead->isPart5_1 = c.routeA;
        dead->uiElement = s.talkButton.Get();
        dead->PlayerEventPos = &s.Marker("EventPos", {1, 0, 0})->transform();
        dead->DeadManDoor_ = door->GetComponent<BoxCollider2D>();
        dead->manDoor = exit;
        s.Step(2);
        // Called directly, whatever the prompt shows, so a tap outside the "active" state has to
        // be refused without the prompt's help.
        dead->Click();
        // A taken body forces the player's status and switches its own box off in the same call; a
        // refused one leaves the box on for a later try.
        EXPECT_EQ(s.Status() == Status::DO_FORCE, c.taken);
        EXPECT_EQ(box->Enabled(), !c.taken);
    }
}

TEST(Part5Flashback, TheProloguesRoomsAreLentUnderWaterAndGivenBackOnceThePanelHasClosed) {
    TestWorld w;
    Part5Scene s{w, 708};
    GameObject* prologue = s.gm->PartList[0].Get();
    GameObject* ship = w.CreateObject("Ship", prologue);
    GameObject* sea = w.CreateObject("UnderWater", prologue);
    s.ui->MemoryUI = s.Hidden("MemoryUI");
    GameObject* memory = w.CreateObject("MemoryEvent", s.gm->PartList[5].Get());
    auto* event = memory->AddComponent<MemroyEvent>();
    event->movePosition = &s.Marker("SeaSpawn", {100, -20, 0})->transform();
    event->UnderWater = sea;
    event->FlashbackRooms = {ship, sea};
    // Part 5 is shown and the prologue is not. A room left under the prologue could not be active
    // in the hierarchy, which is why the event has to move it under its own object.
    s.gm->SetPart(5);
    s.Step(1);
    event->StartMove();
    EXPECT_EQ(ship->parent(), memory);
    EXPECT_TRUE(sea->ActiveInHierarchy()); // the prologue's part stays hidden
    EXPECT_EQ(s.gm->roomPosition, GameManager::RoomPosition::underWater);
    // MemoryUI has been hidden all this time and the player is still under water. A hidden panel
    // alone must not be taken as the end of the flashback.
    s.Advance(3);
    EXPECT_EQ(sea->parent(), memory);
    // Back to the prison: lent until the panel closes behind the fade.
    s.ui->MemoryUI->SetActive(true);
    // The room changes while the panel is still up, so the two conditions are tested apart: the
    // rooms stay lent now and go back once the panel is hidden.
    s.gm->roomPosition = GameManager::RoomPosition::Prison;
    s.Step(2);
    EXPECT_EQ(ship->parent(), memory);
    s.ui->MemoryUI->SetActive(false);
    s.Step(2);
    EXPECT_EQ(ship->parent(), prologue);
    EXPECT_EQ(sea->parent(), prologue);
    event->StartMove(); // a second flashback lends them again
    EXPECT_EQ(ship->parent(), memory);
}

} // namespace
} // namespace vesk
