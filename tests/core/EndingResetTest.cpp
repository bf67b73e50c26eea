/*
 * Checks that showing the ending screen clears the story progress, keeps what the player has
 * earned and saves the result. EndingGame adds to the checkpoint scene a hidden object carrying
 * DefaultEnding, and activating that object is what sets off the reset. The tests fill the game
 * with late-story values, show the screen, then compare the live fields, the save store or a text
 * snapshot of both records. The last one closes the game and starts another from the same folder
 * to see what survives a restart.
 */
#include "chapters/early/FactoryManagerController.h"
#include "core/CheckpointTestScene.h"
#include "core/DefaultEnding.h"
#include "core/Serializer.h"
#include "core/TimeTravel.h"
#include "world/PlayerController.h"

#include <algorithm>

namespace vesk::testing {
namespace {

using Status = GameManager::GameStatus;
using Room = GameManager::RoomPosition;

// The checkpoint scene with an ending screen that carries the reset, hidden until shown.
struct EndingGame : CheckpointGame {
    GameObject* endingScreen = nullptr;

    // Both arguments go on to CheckpointGame. A test that restarts from a saved game passes the
    // same folder again.
    explicit EndingGame(const std::filesystem::path* dir = nullptr, std::optional<int> saved = kNoCheckpoint)
        : CheckpointGame(dir, saved) {
        gm().playerController = gm().Player->AddComponent<PlayerController>();
        // The reset also clears isStartMove on this object's controller, so the scene needs one
        // for the test to look at.
        GameObject* factoryManager = world.CreateObject("FactoryManager");
        factoryManager->AddComponent<FactoryManagerController>();
        gm().FactoryManager = factoryManager;
        endingScreen = world.CreateObject("EndingScreen");
        // Hidden before the component is added, so that adding it doesn't already count as showing
        // the screen and run the reset.
        endingScreen->SetActive(false);
        endingScreen->AddComponent<DefaultEnding>();
        world.Frames(1);
    }

    FactoryManagerController& factoryManager() {
        return *gm().FactoryManager->GetComponent<FactoryManagerController>();
    }

    // The state at an ending: everything carried and visited, mid-scene flags, earned things.
    void AtAnEnding() {
        // Gives the fields values that differ from those expected after the reset, so one the
        // reset misses shows up: GameIndex is 921 against 0, and the room is LightHouseLadder
        // against port.
        GameManager& g = gm();
        std::fill(g.QuestCoinList.begin(), g.QuestCoinList.end(), 1);
        std::fill(g.RoomCome.begin(), g.RoomCome.end(), 1);
        g.MemoryCardTutorial = 2;
        g.DroneTutorial = g.BagTutorial = 2;
        g.gameStatus = Status::DO_FORCE;
        g.GameIndex = 921;
        g.roomPosition = Room::LightHouseLadder;
        g.veskData.Part5_1EventCount = 6;
        g.veskData.Part5_2EventCount = 5;
        g.veskData.strManagerQuset = "success";
        GameManager::Data& d = g.data;
        // Pointers let one loop set all of these. The first test checks the same fields by value,
        // so an item added here belongs in that list too.
        for (int* item :
             {&d.spoon,          &d.stringline,    &d.Brokenparts,  &d.ChurchPass,    &d.FarmPass,
              &d.wateringCan,    &d.Map,           &d.Accesscard,   &d.FactoryBrooch, &d.engineerBrooch,
              &d.slpeepingJuice, &d.Juice,         &d.sleepingpill, &d.FactoryPill,   &d.isChoiceMember,
              &d.SubmarinKey,    &d.FulltimeFamer, &d.Drug,         &d.isEscapeShip,  &d.PillRecipe}) {
            *item = 1;
        }
        // A mix on purpose: DroneBook and the three guard flags are expected to be cleared, while
        // the letter, the brooch, the ending and card entries and the FX and language settings
        // must stay.
        d.Letter = 1;
        d.Lamptownbrooch = 1;
        d.DroneBook = 1;
        d.isShootPoolGuard = d.isDeadGateKeeper = d.isBindGateKeeper = true;
        d.EndingList[4] = 1;
        d.memoryCard_7 = 1;
        d.EndingCard_1 = 1;
        d.FX = false;
        d.language = 3;
        g.HintEnalbeList[2] = true;
        g.playerController->isFollowAnchor = true;
        factoryManager().isStartMove = true;
    }

    // Packs the state into one string so that two runs can be compared at once. Rooms and marks
    // are joined without separators, which stays unambiguous while each value is a single digit,
    // as the 0s and 1s here are. gameStatus and the two controller flags are not part of it.
    std::string Snapshot() {
        GameManager& g = gm();
        std::string rooms, marks;
        for (int r : g.RoomCome) {
            rooms += std::to_string(r);
        }
        for (int m : g.QuestCoinList) {
            marks += std::to_string(m);
        }
        return Serializer::ObjectToStringSerialize(g.veskData) + "|" +
               Serializer::ObjectToStringSerialize(g.data) + "|" + rooms + "|" + marks + "|" +
               std::to_string(g.GameIndex) + "|" + std::to_string(static_cast<int>(g.roomPosition)) + "|" +
               std::to_string(g.DroneTutorial) + std::to_string(g.BagTutorial) +
               std::to_string(g.MemoryCardTutorial);
    }
};

TEST(EndingResetTest, ShowingTheEndingScreenResetsTheStoryKeepsTheEarnedThingsAndSaves) {
    EndingGame run;
    run.AtAnEnding();
    // The reset runs within this call: the checks below follow without a frame in between.
    run.endingScreen->SetActive(true);

    GameManager& g = run.gm();
    EXPECT_TRUE(std::all_of(g.QuestCoinList.begin(), g.QuestCoinList.end(), [](int v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(g.RoomCome.begin(), g.RoomCome.end(), [](int v) { return v == 0; }));
    EXPECT_EQ(g.DroneTutorial, 0);
    EXPECT_EQ(g.BagTutorial, 0);
    EXPECT_FALSE(g.playerController->isFollowAnchor);
    EXPECT_FALSE(run.factoryManager().isStartMove);
    EXPECT_EQ(g.gameStatus, Status::NOTING);
    // Comparing with a fresh record covers each serialized field without listing them.
    EXPECT_EQ(Serializer::ObjectToStringSerialize(g.veskData),
              Serializer::ObjectToStringSerialize(VeskData{}));
    EXPECT_EQ(g.data.DroneBook, 0);
    EXPECT_FALSE(g.data.isShootPoolGuard || g.data.isDeadGateKeeper || g.data.isBindGateKeeper);
    EXPECT_EQ(g.roomPosition, Room::port);
    const GameManager::Data& d = g.data;
    for (int item : {d.spoon,          d.stringline,    d.Brokenparts,  d.ChurchPass,    d.FarmPass,
                     d.wateringCan,    d.Map,           d.Accesscard,   d.FactoryBrooch, d.engineerBrooch,
                     d.slpeepingJuice, d.Juice,         d.sleepingpill, d.FactoryPill,   d.isChoiceMember,
                     d.SubmarinKey,    d.FulltimeFamer, d.Drug,         d.isEscapeShip,  d.PillRecipe}) {
        EXPECT_EQ(item, 0);
    }
    // Reset mode stays on in the running game; a new start is expected to have it off.
    EXPECT_TRUE(run.tcm().isResetQuestData);
    EXPECT_EQ(g.GameIndex, 0);

    // Kept.
    EXPECT_EQ(g.MemoryCardTutorial, 2);
    EXPECT_EQ(d.Letter, 1);
    EXPECT_EQ(d.Lamptownbrooch, 1);
    EXPECT_EQ(d.EndingList[4], 1);
    EXPECT_EQ(d.memoryCard_7, 1);
    EXPECT_EQ(d.EndingCard_1, 1);
    EXPECT_FALSE(d.FX);
    EXPECT_EQ(d.language, 3);
    EXPECT_TRUE(g.HintEnalbeList[2]);

    // The test itself saves nothing, so these values can only have come from the reset.
    SaveStore& store = run.Store();
    EXPECT_EQ(store.TryGetInt("GameIndex"), 0);
    EXPECT_EQ(store.TryGetInt("RoomPos"), static_cast<int>(Room::port));
    EXPECT_EQ(store.TryGetIntList("RoomCome"), g.RoomCome);
    EXPECT_EQ(store.TryGetIntList("QuestCoinList"), g.QuestCoinList);
    EXPECT_EQ(store.TryGetInt("DroneTutorial"), 0);
    EXPECT_EQ(store.GetString("veskData"), Serializer::ObjectToStringSerialize(g.veskData));
    EXPECT_EQ(store.GetString("MemoryData"), Serializer::ObjectToStringSerialize(g.data));

    // The scene on screen is not rebuilt until the next load.
    run.world.CreateObject("SceneMarker");
    run.world.Frames(2);
    EXPECT_NE(run.world.FindObject("SceneMarker", true), nullptr);
    EXPECT_FALSE(run.scene->Fading());
}

TEST(EndingResetTest, ShowingTheScreenTwiceGivesTheSameResult) {
    std::string afterOnce;
    {
        EndingGame once;
        once.AtAnEnding();
        once.endingScreen->SetActive(true);
        afterOnce = once.Snapshot();
    }

    EndingGame twice;
    twice.AtAnEnding();
    twice.endingScreen->SetActive(true);
    // Dirties one item and one room between the two showings, so the second showing has something
    // to clear and must run the reset in full.
    twice.gm().data.spoon = 1;
    twice.gm().RoomCome[9] = 1;
    // Hidden first, because the reset is tied to the screen going from inactive to active.
    twice.endingScreen->SetActive(false);
    twice.endingScreen->SetActive(true);
    EXPECT_EQ(twice.Snapshot(), afterOnce);
}

TEST(EndingResetTest, CheckpointsEnteredBeforeTheReloadRunInResetMode) {
    // Outside reset mode checkpoint 13 keeps the quest record; after the reset it starts from a
    // fresh one with its seed.
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        EndingGame run;
        if (reset) {
            run.endingScreen->SetActive(true);
        }
        // Set after the screen is shown, as the reset would wipe it. Checkpoint 13 then keeps the
        // 3 outside reset mode, or drops it to 0 with the fresh record.
        run.gm().veskData.steelManDrinkCount = 3;
        EnterCheckpoint(run, 13, false);
        EXPECT_EQ(run.gm().veskData.steelManDrinkCount, reset ? 0 : 3);
        EXPECT_EQ(run.gm().veskData.strManagerQuset, reset ? "active" : "unassigned");
    }
}

TEST(EndingResetTest, NextStartRestoresThePrologueAndTheWayIntoTimeTravelStays) {
    TempDataDir dir;
    {
        EndingGame ending(&dir.path);
        ending.AtAnEnding();
        // Stores the late-story state first, so the zeros the next start reads prove that the
        // reset overwrote it.
        ending.gm().SaveData();
        ending.endingScreen->SetActive(true);
        ending.world.Frames(1);
    }
    // Built after the first game is gone, so it can know the earlier run only through the folder.
    // Index 0 and room port are what the reset stored.
    EndingGame next(&dir.path, std::nullopt);
    EXPECT_EQ(next.gm().GameIndex, 0);
    EXPECT_EQ(next.gm().roomPosition, Room::port);
    EXPECT_FALSE(next.tcm().isResetQuestData);
    EXPECT_TRUE(next.scene->Fading());
    EXPECT_EQ(next.gm().data.EndingList[4], 1);

    GameObject* holder = next.world.CreateObject("TimeTravelManager");
    // Kept inactive until TimeTravelUI is assigned, so the manager has its button by the time it
    // is activated. The button starts hidden too, so finding it active at the end shows that the
    // manager turned it on.
    holder->SetActive(false);
    auto* manager = holder->AddComponent<TimeTravelManager>();
    GameObject* button = next.world.CreateObject("TimeTravelUI");
    button->SetActive(false);
    manager->TimeTravelUI = button;
    holder->SetActive(true);
    EXPECT_TRUE(button->ActiveSelf());
}

} // namespace
} // namespace vesk::testing
