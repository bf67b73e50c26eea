#include "chapters/late/Part5_1FarmFriend.h"
#include "core/CheckpointTestScene.h"
#include "core/SavedCheckpoint.h"
#include "core/Serializer.h"
#include "core/VisitedRooms.h"
#include "core/checkpoints/CheckpointTables.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/VirtualCamera.h"
#include "presentation/languageController.h"
#include "world/PlayerController.h"

#include <algorithm>
#include <map>

namespace vesk {
namespace {

using namespace testing;
using checkpoints::CheckpointRow;
using Room = GameManager::RoomPosition;
using Caption = languageController::SceneTextType;
using Status = GameManager::GameStatus;
using Point = Ref<Transform> TestCodeManager::*;
using TCM = TestCodeManager;

// The conversation quests and variables that route A's records are mirrored into.
constexpr const char* kRouteADatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko", "en"]},
  "quests": [
    {"name": "PartyroomQuest", "State": "unassigned"},
    {"name": "DeadManMoveQuest", "State": "unassigned"},
    {"name": "CCTVQuest", "State": "unassigned"},
    {"name": "DroneCheck", "State": "unassigned"},
    {"name": "MoveDoor", "State": "unassigned"}
  ],
  "variables": [
    {"name": "Part5_1EventCount", "type": "int", "initial": 0},
    {"name": "probe", "type": "int", "initial": 0}
  ]
})";

// A checkpoint game with route A's database, a language table whose row r reads "row r", the
// main virtual camera, a player controller and the chapter-5 farm friend with its trigger off.
struct RouteAGame : CheckpointGame {
    explicit RouteAGame(const std::filesystem::path* dir = nullptr,
                        std::optional<int> savedIndex = kNoCheckpoint)
        : CheckpointGame(dir, savedIndex) {
        EXPECT_TRUE(Dialogue().LoadDatabase({{"routeA.json", kRouteADatabase}}, {false}).ok);
        language = world.CreateObject("Language")->AddComponent<languageController>();
        language->LanguageList.clear();
        for (int r = 0; r < 500; ++r) {
            language->LanguageList.push_back("row " + std::to_string(r));
        }
        camera = world.CreateObject("MainCamera")->AddComponent<VirtualCamera>();
        gm().virtualCamera = camera;
        player = gm().Player->AddComponent<PlayerController>();
        gm().playerController = player;
        camera->follow = &world.CreateObject("Anchor")->transform();
        GameObject* friendObject = world.CreateObject("Part5_1FarmFriend");
        auto* farmFriend = friendObject->AddComponent<Part5_1FarmFriend>();
        friendTrigger = friendObject->AddComponent<BoxCollider2D>();
        friendTrigger->SetEnabled(false);
        farmFriend->boxCollider = friendTrigger;
        scene->ui->Part5_1FarmFriend = friendObject;
        tcm().LeaderRoomToSky = world.CreateObject("LeaderRoomToSky");
    }
    std::string Caption() const {
        GameObject* text = scene->ui->ScenesChangeView->FindChild("Image/Text");
        return text ? text->GetComponent<Text>()->text : std::string();
    }
    // A camera move starts by letting go of what the camera follows.
    bool CameraMoved() const { return !camera->follow; }

    languageController* language = nullptr;
    VirtualCamera* camera = nullptr;
    PlayerController* player = nullptr;
    BoxCollider2D* friendTrigger = nullptr;
};

struct Landing {
    int id;
    Room room;
    Caption caption;
    Point spawn;
    int part;
    std::vector<int> route; // the late rooms marked visited
    int counter;
};

const std::vector<Landing>& Landings() {
    static const std::vector<Landing> table = {
        {701, Room::SearchRoom, Caption::SearchRoom, &TCM::SearchRoomPos, 5, {30}, 0},
        {702, Room::PartyRoom, Caption::PartyRoom, &TCM::PartyRoomPos, 5, {30, 31}, 1},
        {703, Room::PartyRoom, Caption::PartyRoom, &TCM::PartyRoomPos, 5, {30, 31}, 2},
        {704, Room::Pool, Caption::Pool, &TCM::PoolRoomPos, 5, Rooms(30, 32), 3},
        {705, Room::Pool, Caption::Pool, &TCM::PoolRoomPos, 5, Rooms(30, 32), 4},
        {706, Room::Prison, Caption::Prison, &TCM::PrisonRoomPos, 5, Rooms(30, 33), 5},
        {707, Room::Prison, Caption::Prison, &TCM::PrisonRoomPos, 5, Rooms(30, 33), 6},
        {708, Room::Prison, Caption::Prison, &TCM::PrisonRoomPos, 5, Rooms(30, 33), 7},
        {709, Room::Cliff, Caption::Cliff, &TCM::CliffRoomPos, 5, Rooms(30, 34), 9},
        {710, Room::Passage, Caption::Passage, &TCM::PassageRoomPos, 5, Rooms(30, 35), 10},
        {711, Room::Kitchen, Caption::Kitchen, &TCM::KitchenRoomPos, 5, Rooms(30, 36), 11},
        {712, Room::residentialarea, Caption::residentialarea, &TCM::residentialarea_start, 6, Rooms(30, 37),
         12},
        {713, Room::School, Caption::School, &TCM::school_start, 6, Rooms(30, 38), 13},
        {714, Room::Fountain, Caption::Fountain, &TCM::fountain_start, 6, Rooms(30, 39), 14},
        {715, Room::EmergencyLadder, Caption::EmergencyLadder, &TCM::emergencyLadder_Start, 6, Rooms(30, 40),
         15},
        {716, Room::Hallway_1, Caption::Hallway_1, &TCM::hallway_1_Start, 6, Rooms(30, 41), 17},
        {717, Room::Hallway_2, Caption::Hallway_2, &TCM::hallway_2_Start, 6, Rooms(30, 41, {43}), 18},
        {718, Room::wheelhouse, Caption::wheelhouse, &TCM::wheelhouse_Start, 6, Rooms(30, 41, {43, 44}), 20},
        {719, Room::hallway_3, Caption::hallway_3, &TCM::hallway_3_Start, 6, Rooms(30, 41, {43, 44, 45}), 21},
        {720, Room::hallway_4, Caption::hallway_4, &TCM::hallway_4_Start, 6, Rooms(30, 41, {43, 44, 45, 47}),
         22},
        {721, Room::leadersroom, Caption::leadersroom, &TCM::leaderroom_Start, 6,
         Rooms(30, 41, {43, 44, 45, 47, 48}), 24},
    };
    return table;
}

TEST(CheckpointsRouteA, EveryRowIsThereAndLandsWhereItsTableSays) {
    const auto& rows = checkpoints::RouteACheckpoints();
    ASSERT_EQ(rows.size(), Landings().size());
    const std::vector<int> presetRooms = PresetRooms<RouteAGame>();
    for (size_t i = 0; i < rows.size(); ++i) {
        const Landing& c = Landings()[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(rows[i].id, c.id);
        RouteAGame run;
        run.gm().roomPosition = Room::underWater;
        EnterCheckpoint(run, c.id, true);
        GameManager& gm = run.gm();
        EXPECT_EQ(gm.GameIndex, c.id);
        EXPECT_EQ(gm.roomPosition, c.room);
        EXPECT_TRUE(run.scene->Fading());
        EXPECT_EQ(run.Caption(), run.language->GetSecenChangeText(c.caption));
        EXPECT_EQ(run.scene->ui->nextPos.Get(), (run.tcm().*c.spawn).Get());
        EXPECT_EQ(run.scene->ui->m_PartPosition, c.part);
        EXPECT_EQ(Visited(gm), Union(presetRooms, c.route));
        EXPECT_TRUE(gm.saveInit);
        // The route's code and counter; the escape branch as SetPart4 leaves it.
        EXPECT_EQ(gm.data.isChoiceMember, 1);
        EXPECT_EQ(gm.data.PillRecipe, 1);
        EXPECT_EQ(gm.data.isEscapeShip, -1);
        EXPECT_EQ(gm.veskData.Part5_1EventCount, c.counter);
        EXPECT_EQ(run.Dialogue().GetVariableInt("Part5_1EventCount"), c.counter);
    }
}

// A new game from an empty save, one route-A checkpoint entered, the game closed; the next start
// rebuilds the very state that was saved from the save file alone.
TEST(CheckpointsRouteA, RestoringACheckpointFromItsSaveGivesBackTheSameState) {
    for (const CheckpointRow& row : checkpoints::RouteACheckpoints()) {
        SCOPED_TRACE(std::string(row.method) + " (" + std::to_string(row.id) + ")");
        TempDataDir dir;
        SavedCheckpoint entered;
        {
            RouteAGame first(&dir.path, std::nullopt);
            ASSERT_EQ(first.gm().GameIndex, 0) << "an empty save starts at the marina";
            // The route is reached with the factory behind: SetPart3 reads the delivery
            // quest (written only by SetPart4 after it) to decide on the access card.
            first.gm().veskData.deliveryManQuest = "success";
            EnterCheckpoint(first, row.id, true);
            first.world.Frames(1);
            entered = CaptureSaved(first);
        }
        EXPECT_EQ(entered.index, row.id);
        RouteAGame second(&dir.path, std::nullopt);
        second.world.Frames(1);
        SavedCheckpoint restored = CaptureSaved(second);
        ExpectSameSaved(restored, entered);
    }
}

// What each row writes, entered outside reset mode over a record in which every route-A quest is
// "grantable", the drone book 7 and both guard flags set: "grantable" and 7 mean not written.
TEST(CheckpointsRouteA, EachRowWritesItsQuestsAndKeepsTheRest) {
    constexpr const char* K = "grantable";
    struct Case {
        int id;
        const char* party;
        const char* deadMan;
        const char* cctv;
        const char* droneCheck;
        const char* door;
        int droneBook;
        bool guardsCleared;
    };
    const Case cases[] = {
        {701, K, K, K, K, K, 7, false},
        {702, K, K, K, K, K, 7, false},
        {703, "active", K, K, K, K, 7, false},
        {704, "success", K, K, K, K, 7, false},
        {705, "success", "active", K, K, "unassigned", 7, false},
        {706, "success", "success", K, K, "unassigned", 7, false},
        {707, "success", "success", "active", K, "unassigned", 7, false},
        {708, "success", "success", "success", K, "unassigned", 7, false},
        {709, "success", "success", "success", K, "unassigned", 7, false},
        {710, "success", "success", "success", K, "unassigned", 7, false},
        {711, "success", "success", "success", K, "unassigned", 7, false},
        {712, "success", "success", "success", "unassigned", "unassigned", 7, true},
        {713, "success", "success", "success", "active", "unassigned", 7, true},
        {714, "success", "success", "success", "success", "unassigned", 1, true},
        {715, "success", "success", "success", "success", "unassigned", 1, true},
        {716, "success", "success", "success", "success", "unassigned", 1, true},
        {717, "success", "success", "success", "success", "unassigned", 1, true},
        {718, "success", "success", "success", "success", K, 1, true},
        {719, "success", "success", "success", "success", "success", 1, false},
        {720, "success", "success", "success", "success", "success", 1, false},
        {721, "success", "success", "success", "success", "success", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        RouteAGame run;
        GameManager& gm = run.gm();
        for (std::string* q : {&gm.veskData.PartyroomQuest, &gm.veskData.DeadManMoveQuest,
                               &gm.veskData.CCTVQuest, &gm.veskData.DroneCheck, &gm.veskData.MoveDoor}) {
            *q = K;
        }
        gm.data.DroneBook = 7;
        gm.data.isShootPoolGuard = true;
        gm.data.isDeadGateKeeper = true;
        EnterCheckpoint(run, c.id, true);

        const std::pair<const char*, const std::string*> quests[] = {
            {"PartyroomQuest", &gm.veskData.PartyroomQuest},
            {"DeadManMoveQuest", &gm.veskData.DeadManMoveQuest},
            {"CCTVQuest", &gm.veskData.CCTVQuest},
            {"DroneCheck", &gm.veskData.DroneCheck},
            {"MoveDoor", &gm.veskData.MoveDoor},
        };
        const char* expected[] = {c.party, c.deadMan, c.cctv, c.droneCheck, c.door};
        for (size_t i = 0; i < std::size(quests); ++i) {
            EXPECT_EQ(*quests[i].second, expected[i]) << quests[i].first;
            // The conversation mirrors the record as the row left it.
            EXPECT_EQ(run.Dialogue().GetQuestState(quests[i].first), expected[i]) << quests[i].first;
        }
        EXPECT_EQ(gm.data.DroneBook, c.droneBook);
        EXPECT_EQ(gm.data.isShootPoolGuard, !c.guardsCleared);
        EXPECT_EQ(gm.data.isDeadGateKeeper, !c.guardsCleared);
        EXPECT_EQ(run.Store().GetInt("GameIndex", -1), c.id);
        EXPECT_EQ(Serializer::Deserialize(run.Store().GetString("veskData"))->MoveDoor, c.door);
    }
}

// Chapter 5 up to the passage releases the input lock, the kitchen and chapter 6 leave it; the
// camera follows the player always up to the CCTV, only after a fade up to the emergency ladder and
// never from the first hallway on.
TEST(CheckpointsRouteA, InputLockAndCameraByChapter) {
    enum Camera { Always, WithFade, Never };
    struct Case {
        int from, to;
        bool releasesLock;
        Camera camera;
    };
    const Case cases[] = {
        {701, 707, true, Always},    {708, 710, true, WithFade}, {711, 711, false, WithFade},
        {712, 715, false, WithFade}, {716, 721, false, Never},
    };
    for (const Case& c : cases) {
        for (int id = c.from; id <= c.to; ++id) {
            for (bool bInit : {true, false}) {
                SCOPED_TRACE(std::to_string(id) + (bInit ? "(true)" : "(false)"));
                RouteAGame run;
                run.gm().gameStatus = Status::DO_EVENT;
                EnterCheckpoint(run, id, bInit);
                EXPECT_EQ(run.gm().gameStatus, c.releasesLock ? Status::NOTING : Status::DO_EVENT);
                bool moved = c.camera == Always || (c.camera == WithFade && bInit);
                EXPECT_EQ(run.CameraMoved(), moved);
                EXPECT_EQ(run.scene->Fading(), bInit);
                EXPECT_EQ(run.gm().saveInit, bInit);
            }
        }
    }
}

// Only the pool's continuation (no fade) gives the farm friend his trigger back, and only after
// the saved notice; the other rows and the pool after a fade leave it off.
TEST(CheckpointsRouteA, ThePoolWakesTheFarmFriendOnlyWithoutAFade) {
    struct Case {
        int id;
        bool bInit;
        bool triggerOn;
    };
    for (Case c :
         {Case{705, false, true}, Case{705, true, false}, Case{704, false, false}, Case{706, false, false}}) {
        SCOPED_TRACE(std::to_string(c.id) + (c.bInit ? "(true)" : "(false)"));
        RouteAGame run;
        EnterCheckpoint(run, c.id, c.bInit);
        EXPECT_EQ(run.friendTrigger->Enabled(), c.triggerOn);
        if (!c.bInit) {
            EXPECT_TRUE(run.scene->ui->SaveUI->ActiveSelf());
        }
    }
    // Without its companion in the scene the row still writes and saves.
    RouteAGame bare;
    bare.scene->ui->Part5_1FarmFriend = nullptr;
    bare.tcm().StartPart5_1StartDeadManMove(false);
    EXPECT_EQ(bare.gm().veskData.DeadManMoveQuest, "active");
    EXPECT_EQ(bare.Store().GetInt("GameIndex", -1), 705);
}

TEST(CheckpointsRouteA, ThePassageSlowsThePlayerAndTheLeadersRoomClosesTheSky) {
    RouteAGame run;
    run.tcm().StartPart5_1StartKitchen(true);
    EXPECT_EQ(run.player->speed, 1.f);
    run.tcm().StartPart5_1StartPassage(false);
    EXPECT_EQ(run.player->speed, 2.5f);

    EXPECT_TRUE(run.tcm().LeaderRoomToSky->ActiveSelf());
    run.tcm().StartPart6_Hallway4(true);
    EXPECT_TRUE(run.tcm().LeaderRoomToSky->ActiveSelf());
    run.tcm().StartPart6_BossRoom(true);
    EXPECT_FALSE(run.tcm().LeaderRoomToSky->ActiveSelf());
}

// The guide refresh follows the sync: it shows the quest that the row itself has just started.
TEST(CheckpointsRouteA, TheQuestGuideShowsTheQuestTheRowStarts) {
    struct Case {
        int id;
        bool partyShown, cctvShown;
    };
    for (Case c :
         {Case{703, true, false}, Case{704, false, false}, Case{707, false, true}, Case{708, false, false}}) {
        SCOPED_TRACE(c.id);
        RouteAGame run;
        UIManager& ui = *run.scene->ui;
        ui.QuestPartyRoomDrug = run.world.CreateObject("QuestPartyRoomDrug");
        ui.QuestCCTV = run.world.CreateObject("QuestCCTV");
        ui.QuestPartyRoomDrug->SetActive(!c.partyShown);
        ui.QuestCCTV->SetActive(!c.cctvShown);
        EnterCheckpoint(run, c.id, false);
        EXPECT_EQ(ui.QuestPartyRoomDrug->ActiveSelf(), c.partyShown);
        EXPECT_EQ(ui.QuestCCTV->ActiveSelf(), c.cctvShown);
    }
}

// In reset mode the wheelhouse starts from a fresh quest record: its door quest is the fresh one,
// not the state the hallway left, while the conversation database is reset either way.
TEST(CheckpointsRouteA, InResetModeTheWheelhouseForgetsTheDoorQuest) {
    for (bool resetMode : {false, true}) {
        SCOPED_TRACE(resetMode ? "reset mode" : "kept record");
        RouteAGame run;
        run.gm().veskData.MoveDoor = "active";
        run.gm().veskData.fruitQuest = "active";
        run.Dialogue().SetVariable("probe", 4);
        run.tcm().isResetQuestData = resetMode;
        run.tcm().StartPart6_steering(true);
        EXPECT_EQ(run.gm().veskData.MoveDoor, resetMode ? "unassigned" : "active");
        EXPECT_EQ(run.Dialogue().GetQuestState("MoveDoor"), resetMode ? "unassigned" : "active");
        EXPECT_EQ(run.gm().veskData.fruitQuest, "success") << "SetPart3";
        EXPECT_EQ(run.gm().veskData.DroneCheck, "success");
        EXPECT_EQ(run.Dialogue().GetVariableInt("probe"), 0);
    }
}

// Time travel can go back within the route: an earlier row rewinds the quests it writes, and
// what it does not write (the drone book, the counter of route B) stays as the later one left it.
TEST(CheckpointsRouteA, GoingBackFromTheLeadersRoomRewindsOnlyWhatTheEarlierRowWrites) {
    RouteAGame run;
    GameManager& gm = run.gm();
    run.tcm().StartPart6_2_LightHouse(true);
    run.world.Advance(4);
    EXPECT_EQ(gm.data.DroneBook, 0);
    run.tcm().StartPart6_BossRoom(true);
    run.world.Advance(4);
    gm.data.isShootPoolGuard = true;
    gm.data.isDeadGateKeeper = true;

    run.tcm().StartPart6(true);
    EXPECT_EQ(gm.GameIndex, 712);
    EXPECT_EQ(gm.data.isChoiceMember, 1);
    EXPECT_EQ(gm.veskData.Part5_1EventCount, 12);
    EXPECT_EQ(gm.veskData.Part5_2EventCount, 29);
    EXPECT_EQ(gm.veskData.DroneCheck, "unassigned");
    EXPECT_EQ(gm.veskData.MoveDoor, "unassigned");
    EXPECT_EQ(gm.data.DroneBook, 1);
    EXPECT_FALSE(gm.data.isShootPoolGuard);
    EXPECT_FALSE(gm.data.isDeadGateKeeper);
    EXPECT_EQ(gm.roomPosition, Room::residentialarea);
    EXPECT_EQ(gm.RoomCome[static_cast<size_t>(Room::leadersroom)], 1) << "visited rooms only grow";
}

} // namespace
} // namespace vesk
