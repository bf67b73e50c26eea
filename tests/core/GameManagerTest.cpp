/*
 * Starts the game on a temporary data directory and checks what the game manager holds, saves and
 * restores. Each GameRun is one start: it points the storage options at the directory, builds a
 * small scene and steps one frame, so start-up has loaded the store before a test looks. Tests of
 * persistence end a first run in an inner block and build a second on the same directory, so
 * values come back through the store and not through memory. The others act on one run and read
 * the manager, the store or the popup events.
 */
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "core/Serializer.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/save/SaveStore.h"
#include "platform/services/PlatformServices.h"
#include "presentation/CameraEffectController.h"
#include "presentation/QuestGetConroller.h"
#include "presentation/UIManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace vesk {
namespace {

using testing::TestWorld;

// A temporary data directory shared by the worlds of one test (one per "run" of the game).
struct TempDataDir {
    std::filesystem::path path;
    TempDataDir() {
        std::random_device rd;
        // The random suffix keeps test processes running side by side out of each other's data; a
        // directory with leftovers would not give a first start.
        path = std::filesystem::temp_directory_path() / ("vesk-gm-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    // Tests declare the directory before their GameRun, and locals are destroyed in reverse order,
    // so the world is gone before its files are.
    ~TempDataDir() { std::filesystem::remove_all(path); }
};

// The managers the game manager talks to, in one small scene.
struct MainScene {
    GameManager* gm = nullptr;
    TestCodeManager* tcm = nullptr;
    CameraEffectController* effects = nullptr;

    explicit MainScene(World& w) {
        w.BeginBuild();
        GameObject* managers = w.CreateObject("Managers");
        tcm = managers->AddComponent<TestCodeManager>();
        managers->AddComponent<SaveManager>();
        auto* ui = w.CreateObject("UI")->AddComponent<UIManager>();
        ui->TempBG = w.CreateObject("TempBG", &ui->gameObject());
        ui->TempBG->SetActive(false);
        effects = w.CreateObject("CameraEffect")->AddComponent<CameraEffectController>();
        GameObject* popup = w.CreateObject("QuestGetConroller");
        popup->SetActive(false);
        effects->questGetConroller = popup->AddComponent<QuestGetConroller>();
        gm = managers->AddComponent<GameManager>();
        gm->cameraEffectController = effects;
        gm->Player = w.CreateObject("Player");
        w.EndBuild();
    }
};

struct GameRun {
    // Must stay above scene: members are initialised in declaration order, and the initialiser of
    // scene already uses the world.
    TestWorld world;
    MainScene scene;
    // Prepare is evaluated before MainScene is constructed, so the data directory is set before
    // the managers exist. The frame comes last, once the scene is complete.
    explicit GameRun(const std::filesystem::path& dir) : scene(Prepare(world, dir)) { world.Frames(1); }
    static World& Prepare(World& w, const std::filesystem::path& dir) {
        w.Context<StorageOptions>().dataDirectory = dir;
        return w;
    }
    SaveStore& Store() { return SaveManager::Store(world); }
};

TEST(GameManager, FirstStartKeepsEveryDefault) {
    TempDataDir dir;
    GameRun run(dir.path);
    GameManager& gm = *run.scene.gm;
    EXPECT_EQ(GameManager::Instance(), &gm);
    EXPECT_EQ(gm.GameIndex, 0);
    EXPECT_EQ(gm.QuestCoinList, std::vector<int>(100, 0));
    // The start-up restores checkpoint 0, the id of a first start, which marks room 2 visited.
    std::vector<int> rooms(100, 0);
    rooms[2] = 1;
    EXPECT_EQ(gm.RoomCome, rooms);
    EXPECT_EQ(gm.HintEnalbeList, std::vector<bool>(40, false));
    EXPECT_EQ(gm.data.EndingList, std::vector<int>(7, 0));
    EXPECT_EQ(gm.ActionCount, 20);
    EXPECT_EQ(gm.roomPosition, GameManager::RoomPosition::port);
    EXPECT_EQ(Serializer::ObjectToStringSerialize(gm.veskData),
              Serializer::ObjectToStringSerialize(VeskData{}));
    EXPECT_TRUE(UIManager::Instance()->TempBG->ActiveSelf());
    // The fresh quest record's sync inside checkpoint 0, then the start-up's own.
    EXPECT_EQ(run.scene.tcm->checkDialogueDataCalls, 2);
}

TEST(GameManager, SavedKeysAndRecordsComeBackInTheNextRun) {
    TempDataDir dir;
    std::string veskText, dataText;
    {
        GameRun run(dir.path);
        GameManager& gm = *run.scene.gm;
        // The values are moved off those of a first start, where QuestCoinList[14] is 0 and BGM is
        // true, so an entry that is not restored shows up in the second run.
        gm.QuestCoinList[14] = 1;
        gm.RoomCome[3] = 1;
        gm.DroneTutorial = 2;
        gm.BagTutorial = 2;
        gm.QuestTutorial = 2;
        gm.veskData.fruitQuest = "active";
        gm.veskData.questTime = 512.25f;
        gm.data.Letter = 1;
        gm.data.EndingList[3] = 1;
        gm.data.BGM = false;
        gm.roomPosition = GameManager::RoomPosition::lampTown;
        gm.GameIndex = 46; // no checkpoint has this id: the restore leaves the loaded values alone
        gm.isSpeacialEnding = true;
        gm.SaveData();
        run.Store().SetInt("MemoryCardTutorial", 2); // written elsewhere, never by SaveData
        // Taken after SaveData, so a change that saving itself makes to the records is part of
        // what the next run must match.
        veskText = Serializer::ObjectToStringSerialize(gm.veskData);
        dataText = Serializer::ObjectToStringSerialize(gm.data);
        run.world.Frames(1);
    }
    GameRun run(dir.path);
    GameManager& gm = *run.scene.gm;
    EXPECT_EQ(gm.QuestCoinList[14], 1);
    EXPECT_EQ(gm.RoomCome[3], 1);
    EXPECT_EQ(gm.DroneTutorial, 2);
    EXPECT_EQ(gm.BagTutorial, 2);
    EXPECT_EQ(gm.QuestTutorial, 2);
    EXPECT_EQ(gm.MemoryCardTutorial, 2);
    EXPECT_EQ(gm.roomPosition, GameManager::RoomPosition::lampTown);
    EXPECT_EQ(UIManager::Instance()->shownPosition, GameManager::RoomPosition::lampTown);
    EXPECT_EQ(gm.GameIndex, 46);
    EXPECT_TRUE(gm.isSpeacialEnding);
    EXPECT_EQ(Serializer::ObjectToStringSerialize(gm.veskData), veskText);
    EXPECT_EQ(Serializer::ObjectToStringSerialize(gm.data), dataText);
    SaveStore& store = run.Store();
    // The keys are spelled out because they are the stored format: a key renamed in both saving
    // and loading would pass the checks above but lose existing saves.
    for (const char* key :
         {"QuestCoinList", "RoomCome", "DroneTutorial", "BagTutorial", "QuestTutorial", "veskData",
          "MemoryData", "RoomPos", "GameIndex", "VeskBGM", "isSpeacialEnding"}) {
        EXPECT_TRUE(store.KeyExists(key)) << key;
    }
    // The fallback is the opposite of the saved value, so a false here can come only from the
    // store.
    EXPECT_FALSE(store.GetBool("VeskBGM", true));
}

TEST(GameManager, ApplicationPauseSavesHintsWithTheTimedOnesCleared) {
    TempDataDir dir;
    GameRun run(dir.path);
    GameManager& gm = *run.scene.gm;
    for (size_t i : {5u, 21u, 22u, 23u}) {
        gm.HintEnalbeList[i] = true;
    }
    gm.data.Drug = 2;
    // No SaveData call here: going to the background has to trigger the save on its own.
    run.world.GoToBackground();
    SaveStore& store = run.Store();
    std::vector<bool> saved = store.GetBoolList("HintEnalbeList");
    ASSERT_EQ(saved.size(), 40u);
    EXPECT_TRUE(saved[5]);
    EXPECT_FALSE(saved[21] || saved[22] || saved[23]);
    EXPECT_EQ(Serializer::DeserializeData(store.GetString("MemoryData"))->Drug, 2);
    EXPECT_TRUE(store.KeyExists("veskData"));
}

TEST(GameManager, DamagedStoredValuesLeaveTheDefaults) {
    TempDataDir dir;
    {
        GameRun run(dir.path);
        SaveStore& store = run.Store();
        // A different kind of damage for each key, among them text that is no record, lists too
        // short or too long, a wrong type and a number outside the enum. This run plants them, the
        // next has to load them.
        store.SetString("veskData", "not a record");
        store.SetString("MemoryData", "");
        store.SetIntList("QuestCoinList", {1, 0, 1});
        store.SetIntList("RoomCome", std::vector<int>(150, 1));
        store.SetString("GameIndex", "12"); // wrong type
        store.SetInt("RoomPos", 99);        // no such room
        store.SetBoolList("HintEnalbeList", {true, false, true, true});
        run.world.Frames(1);
    }
    GameRun run(dir.path);
    GameManager& gm = *run.scene.gm;
    EXPECT_EQ(Serializer::ObjectToStringSerialize(gm.veskData),
              Serializer::ObjectToStringSerialize(VeskData{}));
    EXPECT_EQ(gm.data.EndingList, std::vector<int>(7, 0));
    EXPECT_TRUE(gm.data.BGM);
    ASSERT_EQ(gm.QuestCoinList.size(), 100u);
    // A short list overwrites the front and leaves the rest: {1, 0, 1} puts 1 at index 2, index 3
    // keeps its 0 and the size stays 100. A longer list is taken whole, so RoomCome grows from 100
    // to 150.
    EXPECT_EQ(gm.QuestCoinList[2], 1);
    EXPECT_EQ(gm.QuestCoinList[3], 0);
    EXPECT_EQ(gm.RoomCome.size(), 150u);
    EXPECT_EQ(gm.GameIndex, 0);
    EXPECT_EQ(gm.roomPosition, GameManager::RoomPosition::port);
    EXPECT_EQ(gm.HintEnalbeList.size(), 40u);
    EXPECT_TRUE(gm.HintEnalbeList[3]);
    EXPECT_TRUE(run.world.log().Contains("Stored quest record unreadable"));
    // Reading a hint outside the list is refused, not a crash.
    gm.hintType = GameManager::HintType::Non;
    // Cuts the list from 40 to 10 so that the entry looked up for this hint type lies outside it.
    // No expectation follows the call: returning normally is the check.
    gm.HintEnalbeList.resize(10);
    gm.RewardHint_Data();
}

TEST(GameManager, AStoredEmptyEndingListGetsSevenEntries) {
    TempDataDir dir;
    {
        GameRun run(dir.path);
        // Stored directly, because SaveData would write the manager's own record, whose list
        // start-up has already filled with seven zeros.
        GameManagerData d;
        run.Store().SetString("MemoryData", Serializer::ObjectToStringSerialize(d));
        run.world.Frames(1);
    }
    GameRun run(dir.path);
    EXPECT_EQ(run.scene.gm->data.EndingList, std::vector<int>(7, 0));
}

TEST(GameManager, ItemPopupsPauseTheConversationAndEachCloseResumesOnce) {
    TempDataDir dir;
    GameRun run(dir.path);
    GameManager& gm = *run.scene.gm;
    auto& dialogue = run.world.Context<DialogueSystem>();
    gm.ShowGetMapAlter();
    EXPECT_TRUE(run.scene.effects->IsPopupOpen());
    EXPECT_EQ(run.scene.effects->tempName, languageController::ObjectName::map);
    // One handler while the popup is open, none after the close. A handler left behind would run
    // again when the next popup closes and resume the conversation twice.
    EXPECT_EQ(run.scene.effects->OnCloseCompleteUIEventHandler.Count(), 1u);
    run.scene.effects->CloseCompleteUI();
    EXPECT_EQ(run.scene.effects->OnCloseCompleteUIEventHandler.Count(), 0u);
    gm.ShowGetBoltText();
    run.scene.effects->CloseCompleteUI();
    EXPECT_EQ(run.scene.effects->OnCloseCompleteUIEventHandler.Count(), 0u);
    gm.TestQuestComplete(); // no pause, no subscription
    EXPECT_EQ(run.scene.effects->OnCloseCompleteUIEventHandler.Count(), 0u);
    EXPECT_FALSE(dialogue.IsPaused());
}

TEST(GameManager, FullResetKeepsLetterCardsEndingsAndSettings) {
    TempDataDir dir;
    GameRun run(dir.path);
    GameManager& gm = *run.scene.gm;
    gm.data.Letter = 1;
    gm.data.memoryCard_2 = 1;
    gm.data.EndingList[2] = 1;
    gm.data.spoon = 1;
    gm.data.isEscapeShip = 2;
    gm.data.isChoiceMember = 1;
    gm.data.BGM = false;
    gm.veskData.fruitQuest = "success";
    gm.GameIndex = 30;
    gm.RoomCome[5] = 1;
    gm.defaultEnding();
    EXPECT_EQ(gm.data.Letter, 1);
    EXPECT_EQ(gm.data.memoryCard_2, 1);
    EXPECT_EQ(gm.data.EndingList[2], 1);
    EXPECT_FALSE(gm.data.BGM);
    EXPECT_EQ(gm.data.spoon, 0);
    EXPECT_EQ(gm.data.isEscapeShip, 0);
    EXPECT_EQ(gm.data.isChoiceMember, 0);
    EXPECT_EQ(gm.veskData.fruitQuest, "unassigned");
    EXPECT_EQ(gm.RoomCome[5], 0);
    EXPECT_TRUE(run.scene.tcm->isResetQuestData);
    // The fallback -1 tells a stored 0 from a missing key, so this proves that the reset was
    // saved.
    EXPECT_EQ(run.Store().GetInt("GameIndex", -1), 0);
}

TEST(GameManager, AngleHelpers) {
    struct Row {
        float in, wrap;
    };
    // Angles above 180 lose a turn: 190 - 360 = -170 and 540 - 360 = 180. The bound 180 itself
    // stays, and so does -190, as the low side is not wrapped. UnwrapAngle goes the other way: -30
    // + 360 = 330.
    for (Row r : {Row{190, -170}, Row{-190, -190}, Row{180, 180}, Row{540, 180}, Row{10, 10}}) {
        EXPECT_FLOAT_EQ(GameManager::WrapAngle(r.in), r.wrap) << r.in;
    }
    EXPECT_FLOAT_EQ(GameManager::UnwrapAngle(-30), 330);
    EXPECT_FLOAT_EQ(GameManager::UnwrapAngle(45), 45);
}

} // namespace
} // namespace vesk
