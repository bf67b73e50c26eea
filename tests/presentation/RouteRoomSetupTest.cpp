/*
 * Checks what the room set-up does at a fade's midpoint for the checkpoints of both routes. Two
 * tables describe the expected music, lights, input lock, player facing and cast for each
 * checkpoint and room, and one runner plays every row in a fresh game. Before the fade it sets
 * lights, lock, facing and follow flags to values that reveal whether the row changed them. The
 * later tests cover what the tables can't hold: colliders and walls across several fades in one
 * game, rooms where a row must do nothing, a delayed follower, and changes to the scenery.
 */
#include "presentation/RoomSetup.h"
#include "presentation/RouteScene.h"
#include "world/PlayerController.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vesk {
namespace {

using testing::RouteGame;
using Room = GameManager::RoomPosition;
using Status = GameManager::GameStatus;
using BGM = SoundsManager::BGMType;
using TCM = TestCodeManager;

// Where a character of the cast ends up: `dx` from the player's x on the player's line, or at a
// point of the checkpoint engine.
struct Placed {
    // Names a companion field of the route game, so that one static table can serve a new game per
    // row.
    GameObject* RouteGame::*who;
    // Empty means no offset is checked. A value of 0 is a real expectation: the character stands
    // exactly where the player does, as both do in 920.
    std::optional<float> dx = std::nullopt;
    // Used by rows that leave the offset empty. Only x and y are taken from the point.
    Ref<Transform> TCM::*point = nullptr;
    // The runner starts the flag at the opposite of the expected value: true here begins as false
    // and false begins as true. When empty, the character begins following and the result is not
    // checked.
    std::optional<bool> follows = std::nullopt;
    // Expected x scale. The sign gives the direction, and the size stays 4 either way.
    std::optional<float> facing = std::nullopt;
    // Whether the object itself must be active; empty leaves it unchecked.
    std::optional<bool> shown = std::nullopt;
    bool placedByOperation = true; // whitened on the way
};

// The id alone does not decide the outcome. For instance, 708 places the friend in the prison but
// expects only music and no lights under water, so each pairing of id and room has a row of its
// own.
struct Case {
    int id;
    Room room;
    int part;
    // `Non` is an expected value like the others and is compared; only an empty field skips the
    // check.
    std::optional<BGM> music;
    // When set, the runner first turns the lights to the opposite, so a row that fails to switch
    // them is noticed. Row 911 leaves it empty, so its lights are neither prepared nor compared.
    std::optional<bool> lights;
    Status lock;  // DO_EVENT: the row leaves the lock alone
    float facing; // the player's x scale; 1: the row leaves it alone
    std::vector<Placed> cast;
};

// The runner puts this status in place before the fade, so finding it again at the midpoint shows
// that the row did not touch the lock.
constexpr Status Kept = Status::DO_EVENT;
constexpr Status Force = Status::DO_FORCE;
constexpr Status Free = Status::NOTING;

// clang-format off
const std::vector<Case> kRouteA = {
    {702, Room::PartyRoom, 5, BGM::PartyBGM, false, Force, 1, {{&RouteGame::farmFriend5, 2, nullptr, true}}},
    {703, Room::PartyRoom, 5, BGM::PartyBGM, false, Kept, 1, {{&RouteGame::farmFriend5, 2, nullptr, true}}},
    {704, Room::PartyRoom, 5, BGM::PartyBGM, false, Kept, 1, {{&RouteGame::farmFriend5, -0.5f, nullptr, true}}},
    {705, Room::Prison, 5, BGM::PrisonBGM, true, Kept, 1, {{&RouteGame::farmFriend5, 2, nullptr, false}}},
    {706, Room::Prison, 5, BGM::PrisonBGM, true, Force, 1, {{&RouteGame::farmFriend5, 2, nullptr, false}}},
    {707, Room::Prison, 5, BGM::PrisonBGM, true, Kept, 1, {{&RouteGame::farmFriend5, 2, nullptr, false}}},
    {708, Room::Prison, 5, BGM::PrisonBGM, true, Kept, 1, {{&RouteGame::farmFriend5, 2, nullptr, true}}},
    {708, Room::underWater, 5, BGM::UnderWater, false, Kept, 1, {}},
    {709, Room::Cliff, 5, BGM::CliffBGM, false, Force, -4,
     {{&RouteGame::farmFriend5, std::nullopt, &TCM::CliffRoomPos_end, false}}},
    {710, Room::Passage, 5, BGM::Non, false, Kept, 1, {{&RouteGame::farmFriend5, 2, nullptr, true}}},
    {711, Room::Kitchen, 5, BGM::KitchenBGM, true, Force, -4,
     {{&RouteGame::farmFriend5, std::nullopt, &TCM::KitchenRoomPos_end, false}}},
    {712, Room::residentialarea, 6, BGM::residentialareaBGM, false, Free, -4,
     {{&RouteGame::farmFriend6, 3, nullptr, true}, {&RouteGame::cult, std::nullopt, &TCM::residentialarea_start_cult, false}}},
    {713, Room::School, 6, BGM::Non, false, Kept, 1,
     {{&RouteGame::farmFriend6, -2, nullptr, true}, {&RouteGame::cult, std::nullopt, &TCM::fountain_headmasterPos, false}}},
    {714, Room::Fountain, 6, BGM::FountainBGM, false, Kept, -4,
     {{&RouteGame::farmFriend6, -2, nullptr, true}, {&RouteGame::cult, std::nullopt, &TCM::fountain_headmasterPos, false}}},
    {715, Room::Fountain, 6, BGM::FountainBGM, false, Kept, 1,
     {{&RouteGame::farmFriend6, -2, nullptr, true}, {&RouteGame::cult, -2, nullptr, true, -4}}},
    {716, Room::EmergencyLadder, 6, BGM::EmergencyLadderBGM, false, Kept, 1,
     {{&RouteGame::cult, -2, nullptr, true, -4}, {&RouteGame::enemy, -2, nullptr, true, -4}}},
    {717, Room::EmergencyLadder, 6, BGM::EmergencyLadderBGM, false, Kept, 1,
     {{&RouteGame::cult, -2, nullptr, true, -4}, {&RouteGame::enemy, -4, nullptr, true, -4}}},
    {718, Room::wheelhouse, 6, BGM::WheelHouseBGM, false, Kept, 4,
     {{&RouteGame::farmFriend6, std::nullopt, nullptr, std::nullopt, std::nullopt, false},
      {&RouteGame::cult, -5, nullptr, false, 4}, {&RouteGame::enemy, -7, nullptr, true, 4}}},
    {719, Room::hallway_3, 6, BGM::Hallway_1BGM, false, Kept, -4,
     {{&RouteGame::farmFriend6, std::nullopt, nullptr, std::nullopt, std::nullopt, false},
      {&RouteGame::cult, -2, nullptr, true, -4}, {&RouteGame::enemy, -4, nullptr, true, -4}}},
    {719, Room::Part6_steeldoor, 6, BGM::Hallway_1BGM, false, Force, 1,
     {{&RouteGame::cult, -2, nullptr, true, -4}, {&RouteGame::enemy, 2, nullptr, false, -4}}},
    {720, Room::hallway_4, 6, BGM::Hallway_1BGM, false, Free, -4,
     {{&RouteGame::cult, -2, nullptr, true, -4}, {&RouteGame::enemy, -4, nullptr, true, -4}}},
    {721, Room::leadersroom, 6, BGM::LeaderRoomBGM, false, Force, 1,
     {{&RouteGame::cult, 0, nullptr, true, -4},
      {&RouteGame::enemy, 0, nullptr, false, -4, std::nullopt, false}}},
};

// The second route has its ids from 901 on and uses the hardware man and the lamp manager, who are
// separate objects in chapters 7 and 8. Characters absent from a row are not checked.
const std::vector<Case> kRouteB = {
    {901, Room::PartyRoom, 7, BGM::PartyBGM, false, Force, 1,
     {{&RouteGame::hardware5, 2}, {&RouteGame::lamp5, std::nullopt, nullptr, std::nullopt, std::nullopt, true}}},
    {902, Room::PartyRoom, 7, BGM::PartyBGM, false, Kept, 1, {{&RouteGame::hardware5, 2}}},
    {903, Room::PartyRoom, 7, BGM::PartyBGM, false, Kept, 1,
     {{&RouteGame::hardware5, -1, nullptr, false, -4}, {&RouteGame::lamp5, -2, nullptr, std::nullopt, -4, true}}},
    {904, Room::Prison, 7, BGM::PrisonBGM, true, Force, 1,
     {{&RouteGame::hardware5, 1.5f, nullptr, false, 4}, {&RouteGame::lamp5, 2.5f, nullptr, true, -4, true}}},
    {905, Room::Prison, 7, BGM::PrisonBGM, true, Kept, 1,
     {{&RouteGame::hardware5, 1.5f, nullptr, false, 4}, {&RouteGame::lamp5, 2.5f, nullptr, true, -4, true}}},
    {906, Room::Prison, 7, BGM::PrisonBGM, true, Kept, 1,
     {{&RouteGame::hardware5, 1.5f, nullptr, true, 4}, {&RouteGame::lamp5, 2.5f, nullptr, true, -4, true}}},
    {906, Room::underWater, 7, BGM::UnderWater, false, Kept, 1, {}},
    {907, Room::Cliff, 7, BGM::CliffBGM, false, Force, -4,
     {{&RouteGame::hardware5, std::nullopt, &TCM::CliffRoomPos_end5_2, false, std::nullopt, std::nullopt, false},
      {&RouteGame::lamp5, std::nullopt, nullptr, std::nullopt, std::nullopt, false}}},
    {908, Room::Passage, 7, BGM::Non, false, Kept, 1,
     {{&RouteGame::hardware5, 1.5f, nullptr, true, 4}, {&RouteGame::lamp5, 2.5f, nullptr, true, -4, true}}},
    {909, Room::Kitchen, 7, BGM::KitchenBGM, true, Force, -4,
     {{&RouteGame::hardware5, std::nullopt, &TCM::KitchenRoomPos_end5_2, false, std::nullopt, std::nullopt, false},
      {&RouteGame::lamp5, std::nullopt, nullptr, std::nullopt, std::nullopt, false}}},
    {910, Room::residentialarea, 8, BGM::residentialareaBGM, false, Kept, -4,
     {{&RouteGame::hardware6, 1.5f, nullptr, true, 4}, {&RouteGame::lamp6, 2.5f, nullptr, false, 4, true}}},
    {911, Room::sewer, 8, BGM::SewerBGM, std::nullopt, Force, -4,
     {{&RouteGame::hardware6, -1.5f, nullptr, true, -4}, {&RouteGame::lamp6, 2.5f, nullptr, true, -4, false}}},
    {912, Room::EmergencyLadder, 8, BGM::EmergencyLadderBGM, false, Force, -4,
     {{&RouteGame::hardware6, 1.5f, nullptr, true, 4}, {&RouteGame::lamp6, 5.5f, nullptr, false, 4, false}}},
    {913, Room::EmergencyLadder, 8, BGM::EmergencyLadderBGM, false, Force, -4,
     {{&RouteGame::hardware6, 1.5f, nullptr, true, 4}, {&RouteGame::lamp6, 2.5f, nullptr, true, 4, true}}},
    {914, Room::Hallway_1, 8, BGM::Hallway_1BGM, true, Force, -4,
     {{&RouteGame::hardware6, 1.5f, nullptr, false, 4}, {&RouteGame::lamp6, 2.5f, nullptr, true, 4, false}}},
    {915, Room::Hallway_1, 8, BGM::Hallway_1BGM, true, Kept, -4,
     {{&RouteGame::hardware6, 1.5f, nullptr, true, 4}, {&RouteGame::lamp6, 2.5f, nullptr, true, 4, false}}},
    {916, Room::Hallway_2, 8, BGM::Hallway_1BGM, true, Force, -4,
     {{&RouteGame::hardware6, 1.5f, nullptr, true, 4}, {&RouteGame::lamp6, -6.5f, nullptr, false, -4, true}}},
    {917, Room::Hallway_2, 8, BGM::Hallway_1BGM, true, Kept, 4,
     {{&RouteGame::hardware6, -4.5f, nullptr, false, -4}, {&RouteGame::lamp6, -5.5f, nullptr, true, -4, true}}},
    {918, Room::hallway_3, 8, BGM::Hallway_1BGM, false, Kept, -4,
     {{&RouteGame::hardware6, -1.5f, nullptr, true, -4}, {&RouteGame::lamp6, -2.5f, nullptr, true, -4, true}}},
    {918, Room::Part6_steeldoor, 8, BGM::Hallway_1BGM, false, Force, -4,
     {{&RouteGame::hardware6, 1.5f, nullptr, false, -4}, {&RouteGame::lamp6, 2.5f, nullptr, false, -4, true}}},
    {919, Room::wheelhouse, 8, BGM::WheelHouseBGM, false, Kept, 4,
     {{&RouteGame::hardware6, -1.5f, nullptr, true, -4}, {&RouteGame::lamp6, -2.5f, nullptr, true, -4, true}}},
    {920, Room::leadersroom, 8, BGM::LeaderRoomBGM, false, Kept, -4,
     {{&RouteGame::hardware6, 0, nullptr, false, -4}, {&RouteGame::lamp6, 0, nullptr, true, -4, true}}},
    {921, Room::leadersroom, 8, BGM::LeaderRoomBGM, false, Free, 4,
     {{&RouteGame::hardware6, std::nullopt, nullptr, false}, {&RouteGame::lamp6, std::nullopt, nullptr, false}}},
};
// clang-format on

void RunCase(const Case& c) {
    // The trace names both id and room, because several ids occur twice in the tables.
    SCOPED_TRACE(::testing::Message() << "checkpoint " << c.id << " room " << static_cast<int>(c.room));
    RouteGame run;
    GameManager& gm = run.gm();
    gm.gameStatus = Kept;
    // The rows set the facing to 4 or -4, so an x scale still at 1 proves that it was left alone.
    gm.Player->transform().localScale = {1, 4, 4};
    if (c.lights) {
        gm.TurnLight(!*c.lights);
    }
    // Everyone follows before the fade, so that a row that stops someone shows.
    for (const Placed& p : c.cast) {
        (run.*p.who)->GetComponent<FollowObject>()->isFollow = !p.follows.value_or(false);
    }
    run.Fade(c.id, c.room, c.part);
    // One frame before the midpoint the player must not have moved to the spawn point. This
    // catches a set-up that runs while the old room can still be seen.
    run.world.Advance(1.5 - testing::TestWorld::kFrame);
    EXPECT_NE(gm.Player->transform().position(), run.spawn->position());
    run.world.Frames(1);

    EXPECT_EQ(run.ActivePart(), c.part);
    EXPECT_EQ(gm.Player->transform().position(), run.spawn->position());
    EXPECT_TRUE(gm.Player->ActiveSelf());
    if (c.music) {
        EXPECT_EQ(run.sounds->m_bgm, *c.music);
    }
    if (c.lights) {
        EXPECT_EQ(gm.isLight, *c.lights);
    }
    // A row marked `Kept` expects the status set above; the other rows must have replaced it.
    EXPECT_EQ(gm.gameStatus, c.lock);
    EXPECT_FLOAT_EQ(gm.Player->transform().localScale.x, c.facing);
    // The guard is expected in every row of the first route and hidden on the second, except at
    // 921, where he is back.
    bool routeB = c.id >= 900;
    EXPECT_EQ(run.guard->ActiveSelf(), !routeB || c.id == 921);

    // Read after the move, since the cast is placed relative to where the player has arrived and
    // not to where the fade began.
    Vector3 player = gm.Player->transform().localPosition;
    for (const Placed& p : c.cast) {
        GameObject* o = run.*p.who;
        SCOPED_TRACE(o->name());
        if (p.dx) {
            // With the player at x 10, an offset of -0.5 asks for 9.5. The height is the player's
            // own and z is always 0.
            EXPECT_EQ(RouteGame::At(o), (Vector3{player.x + *p.dx, player.y, 0}));
        }
        if (p.point) {
            // The marker's z is dropped, so a character placed at a point ends on the same depth
            // as one placed by offset.
            Vector3 at = (run.tcm().*p.point)->position();
            EXPECT_EQ(RouteGame::At(o), (Vector3{at.x, at.y, 0}));
        }
        // Whitening is expected only of characters that were placed. Rows that put someone there
        // by another way clear the flag, such as the enemy in 721.
        if ((p.dx || p.point) && p.placedByOperation) {
            EXPECT_EQ(o->GetComponent<SpriteRenderer>()->color, Color::white());
        }
        if (p.follows) {
            EXPECT_EQ(RouteGame::Follows(o), *p.follows);
        }
        if (p.facing) {
            EXPECT_FLOAT_EQ(o->transform().localScale.x, *p.facing);
        }
        if (p.shown) {
            EXPECT_EQ(o->ActiveSelf(), *p.shown);
        }
    }
}

TEST(RouteRoomSetup, EveryRouteRowIsInTheTable) {
    // A missing row would make the set-up do nothing, so this list names the absent id directly
    // instead of leaving it to a failed position.
    for (int id : {702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715,
                   716, 717, 718, 719, 720, 721, 901, 902, 903, 904, 905, 906, 907, 908,
                   909, 910, 911, 912, 913, 914, 915, 916, 917, 918, 919, 920, 921}) {
        EXPECT_NE(RoomSetup::Find(id), nullptr) << id;
    }
    // Their events start at the fade's end.
    EXPECT_EQ(RoomSetup::Find(701), nullptr);
    // The opening checkpoint of each route must stay out of this table, so null is the right
    // answer for both.
    EXPECT_EQ(RoomSetup::Find(900), nullptr);
}

TEST(RouteRoomSetup, RouteAAtTheMidpoint) {
    // Every row gets its own game, so no companion, light or lock carries over to the next one.
    for (const Case& c : kRouteA) {
        RunCase(c);
    }
}

TEST(RouteRoomSetup, RouteBAtTheMidpoint) {
    for (const Case& c : kRouteB) {
        RunCase(c);
    }
}

// Unlike the table tests, each block keeps one game through several fades, so a row has to undo
// what an earlier one left. The order of the fades therefore matters.
TEST(RouteRoomSetup, CollidersWallsAndTriggersOfTheCast) {
    {
        RouteGame run;
        auto* ff = run.farmFriend5->GetComponent<Part5_1FarmFriend>();
        // Off beforehand, because a collider that was already on would hide a row that forgets to
        // enable it.
        ff->boxCollider->SetEnabled(false);
        run.Fade(703, Room::PartyRoom, 5);
        run.ToMidpoint();
        EXPECT_TRUE(ff->boxCollider->Enabled());
        // The midpoint is at 1.5 s, so 2 s more completes the 3.5 s fade before the next one
        // begins.
        run.world.Advance(2);
        run.Fade(704, Room::PartyRoom, 5);
        run.ToMidpoint();
        EXPECT_FALSE(ff->boxCollider->Enabled());
        // The wall is lowered by hand so that 706 has to raise it; 708 must then take it away
        // again.
        ff->WallColider->SetActive(false);
        run.world.Advance(2);
        run.Fade(706, Room::Prison, 5);
        run.ToMidpoint();
        EXPECT_TRUE(ff->WallColider->ActiveSelf());
        run.world.Advance(2);
        run.Fade(708, Room::Prison, 5);
        run.ToMidpoint();
        EXPECT_FALSE(ff->WallColider->ActiveSelf());
        // The player's own collider is switched off to show that the cliff row restores it.
        run.gm().Player->GetComponent<BoxCollider2D>()->SetEnabled(false);
        run.world.Advance(2);
        run.Fade(709, Room::Cliff, 5);
        run.ToMidpoint();
        EXPECT_TRUE(run.gm().Player->GetComponent<BoxCollider2D>()->Enabled());
    }
    {
        RouteGame run;
        auto* cult = run.cult->GetComponent<Part6Cult>();
        // Both start at the reverse of what 715 must leave: the wall off and the body collider on.
        cult->MoveWall->SetEnabled(true);
        cult->boxCollider->SetEnabled(false);
        run.Fade(715, Room::Fountain, 6);
        run.ToMidpoint();
        EXPECT_TRUE(cult->boxCollider->Enabled());
        EXPECT_FALSE(cult->MoveWall->Enabled());
        EXPECT_TRUE(run.enemy->FindChild("EnemyTrigger")->ActiveSelf());
        run.world.Advance(2);
        run.Fade(719, Room::hallway_3, 6);
        run.ToMidpoint();
        // The same collider and the enemy's trigger go off again in the third hallway, so each is
        // seen to change both ways.
        EXPECT_FALSE(cult->boxCollider->Enabled());
        EXPECT_FALSE(run.enemy->FindChild("EnemyTrigger")->ActiveSelf());
        // Following needs the right target as well as the flag; here it must be the player.
        EXPECT_EQ(run.cult->GetComponent<FollowObject>()->FollowTarget.Get(), run.gm().Player.Get());
    }
    {
        RouteGame run;
        auto* hw5 = run.hardware5->GetComponent<Part5_2Hardware>();
        run.Fade(903, Room::PartyRoom, 7);
        run.ToMidpoint();
        // The row for 903 drops the collider, which gives 905 something to restore along with the
        // wall.
        EXPECT_FALSE(hw5->boxCollider->Enabled());
        run.world.Advance(2);
        run.Fade(905, Room::Prison, 7);
        run.ToMidpoint();
        EXPECT_TRUE(hw5->boxCollider->Enabled());
        EXPECT_TRUE(hw5->Wall->ActiveSelf());
        run.world.Advance(2);
        run.Fade(906, Room::Prison, 7);
        run.ToMidpoint();
        // Only the wall is taken down at this step; the collider is not looked at again.
        EXPECT_FALSE(hw5->Wall->ActiveSelf());

        // From here on the chapter 8 companion is checked, a different object with its own
        // collider and wall.
        auto* hw6 = run.hardware6->GetComponent<vesk::Part6_2Hardware>();
        run.world.Advance(2);
        run.Fade(913, Room::EmergencyLadder, 8);
        run.ToMidpoint();
        EXPECT_FALSE(hw6->boxCollider->Enabled());
        EXPECT_FALSE(hw6->Wall->ActiveSelf());
        run.world.Advance(2);
        run.Fade(917, Room::Hallway_2, 8);
        run.ToMidpoint();
        EXPECT_TRUE(hw6->boxCollider->Enabled());
        EXPECT_TRUE(hw6->Wall->ActiveSelf());
        auto* lampFollow = run.lamp6->GetComponent<FollowObject>();
        // The margin must be 1 with its set flag cleared; the next fade shows that the distance
        // belongs to the row and does not stick.
        EXPECT_FLOAT_EQ(lampFollow->Margin, 1);
        EXPECT_FALSE(lampFollow->isSetMargin);
        run.world.Advance(2);
        // The fades go back from 917 to 916 on purpose: a row must set its full state whichever
        // one came before it. The margin grows to 3 and the wall goes down again.
        run.Fade(916, Room::Hallway_2, 8);
        run.ToMidpoint();
        EXPECT_FLOAT_EQ(lampFollow->Margin, 3);
        EXPECT_FALSE(hw6->Wall->ActiveSelf());
        // The second hallway also frames the view, so the camera's height and size are checked
        // after the same fade.
        VirtualCamera& cam = *run.gm().virtualCamera;
        EXPECT_FLOAT_EQ(cam.screenY, 0.53f);
        EXPECT_FLOAT_EQ(cam.lensOrthographicSize, 5);
    }
}

TEST(RouteRoomSetup, RoomBoundRowsDoNothingElsewhere) {
    struct Case {
        int id;
        Room room;
        int part;
    };
    // Each id is paired with a room its row does not cover. For example, 719 moves the cast in the
    // third hallway and at the steel door, but not in the wheelhouse.
    for (Case c : {Case{708, Room::Pool, 5}, Case{906, Room::Pool, 7}, Case{713, Room::Fountain, 6},
                   Case{719, Room::wheelhouse, 6}}) {
        SCOPED_TRACE(c.id);
        RouteGame run;
        for (GameObject* o : {run.farmFriend5, run.hardware5, run.farmFriend6, run.cult, run.enemy}) {
            // A position no row would choose, so any placement at all shows up as a move away from
            // it.
            o->transform().localPosition = {-50, 0, 0};
        }
        run.Fade(c.id, c.room, c.part);
        run.ToMidpoint();
        for (GameObject* o : {run.farmFriend5, run.hardware5, run.farmFriend6, run.cult, run.enemy}) {
            EXPECT_EQ(RouteGame::At(o), (Vector3{-50, 0, 0})) << o->name();
        }
        // Row 719 hides this friend in the third hallway, and that must not happen in another room
        // either.
        EXPECT_TRUE(run.farmFriend6->ActiveSelf());
    }
}

TEST(RouteRoomSetup, AtNightTheCultMemberWaitsForThePlayersFirstMoveOnce) {
    RouteGame run;
    GameManager& gm = run.gm();
    auto* player = gm.Player->AddComponent<PlayerController>();
    gm.playerController = player;
    // By day, 714 places the cult member at a point by the fountain. With this flag set he must
    // stay where he is and wait instead.
    run.cult->GetComponent<Part6Cult>()->bNight = true;
    run.cult->transform().localPosition = {-50, 0, 0};
    auto* follow = run.cult->GetComponent<FollowObject>();
    // The fade is run twice to show that a second visit does not add a second handler; the count
    // below has to stay at 1.
    for (int fade = 0; fade < 2; ++fade) {
        run.Fade(714, Room::Fountain, 6);
        run.ToEnd();
    }
    EXPECT_EQ(player->onMoveEventHandler.Count(), 1u);
    EXPECT_EQ(RouteGame::At(run.cult), (Vector3{-50, 0, 0}));
    EXPECT_FALSE(follow->isFollow);
    // A move of 0.2 leaves him waiting and keeps the handler registered, so the first event of any
    // kind is not enough.
    player->onMoveEventHandler.Raise(0.2f);
    EXPECT_FALSE(follow->isFollow);
    player->onMoveEventHandler.Raise(-0.5f);
    EXPECT_TRUE(follow->isFollow);
    // The handler removes itself once it has started him following, so later moves can't set him
    // off again.
    EXPECT_EQ(player->onMoveEventHandler.Count(), 0u);
}

TEST(RouteRoomSetup, NightSkyAtTheLadderAndTheBossesWhitenOverOneSecond) {
    RouteGame run;
    UIManager& ui = run.ui();
    run.Fade(913, Room::EmergencyLadder, 8);
    run.ToMidpoint();
    // At the ladder the night picture comes with the cloud hidden and the start object shown. The
    // hallway fade below must reverse all three, or the night would follow the player inside.
    EXPECT_EQ(ui.Part6_BG->GetComponent<SpriteRenderer>()->sprite, "night");
    EXPECT_FALSE(ui.Cloud_Part6->ActiveSelf());
    EXPECT_TRUE(ui.StartPart6->ActiveSelf());
    run.world.Advance(2);
    run.Fade(915, Room::Hallway_1, 8);
    run.ToMidpoint();
    EXPECT_EQ(ui.Part6_BG->GetComponent<SpriteRenderer>()->sprite, "day");
    EXPECT_TRUE(ui.Cloud_Part6->ActiveSelf());
    EXPECT_FALSE(ui.StartPart6->ActiveSelf());
    run.world.Advance(2);

    SpriteRenderer& boss = *run.bossEvent6_2->Boss_1;
    // Black but opaque, so the red channel alone shows how far the whitening has come.
    boss.color = Color{0, 0, 0, 1};
    run.Fade(920, Room::leadersroom, 8);
    run.ToMidpoint();
    // Half a second after the midpoint the colour must lie strictly between black and white, which
    // rules out an instant switch. The next half second completes it.
    run.world.Advance(0.5);
    EXPECT_GT(boss.color.r, 0.f);
    EXPECT_LT(boss.color.r, 1.f);
    run.world.Advance(0.5);
    EXPECT_EQ(boss.color, Color::white());
    // The second boss was not darkened here, so only his final colour is checked and not the
    // gradual change.
    EXPECT_EQ(run.bossEvent6_2->Boss_2->color, Color::white());
}

} // namespace
} // namespace vesk
