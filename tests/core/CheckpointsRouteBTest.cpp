#include "core/CheckpointTestScene.h"
#include "core/SavedCheckpoint.h"
#include "core/Serializer.h"
#include "core/VisitedRooms.h"
#include "core/checkpoints/CheckpointTables.h"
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

// The conversation quests and variables that route B's records are mirrored into.
constexpr const char* kRouteBDatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko", "en"]},
  "quests": [
    {"name": "FactoryDrug", "State": "unassigned"},
    {"name": "PartyroomQuest5_2", "State": "unassigned"},
    {"name": "MoveGuard", "State": "unassigned"},
    {"name": "CCTV_Part5_2", "State": "unassigned"},
    {"name": "MoveDoor", "State": "unassigned"}
  ],
  "variables": [
    {"name": "Part5_2EventCount", "type": "int", "initial": 0},
    {"name": "probe", "type": "int", "initial": 0}
  ]
})";

// A checkpoint game with route B's database, a language table whose row r reads "row r", the main
// virtual camera and a player controller.
struct RouteBGame : CheckpointGame {
    explicit RouteBGame(const std::filesystem::path* dir = nullptr,
                        std::optional<int> savedIndex = kNoCheckpoint)
        : CheckpointGame(dir, savedIndex) {
        EXPECT_TRUE(Dialogue().LoadDatabase({{"routeB.json", kRouteBDatabase}}, {false}).ok);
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

// Chapter 6's rooms on route B: chapter 5's, the residential area and the sewer, then `more`.
std::vector<int> Chapter6(std::vector<int> more) {
    return Rooms(30, 37, Rooms(51, 51, std::move(more)));
}

const std::vector<Landing>& Landings() {
    static const std::vector<Landing> table = {
        {900, Room::SearchRoom, Caption::SearchRoom, &TCM::SearchRoomPos5_2, 7, {30}, 0},
        {901, Room::PartyRoom, Caption::PartyRoom, &TCM::PartyRoomPos5_2, 7, {30, 31}, 1},
        {902, Room::PartyRoom, Caption::PartyRoom, &TCM::PartyRoomPos5_2, 7, {30, 31}, 2},
        {903, Room::Pool, Caption::Pool, &TCM::PoolRoomPos5_2, 7, Rooms(30, 32), 3},
        {904, Room::Prison, Caption::Prison, &TCM::PrisonRoomPos5_2, 7, Rooms(30, 33), 4},
        {905, Room::Prison, Caption::Prison, &TCM::PrisonRoomPos5_2, 7, Rooms(30, 33), 5},
        {906, Room::Prison, Caption::Prison, &TCM::PrisonRoomPos5_2, 7, Rooms(30, 33), 6},
        {907, Room::Cliff, Caption::Cliff, &TCM::CliffRoomPos5_2, 7, Rooms(30, 34), 8},
        {908, Room::Passage, Caption::Passage, &TCM::PassageRoomPos5_2, 7, Rooms(30, 35), 9},
        {909, Room::Kitchen, Caption::Kitchen, &TCM::KitchenRoomPos5_2, 7, Rooms(30, 36), 10},
        {910, Room::residentialarea, Caption::residentialarea, &TCM::residentialarea_start6_2, 8,
         Rooms(30, 37), 11},
        {911, Room::sewer, Caption::sewer, &TCM::SewerPosition, 8, Chapter6({}), 13},
        {912, Room::EmergencyLadder, Caption::EmergencyLadder, &TCM::emergencyLadder_Start6_2, 8,
         Chapter6({40}), 15},
        {913, Room::EmergencyLadder, Caption::EmergencyLadder, &TCM::emergencyLadder_Start6_2, 8,
         Chapter6({40}), 16},
        {914, Room::Hallway_1, Caption::Hallway_1, &TCM::hallway_1_Start6_2, 8, Chapter6(Rooms(40, 41)), 18},
        {915, Room::Recodingroom, Caption::Recodingroom, &TCM::recodingroom_Start6_2, 8,
         Chapter6(Rooms(40, 42)), 19},
        {916, Room::Hallway_2, Caption::Hallway_2, &TCM::hallway_2_Start6_2, 8, Chapter6(Rooms(40, 43)), 21},
        {917, Room::wheelhouse, Caption::wheelhouse, &TCM::wheelhouse_Start6_2, 8, Chapter6(Rooms(40, 44)),
         24},
        {918, Room::hallway_3, Caption::hallway_3, &TCM::hallway_3_Start6_2, 8, Chapter6(Rooms(40, 45)), 25},
        {919, Room::hallway_4, Caption::hallway_4, &TCM::hallway_4_Start6_2, 8, Chapter6(Rooms(40, 45, {47})),
         26},
        {920, Room::leadersroom, Caption::leadersroom, &TCM::leaderroom_Start6_2, 8,
         Chapter6(Rooms(40, 45, {47, 48})), 28},
        {921, Room::LightHouseLadder, Caption::LightHouseLadder, &TCM::Part6_2LightHouseLadder, 8,
         Chapter6(Rooms(40, 45, {47, 48, 52})), 29},
    };
    return table;
}

TEST(CheckpointsRouteB, EveryRowIsThereAndLandsWhereItsTableSays) {
    const auto& rows = checkpoints::RouteBCheckpoints();
    ASSERT_EQ(rows.size(), Landings().size());
    const std::vector<int> presetRooms = PresetRooms<RouteBGame>();
    for (size_t i = 0; i < rows.size(); ++i) {
        const Landing& c = Landings()[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(rows[i].id, c.id);
        RouteBGame run;
        run.gm().roomPosition = Room::underWater;
        run.gm().data.DroneBook = 1;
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
        EXPECT_EQ(gm.data.isChoiceMember, 2);
        EXPECT_EQ(gm.data.PillRecipe, 1);
        EXPECT_EQ(gm.data.DroneBook, 0);
        EXPECT_EQ(gm.data.isEscapeShip, -1);
        EXPECT_EQ(gm.veskData.Part5_1EventCount, 0) << "SetPart4";
        EXPECT_EQ(gm.veskData.Part5_2EventCount, c.counter);
        EXPECT_EQ(run.Dialogue().GetVariableInt("Part5_2EventCount"), c.counter);
        EXPECT_EQ(gm.veskData.FactoryDrug, "success");
        EXPECT_EQ(run.Dialogue().GetQuestState("FactoryDrug"), "success");
    }
}

// A new game from an empty save, one route-B checkpoint entered, the game closed; the next start
// rebuilds the very state that was saved from the save file alone.
TEST(CheckpointsRouteB, RestoringACheckpointFromItsSaveGivesBackTheSameState) {
    for (const CheckpointRow& row : checkpoints::RouteBCheckpoints()) {
        SCOPED_TRACE(std::string(row.method) + " (" + std::to_string(row.id) + ")");
        TempDataDir dir;
        SavedCheckpoint entered;
        {
            RouteBGame first(&dir.path, std::nullopt);
            ASSERT_EQ(first.gm().GameIndex, 0) << "an empty save starts at the marina";
            // The route is reached with the factory behind: SetPart3 reads the delivery
            // quest (written only by SetPart4 after it) to decide on the access card.
            first.gm().veskData.deliveryManQuest = "success";
            EnterCheckpoint(first, row.id, true);
            first.world.Frames(1);
            entered = CaptureSaved(first);
        }
        EXPECT_EQ(entered.index, row.id);
        RouteBGame second(&dir.path, std::nullopt);
        second.world.Frames(1);
        SavedCheckpoint restored = CaptureSaved(second);
        ExpectSameSaved(restored, entered);
    }
}

// What each row writes, entered outside reset mode over a record in which every route-B quest is
// "grantable": "grantable" means not written.
TEST(CheckpointsRouteB, EachRowWritesItsQuestsAndKeepsTheRest) {
    constexpr const char* K = "grantable";
    struct Case {
        int from, to;
        const char* party;
        const char* guard;
        const char* cctv;
        const char* door;
    };
    const Case cases[] = {
        {900, 900, K, K, K, K},
        {901, 901, K, "unassigned", "unassigned", K},
        {902, 902, "active", K, "unassigned", K},
        {903, 903, "success", "unassigned", "unassigned", K},
        {904, 904, "success", "success", "unassigned", "unassigned"},
        {905, 905, "success", "success", "active", "unassigned"},
        {906, 917, "success", "success", "success", "unassigned"},
        {918, 921, "success", "success", "success", "success"},
    };
    for (const Case& c : cases) {
        for (int id = c.from; id <= c.to; ++id) {
            SCOPED_TRACE(id);
            RouteBGame run;
            GameManager& gm = run.gm();
            for (std::string* q : {&gm.veskData.PartyroomQuest5_2, &gm.veskData.MoveGuard,
                                   &gm.veskData.CCTV_Part5_2, &gm.veskData.MoveDoor}) {
                *q = K;
            }
            // Route B never touches how the pool guard and the gatekeeper ended.
            gm.data.isShootPoolGuard = true;
            gm.data.isDeadGateKeeper = true;
            EnterCheckpoint(run, id, true);

            const std::pair<const char*, const std::string*> quests[] = {
                {"PartyroomQuest5_2", &gm.veskData.PartyroomQuest5_2},
                {"MoveGuard", &gm.veskData.MoveGuard},
                {"CCTV_Part5_2", &gm.veskData.CCTV_Part5_2},
                {"MoveDoor", &gm.veskData.MoveDoor},
            };
            const char* expected[] = {c.party, c.guard, c.cctv, c.door};
            for (size_t i = 0; i < std::size(quests); ++i) {
                EXPECT_EQ(*quests[i].second, expected[i]) << quests[i].first;
                EXPECT_EQ(run.Dialogue().GetQuestState(quests[i].first), expected[i]) << quests[i].first;
            }
            EXPECT_TRUE(gm.data.isShootPoolGuard);
            EXPECT_TRUE(gm.data.isDeadGateKeeper);
            EXPECT_EQ(Serializer::Deserialize(run.Store().GetString("veskData"))->CCTV_Part5_2, c.cctv);
        }
    }
}

// Unlike route A every row releases the input lock and moves the camera, with or without a fade.
TEST(CheckpointsRouteB, EveryRowReleasesTheLockAndMovesTheCamera) {
    for (const CheckpointRow& row : checkpoints::RouteBCheckpoints()) {
        for (bool bInit : {true, false}) {
            SCOPED_TRACE(std::to_string(row.id) + (bInit ? "(true)" : "(false)"));
            RouteBGame run;
            run.gm().gameStatus = Status::DO_EVENT;
            EnterCheckpoint(run, row.id, bInit);
            EXPECT_EQ(run.gm().gameStatus, Status::NOTING);
            EXPECT_TRUE(run.CameraMoved());
            EXPECT_EQ(run.scene->Fading(), bInit);
            // With a fade the notice waits for its end (the presets' milestones show their own).
            EXPECT_EQ(run.gm().saveInit, bInit);
        }
    }
}

TEST(CheckpointsRouteB, OnlyThePassageSlowsThePlayer) {
    for (int id : {907, 908, 909}) {
        SCOPED_TRACE(id);
        RouteBGame run;
        EnterCheckpoint(run, id, true);
        EXPECT_EQ(run.player->speed, id == 908 ? 2.5f : 1.f);
    }
    // Without a player controller the row still writes and saves.
    RouteBGame bare;
    bare.gm().playerController = nullptr;
    bare.tcm().StartPart5_2StartPassage(false);
    EXPECT_EQ(bare.gm().veskData.Part5_2EventCount, 9);
    EXPECT_EQ(bare.Store().GetInt("GameIndex", -1), 908);
}

// The guide refresh follows the sync: it shows the CCTV quest that 905 starts and 906 ends.
TEST(CheckpointsRouteB, TheQuestGuideShowsTheQuestTheRowStarts) {
    for (int id : {905, 906}) {
        SCOPED_TRACE(id);
        RouteBGame run;
        UIManager& ui = *run.scene->ui;
        ui.QuestCCTV_5_2 = run.world.CreateObject("QuestCCTV_5_2");
        ui.QuestCCTV_5_2->SetActive(id != 905);
        EnterCheckpoint(run, id, false);
        EXPECT_EQ(ui.QuestCCTV_5_2->ActiveSelf(), id == 905);
    }
}

// Switching routes by time travel: route B's rows take the drone book and set their own code, and
// route A's counter is the preset's 0; going back to route A keeps route B's counter.
TEST(CheckpointsRouteB, CrossingBetweenTheRoutesSetsEachRoutesOwnCodeAndCounter) {
    RouteBGame run;
    GameManager& gm = run.gm();
    run.tcm().StartPart6_Hallway4(true);
    run.world.Advance(4);
    ASSERT_EQ(gm.data.DroneBook, 1);
    ASSERT_EQ(gm.veskData.Part5_1EventCount, 22);

    run.tcm().StartPart5_1WithLampTownManager(true);
    EXPECT_EQ(gm.data.isChoiceMember, 2);
    EXPECT_EQ(gm.data.DroneBook, 0);
    EXPECT_EQ(gm.veskData.Part5_1EventCount, 0);
    EXPECT_EQ(gm.veskData.Part5_2EventCount, 0);
    run.world.Advance(4);

    run.tcm().StartPart6_2_Hallway3(true);
    run.world.Advance(4);
    run.tcm().StartPart5_1WithFarmFriend(true);
    EXPECT_EQ(gm.data.isChoiceMember, 1);
    EXPECT_EQ(gm.data.DroneBook, 0) << "route A's first row leaves the book";
    EXPECT_EQ(gm.veskData.Part5_2EventCount, 25);
    EXPECT_EQ(gm.veskData.MoveDoor, "success") << "the search room does not write the door quest";
}

// Outside reset mode the party-room quest keeps its state through the first two rows; in reset
// mode they start from a fresh record.
TEST(CheckpointsRouteB, TheFirstRowsKeepThePartyRoomQuestOutsideResetMode) {
    for (int id : {900, 901}) {
        for (bool resetMode : {false, true}) {
            SCOPED_TRACE(std::to_string(id) + (resetMode ? " in reset mode" : ""));
            RouteBGame run;
            run.gm().veskData.PartyroomQuest5_2 = "active";
            run.tcm().isResetQuestData = resetMode;
            EnterCheckpoint(run, id, true);
            EXPECT_EQ(run.gm().veskData.PartyroomQuest5_2, resetMode ? "unassigned" : "active");
            EXPECT_EQ(run.Dialogue().GetQuestState("PartyroomQuest5_2"), resetMode ? "unassigned" : "active");
        }
    }
}

} // namespace
} // namespace vesk
