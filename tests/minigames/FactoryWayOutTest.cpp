/*
 * Plays the talks of the lamp-town manager and of the colleague in a stepped test scene and checks
 * what they leave behind. A talk is imitated in two moves: a method such as GetDrugQuest or SetDie
 * arms an outcome, then the end-of-talk method acts on it. Results are read mainly from
 * GameManager, which both characters share: the checkpoint in GameIndex, the quest strings, and
 * gameStatus, where DO_FORCE is the lock and NOTING is the free state. WayOutRun wires the manager
 * and ColleagueRun adds the colleague to it. Table tests build a new fixture per case, so nothing
 * armed carries over.
 */
#include "minigames/MiniGameScene.h"

#include "chapters/early/LamptownManager_FactoryEvent.h"
#include "chapters/late/ColleagueFactory.h"
#include "minigames/SleepingJuiceController.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/physics/Collider2D.h"
#include "support/TestWorld.h"

namespace vesk::testing {
namespace {

using Status = GameManager::GameStatus;
using Name = languageController::ObjectName;

// Entry 0 has no text and only links to entry 1, the spoken line. The title must stay equal to the
// conversation name given to the trigger in WayOutRun, since the talk is found by it.
const char* kWayOutDatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko"]},
  "actors": [{"name": "Manager"}, {"name": "Player", "player": true}],
  "conversations": [{"title": "DrinkTalk", "actor": "Manager", "conversant": "Player",
                     "entries": [{"id": 0, "links": [1]}, {"id": 1, "speaker": "Manager", "text": {"ko": "..."}}]}]
})";

// The lamp-town manager with his two places, the resting workers, the drink panel and the
// follow-up talk; the colleague with his talk trigger and the side door.
struct WayOutRun {
    TestWorld world;
    MiniGameScene scene{world};
    GameObject* hall = nullptr;
    GameObject* room = nullptr;
    std::vector<GameObject*> people;
    GameObject* panel = nullptr;
    SleepingJuiceController* juice = nullptr;
    LamptownManager_FactoryEvent* manager = nullptr;
    BoxCollider2D* pharmacyDoor = nullptr;

    // The order matters: the database is loaded before a trigger names its talk, and the manager's
    // object stays inactive until its fields are filled, so whatever runs on activation finds them
    // set. The closing step gives the scene one frame to settle before a test acts.
    WayOutRun() {
        auto loaded =
            world.Context<DialogueSystem>().LoadDatabase({{"wayout.json", kWayOutDatabase}}, {false});
        EXPECT_TRUE(loaded.ok) << (loaded.errors.empty() ? "" : loaded.errors.front());
        hall = world.CreateObject("HallPos");
        hall->transform().SetPosition({-3, 0, 0});
        room = world.CreateObject("RestRoomPos");
        room->transform().SetPosition({252, 0, 0});
        for (const char* name : {"Worker1", "Worker2"}) {
            people.push_back(world.CreateObject(name));
        }
        panel = world.CreateObject("SleepingJuicePanel");
        // The panel starts closed, so a test that finds it active knows the manager opened it.
        panel->SetActive(false);
        juice = panel->AddComponent<SleepingJuiceController>();
        auto* talk = world.CreateObject("DrinkTalk")->AddComponent<ConversationTrigger>();
        talk->conversation = "DrinkTalk";
        GameObject* m = world.CreateObject("LampTownManager");
        m->SetActive(false);
        world.CreateObject("NPCController", m);
        manager = m->AddComponent<LamptownManager_FactoryEvent>();
        manager->initPos = hall;
        manager->RoomPos = room;
        for (GameObject* p : people) {
            manager->restroomPeople.emplace_back(p);
        }
        manager->JuiceMakeGame = panel;
        manager->systemTrigger = talk;
        pharmacyDoor = world.CreateObject("PharmacyDoor")->AddComponent<BoxCollider2D>();
        // Disabled here so that the drug task's test can see the manager enable it.
        pharmacyDoor->SetEnabled(false);
        gm().PharmercyDoor = pharmacyDoor;
        m->SetActive(true);
        scene.Step(1);
    }
    GameManager& gm() { return *scene.gm; }
    // Looks the child up by name and uses the result unchecked, so the object created in the
    // constructor has to keep the name NPCController.
    bool TalkShown() { return manager->gameObject().FindChild("NPCController")->ActiveSelf(); }
};

// SetPos chooses by the FactorySelectMemeber string. While it is "unassigned" he stands at the
// hall's x of -3 with scale 4 and the workers are shown. With "active" or "success" he stands at
// 252, mirrored to -4, and the workers are hidden.
TEST(LamptownManager_FactoryEvent, HeWaitsInTheHallUntilTheSelectionTalkAndInTheRestRoomAfter) {
    struct Case {
        const char* selectQuest;
        float x;
        float scaleX;
        bool peopleShown;
    };
    for (const Case& c :
         {Case{"unassigned", -3, 4, true}, Case{"active", 252, -4, false}, Case{"success", 252, -4, false}}) {
        SCOPED_TRACE(c.selectQuest);
        WayOutRun run;
        // SetWalk hides the talk first, so the check after SetPos proves that SetPos brought it
        // back.
        run.manager->SetWalk();
        EXPECT_FALSE(run.TalkShown());
        run.gm().veskData.FactorySelectMemeber = c.selectQuest;
        run.manager->SetPos();
        EXPECT_FLOAT_EQ(run.manager->transform().position().x, c.x);
        EXPECT_FLOAT_EQ(run.manager->transform().localScale.x, c.scaleX);
        for (GameObject* p : run.people) {
            EXPECT_EQ(p->ActiveSelf(), c.peopleShown);
        }
        EXPECT_TRUE(run.TalkShown());
    }
}

TEST(LamptownManager_FactoryEvent, TheDrugTaskRunsCheckpoint404AndItsPopupHandlerGoesOnce) {
    WayOutRun run;
    Event<>& closed = run.scene.effects->OnCloseCompleteUIEventHandler;
    // Counts are compared with this baseline, so handlers the scene itself may already hold do not
    // disturb the check.
    const size_t before = closed.Count();
    // Starts from CONVERSATION so that the NOTING expected below must come from EndConversation.
    run.gm().gameStatus = Status::CONVERSATION;
    run.manager->GetDrugQuest();
    run.manager->EndConversation();
    EXPECT_EQ(run.gm().GameIndex, 404);
    EXPECT_EQ(run.gm().veskData.FactoryDrug, "active");
    EXPECT_TRUE(run.scene.ResultShown(Name::FactorySelectMemeber_Manager));
    EXPECT_EQ(run.gm().gameStatus, Status::NOTING);
    EXPECT_TRUE(run.pharmacyDoor->Enabled());
    EXPECT_EQ(closed.Count(), before + 1);
    closed.Raise();
    // Back at the baseline after one raise: the handler takes itself off the event, so a later
    // popup cannot run it again.
    EXPECT_EQ(closed.Count(), before);
    // A talk that armed nothing changes nothing but the door.
    run.gm().GameIndex = 0;
    run.manager->EndConversation();
    EXPECT_EQ(run.gm().GameIndex, 0);
    EXPECT_FALSE(run.panel->ActiveSelf());
}

// Closing the drink game early hands the lock back, but only the lock this script took.
TEST(LamptownManager_FactoryEvent, ClosingTheDrinkEarlyReleasesOnlyItsOwnLock) {
    struct Case {
        const char* name;
        Status meanwhile; // DO_FORCE: nobody touched the lock
        Status after;
    };
    for (const Case& c : {Case{"untouched", Status::DO_FORCE, Status::NOTING},
                          Case{"taken over by a talk", Status::CONVERSATION, Status::CONVERSATION}}) {
        SCOPED_TRACE(c.name);
        WayOutRun run;
        // MakeJuice only arms the drink; the panel opens and the lock is taken when the talk ends.
        run.manager->MakeJuice();
        run.manager->EndConversation();
        EXPECT_EQ(run.gm().gameStatus, Status::DO_FORCE);
        EXPECT_TRUE(run.panel->ActiveSelf());
        run.gm().gameStatus = c.meanwhile;
        // Hiding the panel without raising the complete event is what counts as closing early. The
        // release depends on the status at this moment: DO_FORCE becomes NOTING, while
        // CONVERSATION belongs to someone else and stays.
        run.panel->SetActive(false);
        EXPECT_EQ(run.gm().gameStatus, c.after);
        // Both subscriptions and the armed flag have to go on an early close, or the next opening
        // would start with leftovers.
        EXPECT_EQ(run.juice->OnCompleteEventHandler.Count(), 0u);
        EXPECT_EQ(run.juice->OnDisableEventHandler.Count(), 0u);
        EXPECT_FALSE(run.manager->isMakeJuice);
    }
}

// Follows the won game through its chain: complete event, panel closed, popup shown, popup closed,
// short wait, follow-up talk. The lock is checked at several links because the player must not get
// control back in between.
TEST(LamptownManager_FactoryEvent, TheMadeDrinkShowsItsPopupOnceAndThenTheFollowUpTalkUnderTheLock) {
    WayOutRun run;
    // Opened twice before it is won: one set of handlers.
    for (int i = 0; i < 2; ++i) {
        run.manager->MakeJuice();
        run.manager->EndConversation();
    }
    EXPECT_EQ(run.juice->OnCompleteEventHandler.Count(), 1u);
    // The win is raised before the panel is hidden. In the other order the hiding would count as
    // an early close and release the lock.
    run.juice->OnCompleteEventHandler.Raise();
    run.panel->SetActive(false);
    EXPECT_TRUE(run.scene.ResultShown(Name::factoryDrugMake));
    // A won game keeps the lock for the follow-up.
    EXPECT_EQ(run.gm().gameStatus, Status::DO_FORCE);
    EXPECT_EQ(run.juice->OnDisableEventHandler.Count(), 0u);
    // The lock is dropped by hand here, so the DO_FORCE seen after the popup closes shows that the
    // manager takes it again rather than relying on it still being held.
    run.gm().gameStatus = Status::NOTING;
    run.scene.effects->OnCloseCompleteUIEventHandler.Raise();
    EXPECT_EQ(run.gm().gameStatus, Status::DO_FORCE);
    EXPECT_FALSE(run.scene.dialogue().IsConversationActive());
    // The talk does not start in the popup's own event but within these 6 steps, a tenth of a
    // second at 60 steps a second.
    run.scene.Step(6);
    EXPECT_TRUE(run.scene.dialogue().IsConversationActive());
    EXPECT_EQ(run.scene.dialogue().CurrentConversation(), "DrinkTalk");
    EXPECT_EQ(run.gm().gameStatus, Status::DO_FORCE);
    // The popup's handler went with it: a later popup starts no second talk.
    run.scene.dialogue().StopConversation();
    run.scene.effects->OnCloseCompleteUIEventHandler.Raise();
    // Twice the steps that were enough for the first talk, so a second one would have shown by
    // now.
    run.scene.Step(12);
    EXPECT_FALSE(run.scene.dialogue().IsConversationActive());
}

// The base constructor runs first, so the world, the scene and the manager already exist when the
// colleague is added.
struct ColleagueRun : WayOutRun {
    GameObject* trigger = nullptr;
    GameObject* door = nullptr;
    GameObject* ending = nullptr;
    ColleagueFactory* colleague = nullptr;

    ColleagueRun() {
        GameObject* c = world.CreateObject("Colleague");
        c->SetActive(false);
        trigger = world.CreateObject("NPCController", c);
        door = world.CreateObject("SideDoor");
        // Left inactive on purpose: the tests expect the door to be shown once the colleague has
        // started, so he is the one who opens it.
        door->SetActive(false);
        colleague = c->AddComponent<ColleagueFactory>();
        colleague->Controller = trigger;
        colleague->DoorObject = door;
        ending = world.CreateObject("Part4Ending_LamptownManager");
        ending->SetActive(false);
        gm().Part4Ending_LamptownManager = ending;
        // Activated last, after his fields and the ending object in GameManager are in place.
        c->SetActive(true);
        scene.Step(1);
    }
};

// The branch code is set after he has started, so his trigger has to follow the value while the
// scene runs and not just read it once.
TEST(ColleagueFactory, HeCanBeTalkedToOnlyOnTheWayOutThroughTheFactoryWhileHeLives) {
    for (int branch : {-1, 0, 1, 2}) {
        SCOPED_TRACE(branch);
        ColleagueRun run;
        EXPECT_TRUE(run.door->ActiveSelf());
        run.gm().data.isEscapeShip = branch;
        run.scene.Step(2);
        EXPECT_EQ(run.trigger->ActiveSelf(), branch == ColleagueFactory::kThroughTheFactory);
    }
}

// Each case starts at checkpoint 45, so 45 in the table means the talk moved nothing. The pill
// quest leads to 402 and the farm route to 701. When farm and drink are both armed the farm route
// wins: 701 and he lives.
TEST(ColleagueFactory, TheEndOfHisTalkActsOnWhatItArmed) {
    struct Case {
        const char* name;
        bool pill, farm, die;
        int checkpoint;
        bool dies;
    };
    const Case cases[] = {
        {"nothing armed", false, false, false, 45, false},
        {"the pill quest", true, false, false, 402, false},
        {"the farm friend", false, true, false, 701, false},
        // Both armed: he comes along, and the drink is not drunk.
        {"both routes", false, true, true, 701, false},
        {"the drink", false, false, true, 45, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColleagueRun run;
        run.gm().GameIndex = 45;
        run.gm().data.isEscapeShip = ColleagueFactory::kThroughTheFactory;
        run.gm().gameStatus = Status::NOTING;
        if (c.pill) {
            run.colleague->SetGetPillQuest();
        }
        if (c.farm) {
            run.colleague->SelectFarmFriend();
        }
        if (c.die) {
            run.colleague->SetDie();
        }
        run.colleague->CheckEndConversation();
        EXPECT_EQ(run.gm().GameIndex, c.checkpoint);
        if (c.pill) {
            EXPECT_EQ(run.gm().veskData.FactoryGetPill, "active");
        }
        // Drink, two lines and the fall take ten seconds; the closing walk starts two later.
        run.scene.Step(60 * 10 + 2);
        EXPECT_EQ(run.colleague->Dead(), c.dies);
        // Route A's checkpoint clears the branch code, which hides him as well.
        EXPECT_EQ(run.trigger->ActiveSelf(), !c.dies && c.checkpoint != 701);
        EXPECT_TRUE(run.door->ActiveSelf());
        run.scene.Step(60 * 2);
        // The door disappears and the ending object appears together, and only in the case where
        // he dies.
        EXPECT_EQ(run.door->ActiveSelf(), !c.dies);
        EXPECT_EQ(run.ending->ActiveSelf(), c.dies);
        if (c.dies && c.checkpoint == 45) {
            // The lock stays with the scene until the lamp-town manager reaches the player.
            EXPECT_EQ(run.gm().gameStatus, Status::DO_FORCE);
        }
    }
}

} // namespace
} // namespace vesk::testing
