/*
 * Plays quest objects of the early chapter by hand, without a running story. A test builds a
 * PharmacyRun, writes the quest fields its component depends on into GameManager, and then makes
 * the calls that would arrive in play: talk hooks, clicks and raised events. Results are read back
 * from the same GameManager, from which panels are active and from which colliders are enabled.
 * Order matters throughout: hooks such as SetEscape or SetGame come before EndConversation, which
 * acts on what they left behind, and colliders are read only after the world has been stepped.
 */
#include "minigames/MiniGameScene.h"

#include "chapters/early/ComputerTrigger.h"
#include "chapters/early/EmergencyLever.h"
#include "chapters/early/EmergencyLock.h"
#include "chapters/early/FarmFriendEvent.h"
#include "chapters/early/HospitalRinger.h"
#include "chapters/early/vendingMachine.h"
#include "minigames/LeverController.h"
#include "minigames/NumberRouletteGameController.h"
#include "minigames/SleepingJuiceController.h"
#include "platform/physics/Collider2D.h"
#include "presentation/DisablePanelAnimaition.h"
#include "support/TestWorld.h"

namespace vesk::testing {
namespace {

// A loop that builds one of these per case starts each case from fresh quest data. The world is
// declared before the scene because the scene is constructed from it, and members are constructed
// in declaration order.
struct PharmacyRun {
    TestWorld world;
    MiniGameScene scene{world};
    vendingMachine* machine = nullptr;
    SleepingJuiceController* juice = nullptr;

    PharmacyRun() {
        GameObject* panel = world.CreateObject("SleepingJuicePanel");
        // Inactive before its controller is added, so the game starts closed and a test can see
        // EndConversation open it.
        panel->SetActive(false);
        juice = panel->AddComponent<SleepingJuiceController>();
        GameObject* m = world.CreateObject("VendingMachine");
        m->SetActive(false);
        machine = m->AddComponent<vendingMachine>();
        // Assigned while the machine's object is still inactive, so the field is already set when
        // the object first becomes active.
        machine->Game = panel;
        m->SetActive(true);
        scene.Step(1);
    }
    GameManager& gm() { return *scene.gm; }
};

TEST(FarmFriendEvent, TheBranchTalkPicksTheRouteAndHeWalksOff) {
    struct Case {
        const char* hook; // null: the talk called neither setter
        int checkpoint;
    };
    // A talk that called no setter ends on the same route as SetDontEescape, checkpoint 401.
    for (const Case& c : {Case{"SetEscape", 501}, Case{"SetDontEescape", 401}, Case{nullptr, 401}}) {
        SCOPED_TRACE(c.checkpoint);
        PharmacyRun run;
        run.gm().GameIndex = FarmFriendEvent::kBranchIndex;
        GameObject* friendObject = run.world.CreateObject("FarmFriend");
        auto* farmFriend = friendObject->AddComponent<FarmFriendEvent>();
        run.scene.Step(1);
        // The setter has to run before EndConversation, which turns the choice into the checkpoint
        // in GameIndex.
        if (c.hook) {
            ASSERT_TRUE(run.world.CallMethod(*farmFriend, c.hook, {}));
        }
        farmFriend->EndConversation();
        EXPECT_EQ(run.gm().GameIndex, c.checkpoint);
        EXPECT_EQ(run.gm().gameStatus, GameManager::GameStatus::NOTING);
        EXPECT_TRUE(farmFriend->isMove);
        // One unit a second to the left; gone past x -5.5.
        run.scene.Step(60 * 5);
        EXPECT_TRUE(friendObject->ActiveSelf());
        // At 60 steps a second the first 300 bring him from x 0 to about -5, short of -5.5, so he
        // is still there. These 60 bring him to about -6 and he is gone.
        run.scene.Step(60);
        EXPECT_FALSE(friendObject->ActiveSelf());
    }
}

TEST(VendingMachine, TheJuiceGameTurnsTheJuiceIntoSleepingJuiceOnce) {
    PharmacyRun run;
    // The starting values differ from the ones expected after the win, so each change shows: the
    // step goes from 2 to 4, the single pill is used up and the choice goes from 2 back to 0.
    run.gm().veskData.EscapeSubQuestNumber = 2;
    run.gm().data.sleepingpill = 1;
    run.gm().data.isChoiceMember = 2;
    run.machine->EndConversation();
    EXPECT_TRUE(run.machine->Game->ActiveSelf());
    EXPECT_TRUE(run.machine->GameStart);
    // Closed without success: the machine can be used again.
    run.juice->OnDisableEventHandler.Raise();
    EXPECT_FALSE(run.machine->GameStart);
    // Set by hand in place of a second talk, so that the flag is true when the win arrives and the
    // later close can be seen to leave it alone.
    run.machine->GameStart = true;
    run.juice->OnCompleteEventHandler.Raise();
    EXPECT_TRUE(run.machine->bComplete);
    EXPECT_EQ(run.gm().veskData.EscapeSubQuestNumber, 4);
    EXPECT_EQ(run.gm().data.slpeepingJuice, 1);
    EXPECT_EQ(run.gm().data.Juice, 0);
    EXPECT_EQ(run.gm().data.sleepingpill, 0);
    EXPECT_EQ(run.gm().data.isChoiceMember, 0);
    EXPECT_TRUE(run.scene.ResultShown(languageController::ObjectName::SleepingJuice));
    // A won game stays won when its panel closes; a second success changes nothing.
    run.juice->OnDisableEventHandler.Raise();
    EXPECT_TRUE(run.machine->GameStart);
    // Zeroed so that a second hand-out would show up as 1.
    run.gm().data.slpeepingJuice = 0;
    run.juice->OnCompleteEventHandler.Raise();
    EXPECT_EQ(run.gm().data.slpeepingJuice, 0);
}

TEST(VendingMachine, ThePopupCloseResumesTheTalkOnceAndThenLetsGo) {
    PharmacyRun run;
    Event<>& closed = run.scene.effects->OnCloseCompleteUIEventHandler;
    // The event may already have other listeners, so the counts are compared with this one and not
    // with fixed numbers.
    const size_t before = closed.Count();
    run.machine->GetJuiceUI();
    run.machine->GetJuiceUI(); // a hook called twice still resumes once
    EXPECT_EQ(closed.Count(), before + 1);
    // The listener takes itself off when it runs, which brings the count back. If it stayed, the
    // next popup to close would resume the talk again.
    closed.Raise();
    EXPECT_EQ(closed.Count(), before);
}

TEST(HospitalRinger, TheStandOpensOnTheRightStepAndItsTalkOpensTheGameOnlyWhenArmed) {
    struct Case {
        const char* pillQuest;
        int subQuest;
        bool won;
        bool open;
    };
    // Either an active pill quest or sub-quest step 1 opens the stand, and a won game closes it in
    // both situations: "unassigned" with step 1 is open until won is true.
    for (const Case& c : {Case{"unassigned", 0, false, false}, Case{"unassigned", 1, false, true},
                          Case{"unassigned", 1, true, false}, Case{"active", 0, false, true},
                          Case{"active", 0, true, false}}) {
        SCOPED_TRACE(std::string(c.pillQuest) + " " + std::to_string(c.subQuest));
        PharmacyRun run;
        GameObject* stand = run.world.CreateObject("DripStand");
        auto* box = stand->AddComponent<BoxCollider2D>();
        auto* ringer = stand->AddComponent<HospitalRinger>();
        ringer->Game = run.world.CreateObject("FrequencyPanel");
        ringer->Game->SetActive(false);
        run.gm().veskData.FactoryGetPill = c.pillQuest;
        run.gm().veskData.EscapeSubQuestNumber = c.subQuest;
        run.gm().data.RingerGameSuccess = c.won;
        // The quest fields were written after the component was added, so the collider has to
        // follow them during these steps.
        run.scene.Step(2);
        EXPECT_EQ(box->Enabled(), c.open);
        ringer->EndConversation(); // a talk that did not arm the game
        EXPECT_FALSE(ringer->Game->ActiveSelf());
        // SetGame arms a single opening: EndConversation uses it up and clears isGame. This part
        // also runs for the cases whose collider is off, since the calls go straight to the
        // component.
        ringer->SetGame();
        ringer->EndConversation();
        EXPECT_TRUE(ringer->Game->ActiveSelf());
        EXPECT_FALSE(ringer->isGame);
        EXPECT_EQ(run.gm().gameStatus, GameManager::GameStatus::DO_QUEST);
    }
}

TEST(ComputerTrigger, TheComputerIsOpenWhileTheQuestRunsAndOpensTheCodeGameWithTheMatrix) {
    PharmacyRun run;
    GameObject* computer = run.world.CreateObject("Computer");
    auto* box = computer->AddComponent<BoxCollider2D>();
    auto* trigger = computer->AddComponent<ComputerTrigger>();
    trigger->Arrow = run.world.CreateObject("Arrow");
    trigger->GamePanel = run.world.CreateObject("CodeGame");
    trigger->GamePanel->SetActive(false);
    // One world goes through the three states in turn, so the collider and the arrow must switch
    // on for "active" and off again afterwards, not just start out right.
    for (const char* state : {"unassigned", "active", "returnToNPC"}) {
        SCOPED_TRACE(state);
        run.gm().veskData.EngineerComputerQuest = state;
        run.scene.Step(2);
        const bool open = std::string(state) == "active";
        EXPECT_EQ(box->Enabled(), open);
        EXPECT_EQ(trigger->Arrow->ActiveSelf(), open);
    }
    trigger->Click();
    // The panel and the matrix effect are checked after one step, which leaves the opened game a
    // frame to start.
    run.scene.Step(1);
    EXPECT_TRUE(trigger->GamePanel->ActiveSelf());
    EXPECT_TRUE(run.scene.matrix->Enabled());
}

TEST(EmergencyLever, TheLeverIsPulledOnlyWhenItsGameWasWonBeforeThePanelClosed) {
    struct Case {
        bool won;
        GameManager::GameStatus statusAtClose; // what the lock reads when the panel closes
        GameManager::GameStatus after;
    };
    using S = GameManager::GameStatus;
    // Closing after a lost game gives back the input that the lever's click had locked, DO_QUEST
    // to NOTING, but leaves a DO_FORCE set by something else in place.
    for (const Case& c : {Case{false, S::DO_QUEST, S::NOTING}, Case{false, S::DO_FORCE, S::DO_FORCE},
                          Case{true, S::DO_QUEST, S::DO_QUEST}}) {
        SCOPED_TRACE(c.won);
        PharmacyRun run;
        GameObject* leverObject = run.world.CreateObject("EmergencyLever");
        leverObject->AddComponent<BoxCollider2D>();
        GameObject* panel = run.world.CreateObject("LeverPanel");
        auto* anim = panel->AddComponent<DisablePanelAnimaition>();
        // The controller sits two levels below the panel, and the lever is given only the panel,
        // not a pointer to the controller.
        auto* game = run.world.CreateObject("Lever", run.world.CreateObject("Frame", panel))
                         ->AddComponent<LeverController>();
        panel->SetActive(false);
        auto* lever = leverObject->AddComponent<EmergencyLever>();
        lever->UIObject = panel;
        lever->panelAnimaition = anim;
        lever->EventPanel = run.world.CreateObject("EventPanel");
        lever->EventPanel->SetActive(false);
        run.gm().veskData.EscapeSubQuestNumber = 5;
        run.scene.Step(1);
        lever->Click();
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_EQ(run.gm().gameStatus, S::DO_QUEST);
        // Must be set before the closing event is raised, because that is when the result is
        // carried over into isEnableEmergency.
        game->bFinshLever = c.won;
        run.gm().gameStatus = c.statusAtClose;
        anim->EndAnimationEventHandler.Raise();
        EXPECT_EQ(run.gm().veskData.isEnableEmergency, c.won);
        if (!c.won) {
            EXPECT_EQ(run.gm().gameStatus, c.after);
        }
        // The follow-up waits for the popup to close: EventPanel opens on this event after a win,
        // and after a lost game the same event opens nothing.
        run.scene.effects->OnCloseCompleteUIEventHandler.Raise();
        EXPECT_EQ(lever->EventPanel->ActiveSelf(), c.won);
    }
}

TEST(EmergencyLock, TheSolvedLockHandsOutTheSubmarineKeyAndCloses) {
    PharmacyRun run;
    GameObject* lockObject = run.world.CreateObject("EmergencyLock");
    auto* box = lockObject->AddComponent<BoxCollider2D>();
    GameObject* panel = run.world.CreateObject("NumberRoulette");
    auto* puzzle = panel->AddComponent<NumberRouletteGameController>();
    panel->SetActive(false);
    auto* lock = lockObject->AddComponent<EmergencyLock>();
    lock->UIObject = panel;
    lock->GetUI = run.world.CreateObject("KeyView");
    lock->GetUI->SetActive(false);
    // Step 4 already enables the lock's collider, but a click does not open the puzzle until step
    // 5.
    run.gm().veskData.EscapeSubQuestNumber = 4;
    run.scene.Step(2);
    EXPECT_TRUE(box->Enabled());
    lock->Click(); // before the worker sleeps: only his talk
    EXPECT_FALSE(panel->ActiveSelf());
    run.gm().veskData.EscapeSubQuestNumber = 5;
    lock->Click();
    EXPECT_TRUE(panel->ActiveSelf());
    puzzle->OnFindEventHandler.Raise();
    EXPECT_TRUE(lock->GetUI->ActiveSelf());
    EXPECT_EQ(run.gm().data.SubmarinKey, 1);
    // The collider goes off while the world is stepped, not inside the solved event, so it is read
    // after these steps.
    run.scene.Step(2);
    EXPECT_FALSE(box->Enabled());
    lock->EndConversation(); // not armed: no second hand-out
    EXPECT_FALSE(run.scene.ResultShown(languageController::ObjectName::submarinkey));
    // Shows the key popup by itself. The key was already counted when the puzzle reported its
    // solution, so SubmarinKey is 1 before this call.
    lock->GetKye();
    EXPECT_TRUE(run.scene.ResultShown(languageController::ObjectName::submarinkey));
}

} // namespace
} // namespace vesk::testing
