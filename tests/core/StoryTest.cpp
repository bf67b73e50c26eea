/*
 * Runs the game manager's story sequences in a simulated world and checks what the player would
 * see at set times. A StoryGame builds the scene, a test starts a sequence, mostly by method name
 * as conversations do, and then steps the clock to just before and exactly onto each deadline.
 * Results are read from the input lock in gameStatus, the camera, the panels, the running
 * conversation and the current checkpoint. Each case builds its own StoryGame, so no state passes
 * between cases except through a save directory given on purpose.
 */
#include "chapters/early/seaWorkManager.h"
#include "core/CheckpointTestScene.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/CameraEffects.h"
#include "platform/render/CameraFilters.h"
#include "platform/render/Renderers.h"
#include "platform/render/VirtualCamera.h"
#include "presentation/CameraEffectController.h"
#include "presentation/QuestGetConroller.h"
#include "presentation/SoundsManager.h"
#include "world/FollowObject.h"
#include "world/PlayerController.h"

#include <nlohmann/json.hpp>

namespace vesk::testing {
namespace {

using Status = GameManager::GameStatus;
// The tests pin a deadline with a pair of steps: Advance to the deadline minus one frame and check
// that nothing has happened, then run one frame and check that it has. The lever test puts 180
// frames at 3 seconds, so a frame is a sixtieth of a second.
constexpr double kFrame = TestWorld::kFrame;

// The checkpoint variables, plus the talks the sequences start. The last line of the selection
// talk calls its end on the game manager by name, as the authored conversation does.
inline const char* kStoryDatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko"]},
  "actors": [{"name": "Player", "player": true}, {"name": "Npc"}],
  "quests": [{"name": "part1MainQuest", "State": "active"}],
  "variables": [
    {"name": "oldManIndex", "type": "int", "initial": 0},
    {"name": "warehouseManagerIndex", "type": "int", "initial": 0},
    {"name": "leverQuestItem_1", "type": "int", "initial": 0},
    {"name": "leverQuestItem_2", "type": "int", "initial": 0},
    {"name": "leverQuestItem_3", "type": "int", "initial": 0},
    {"name": "isBed", "type": "bool", "initial": false},
    {"name": "isRoomDoor", "type": "bool", "initial": false},
    {"name": "isShelf", "type": "bool", "initial": false}
  ],
  "conversations": [
    {"title": "monologue", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]},
    {"title": "SeaWorkTalk", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]},
    {"title": "SelectTalk", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "pick"}, "links": [1]},
                 {"id": 1, "speaker": "Npc", "text": {"ko": "go"},
                  "calls": [{"target": "Managers", "method": "SelectEventEnd"}]}]}]
})";

// Only the parameters and states that the sequences touch. The tests read isRun, isworking and the
// gun_gun_start state back from the animator, so these names must stay in step with the ones the
// game code sets.
constexpr const char* kPlayerAnimator = R"({"controllers": [{
  "name": "Player", "defaultState": "idle",
  "parameters": [{"name": "speed", "type": "float"}, {"name": "isRun", "type": "bool"},
                 {"name": "isworking", "type": "bool"}],
  "states": [{"name": "idle", "length": 1, "loop": true}, {"name": "gun_gun_start", "length": 1}]
}]})";

// The checkpoint game with what the story sequences touch: camera rig and effects, the player's
// controller, the sea-work manager with his trigger, the factory manager and the panels.
struct StoryGame : CheckpointGame {
    explicit StoryGame(const std::filesystem::path* dir = nullptr) : CheckpointGame(dir, kNoCheckpoint) {
        // The checks in this constructor are EXPECT and not ASSERT, because ASSERT returns from
        // the function and can't be used in a constructor. A bad database is therefore reported
        // with its first error, and the test goes on.
        auto loaded = Dialogue().LoadDatabase({{"story.json", kStoryDatabase}}, {false});
        EXPECT_TRUE(loaded.ok) << (loaded.errors.empty() ? "" : loaded.errors.front());
        EXPECT_TRUE(world.Context<AnimatorControllers>()
                        .LoadControllers(nlohmann::json::parse(kPlayerAnimator), "player")
                        .empty());
        GameManager& g = gm();
        UIManager& u = *scene->ui;
        world.CreateObject("Sounds")->AddComponent<SoundsManager>();
        camera = world.CreateObject("MainCamera")->AddComponent<VirtualCamera>();
        g.virtualCamera = camera;
        GameObject* lens = world.CreateObject("Camera");
        effects = lens->AddComponent<CameraEffectController>();
        matrix = lens->AddComponent<MatrixFilter>();
        // The filter starts off, so a test that later finds it enabled knows that the sequence
        // switched it on.
        matrix->SetEnabled(false);
        effects->_Matrix = matrix;
        GameObject* popup = world.CreateObject("QuestGetConroller");
        popup->SetActive(false);
        effects->questGetConroller = popup->AddComponent<QuestGetConroller>();
        g.cameraEffectController = effects;

        g.Player->AddComponent<BoxCollider2D>();
        animator = g.Player->AddComponent<Animator>();
        animator->controller = "Player";
        g.playerController = g.Player->AddComponent<PlayerController>();
        // Every place the camera can go has its own x, so a single number tells where it is: -3
        // for the player, 6 and 12 for the two camera points, 7 for the worker and 9 for the
        // factory manager.
        g.Player->transform().SetPosition({-3, 0, 0});

        g.CameraPos1 = At("CameraPos1", 6);
        g.CameraPos2 = At("CameraPos2", 12);
        GameObject* worker = At("WorkerManager", 7);
        worker->AddComponent<ConversationTrigger>()->conversation = "SeaWorkTalk";
        worker->AddComponent<seaWorkManager>();
        g.WorkerManager = worker;

        GameObject* manager = At("LampTownMamanger_Factory", 9);
        manager->AddComponent<SpriteRenderer>();
        g.LampTownMamanger_Factory = manager;
        // The trigger sits on a child object, not on the manager himself. The selection test
        // expects the manager's own transform as the conversation's actor, so the two objects must
        // stay distinct for that check to mean something.
        auto* trigger = world.CreateObject("NPCController", manager)->AddComponent<ConversationTrigger>();
        trigger->conversation = "SelectTalk";
        g.lamptown_trigger = trigger;

        for (auto [field, name] : {std::pair{&UIManager::Part1Effect, "Part1Effect"},
                                   {&UIManager::CodeGame, "CodeGame"},
                                   {&UIManager::VentObject, "VentObject"},
                                   {&UIManager::FactoryLampTownManager, "FactoryLampTownManager"},
                                   {&UIManager::FactoryLampTownManagerEvent, "FactoryLampTownManagerEvent"},
                                   {&UIManager::Block, "Block"},
                                   {&UIManager::Ending_Hidden, "Ending_Hidden"},
                                   {&UIManager::EndingPanel, "EndingPanel"},
                                   {&UIManager::BottomRect, "BottomRect"}}) {
            // Each panel is created through its member pointer and hidden. Tests that need one
            // visible at the start show it themselves, so a later visible or hidden state is the
            // work of the sequence.
            u.*field = world.CreateObject(name);
            (u.*field)->SetActive(false);
        }
        world.CreateObject("EndingScroll", u.EndingPanel.Get());
        world.Frames(1);
    }

    GameObject* At(const char* name, float x) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition({x, 0, 0});
        return o;
    }
    bool Call(std::string_view method, const ArgValue& arg = {}) {
        // Tests assert the result, so a method that can't be reached by this name fails at the
        // call and not later at some timing check.
        return world.SendMessage(gm().gameObject(), method, arg);
    }
    // Entered checkpoint `id`: it ran, or it has no row yet and said so.
    bool Entered(int id) {
        // Both signs last: the index stays until another checkpoint is entered, and a logged line
        // stays in the log. A test that cares about the moment of entry must therefore also check
        // that this is false beforehand.
        return gm().GameIndex == id ||
               world.log().Contains("Checkpoint " + std::to_string(id) + " has no row yet");
    }
    float CameraX() const { return camera->transform().position().x; }
    UIManager& ui() { return *scene->ui; }

    // The constructor fills these four, so tests can use them without a null check.
    VirtualCamera* camera = nullptr;
    CameraEffectController* effects = nullptr;
    MatrixFilter* matrix = nullptr;
    Animator* animator = nullptr;
};

TEST(Story, StartPart1StartsTheMonologueAfterItsWaitsAndLeavesTheLock) {
    StoryGame run;
    GameManager& gm = run.gm();
    // The end-of-fade handler locks the input and shows the effect before calling by name.
    gm.gameStatus = Status::DO_SOMETHING;
    run.ui().Part1Effect->SetActive(true);
    ASSERT_TRUE(run.Call("StartPart1"));

    // The effect hides at 1.5 seconds and the talk starts 0.2 seconds after that, at 1.7 seconds
    // in all. Each Advance stops one frame short and the following frame lands on the deadline.
    run.world.Advance(1.5 - kFrame);
    EXPECT_TRUE(run.ui().Part1Effect->ActiveSelf());
    run.world.Frames(1);
    EXPECT_FALSE(run.ui().Part1Effect->ActiveSelf());
    run.world.Advance(0.2 - kFrame);
    EXPECT_FALSE(run.Dialogue().IsConversationActive());
    run.world.Frames(1);
    EXPECT_EQ(run.Dialogue().CurrentConversation(), "monologue");
    EXPECT_EQ(gm.gameStatus, Status::DO_SOMETHING);
}

TEST(Story, SeaWorkRoutinePansToTheManagerWhoTalksOnlyOnTheFirstWorkDay) {
    struct Case {
        int oldManIndex;
        Status lock;
        bool talks;
    };
    // An oldManIndex of 4 is the day he talks, with the input locked; 3 runs the same camera pan
    // with no talk and no lock.
    for (Case c : {Case{4, Status::DO_FORCE, true}, Case{3, Status::NOTING, false}}) {
        SCOPED_TRACE(c.oldManIndex);
        StoryGame run;
        GameManager& gm = run.gm();
        run.Dialogue().SetVariable("oldManIndex", c.oldManIndex);
        // The camera is given a target first, so the null check below proves that the routine let
        // go of it. While it still followed the player, the pan could not be told from following.
        run.camera->follow = &gm.Player->transform();
        ASSERT_TRUE(run.Call("SetSeaWorkRoutine"));
        EXPECT_EQ(gm.gameStatus, c.lock);
        EXPECT_EQ(run.camera->follow.Get(), nullptr);

        run.world.Advance(0.5 - kFrame);
        EXPECT_FALSE(run.Dialogue().IsConversationActive());
        run.world.Frames(1);
        EXPECT_FLOAT_EQ(run.CameraX(), 7);
        EXPECT_EQ(run.Dialogue().IsConversationActive(), c.talks);
        if (c.talks) {
            EXPECT_EQ(run.Dialogue().CurrentConversation(), "SeaWorkTalk");
            EXPECT_EQ(run.Dialogue().CurrentActor(), &gm.WorkerManager->transform());
        }
        // The lock is the same after the pan as at the start, so neither the pan nor the opening
        // of the talk releases or takes it.
        EXPECT_EQ(gm.gameStatus, c.lock);
    }
}

TEST(Story, LeverPopupCloseRunsTheCutSceneUnderLockToItsEnd) {
    StoryGame run;
    GameManager& gm = run.gm();
    GameObject* vent = run.ui().VentObject.Get();
    gm.GameIndex = 8;
    ASSERT_TRUE(run.Call("LeverEvent"));
    EXPECT_TRUE(run.effects->IsPopupOpen());
    EXPECT_EQ(run.effects->tempName, languageController::ObjectName::Pens);
    // An open popup alone must not start the scene, however long it stays up; closing it is the
    // trigger.
    run.world.Advance(1);
    EXPECT_EQ(gm.startLeverEventCalls, 0);

    run.effects->CloseCompleteUI();
    EXPECT_EQ(gm.startLeverEventCalls, 1);
    EXPECT_EQ(gm.gameStatus, Status::DO_FORCE);
    EXPECT_EQ(run.camera->follow.Get(), nullptr);

    // Every frame of the scene keeps the lock; the checkpoint lands at 3 s with the vent up.
    for (int frame = 1; frame < 510; ++frame) {
        run.world.Frames(1);
        // ASSERT stops at the first frame that loses the lock, instead of reporting every frame
        // after it as well.
        ASSERT_EQ(gm.gameStatus, Status::DO_FORCE) << frame;
        if (frame == 179) {
            EXPECT_EQ(gm.GameIndex, 8);
        }
        if (frame == 180) {
            EXPECT_EQ(gm.GameIndex, 9);
            EXPECT_EQ(vent->transform().localPosition, (Vector3{1.5147f, -0.6053f, 0}));
            EXPECT_FLOAT_EQ(run.CameraX(), 6);
            // The zoom is already under way when the checkpoint changes from 8 to 9. It reaches 4
            // by frame 359 and is back at 5 when the scene ends.
            EXPECT_LT(run.camera->lensOrthographicSize, 5);
        }
        if (frame == 359) {
            EXPECT_EQ(vent->transform().localPosition, (Vector3{1.5147f, -0.6053f, 0}));
            EXPECT_NEAR(run.camera->lensOrthographicSize, 4, 1e-4);
        }
        if (frame == 420) {
            // The vent has dropped to its second position by now and the camera has cut to the
            // second point, x 12.
            EXPECT_EQ(vent->transform().localPosition, (Vector3{1.535f, -0.768f, 0}));
            EXPECT_FLOAT_EQ(run.CameraX(), 12);
        }
    }
    // Frame 510 does everything at once: the lock is released, and the camera is back on the
    // player at x -3 and following again.
    run.world.Frames(1);
    EXPECT_EQ(gm.gameStatus, Status::NOTING);
    EXPECT_NEAR(run.camera->lensOrthographicSize, 5, 1e-4);
    EXPECT_FLOAT_EQ(run.CameraX(), -3);
    EXPECT_EQ(run.camera->follow.Get(), &gm.Player->transform());
}

TEST(Story, SetMatrixByNameShowsThePanelAtOnceAndHidesItASecondAfterTheOff) {
    StoryGame run;
    GameManager& gm = run.gm();
    GameObject* panel = run.ui().CodeGame.Get();
    // The working pose is set beforehand so the test can see when it ends: together with the
    // panel, not when the switch-off is asked for.
    gm.SetPlayerWork(true);
    ASSERT_TRUE(run.Call("SetMatrix", ArgValue{true}));
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(run.matrix->Enabled());
    run.world.Advance(2); // the switch-on glitch has ended
    EXPECT_TRUE(run.effects->gameObject().GetComponents<GlitchEffect>().empty());

    ASSERT_TRUE(run.Call("SetMatrix", ArgValue{false}));
    // Switching off runs in steps: a glitch appears at 0.5 seconds, the panel and the working pose
    // go at 1 second, and the filter is off no later than a second after that.
    run.world.Advance(0.5 - kFrame);
    EXPECT_TRUE(run.effects->gameObject().GetComponents<GlitchEffect>().empty());
    run.world.Frames(1);
    EXPECT_EQ(run.effects->gameObject().GetComponents<GlitchEffect>().size(), 1u);
    run.world.Advance(0.5 - kFrame);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(run.animator->GetBool("isworking"));
    run.world.Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(run.animator->GetBool("isworking"));
    run.world.Advance(1);
    EXPECT_FALSE(run.matrix->Enabled());
}

TEST(Story, SelectionTalkEndsByNameAndTheManagerWalksOffAndFades) {
    StoryGame run;
    GameManager& gm = run.gm();
    GameObject* manager = gm.LampTownMamanger_Factory.Get();
    run.ui().FactoryLampTownManagerEvent->SetActive(true);
    ASSERT_TRUE(run.Call("StartSelectConverstaion"));
    EXPECT_EQ(gm.gameStatus, Status::CONVERSATION);
    EXPECT_EQ(run.Dialogue().CurrentConversation(), "SelectTalk");
    EXPECT_EQ(run.Dialogue().CurrentActor(), &manager->transform());
    // Long enough for the camera to reach the manager at x 9.
    run.world.Advance(1.5);
    EXPECT_FLOAT_EQ(run.CameraX(), 9);

    // The talk's last line calls SelectEventEnd on the game manager.
    ASSERT_TRUE(run.Dialogue().Continue());
    EXPECT_EQ(gm.gameStatus, Status::NOTING);
    EXPECT_TRUE(run.ui().FactoryLampTownManager->ActiveSelf());
    EXPECT_FALSE(run.ui().FactoryLampTownManagerEvent->ActiveSelf());
    EXPECT_TRUE(run.Entered(403));

    auto* sprite = manager->GetComponent<SpriteRenderer>();
    // He walks from x 9 to x 1 in 8 seconds and must not arrive a frame early. He is still fully
    // opaque on arrival, which shows that the fade starts after the walk and not during it.
    run.world.Advance(8 - kFrame);
    EXPECT_GT(manager->transform().position().x, 1);
    run.world.Frames(1);
    EXPECT_FLOAT_EQ(manager->transform().position().x, 1);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    run.world.Advance(0.5);
    EXPECT_FLOAT_EQ(manager->transform().position().x, 1);
    EXPECT_GT(sprite->color.a, 0);
    EXPECT_LT(sprite->color.a, 1);
    // One frame before the end of the one-second fade he is nearly invisible, and on the next
    // frame his alpha is 1 again. Checking only the end would miss the fade altogether.
    run.world.Advance(0.5 - kFrame);
    EXPECT_LT(sprite->color.a, 0.1);
    run.world.Frames(1);
    // Faded out, then shown again at his place.
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
}

TEST(Story, ClosingWalkFollowsAfterThreeSecondsAndTheManagerStopsOnArrival) {
    StoryGame run;
    GameManager& gm = run.gm();
    GameObject* manager = run.At("Part4Ending_LamptownManager", 4);
    GameObject* hardware = run.At("Part4Ending_HardwareStore", 5);
    for (GameObject* o : {manager, hardware}) {
        o->AddComponent<FollowObject>();
        // Both start transparent and inactive, so an alpha of 1 after the wait shows that the
        // sequence faded them in.
        o->AddComponent<SpriteRenderer>()->color = Color{1, 1, 1, 0};
        o->SetActive(false);
    }
    gm.Part4Ending_LamptownManager = manager;
    gm.Part4Ending_HardwareStore = hardware;
    auto* follow = manager->GetComponent<FollowObject>();
    // The player starts mirrored, with a negative x scale, so the turn on arrival can be seen as a
    // change from -4 to 4.
    gm.Player->transform().localScale = {-4, 4, 4};

    gm.StartPart4Ending_LamptownManager();
    gm.StartPart4Ending_LamptownManager(); // a second start leaves one handler
    EXPECT_EQ(gm.gameStatus, Status::DO_FORCE);
    EXPECT_TRUE(manager->ActiveSelf() && hardware->ActiveSelf());
    EXPECT_EQ(follow->onDistanceZeroEventHandler.Count(), 1u);
    run.world.Advance(3 - kFrame);
    EXPECT_FALSE(follow->isFollow);
    run.world.Frames(1);
    EXPECT_TRUE(follow->isFollow);
    EXPECT_TRUE(hardware->GetComponent<FollowObject>()->isFollow);
    EXPECT_FLOAT_EQ(manager->GetComponent<SpriteRenderer>()->color.a, 1);

    // Arrival is raised by hand, so the check doesn't depend on how long the walk takes.
    follow->onDistanceZeroEventHandler.Raise();
    EXPECT_EQ(gm.gameStatus, Status::NOTING);
    EXPECT_TRUE(run.world.log().Contains("대화 시작"));
    // The handler removes itself when it runs, so a later arrival would not start the ending
    // again.
    EXPECT_EQ(follow->onDistanceZeroEventHandler.Count(), 0u);
    EXPECT_EQ(gm.Player->transform().localScale, (Vector3{4, 4, 4}));
    EXPECT_TRUE(run.ui().BottomRect->ActiveSelf());
    EXPECT_FALSE(follow->isFollow);
    // Only the manager stops on his arrival; the other keeps following.
    EXPECT_TRUE(hardware->GetComponent<FollowObject>()->isFollow);
}

TEST(Story, RouteStartsEnterTheirFirstCheckpointByName) {
    for (auto [method, id] : {std::pair{"Part5_1Start", 701}, {"Part5_2Start", 900}}) {
        SCOPED_TRACE(method);
        StoryGame run;
        ASSERT_TRUE(run.Call(method));
        EXPECT_TRUE(run.Entered(id));
    }
}

TEST(Story, CliffFallTurnsTheColliderOffAndRestartsItsRoutesCliffASecondLater) {
    struct Case {
        int at, restart;
    };
    // The pairs 899 and 900 pin the border between the routes: an index below 900 restarts at 709,
    // and 900 or above restarts at 907. The outer values 705 and 950 show that the rule holds away
    // from the border.
    for (Case c : {Case{705, 709}, Case{899, 709}, Case{900, 907}, Case{950, 907}}) {
        SCOPED_TRACE(c.at);
        StoryGame run;
        GameManager& gm = run.gm();
        gm.GameIndex = c.at;
        ASSERT_TRUE(run.Call("SetCliffDie"));
        EXPECT_FALSE(gm.Player->GetComponent<BoxCollider2D>()->Enabled());
        run.world.Advance(1 - kFrame);
        // No case starts at its own restart index, so this can be true only if the restart came
        // too early.
        EXPECT_FALSE(run.Entered(c.restart));
        run.world.Frames(1);
        EXPECT_TRUE(run.Entered(c.restart));
    }
}

TEST(Story, RememberMemoryStopsTheHardwareManOnlyAtItsCheckpoint) {
    // Only index 906 stops him. Its neighbours 905 and 907 rule out a comparison by range.
    for (auto [index, follows] : {std::pair{906, false}, {905, true}, {907, true}}) {
        SCOPED_TRACE(index);
        StoryGame run;
        GameObject* hardware = run.world.CreateObject("Part5_2Hardware");
        hardware->AddComponent<FollowObject>()->isFollow = true;
        run.ui().Part5_2Hardware = hardware;
        run.gm().GameIndex = index;
        ASSERT_TRUE(run.Call("StartRememberMemory"));
        EXPECT_EQ(hardware->GetComponent<FollowObject>()->isFollow, follows);
    }
}

TEST(Story, GuardShootingLocksForTheGameAndTurnsThePlayerRight) {
    StoryGame run;
    GameManager& gm = run.gm();
    ASSERT_TRUE(run.Call("StartGuardKillQuest_Inpool"));
    EXPECT_EQ(gm.gameStatus, Status::DO_QUEST);
    // A negative x scale faces the player right here, while the closing walk leaves him at
    // positive 4.
    EXPECT_EQ(gm.Player->transform().localScale, (Vector3{-4, 4, 4}));
    EXPECT_EQ(run.animator->CurrentState(), "gun_gun_start");
    // By now the camera must sit at the player's x, -3.
    run.world.Advance(1.2);
    run.world.Frames(1);
    EXPECT_FLOAT_EQ(run.CameraX(), -3);
}

TEST(Story, HiddenEndingRunsOnceAfterTheCardViewAndItsMarkSurvivesARestart) {
    TempDataDir dir;
    {
        StoryGame run(&dir.path);
        GameManager& gm = run.gm();
        UIManager& ui = run.ui();
        // A view that completes before the ending was asked for starts nothing.
        ASSERT_TRUE(run.Call("MemoryCard_OnCompleteViewEventHandler"));
        // Three seconds is longer than the two-second wait before the block appears, so an ending
        // started by mistake would show here.
        run.world.Advance(3);
        EXPECT_FALSE(ui.Block->ActiveSelf());

        gm.data.EndingList.resize(3); // a short stored list still takes the mark
        gm.data.Letter = 1;
        ASSERT_TRUE(run.Call("startHiddenEnding"));
        EXPECT_EQ(gm.gameStatus, Status::DO_FORCE);
        // The lock is cleared by hand so that the next check proves the view handler takes it
        // again by itself.
        gm.gameStatus = Status::NOTING;
        gm.MemoryCard_OnCompleteViewEventHandler();
        // The second call stands for a repeated completion event, which must not start a second
        // ending alongside the first.
        gm.MemoryCard_OnCompleteViewEventHandler();
        EXPECT_EQ(gm.gameStatus, Status::DO_FORCE);

        // Counted from the view's completion, the block and the ending picture appear at 2
        // seconds, the ending is recorded at 8 and the panel opens at 9.
        run.world.Advance(2 - kFrame);
        EXPECT_FALSE(ui.Block->ActiveSelf());
        run.world.Frames(1);
        EXPECT_TRUE(ui.Block->ActiveSelf());
        EXPECT_TRUE(ui.Ending_Hidden->ActiveSelf());
        run.world.Advance(6 - kFrame);
        EXPECT_EQ(gm.endingType, GameManager::EndingType::non);
        run.world.Frames(1);
        EXPECT_EQ(gm.endingType, GameManager::EndingType::hidden);
        EXPECT_EQ(gm.data.Letter, 0);
        // The mark goes in slot 6, so the three-entry list has to grow to seven before it can be
        // written.
        ASSERT_EQ(gm.data.EndingList.size(), 7u);
        EXPECT_EQ(gm.data.EndingList[6], 1);
        run.world.Advance(1 - kFrame);
        EXPECT_FALSE(ui.EndingPanel->ActiveSelf());
        run.world.Frames(1);
        EXPECT_TRUE(ui.EndingPanel->ActiveSelf());
        // The one view handled once: no second ending runs.
        run.world.Advance(10);
        EXPECT_EQ(gm.gameStatus, Status::DO_FORCE);
    }
    // The first game went out of scope above, so this one can know of the ending only through what
    // was saved in the shared directory.
    StoryGame next(&dir.path);
    ASSERT_GE(next.gm().data.EndingList.size(), 7u);
    EXPECT_EQ(next.gm().data.EndingList[6], 1);
}

TEST(Story, RunningGameShowsItsRootAndSetsThePlayerRunning) {
    StoryGame run;
    GameManager& gm = run.gm();
    gm.RuningGame = run.world.CreateObject("RuningGame");
    gm.RuningGame->SetActive(false);
    // The background is shown and the root hidden first, so both checks below see a real change.
    run.ui().TempBG->SetActive(true);
    ASSERT_TRUE(run.Call("StartRuningGame"));
    EXPECT_TRUE(gm.RuningGame->ActiveSelf());
    EXPECT_TRUE(gm.Player->ActiveSelf());
    EXPECT_FALSE(run.ui().TempBG->ActiveSelf());
    EXPECT_TRUE(run.animator->GetBool("isRun"));
}

TEST(Story, LensRoutinesStepOncePerFrameThenSettle) {
    for (auto [method, end] : {std::pair{"CameraLensDefaultRoutine", 5.f}, {"CameraLensPlusRoutine", 8.f}}) {
        SCOPED_TRACE(method);
        StoryGame run;
        // 6.5 lies halfway between the two targets, so each routine has 1.5 to go and in opposite
        // directions; neither can pass by standing still.
        run.camera->lensOrthographicSize = 6.5f;
        ASSERT_TRUE(run.Call(method));
        run.world.Frames(299);
        // Frame 299 must still be short of the target and frame 300 must land on it, which fixes
        // the length at 300 steps.
        EXPECT_NE(run.camera->lensOrthographicSize, end);
        run.world.Frames(1);
        EXPECT_FLOAT_EQ(run.camera->lensOrthographicSize, end);
    }
}

} // namespace
} // namespace vesk::testing
