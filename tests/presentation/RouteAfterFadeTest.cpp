/*
 * Runs whole fades in a fresh route game and checks the scenes that start once a fade has ended.
 * The usual pattern is to fade to a checkpoint and room, run to the end at 3.5 s, then step to one
 * frame before a delay and one frame past it, so that an event that comes early fails as surely as
 * one that comes late. The first test drives a table of conversation starts; the others look at
 * staging, input locks, saved flags and conditions that silence a talk. Companions are often put
 * into the wrong state beforehand, so that a correct result can only come from the event.
 */
#include "chapters/early/FactoryManagerController.h"
#include "core/Serializer.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "presentation/AfterFadeEvents.h"
#include "presentation/RouteScene.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using testing::RouteGame;
using testing::TestWorld;
using Room = GameManager::RoomPosition;
using Status = GameManager::GameStatus;

// The opening cut-ins: how long after the fade's end the companion's conversation starts, and
// what the cut-in leaves on the companion.
struct CutIn {
    int id;
    Room room;
    int part;
    GameObject* RouteGame::*companion;
    // Seconds counted from the fade's end, not its start: 701 talks at 3.5 + 7.1 = 10.6 s. Zero
    // means the talk is already running on the frame that ends the fade.
    double talkAfter;
    // True when the companion's talk must no longer be open once the conversation has begun.
    bool talkClosed;
    // False only skips the check; it does not claim that the companion still follows.
    bool stopsFollowing;
};

// Rooms reached on both routes appear twice with the same delay, once for the friend in chapter 5
// and once for the hardware man in chapter 7. The rows from 910 on are all in chapter 8 with its
// own companion object.
const CutIn kCutIns[] = {
    {701, Room::SearchRoom, 5, &RouteGame::farmFriend5, 7.1, true, false},
    {900, Room::SearchRoom, 7, &RouteGame::hardware5, 7.1, true, true},
    {702, Room::PartyRoom, 5, &RouteGame::farmFriend5, 9.1, true, false},
    {901, Room::PartyRoom, 7, &RouteGame::hardware5, 9.1, true, true},
    {706, Room::Prison, 5, &RouteGame::farmFriend5, 0.1, false, false},
    {904, Room::Prison, 7, &RouteGame::hardware5, 0.1, false, false},
    {709, Room::Cliff, 5, &RouteGame::farmFriend5, 0.1, true, false},
    {907, Room::Cliff, 7, &RouteGame::hardware5, 0.1, true, false},
    {711, Room::Kitchen, 5, &RouteGame::farmFriend5, 0.1, true, false},
    {909, Room::Kitchen, 7, &RouteGame::hardware5, 0.1, true, false},
    {910, Room::residentialarea, 8, &RouteGame::hardware6, 2, false, false},
    {911, Room::sewer, 8, &RouteGame::hardware6, 0, false, false},
    {912, Room::EmergencyLadder, 8, &RouteGame::hardware6, 0, false, false},
    {913, Room::EmergencyLadder, 8, &RouteGame::hardware6, 0, false, false},
    {914, Room::Hallway_1, 8, &RouteGame::hardware6, 1.5, false, false},
    {916, Room::Hallway_2, 8, &RouteGame::hardware6, 6, false, false},
};

TEST(RouteAfterFade, EachOpeningCutInStartsTheCompanionsTalkOnTime) {
    for (const CutIn& c : kCutIns) {
        SCOPED_TRACE(c.id);
        RouteGame run;
        DialogueSystem& talk = run.Dialogue();
        GameObject* companion = run.*c.companion;
        // Following is switched on first, because a companion that never followed would pass the
        // stop check without the cut-in doing anything.
        companion->GetComponent<FollowObject>()->isFollow = true;
        run.Fade(c.id, c.room, c.part);
        // No talk may begin while the fade is still running, not even for the rows with a delay of
        // zero.
        run.world.Advance(3.5 - TestWorld::kFrame);
        EXPECT_FALSE(talk.IsConversationActive());
        run.world.Frames(1); // the fade's end
        // Rows with a delay must hold the input lock while they wait. Rows with zero skip this
        // block, since stepping back one frame from a delay of nothing would ask for negative
        // time.
        if (c.talkAfter > 0) {
            EXPECT_EQ(run.gm().gameStatus, Status::DO_FORCE);
            run.world.Advance(c.talkAfter - TestWorld::kFrame);
            EXPECT_FALSE(talk.IsConversationActive());
            run.world.Frames(1);
        }
        ASSERT_TRUE(talk.IsConversationActive());
        EXPECT_EQ(talk.CurrentConversation(), "Talk");
        // The talk must belong to this row's companion, as every companion in the table uses the
        // same conversation title.
        EXPECT_EQ(talk.CurrentActor(), &companion->transform());
        EXPECT_EQ(RouteGame::TalkOpen(companion), !c.talkClosed);
        if (c.stopsFollowing) {
            EXPECT_FALSE(RouteGame::Follows(companion));
        }
    }
}

TEST(RouteAfterFade, CutInsStageTheCompanionAndReleaseInputAsTheyShould) {
    {
        // The search room zooms for 10 s, past the talk.
        RouteGame run;
        run.Fade(900, Room::SearchRoom, 7);
        run.ToEnd();
        // The follow component itself is off as soon as the fade ends, well before the talk at 7.1
        // s.
        EXPECT_FALSE(run.hardware5->GetComponent<FollowObject>()->Enabled());
    }
    {
        RouteGame run;
        // A minimal controller with one state and one float parameter is enough to observe the
        // walking speed. It is registered before the animator refers to it by name.
        AnimatorController walker;
        walker.name = "Walker";
        walker.parameters = {{"speed", AnimatorParameterType::Float}};
        AnimatorStateDesc idle;
        idle.name = "idle";
        walker.states = {idle};
        run.world.Context<AnimatorControllers>().Register(walker);
        auto* walk = run.farmFriend5->AddComponent<Animator>();
        walk->controller = "Walker";
        // The friend's own script has to point at this animator, as that is the one the test reads
        // back.
        run.farmFriend5->GetComponent<Part5_1FarmFriend>()->animator = walk;
        run.Fade(711, Room::Kitchen, 5);
        run.ToEnd();
        // Speed is set to 1 only after the fade has ended, so the 0 seen 0.1 s later comes from
        // the talk step and not from an earlier reset.
        walk->SetFloat("speed", 1);
        EXPECT_EQ(run.farmFriend5->transform().localScale, (Vector3{4, 4, 4}));
        EXPECT_EQ(walk->GetFloat("speed"), 1);
        run.world.Advance(0.1);
        EXPECT_EQ(walk->GetFloat("speed"), 0); // he stands for his talk
    }
    {
        // Residential area: input back in the same step as the talk.
        RouteGame run;
        run.Fade(910, Room::residentialarea, 8);
        run.ToEnd();
        // The talk for 910 starts 2 s after the end, and the lock must hold until the frame before
        // that.
        run.world.Advance(2 - TestWorld::kFrame);
        EXPECT_EQ(run.gm().gameStatus, Status::DO_FORCE);
        run.world.Frames(1);
        EXPECT_EQ(run.gm().gameStatus, Status::NOTING);
    }
    {
        // Sewer: one second after the talk.
        RouteGame run;
        run.Fade(911, Room::sewer, 8);
        run.ToEnd();
        // This talk begins on the fade's last frame, so the lock outlives its start by a full
        // second.
        EXPECT_EQ(run.gm().gameStatus, Status::DO_FORCE);
        run.world.Advance(1 - TestWorld::kFrame);
        EXPECT_EQ(run.gm().gameStatus, Status::DO_FORCE);
        run.world.Frames(1);
        EXPECT_EQ(run.gm().gameStatus, Status::NOTING);
    }
    {
        // First hallway: two shots, the effect gone after 2.5 s, the lock kept.
        RouteGame run;
        GameObject* effect = run.world.CreateObject("HallwayEffect");
        GameObject* first = run.world.CreateObject("Effect_1", effect);
        GameObject* second = run.world.CreateObject("Effect_2", effect);
        // All three start switched off, so each one found on was turned on by the cut-in.
        for (GameObject* o : {effect, first, second}) {
            o->SetActive(false);
        }
        run.ui().HallwayEffect = effect;
        run.Fade(914, Room::Hallway_1, 8);
        run.ToEnd();
        EXPECT_TRUE(effect->ActiveSelf());
        EXPECT_TRUE(first->ActiveSelf());
        EXPECT_FALSE(second->ActiveSelf());
        // The second shot joins half a second after the first. Another 2 s then makes up the 2.5 s
        // after which the whole effect ends.
        run.world.Advance(0.5);
        EXPECT_TRUE(second->ActiveSelf());
        run.world.Advance(2 - TestWorld::kFrame);
        EXPECT_TRUE(effect->ActiveSelf());
        run.world.Frames(1);
        EXPECT_FALSE(effect->ActiveSelf());
        // The children are asked separately, because they must be switched off themselves and not
        // merely sit under an inactive parent.
        EXPECT_FALSE(first->ActiveSelf());
        EXPECT_FALSE(second->ActiveSelf());
        EXPECT_EQ(run.gm().gameStatus, Status::DO_FORCE);
    }
    {
        // Second hallway: the lamp manager walks again after 2 s.
        RouteGame run;
        run.Fade(916, Room::Hallway_2, 8);
        run.ToEnd();
        EXPECT_FALSE(RouteGame::Follows(run.lamp6));
        // He is released long before the talk of 916, which comes 6 s after the fade's end.
        run.world.Advance(2);
        EXPECT_TRUE(RouteGame::Follows(run.lamp6));
    }
}

TEST(RouteAfterFade, TheRouteBGatekeeperScenePlaysOnceAndIsSaved) {
    RouteGame run;
    DialogueSystem& talk = run.Dialogue();
    run.Fade(918, Room::Part6_steeldoor, 8);
    run.ToEnd();
    run.world.Advance(1 - TestWorld::kFrame);
    EXPECT_FALSE(talk.IsConversationActive());
    run.world.Frames(1);
    // The test stops here if no talk is running, since the checks that follow describe the state
    // its start leaves behind.
    ASSERT_TRUE(talk.IsConversationActive());
    EXPECT_EQ(talk.CurrentActor(), &run.steelDoorMan6_2->transform());
    EXPECT_TRUE(run.gm().data.isBindGateKeeper);
    // Reading the record back from the store shows that the flag was written out at the start of
    // the talk, and not just set in the live data.
    std::optional<GameManager::Data> saved = Serializer::DeserializeData(run.Store().GetString("MemoryData"));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->isBindGateKeeper);
    // The first talk has to be closed, or it would still count as active in the check after the
    // second fade.
    talk.StopConversation();

    run.Fade(918, Room::Part6_steeldoor, 8);
    run.ToEnd();
    // Three seconds is well past the one-second delay, so silence here means the scene was skipped
    // and not just late.
    run.world.Advance(3);
    EXPECT_FALSE(talk.IsConversationActive());
}

TEST(RouteAfterFade, TheRouteAGatekeeperTalksOnlyWhileAlive) {
    for (bool dead : {false, true}) {
        SCOPED_TRACE(dead);
        RouteGame run;
        DialogueSystem& talk = run.Dialogue();
        run.gm().data.isDeadGateKeeper = dead;
        // The red tint and the enabled wall are both wrong on purpose; the staging must undo them.
        run.cult->GetComponent<SpriteRenderer>()->color = Color{1, 0, 0, 1};
        run.cult->GetComponent<Part6Cult>()->MoveWall->SetEnabled(true);
        run.Fade(719, Room::Part6_steeldoor, 6);
        run.ToEnd();
        // Facing, colour and wall are expected for a dead gatekeeper as well. Only the talk after
        // 2 s depends on the flag.
        EXPECT_FLOAT_EQ(run.cult->transform().localScale.x, -4);
        EXPECT_FLOAT_EQ(run.enemy->transform().localScale.x, -4);
        EXPECT_EQ(run.cult->GetComponent<SpriteRenderer>()->color, Color::white());
        EXPECT_FALSE(run.cult->GetComponent<Part6Cult>()->MoveWall->Enabled());
        run.world.Advance(2 - TestWorld::kFrame);
        EXPECT_FALSE(talk.IsConversationActive());
        run.world.Frames(1);
        EXPECT_EQ(talk.IsConversationActive(), !dead);
        if (!dead) {
            EXPECT_EQ(talk.CurrentConversation(), "Part6SteelDoorMan");
            EXPECT_EQ(talk.CurrentActor(), &run.cult->transform());
        }
    }
}

TEST(RouteAfterFade, LeaderRoomsFlashbackAndTheWheelHouseWall) {
    {
        RouteGame run;
        run.Fade(721, Room::leadersroom, 6);
        run.ToEnd();
        // The entry scene has begun: the room's trigger is armed for the leader talk.
        EXPECT_TRUE(run.bossEvent->gameObject().GetComponent<BoxCollider2D>()->Enabled());
        EXPECT_FLOAT_EQ(run.gm().Player->transform().localScale.x, -4);
    }
    {
        RouteGame run;
        run.Fade(920, Room::leadersroom, 8);
        run.ToEnd();
        // The entry scene has begun: the room's trigger is armed for the hardware man's talk.
        EXPECT_TRUE(run.bossEvent6_2->gameObject().GetComponent<BoxCollider2D>()->Enabled());
        EXPECT_EQ(run.gm().gameStatus, Status::DO_FORCE);
        // The player and both companions must all face the same way when the scene opens.
        for (GameObject* o : {run.hardware6, run.lamp6, run.gm().Player.Get()}) {
            EXPECT_FLOAT_EQ(o->transform().localScale.x, -4) << o->name();
        }
    }
    {
        RouteGame run;
        run.Fade(718, Room::wheelhouse, 6);
        run.ToEnd();
        // The wall is switched on here, the opposite of what 719 does at the steel door.
        EXPECT_TRUE(run.cult->GetComponent<Part6Cult>()->MoveWall->Enabled());
        EXPECT_FALSE(RouteGame::Follows(run.cult));
        // Room set-up leaves the enemy following at the midpoint of 718, so this stop belongs to
        // the fade's end.
        EXPECT_FALSE(RouteGame::Follows(run.enemy));
        EXPECT_FLOAT_EQ(run.enemy->transform().localScale.x, 4);
    }
    // One checkpoint per route, in chapters 5 and 7, leads to the same picture aboard the ship.
    for (int id : {708, 906}) {
        SCOPED_TRACE(id);
        RouteGame run;
        run.Fade(id, Room::ship, id == 708 ? 5 : 7);
        run.ToEnd();
        EXPECT_TRUE(run.memroyEvent->EffectShip->ActiveSelf());
        EXPECT_FALSE(run.memroyEvent->UnderWater->ActiveSelf());
    }
}

// At 38 the manager talks in his room; in the machine room the quest figure talks only while the
// manager's quest marker is shown.
TEST(FactoryAfterFade, TheMachineRoomQuestFigureTalksOnlyWhileTheMarkerIsShown) {
    for (bool marker : {true, false}) {
        SCOPED_TRACE(marker);
        RouteGame run;
        GameObject* manager = run.Companion("FactoryManager");
        auto* controller = manager->AddComponent<FactoryManagerController>();
        // The marker is set before the fade starts, because its state decides whether the figure
        // speaks.
        controller->FactoryQuestManager = run.world.CreateObject("FactoryQuestManager");
        controller->FactoryQuestManager->SetActive(marker);
        GameObject* figure = run.Companion("FactoryQuest");
        run.gm().FactoryManager = manager;
        run.gm().FactoryQuest = figure;
        run.Fade(38, Room::machineroom, 4);
        run.ToEnd();
        // One more frame is allowed after the fade's end before the talk is looked for.
        run.world.Frames(1);
        DialogueSystem& talk = run.Dialogue();
        EXPECT_EQ(talk.IsConversationActive(), marker);
        if (marker) {
            EXPECT_EQ(talk.CurrentActor(), &figure->transform());
        }
    }
}

} // namespace
} // namespace vesk
