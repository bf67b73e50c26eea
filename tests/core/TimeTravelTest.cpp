/*
 * Plays the time-travel panel's jumps against a whole checkpoint scene and checks what they clear,
 * keep and save. A jump takes two calls: SelectTimeline stores the point or shows the busy panel,
 * then ChangeTimeline writes the checkpoint, the game data and the store, and the next frames
 * rebuild the scene from that store. The main check compares a fresh game and a played one by
 * their serialized data after the same jump. The last tests cover the manager that shows the
 * button into the panel, which depends on the ending list and one stored flag.
 */
#include "core/TimeTravel.h"
#include "core/CheckpointTestScene.h"
#include "core/Serializer.h"
#include "platform/render/VirtualCamera.h"
#include "presentation/languageController.h"
#include "world/PlayerController.h"

#include <algorithm>

namespace vesk::testing {
namespace {

using Status = GameManager::GameStatus;
using Room = GameManager::RoomPosition;

// The checkpoint scene with the time-travel panel and the way in; the main scene is registered
// so that a jump's reload rebuilds it from the save file.
struct TravelGame : CheckpointGame {
    TimelineController* timeline = nullptr;
    GameObject* busy = nullptr;
    GameObject* confirm = nullptr;
    GameObject* infinity = nullptr;
    Text* coins = nullptr;

    // The panels and the coin text are assigned before the frame at the end, because the
    // controller writes to them as it steps. The coins start at "12" and the infinity mark starts
    // hidden, so that frame already has something to change.
    TravelGame() : CheckpointGame(nullptr, kNoCheckpoint) {
        // Emplace destroys the old scene value before it builds the new one, so fetch gm() again
        // after a reload instead of holding on to a reference.
        world.RegisterScene("Vesk", [this](World& w) { scene.emplace(w); });
        world.CreateObject("Language")->AddComponent<languageController>();
        gm().virtualCamera = world.CreateObject("MainCamera")->AddComponent<VirtualCamera>();
        gm().playerController = gm().Player->AddComponent<PlayerController>();
        GameObject* view = CreateUiObject(world, "Timeline");
        timeline = view->AddComponent<TimelineController>();
        busy = Hidden("CanNotPanel", view);
        confirm = Hidden("ConfirmPanel", view);
        infinity = Hidden("InfinityUI", view);
        coins = CreateUiObject(world, "Coins", view)->AddComponent<Text>();
        coins->SetText("12");
        timeline->CanNotPanel = busy;
        timeline->ConfirmPanel = confirm;
        timeline->InfinityUI = infinity;
        timeline->CoinText = coins;
        world.Frames(1);
    }

    GameObject* Hidden(const char* name, GameObject* parent) {
        GameObject* o = CreateUiObject(world, name, parent);
        o->SetActive(false);
        return o;
    }

    // A play-through that has seen an ending: items, rooms, first-time marks, the letter, the drone
    // book, the route outcomes and a dirty quest record and database.
    void PlayThrough() {
        GameManager& g = gm();
        for (Room room : {Room::ship, Room::room, Room::lampTown, Room::Farm, Room::Pool, Room::sewer}) {
            g.RoomCome[static_cast<size_t>(room)] = 1;
        }
        g.QuestCoinList[4] = 1;
        g.veskData.strManagerQuset = "returnToNPC";
        g.veskData.Part5_1EventCount = 4;
        g.veskData.steelManDrinkCount = 2;
        GameManager::Data& d = g.data;
        // These items must be gone after a jump. The expected text comes from a game in which none
        // of them was set, so a single item left at 1 shows up as a difference.
        for (int* item :
             {&d.spoon,          &d.stringline,   &d.Brokenparts, &d.ChurchPass,     &d.FarmPass,
              &d.Lamptownbrooch, &d.wateringCan,  &d.Map,         &d.Accesscard,     &d.FactoryBrooch,
              &d.engineerBrooch, &d.sleepingpill, &d.Juice,       &d.slpeepingJuice, &d.SubmarinKey,
              &d.FulltimeFamer,  &d.FactoryPill,  &d.PillRecipe,  &d.Drug,           &d.isEscapeShip,
              &d.isChoiceMember}) {
            *item = 1;
        }
        // The data fields from here on are the kept ones that WrittenBy masks out, so the test
        // checks them one by one. The dialogue variable is not kept: it has to read 0 after the
        // jump.
        d.Letter = 1;
        d.DroneBook = 2;
        d.isShootPoolGuard = d.isBindGateKeeper = true;
        d.EndingList[1] = 1;
        d.memoryCard_3 = 1;
        Dialogue().SetVariable("probe", 7);
    }

    // Both calls are needed, since ChangeTimeline acts on the selectIndex that SelectTimeline left
    // behind and does nothing while it is -1.
    void Jump(int point) {
        timeline->SelectTimeline(point);
        timeline->ChangeTimeline();
    }
};

// What a jump writes, with what it keeps copied over from `kept` so that the rest compares.
std::pair<std::string, std::string> WrittenBy(const GameManager& g, const GameManager::Data& kept) {
    // Works on a copy, so the game being checked stays as it is. Without the masking, a kept
    // letter (1 after PlayThrough) would make two correct jumps compare as different. veskData
    // gets no mask and must match in full.
    GameManager::Data d = g.data;
    d.Letter = kept.Letter;
    d.DroneBook = kept.DroneBook;
    d.isShootPoolGuard = kept.isShootPoolGuard;
    d.isDeadGateKeeper = kept.isDeadGateKeeper;
    d.isBindGateKeeper = kept.isBindGateKeeper;
    d.EndingList = kept.EndingList;
    d.memoryCard_3 = kept.memoryCard_3;
    return {Serializer::ObjectToStringSerialize(g.veskData), Serializer::ObjectToStringSerialize(d)};
}

struct PointCase {
    int point;
    int checkpoint;
};

// Up to point 13 the checkpoints rise with the points. From 14 on they alternate between two
// series: even points go to 7xx and odd ones to 9xx, as with 22 to 720 and 23 to 919.
constexpr PointCase kPoints[] = {
    {0, 3},    {1, 7},    {2, 10},   {3, 16},   {4, 19},   {5, 23},   {6, 26},   {7, 29},   {8, 32},
    {9, 34},   {10, 39},  {11, 45},  {12, 401}, {13, 404}, {14, 701}, {15, 900}, {16, 706}, {17, 904},
    {18, 712}, {19, 910}, {20, 717}, {21, 916}, {22, 720}, {23, 919}, {24, 721}, {25, 920},
};
// Points before the late routes, whose checkpoints leave the drone book and route outcomes alone.
constexpr int kFirstLatePoint = 14;

// Each point is jumped to twice, from a new game and from one with PlayThrough's marks, and equal
// text means that nothing played before leaks through. For point 0 both games must end at
// checkpoint 3 with the same data.
TEST(TimeTravelTest, EveryPointClearsItemsAndQuestsKeepsTheRestAndReloadsIntoItsCheckpoint) {
    for (const PointCase& c : kPoints) {
        SCOPED_TRACE("point " + std::to_string(c.point));
        EXPECT_EQ(TestCodeManager::TimeTravelCheckpoint(c.point), c.checkpoint);
        // One game at a time: the managers are scene singletons.
        const GameManager::Data normal;
        std::pair<std::string, std::string> expected;
        {
            TravelGame fresh;
            fresh.Jump(c.point);
            expected = WrittenBy(fresh.gm(), normal);
        }

        TravelGame played;
        played.PlayThrough();
        // These are copies, because the jump rewrites the data and may add rooms to the list.
        const GameManager::Data before = played.gm().data;
        const std::vector<int> roomsBefore = played.gm().RoomCome;
        played.timeline->SelectTimeline(c.point);
        EXPECT_TRUE(played.confirm->ActiveSelf());
        EXPECT_FALSE(played.busy->ActiveSelf());
        EXPECT_EQ(played.timeline->selectIndex, c.point);
        played.timeline->ChangeTimeline();

        GameManager& g = played.gm();
        EXPECT_EQ(g.GameIndex, c.checkpoint);
        EXPECT_FALSE(played.tcm().isResetQuestData);
        EXPECT_EQ(WrittenBy(g, normal), expected);
        EXPECT_EQ(played.Dialogue().GetVariableInt("probe"), 0);
        // Kept: visited rooms (the drone map's places), first-time marks, the letter, endings, cards.
        for (size_t r = 0; r < roomsBefore.size(); ++r) {
            if (roomsBefore[r] == 1) {
                // Rooms are compared one way: the jump may mark further rooms for its checkpoint,
                // but one visited before must stay marked.
                EXPECT_EQ(g.RoomCome[r], 1) << "room " << r;
            }
        }
        EXPECT_EQ(g.QuestCoinList[4], 1);
        EXPECT_EQ(g.data.Letter, 1);
        EXPECT_EQ(g.data.EndingList, before.EndingList);
        EXPECT_EQ(g.data.memoryCard_3, 1);
        if (c.point < kFirstLatePoint) {
            EXPECT_EQ(g.data.DroneBook, 2);
            EXPECT_TRUE(g.data.isShootPoolGuard);
            EXPECT_TRUE(g.data.isBindGateKeeper);
        }
        // The store has to hold the jump already, before a frame has passed, because the reload
        // reads its state from there.
        EXPECT_EQ(played.Store().TryGetInt("GameIndex"), c.checkpoint);
        EXPECT_EQ(played.Store().GetString("MemoryData"), Serializer::ObjectToStringSerialize(g.data));

        // The marker belongs to the scene being left, so its absence one frame later proves that
        // the reload took place. The ASSERT stops here because the checks below would otherwise
        // read the old game.
        played.world.CreateObject("OldSceneMarker");
        played.world.Frames(1);
        ASSERT_EQ(played.world.FindObject("OldSceneMarker", true), nullptr);
        played.world.Frames(1);
        EXPECT_EQ(played.gm().GameIndex, c.checkpoint);
        EXPECT_EQ(played.gm().data.Letter, 1);
        EXPECT_TRUE(played.scene->Fading());
    }
}

TEST(TimeTravelTest, PointThreeCompletesTheWarehouseManagersQuestFirst) {
    TravelGame run;
    run.PlayThrough();
    // PlayThrough leaves this quest at "returnToNPC". Point 3 leads to checkpoint 16, where the
    // quest must count as finished with its three items in place, so clearing the quest record
    // alone is not enough.
    run.Jump(3);
    const VeskData& v = run.gm().veskData;
    EXPECT_EQ(run.gm().GameIndex, 16);
    EXPECT_EQ(v.strManagerQuset, "success");
    EXPECT_EQ(v.ManagerQuestItem_Radio, 1);
    EXPECT_EQ(v.ManagerQuestItem_Bolt, 1);
    EXPECT_EQ(v.ManagerQuestItem_SeeweedJuice, 1);
}

TEST(TimeTravelTest, ChoosingWhileBusyOnlyShowsTheMessageAndConfirmingThenJumpsNowhere) {
    for (Status status :
         {Status::DO_FORCE, Status::DO_SOMETHING, Status::DO_QUEST, Status::CONVERSATION, Status::DO_EVENT}) {
        SCOPED_TRACE(static_cast<int>(status));
        TravelGame run;
        run.PlayThrough();
        // A jump to point 5 would set GameIndex to 23 and clear SubmarinKey, so 720 and the key
        // still being 1 at the end show that nothing was written.
        run.gm().GameIndex = 720;
        run.gm().gameStatus = status;
        run.timeline->SelectTimeline(5);
        EXPECT_TRUE(run.busy->ActiveSelf());
        EXPECT_FALSE(run.confirm->ActiveSelf());
        EXPECT_EQ(run.timeline->selectIndex, -1);

        // A reload would remove this marker. It must survive the frame after ChangeTimeline, which
        // finds selectIndex at -1.
        run.world.CreateObject("SceneMarker");
        run.timeline->ChangeTimeline();
        run.world.Frames(1);
        EXPECT_NE(run.world.FindObject("SceneMarker", true), nullptr);
        EXPECT_EQ(run.gm().GameIndex, 720);
        EXPECT_EQ(run.gm().data.SubmarinKey, 1);
        EXPECT_EQ(run.Store().TryGetInt("GameIndex"), kNoCheckpoint);
    }
}

TEST(TimeTravelTest, PanelKeepsTheInfinityMarkShownAndTheCoinsEmptyEveryStep) {
    TravelGame run;
    run.world.Frames(1);
    EXPECT_TRUE(run.infinity->ActiveSelf());
    EXPECT_EQ(run.coins->text, "");
    // Undoing both by hand shows that the panel restores them as it runs and not just when it
    // starts.
    run.infinity->SetActive(false);
    run.coins->SetText("3");
    run.world.Frames(1);
    EXPECT_TRUE(run.infinity->ActiveSelf());
    EXPECT_EQ(run.coins->text, "");
}

struct WayInGame : TravelGame {
    TimeTravelManager* manager = nullptr;
    GameObject* button = nullptr;
    GameObject* hint = nullptr;

    WayInGame() {
        GameObject* holder = world.CreateObject("TimeTravelManager");
        // The holder is inactive while the component is added, so the manager wakes when a test
        // activates it, with both of its UI references already set.
        holder->SetActive(false);
        manager = holder->AddComponent<TimeTravelManager>();
        button = Hidden("TimeTravelUI", nullptr);
        hint = Hidden("TimelineTutorial", nullptr);
        manager->TimeTravelUI = button;
        manager->TimelineTutorial = hint;
    }
};

TEST(TimeTravelTest, WayInShowsOnlyAfterAnEndingWithItsHintOnce) {
    WayInGame run;
    // The button is shown first so that hiding it is the manager's own work on waking, with no
    // ending seen yet.
    run.button->SetActive(true);
    run.manager->gameObject().SetActive(true);
    EXPECT_EQ(TimeTravelManager::Instance(), run.manager);
    EXPECT_FALSE(run.button->ActiveSelf());
    EXPECT_FALSE(run.hint->ActiveSelf());
    EXPECT_FALSE(run.Store().KeyExists("TimelineTutorial"));

    run.gm().data.EndingList[5] = 1;
    run.manager->CheckTimeTravelUI();
    EXPECT_TRUE(run.button->ActiveSelf());
    EXPECT_TRUE(run.hint->ActiveSelf());
    EXPECT_EQ(run.Store().TryGetBool("TimelineTutorial"), true);

    // The hint is hidden by hand. The second check must leave it hidden because the stored flag is
    // now true, while the button still shows.
    run.hint->SetActive(false);
    run.manager->CheckTimeTravelUI();
    EXPECT_TRUE(run.button->ActiveSelf());
    EXPECT_FALSE(run.hint->ActiveSelf());

    // A stored false counts as never shown.
    run.Store().SetBool("TimelineTutorial", false);
    run.manager->CheckTimeTravelUI();
    EXPECT_TRUE(run.hint->ActiveSelf());
}

TEST(TimeTravelTest, FirstManagerToWakeIsTheInstance) {
    WayInGame run;
    run.manager->gameObject().SetActive(true);
    GameObject* second = run.world.CreateObject("Second");
    second->AddComponent<TimeTravelManager>();
    EXPECT_EQ(TimeTravelManager::Instance(), run.manager);
    // Destroying the instance clears it to null; the second manager, though still alive, does not
    // take its place.
    run.world.DestroyImmediate(&run.manager->gameObject());
    EXPECT_EQ(TimeTravelManager::Instance(), nullptr);
}

} // namespace
} // namespace vesk::testing
