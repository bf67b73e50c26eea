/*
 * Checks how the characters and objects of the factory and hospital chapters react to story
 * progress. A test builds a small world, writes progress numbers and quest states straight into
 * the game manager's records, runs a few frames, and calls the method that a talk or click would
 * trigger. It then reads back the records, the colliders and active flags, and the result banners.
 * Table-driven tests build a fresh world per row, so no progress leaks between cases. Some
 * reactions happen inside the call and others need frames to run, so the place of each Step
 * matters.
 */
#include "minigames/MiniGameScene.h"

#include "chapters/early/DoctorController.h"
#include "chapters/early/EmergencyManager.h"
#include "chapters/early/FactoryManagerController.h"
#include "chapters/early/FarmFriendEvent.h"
#include "chapters/early/GateGuard.h"
#include "chapters/early/HospitalCabinet.h"
#include "chapters/early/Part4Manager.h"
#include "minigames/LeverController.h"
#include "minigames/frequencyGameManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderers.h"
#include "world/PlayerController.h"

namespace vesk::testing {
namespace {

using Status = GameManager::GameStatus;
using Name = languageController::ObjectName;

// The scene is built from the world, so world must stay declared first: members are constructed in
// declaration order and destroyed in reverse.
struct FactoryRun {
    TestWorld world;
    MiniGameScene scene{world};
    GameManager& gm() { return *scene.gm; }
};

// The worker's end of talk: the first matching case acts, in the order sleep, warning, juice, out.
TEST(EmergencyManager, EndOfTalkSleepsWarnsKeepsOrThrowsThePlayerOut) {
    // The fields from step to juice set up the situation, and stepAfter, roomIndex and thrownOut
    // are the expected outcome. step and stepAfter are values of EscapeSubQuestNumber.
    struct Case {
        const char* name;
        int step;
        int escapeNumber;
        bool sleep;
        bool warned;
        int juice;
        int stepAfter;
        int roomIndex; // what the UI hub acts on after the fade
        bool thrownOut;
    };
    // Sleep moves the step from 4 to 5 and from no other value, so rows with 5 and 2 keep theirs.
    // When the player is thrown out, EscapeNumber 1 gives room index 1 and EscapeNumber 2 gives 2,
    // but the latter just at step 0; at step 2 he is thrown out with index 0.
    const Case cases[] = {
        {"asleep for good", 5, 2, true, false, 1, 5, 0, false},
        {"the juice works at step 4", 4, 2, true, false, 1, 5, 0, false},
        {"a sleep before step 4 changes no step", 2, 2, true, false, 0, 2, 0, false},
        {"a warning only turns him back", 1, 2, false, true, 0, 1, 0, false},
        {"holding the juice the player may stay", 3, 2, false, false, 1, 3, 0, false},
        {"before the anchor keeper's task", 0, 1, false, false, 0, 0, 1, true},
        {"the first visit after the task", 0, 2, false, false, 0, 0, 2, true},
        {"sub-quests running: no follow-up talk", 2, 2, false, false, 0, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FactoryRun run;
        GameObject* o = run.world.CreateObject("EmergencyWorker");
        auto* worker = o->AddComponent<EmergencyManager>();
        // Throwing the player out needs a destination, so the worker gets one in all rows, even
        // those where the player stays.
        worker->movePosition = &run.world.CreateObject("MainFromEmergency")->transform();
        run.scene.Step(1);
        run.gm().veskData.EscapeSubQuestNumber = c.step;
        run.gm().veskData.EscapeNumber = c.escapeNumber;
        run.gm().data.slpeepingJuice = c.juice;
        // Starting in the emergency area makes the room change visible: the player counts as
        // thrown out when EndConversation has set mainfactoryroom.
        run.gm().roomPosition = GameManager::RoomPosition::emergencyarea;
        // Sleep and warning are set up before the talk ends, because EndConversation chooses its
        // branch from the state it finds at that moment.
        if (c.sleep) {
            worker->SetSleep();
        }
        if (c.warned) {
            worker->DoNotTouch();
            EXPECT_TRUE(worker->setTrun);
        }
        // No frame runs between this call and the three checks, so step, room index and room
        // position must change within the call; the fade itself is not awaited.
        worker->EndConversation();
        EXPECT_EQ(run.gm().veskData.EscapeSubQuestNumber, c.stepAfter);
        EXPECT_EQ(run.scene.ui->EmergencyRoomIndex, c.roomIndex);
        EXPECT_EQ(run.gm().roomPosition == GameManager::RoomPosition::mainfactoryroom, c.thrownOut);
        if (c.warned) {
            // Back to work half a second after the warning talk.
            run.scene.Step(20);
            EXPECT_TRUE(worker->setTrun);
            // The two waits bracket the half second: 20 frames are about 0.33 s, when he is still
            // turned, and 40 are about 0.67 s, when he is back at work.
            run.scene.Step(20);
            EXPECT_FALSE(worker->setTrun);
        }
    }
}

TEST(EmergencyManager, AsleepHisTalkClosesForGood) {
    FactoryRun run;
    GameObject* o = run.world.CreateObject("EmergencyWorker");
    auto* box = o->AddComponent<BoxCollider2D>();
    auto* worker = o->AddComponent<EmergencyManager>();
    worker->boxCollider = box;
    run.gm().veskData.EscapeSubQuestNumber = 4;
    run.scene.Step(2);
    EXPECT_TRUE(box->Enabled());
    // Only the number changes here, as it would after loading or after another event, so the
    // worker must follow it during his own frames and switch off his collider.
    run.gm().veskData.EscapeSubQuestNumber = EmergencyManager::kAsleepStep;
    run.scene.Step(2);
    EXPECT_FALSE(box->Enabled());
}

// The cabinet's two blocks: the sleeping pill on the escape by sea, the factory pill with its
// recipe on the way out through the factory; each needs its own state.
TEST(HospitalCabinet, GetDrugHandsOutOnlyWhatTheStoryAllows) {
    // pillQuest is the state of FactoryGetPill; the last three fields are the step and the two
    // pill counts expected after one call.
    struct Case {
        int step;
        bool ringerWon;
        const char* pillQuest;
        int stepAfter;
        int sleepingPill;
        int factoryPill;
    };
    // The sleeping pill needs step 1 together with the won ringer game and moves the step to 2;
    // the factory pill needs the quest state "success" and leaves the step alone. The last row
    // meets both conditions and gets both pills from a single call, so the two blocks must not
    // exclude each other.
    const Case cases[] = {
        {1, true, "unassigned", 2, 1, 0}, {1, false, "unassigned", 1, 0, 0}, {2, true, "unassigned", 2, 0, 0},
        {0, true, "success", 0, 0, 1},    {0, true, "active", 0, 0, 0},      {1, true, "success", 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + " " + c.pillQuest);
        FactoryRun run;
        GameObject* recipe = run.world.CreateObject("PillRecipe");
        recipe->SetActive(false);
        auto* cabinet = run.world.CreateObject("MedicineCabinet")->AddComponent<HospitalCabinet>();
        cabinet->RecepiObject = recipe;
        run.scene.Step(1);
        // The records are set after the first frame and GetDrug follows without another, so it has
        // to judge by the current values and not by a copy taken at the start.
        run.gm().veskData.EscapeSubQuestNumber = c.step;
        run.gm().data.RingerGameSuccess = c.ringerWon;
        run.gm().veskData.FactoryGetPill = c.pillQuest;
        cabinet->GetDrug();
        EXPECT_EQ(run.gm().veskData.EscapeSubQuestNumber, c.stepAfter);
        EXPECT_EQ(run.gm().data.sleepingpill, c.sleepingPill);
        EXPECT_EQ(run.gm().data.FactoryPill, c.factoryPill);
        // The recipe object was hidden at the start and may appear with the factory pill alone;
        // the sleeping pill has to leave it hidden.
        EXPECT_EQ(recipe->ActiveSelf(), c.factoryPill == 1);
        EXPECT_EQ(run.scene.ResultShown(Name::EscapeSub1), c.sleepingPill == 1);
        EXPECT_EQ(run.scene.ResultShown(Name::FactoryGetPill), c.factoryPill == 1);
    }
}

TEST(HospitalCabinet, EitherPillClosesItAndTheRecipeNoteGivesTheRecipeOnce) {
    FactoryRun run;
    GameObject* c = run.world.CreateObject("MedicineCabinet");
    auto* box = c->AddComponent<BoxCollider2D>();
    c->AddComponent<HospitalCabinet>();
    GameObject* noteObject = run.world.CreateObject("PillRecipe");
    auto* note = noteObject->AddComponent<PharmarcyRecipeController>();
    run.scene.Step(2);
    EXPECT_TRUE(box->Enabled());
    EXPECT_FALSE(noteObject->ActiveSelf()); // hidden until the cabinet shows it
    // The pill is put straight into the record without calling GetDrug, so the cabinet must close
    // by watching the record.
    run.gm().data.FactoryPill = 1;
    run.scene.Step(2);
    EXPECT_FALSE(box->Enabled());
    // Stands in for the cabinet, which would show the note when it hands out the factory pill. The
    // end of the note's talk then records the recipe, raises the banner and hides the note.
    noteObject->SetActive(true);
    note->EndConverstationEvent();
    EXPECT_EQ(run.gm().data.PillRecipe, 1);
    EXPECT_TRUE(run.scene.ResultShown(Name::PillRecepi));
    EXPECT_FALSE(noteObject->ActiveSelf());
}

// Offered: his talk child is there. Before the computer quest is done he only waits out of sight,
// so that the quest's end in play brings him in; once a route is taken he is gone.
TEST(FarmFriendEvent, TheBranchIsOfferedOnlyBetweenTheComputerQuestAndTheRouteChoice) {
    struct Case {
        int index;
        int route;
        bool present;
        bool offered;
    };
    // A route of -1 means that none is chosen yet. Index 44 lies one before the branch and 45 on
    // it; 501 and 401 are paired with routes 2 and 1, where he must be gone altogether.
    for (const Case& c : {Case{44, -1, true, false}, Case{45, -1, true, true}, Case{501, 2, false, false},
                          Case{401, 1, false, false}}) {
        SCOPED_TRACE(c.index);
        FactoryRun run;
        run.gm().GameIndex = c.index;
        run.gm().data.isEscapeShip = c.route;
        GameObject* f = run.world.CreateObject("FactoryFarmFriend");
        f->AddComponent<SpriteRenderer>();
        // Nothing is assigned to the event component, so it has to find this child below its own
        // object.
        GameObject* talk = run.world.CreateObject("NPCController", f);
        f->AddComponent<FarmFriendEvent>();
        run.scene.Step(2);
        EXPECT_EQ(f->ActiveSelf(), c.present);
        // ActiveInHierarchy also counts the parent, so the talk is rightly absent in the last two
        // rows even if the child's own flag is still on.
        EXPECT_EQ(talk->ActiveInHierarchy(), c.offered);
        if (c.present) {
            EXPECT_EQ(f->GetComponent<SpriteRenderer>()->Enabled(), c.offered)
                << "out of sight until offered";
        }
    }
}

TEST(FarmFriendEvent, TheComputerQuestsEndInPlayBringsHimIn) {
    FactoryRun run;
    run.gm().GameIndex = 44;
    GameObject* f = run.world.CreateObject("FactoryFarmFriend");
    GameObject* talk = run.world.CreateObject("NPCController", f);
    f->AddComponent<FarmFriendEvent>();
    run.scene.Step(2);
    ASSERT_FALSE(talk->ActiveSelf());
    // The index moves from 44 to the branch value while he is already waiting in the scene. One
    // frame must be enough to switch his talk on, with no reload and no call to him.
    run.gm().GameIndex = FarmFriendEvent::kBranchIndex;
    run.scene.Step(1);
    EXPECT_TRUE(talk->ActiveSelf());
}

// The base part is complete before this constructor runs, so world and scene can be used. The
// player controller is registered with the game manager before the manager character is created,
// and one frame then lets the components start before a test places them.
struct FollowRun : FactoryRun {
    PlayerController* player = nullptr;
    FactoryManagerController* manager = nullptr;
    FollowRun() {
        player = gm().Player->AddComponent<PlayerController>();
        gm().playerController = player;
        manager = world.CreateObject("FactoryManager")->AddComponent<FactoryManagerController>();
        scene.Step(1);
    }
    void Place(Vector3 playerAt, Vector3 managerAt) {
        player->transform().SetPosition(playerAt);
        manager->transform().SetPosition(managerAt);
    }
};

TEST(FactoryManager, FollowsAtTheJoysticksPaceAndJumpsBehindWhenFarOff) {
    {
        SCOPED_TRACE("a standing player on the joystick: 0.1 units a second, not 0");
        FollowRun run;
        run.gm().isJoyStick = true;
        // Copying the player's speed would leave the manager standing still, so kStandingSpeed
        // takes over: 60 frames at 0.1 units a second move him 0.1. The distance of 3 lies outside
        // the margin and below the 5 units that cause a jump.
        run.player->NowSpeed = 0;
        run.Place({3, 0, 0}, {0, 0, 0});
        run.manager->isStartMove = true;
        run.scene.Step(60);
        EXPECT_NEAR(run.manager->transform().position().x, 0.1f, 0.01f);
        EXPECT_FLOAT_EQ(run.manager->speed, FactoryManagerController::kStandingSpeed);
        EXPECT_FLOAT_EQ(run.manager->transform().localScale.x, -4.f); // facing the player on his right
    }
    {
        SCOPED_TRACE("within the margin he only matches the player's height");
        FollowRun run;
        // Half a unit sideways is within the margin, so x stays at 0, while the height of 2 is
        // taken over in a single frame rather than approached.
        run.Place({0.5f, 2, 0}, {0, 0, 0});
        run.manager->isStartMove = true;
        run.scene.Step(1);
        EXPECT_FLOAT_EQ(run.manager->transform().position().x, 0.f);
        EXPECT_FLOAT_EQ(run.manager->transform().position().y, 2.f);
    }
    {
        SCOPED_TRACE("more than 5 away (another room): two units behind the player");
        FollowRun run;
        // The distance is far above 5, so one frame puts him at 100 - 2 = 98 instead of letting
        // him walk.
        run.Place({100, 0, 0}, {0, 0, 0});
        run.manager->isStartMove = true;
        run.scene.Step(1);
        EXPECT_FLOAT_EQ(run.manager->transform().position().x, 98.f);
    }
}

TEST(FactoryManager, TheDoctorQuestStartsOnlyAtCheckpoint40AndTheAnchorTalkOnlyWhenArmed) {
    // The indices on either side of 40 must stay as they are, so calling the start again at 41
    // does not push the story further.
    for (int index : {39, 40, 41}) {
        SCOPED_TRACE(index);
        FollowRun run;
        run.gm().GameIndex = index;
        run.manager->DctorQuestStart();
        EXPECT_EQ(run.gm().GameIndex, index == 40 ? 41 : index);
    }
    FollowRun run;
    run.gm().GameIndex = 501;
    // The child is created after the manager's first frame and no further frame runs, so he must
    // look it up when it is needed and not keep a result from his start.
    GameObject* talk = run.world.CreateObject("NPCController", &run.manager->gameObject());
    run.manager->EndConversation();
    EXPECT_EQ(run.gm().GameIndex, 501);
    EXPECT_TRUE(talk->ActiveSelf());
    // Arms the next end of talk. The same EndConversation that changed nothing before now moves
    // 501 to 502, starts the following and removes the talk.
    run.manager->SetGoAnchor();
    run.manager->EndConversation();
    EXPECT_EQ(run.gm().GameIndex, 502);
    EXPECT_TRUE(run.manager->isStartMove);
    EXPECT_FALSE(talk->ActiveSelf());
}

// The detuned heart-rate machine sends the doctor off; the input stays locked until he is past
// x -3, then it is free again.
TEST(DoctorController, LeavesTheDripStandUnderTheInputLock) {
    FactoryRun run;
    GameObject* panel = run.world.CreateObject("FrequencyGame");
    panel->SetActive(false);
    auto* game = panel->AddComponent<frequencyGameManager>();
    GameObject* d = run.world.CreateObject("Doctor");
    // The doctor stays inactive until his game is assigned, so the link is already in place when
    // he wakes and can listen for its completion.
    d->SetActive(false);
    auto* doctor = d->AddComponent<DoctorController>();
    doctor->frequencyGameManager = game;
    d->SetActive(true);
    run.scene.Step(1);
    // Raises the completion event by hand, so the frequency game need not be played and its panel
    // can stay closed.
    game->OnCompleteEventHandler.Raise();
    EXPECT_TRUE(doctor->isMoveRinger);
    // After 120 frames, or 2 s, he is still walking and the input is locked. Another 70 frames,
    // about 3.2 s in total, are enough to pass kRingerX, where both the walk and the lock have to
    // end.
    run.scene.Step(60 * 2);
    EXPECT_EQ(run.gm().gameStatus, Status::DO_SOMETHING);
    run.scene.Step(70);
    EXPECT_FALSE(doctor->isMoveRinger);
    EXPECT_EQ(run.gm().gameStatus, Status::NOTING);
    EXPECT_LT(d->transform().localPosition.x, DoctorController::kRingerX);
}

// Only the lever machine's own panel reports the machine event (the Pens popup); the emergency
// lever's panel leaves its win to the emergency lever.
TEST(LeverController, OnlyTheLeverMachinesPanelReportsTheMachineEvent) {
    for (bool machinePanel : {true, false}) {
        SCOPED_TRACE(machinePanel);
        FactoryRun run;
        // Both runs use the same names and nesting, with the lever two levels below the panel, so
        // nothing but the UI hub's leverGamePanel reference can tell the lever machine from the
        // other panel.
        GameObject* panel = run.world.CreateObject("Panel");
        auto* lever = run.world.CreateObject("Lever", run.world.CreateObject("Machine", panel))
                          ->AddComponent<LeverController>();
        if (machinePanel) {
            run.scene.ui->leverGamePanel = panel;
        }
        run.scene.Step(1);
        // The limit of 60 clicks keeps the loop finite should the lever never finish; the ASSERT
        // below then reports it.
        for (int i = 0; i < 60 && !lever->bFinshLever; ++i) {
            lever->ClickGame();
        }
        ASSERT_TRUE(lever->bFinshLever);
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_EQ(run.scene.ResultShown(Name::Pens), machinePanel);
    }
}

// The gate guard holds the way until checkpoint 35; the card opens it and switches his talk.
TEST(GateGuard, HoldsTheGateUntilTheAccessCardOpensIt) {
    // 34 and 35 lie on either side of the opening checkpoint. 502 shows that the gate is also open
    // when the scene starts much later in the story, so the test is "at least" and not "equal".
    for (int index : {34, 35, 502}) {
        SCOPED_TRACE(index);
        FactoryRun run;
        run.gm().GameIndex = index;
        GameObject* g = run.world.CreateObject("GateGuard");
        auto* trigger = g->AddComponent<ConversationTrigger>();
        GameObject* holder = run.world.CreateObject("Holder", g);
        auto* guard = g->AddComponent<GateGuard>();
        run.scene.Step(1);
        const bool open = index >= GateGuard::kGateOpenIndex;
        EXPECT_EQ(holder->ActiveSelf(), !open);
        EXPECT_EQ(trigger->conversation, open ? "LeftGuard" : "GuardQuest");
        if (!open) {
            // No frame follows, so the card has to update the checkpoint, the holder and the
            // conversation in one call. Leaving one of them out would give an open gate with the
            // old talk, or the reverse.
            guard->SetAccessCard();
            EXPECT_EQ(run.gm().GameIndex, GateGuard::kGateOpenIndex);
            EXPECT_FALSE(holder->ActiveSelf());
            EXPECT_EQ(trigger->conversation, "LeftGuard");
        }
    }
}

// The delivery desk: shut while the delivery runs; its talk gives the task only when armed, and
// then opens the delivery man's talk.
TEST(Part4Manager, TheDeskGivesTheDeliveryTaskOnceArmedAndShutsWhileItRuns) {
    FactoryRun run;
    run.gm().GameIndex = 35;
    GameObject* man = run.world.CreateObject("DeliveryMan");
    // The talk collider sits on the child named NPCController, not on the man himself, and starts
    // disabled so that its opening can be seen.
    auto* manBox = run.world.CreateObject("NPCController", man)->AddComponent<BoxCollider2D>();
    manBox->SetEnabled(false);
    GameObject* d = run.world.CreateObject("DeliveryDesk");
    // Kept inactive until Man is assigned, so the desk has its link to the delivery man when it
    // first wakes.
    d->SetActive(false);
    auto* box = d->AddComponent<BoxCollider2D>();
    auto* desk = d->AddComponent<Part4Manager>();
    desk->Man = man;
    d->SetActive(true);
    run.scene.Step(2);
    EXPECT_TRUE(box->Enabled());
    // Not armed yet: the talk may end as often as it likes without moving the index from 35 or
    // opening the man's collider.
    desk->EndConversataion();
    EXPECT_EQ(run.gm().GameIndex, 35);
    EXPECT_FALSE(manBox->Enabled());
    // Arms the desk, and the next end of talk gives the task: the index goes from 35 to 36 and the
    // man's collider opens within the call. The desk's own collider closes in the frames that
    // follow, hence the Step before the last check.
    desk->SetQuestEnd();
    desk->EndConversataion();
    EXPECT_EQ(run.gm().GameIndex, 36);
    EXPECT_EQ(run.gm().veskData.deliveryManQuest, "active");
    EXPECT_TRUE(manBox->Enabled());
    run.scene.Step(2);
    EXPECT_FALSE(box->Enabled());
}

} // namespace
} // namespace vesk::testing
