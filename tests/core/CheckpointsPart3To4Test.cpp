/*
 * Enters the checkpoints with ids 25 to 45 in a small game built for each case and compares what
 * they leave behind with tables of expected values. Most cases seed the records with marker
 * values, call EnterCheckpoint, and then read the game manager, the UI, the save file and the
 * conversation database, so a field that a checkpoint should leave alone is checked as well as one
 * it should write. Some call a TestCodeManager method directly to try the path without a fade. One
 * test closes the game and starts a second on the same directory, to prove that the save file
 * alone is enough to restore a checkpoint.
 */
#include "core/CheckpointTestScene.h"
#include "core/MirroredNames.h"
#include "core/Serializer.h"
#include "core/VisitedRooms.h"
#include "core/checkpoints/CheckpointTables.h"
#include "platform/render/Light2D.h"
#include "presentation/CameraEffectController.h"
#include "presentation/QuestGetConroller.h"
#include "presentation/SoundsManager.h"
#include "presentation/languageController.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/services/FirebaseNotificationContorller.h"

#include <map>
#include <set>

namespace vesk {
namespace {

using namespace testing;
using checkpoints::CheckpointRow;
using Room = GameManager::RoomPosition;
using Caption = languageController::SceneTextType;
using Status = GameManager::GameStatus;
using Point = Ref<Transform> TestCodeManager::*;
using TCM = TestCodeManager;

// Every name the sync mirrors plus those the rows and presets write; quests "unassigned",
// numbers 0, and one conversation to pause.
std::string Database() {
    std::vector<std::string> quests = kMirroredQuests;
    for (const char* q : {"part1MainQuest", "PupOwnerQuest", "steeldoorPasswardQuest"}) {
        quests.emplace_back(q);
    }
    std::vector<std::string> ints = kMirroredInts;
    for (const char* v : {"oldManIndex", "warehouseManagerIndex", "leverQuestItem_1", "leverQuestItem_2",
                          "leverQuestItem_3", "probe", "engineerBrooch", "FactoryBrooch"}) {
        ints.emplace_back(v);
    }
    std::vector<std::string> bools = kMirroredBools;
    for (const char* v : {"isBed", "isRoomDoor", "isShelf"}) {
        bools.emplace_back(v);
    }
    std::string list;
    // Puts a comma before each item except the first, judging by whether the shared list is still
    // empty. The list must therefore be cleared before a new JSON array is begun, or that array
    // would start with the items of the one before.
    auto add = [&list](const std::string& item) { list += (list.empty() ? "" : ",") + item; };
    for (const std::string& q : quests) {
        add(R"({"name": ")" + q + R"(", "State": "unassigned"})");
    }
    // Copies the finished quest array before the clear, because the same buffer is then filled
    // with the variables. Ints and bools follow each other without a clear between them, as both
    // go into the one "variables" array.
    std::string questList = list;
    list.clear();
    for (const std::string& v : ints) {
        add(R"({"name": ")" + v + R"(", "type": "int", "initial": 0})");
    }
    for (const std::string& v : bools) {
        add(R"({"name": ")" + v + R"(", "type": "bool", "initial": false})");
    }
    // The quest and variable lists are spliced into the raw string as they are, so the names in
    // them must need no JSON escaping.
    return R"({"settings": {"defaultLanguage": "ko", "languages": ["ko"]},
      "actors": [{"name": "Player", "player": true}, {"name": "Npc"}],
      "conversations": [{"title": "Talk", "actor": "Npc", "conversant": "Player",
         "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]}],
      "quests": [)" +
           questList + R"(], "variables": [)" + list + "]}";
}

// A checkpoint game with the database above, captions that name their row, the lights, the item
// popup, the sounds and the analytics glue.
struct SkyTownGame : CheckpointGame {
    // Only the restore test passes arguments: a directory that two games use in turn, and
    // std::nullopt as the index. The other tests take both defaults.
    explicit SkyTownGame(const std::filesystem::path* dir = nullptr,
                         std::optional<int> savedIndex = kNoCheckpoint)
        : CheckpointGame(dir, savedIndex) {
        // Google Test's fatal assertions can't be used in a constructor, so a failed load is
        // reported here and the rest of the setup still runs.
        EXPECT_TRUE(Dialogue().LoadDatabase({{"late.json", Database()}}, {false}).ok);
        language = world.CreateObject("Language")->AddComponent<languageController>();
        language->LanguageList.clear();
        // Gives each caption row a text of its own, such as "row 12" for index 12, so a caption
        // taken from the wrong row can't pass by reading the same.
        for (int r = 0; r < 500; ++r) {
            language->LanguageList.push_back("row " + std::to_string(r));
        }
        world.CreateObject("Firebase")->AddComponent<FirebaseNotificationContorller>();
        lights = world.CreateObject("Lights")->AddComponent<LightingManager2D>();
        gm().lightingManager = lights;
        effects = world.CreateObject("CameraEffect")->AddComponent<CameraEffectController>();
        effects->questGetConroller = world.CreateObject("Popup")->AddComponent<QuestGetConroller>();
        gm().cameraEffectController = effects;
        sounds = world.CreateObject("Sounds")->AddComponent<SoundsManager>();
        gm().FactoryManagerEvent_1 = world.CreateObject("FactoryManagerEvent_1");
        // Starts inactive so that the factory test can see a row switch it on; there only row 38
        // is expected to do so.
        gm().FactoryManagerEvent_1->SetActive(false);
    }
    // Reads the caption shown on the scene-change view. If the view has no Image/Text child the
    // result is an empty string, so the comparison fails with both texts printed instead of
    // dereferencing null.
    std::string Caption() const {
        GameObject* text = scene->ui->ScenesChangeView->FindChild("Image/Text");
        return text ? text->GetComponent<Text>()->text : std::string();
    }
    bool Notice() const { return scene->ui->SaveUI->ActiveSelf(); }
    size_t Events(const char* name) { return FrameworkContext::Of(world).device().Analytics().Count(name); }

    languageController* language = nullptr;
    LightingManager2D* lights = nullptr;
    CameraEffectController* effects = nullptr;
    SoundsManager* sounds = nullptr;
};

// What the chapter presets mark: up to Part 2, and up to Part 3 (sky town with its storage).
const std::vector<int> kToPart2 = {2, 3, 4, 5, 6, 7, 8, 9, 10};
// Built from kToPart2, which has to be defined above it: within one source file such globals are
// initialised in the order of their definitions.
const std::vector<int> kToPart3 = Union(kToPart2, {11, 12, 13, 15, 16, 17, 18, 54});

// What entering one checkpoint must lead to: the room, the caption, the place where the player
// will stand, the part shown in the UI and the rooms counted as visited.
struct Landing {
    int id;
    Room room;
    Caption caption;
    // A pointer to member, so the table can name a place before any game exists. Each test
    // resolves it against its own TestCodeManager with run.tcm().*spawn.
    Point spawn;
    int part;
    std::vector<int> visited;
};

// Keep one entry per checkpoint, in id order from 25 and without gaps. The first test pairs
// entries with the checkpoint rows by position, and the fruit quest test finds its entry as id -
// 25, so id 26 reads index 1. The table is built on the first call, after the global room lists it
// uses.
const std::vector<Landing>& Landings() {
    static const std::vector<Landing> table = {
        {25, Room::skytown, Caption::skyTown, &TCM::SkyTownInitPos, 3, Union(kToPart2, {11})},
        {26, Room::skytown, Caption::frute, &TCM::FruitInitPos, 3, Union(kToPart2, {11, 15})},
        {27, Room::skytown, Caption::frute, &TCM::FruitInitPos, 3, Union(kToPart2, {11, 15, 18})},
        {28, Room::Domitory, Caption::Domitory, &TCM::DomitoryPosition, 3, Union(kToPart2, {11, 15, 12, 18})},
        {29, Room::skytown, Caption::Domitory, &TCM::FruitInitPos, 3, Union(kToPart2, {11, 15, 18})},
        {30, Room::skytown, Caption::Domitory, &TCM::FruitInitPos, 3, Union(kToPart2, {11, 15, 16, 12, 18})},
        {31, Room::Domitory, Caption::Domitory, &TCM::DomitoryPosition, 3,
         Union(kToPart2, {11, 15, 16, 12, 18})},
        {32, Room::Domitory, Caption::Domitory, &TCM::DomitoryPosition, 3,
         Union(kToPart2, {11, 15, 16, 12, 13, 18, 17})},
        {33, Room::SkytownWareHouse, Caption::SkytownWareHouse, &TCM::SkytownWareHousePos, 3,
         Union(kToPart2, {11, 15, 16, 12, 13, 5, 18, 17})},
        {34, Room::factory, Caption::factory, &TCM::FactoryPos, 4, kToPart3},
        {35, Room::factory, Caption::factory, &TCM::FactoryPos, 4, kToPart3},
        {36, Room::factory, Caption::factory, &TCM::FactoryPos, 4, kToPart3},
        {37, Room::factory, Caption::factory, &TCM::FactoryPos, 4, kToPart3},
        {38, Room::factory, Caption::factory, &TCM::FactoryPos, 4, kToPart3},
        {39, Room::machineroom, Caption::machineroom, &TCM::MachinePos, 4, Union(kToPart3, {21})},
        {40, Room::machineroom, Caption::machineroom, &TCM::MachinePos, 4, Union(kToPart3, {19, 22})},
        {41, Room::machineroom, Caption::machineroom, &TCM::MachinePos, 4, Union(kToPart3, {19, 22})},
        {42, Room::machineroom, Caption::machineroom, &TCM::MachinePos, 4, Union(kToPart3, {21, 22, 20})},
        {43, Room::machineroom, Caption::machineroom, &TCM::MachinePos, 4, Union(kToPart3, {21, 22, 20})},
        {44, Room::mainfactoryroom, Caption::mainfactoryroom, &TCM::EngineerRoomPos, 4,
         Union(kToPart3, {21, 22, 20, 24})},
        {45, Room::mainfactoryroom, Caption::mainfactoryroom, &TCM::EngineerRoomPos, 4,
         Union(kToPart3, {21, 22, 20, 24})},
    };
    return table;
}

TEST(Checkpoints25to45, EveryRowIsThereAndLandsWhereItsIdSays) {
    const auto& rows = checkpoints::Part3And4Checkpoints();
    // Fatal on purpose: the loop uses one index for both tables, and with unequal sizes it could
    // read past the end of Landings().
    ASSERT_EQ(rows.size(), Landings().size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Landing& c = Landings()[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(rows[i].id, c.id);
        SkyTownGame run;
        // No landing expects underWater, so the room check below can pass only if the checkpoint
        // has set the room itself.
        run.gm().roomPosition = Room::underWater;
        EnterCheckpoint(run, c.id, true);
        EXPECT_EQ(run.gm().GameIndex, c.id);
        EXPECT_EQ(run.gm().roomPosition, c.room);
        // No frame has run since the entry, so the fade is still under way. That is why the spawn
        // is checked through the UI's pending nextPos and not through the player's position.
        EXPECT_TRUE(run.scene->Fading());
        EXPECT_EQ(run.Caption(), run.language->GetSecenChangeText(c.caption));
        // Compares the addresses of the two transforms, so another spawn point that happened to
        // have equal coordinates would still fail.
        EXPECT_EQ(run.scene->ui->nextPos.Get(), (run.tcm().*c.spawn).Get());
        EXPECT_EQ(run.scene->ui->m_PartPosition, c.part);
        EXPECT_EQ(Visited(run.gm()), c.visited);
        // The fallback of -1 is neither a checkpoint id nor an expected room, so a key that was
        // never written fails the check.
        EXPECT_EQ(run.Store().GetInt("GameIndex", -1), c.id);
        EXPECT_EQ(run.Store().GetInt("RoomPos", -1), static_cast<int>(c.room));
    }
}

// Everything a restart reads back: the records and the keys of the save file.
std::map<std::string, std::string> Capture(CheckpointGame& run) {
    GameManager& gm = run.gm();
    std::map<std::string, std::string> s = {
        {"room", std::to_string(static_cast<int>(gm.roomPosition))},
        {"index", std::to_string(gm.GameIndex)},
        {"quests", Serializer::ObjectToStringSerialize(gm.veskData)},
        {"data", Serializer::ObjectToStringSerialize(gm.data)},
        {"stages", std::to_string(gm.DroneTutorial) + "/" + std::to_string(gm.BagTutorial)},
    };
    std::string rooms;
    for (int r : gm.RoomCome) {
        rooms += std::to_string(r);
    }
    s["rooms"] = rooms;
    SaveStore& file = run.Store();
    for (const char* key : {"veskData", "MemoryData"}) {
        s[std::string("file ") + key] = file.GetString(key);
    }
    for (const char* key : {"GameIndex", "RoomPos", "DroneTutorial", "BagTutorial", "QuestTutorial"}) {
        // A key absent from the file reads as -100, so one that only one of the two games has
        // written shows up as a difference.
        s[std::string("file ") + key] = std::to_string(file.GetInt(key, -100));
    }
    rooms.clear();
    for (int r : file.GetIntList("RoomCome")) {
        rooms += std::to_string(r);
    }
    s["file RoomCome"] = rooms;
    return s;
}

// A new game reaches the checkpoint from the one before it in the story, and the game is closed;
// the next start restores the checkpoint from the save file alone and rebuilds the same state.
TEST(Checkpoints25to45, RestoringACheckpointFromItsSaveGivesBackTheSameState) {
    for (const CheckpointRow& row : checkpoints::Part3And4Checkpoints()) {
        SCOPED_TRACE(std::string(row.method) + " (" + std::to_string(row.id) + ")");
        // Declared outside the inner block because both games use this directory and it must
        // outlast the first of them.
        TempDataDir dir;
        std::map<std::string, std::string> entered;
        {
            // Lives in a block of its own so that the game is destroyed, as if closed by the
            // player, before the second one opens the same directory. The captured state is kept
            // outside the block for the comparison.
            SkyTownGame first(&dir.path, std::nullopt);
            ASSERT_EQ(first.gm().GameIndex, 0) << "an empty save starts at the marina";
            // Passes through the preceding checkpoint so the record already holds earlier
            // progress. For row 25 this is 24, which lies outside the table being looped over.
            EnterCheckpoint(first, row.id - 1, true);
            EnterCheckpoint(first, row.id, true);
            first.world.Frames(1);
            entered = Capture(first);
        }
        // Makes sure the checkpoint was really reached. Without this, two games that both stayed
        // in their starting state would compare equal and pass.
        EXPECT_EQ(entered["index"], std::to_string(row.id));
        SkyTownGame second(&dir.path, std::nullopt);
        // The first game also ran one frame before its capture, so both states are taken at the
        // same stage.
        second.world.Frames(1);
        std::map<std::string, std::string> restored = Capture(second);
        for (const auto& [key, value] : entered) {
            EXPECT_EQ(restored[key], value) << key;
        }
    }
}

// Sky town's quests from a record whose every field shows whether the row wrote it.
TEST(Checkpoints25to45, SkyTownRowsWriteTheirQuestsAndKeepTheRest) {
    struct Case {
        int id;
        const char* fruit;
        int fruitCount;
        const char* farmer;
        const char* card;
        const char* fire;
        int wateringCan, fulltimeFarmer, map;
    };
    // Marks a quest that the row must not touch; no row in this table is expected to write this
    // value. It has to be a state the conversations accept too, because row 25 reads it back
    // through GetQuestState.
    const char* kept = "returnToNPC";
    // A 7 means the number was left alone. Row 29 starts the farmer's quest and sets wateringCan
    // to 1, while FulltimeFamer is still 7. Row 30 alone sets FulltimeFamer to 1; rows 31 to 33
    // expect 7 again although the quest is "success" there, since they don't write that field.
    const Case cases[] = {
        {25, kept, 3, kept, kept, kept, 7, 7, 7},
        {26, "active", 0, kept, kept, kept, 7, 7, 7},
        {27, "success", 5, kept, kept, kept, 7, 7, 7},
        {28, "success", 5, "grantable", kept, kept, 7, 7, 7},
        {29, "success", 5, "active", kept, kept, 1, 7, 7},
        {30, "success", 5, "success", kept, kept, 1, 1, 7},
        {31, "success", 5, "success", "active", kept, 1, 7, 1},
        {32, "success", 5, "success", "success", "active", 1, 7, 1},
        {33, "success", 5, "success", "success", "success", 1, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SkyTownGame run;
        VeskData& v = run.gm().veskData;
        GameManagerData& d = run.gm().data;
        v.fruitQuest = v.fullTimeFamerQuest = v.AccesscardQuest = v.FireQuest = kept;
        // Differs from both counts the rows write, 0 at the start of the fruit quest and 5 once it
        // is done, so an untouched count can be told apart.
        v.fruitCount = 3;
        d.wateringCan = d.FulltimeFamer = d.Map = 7;
        // Any status other than NOTING would do as a seed for rows 26 to 33, which must change it;
        // row 25 must leave exactly this one in place.
        run.gm().gameStatus = Status::DO_FORCE;
        EnterCheckpoint(run, c.id, true);
        EXPECT_EQ(v.fruitQuest, c.fruit);
        EXPECT_EQ(v.fruitCount, c.fruitCount);
        EXPECT_EQ(v.fullTimeFamerQuest, c.farmer);
        EXPECT_EQ(v.AccesscardQuest, c.card);
        EXPECT_EQ(v.FireQuest, c.fire);
        EXPECT_EQ(d.wateringCan, c.wateringCan);
        EXPECT_EQ(d.FulltimeFamer, c.fulltimeFarmer);
        EXPECT_EQ(d.Map, c.map);
        // The arrival in sky town leaves the input lock to the lift's scene.
        EXPECT_EQ(run.gm().gameStatus, c.id == 25 ? Status::DO_FORCE : Status::NOTING);
        // The record is mirrored into the conversations.
        EXPECT_EQ(run.Dialogue().GetQuestState("fruitQuest"), c.fruit);
        EXPECT_EQ(run.Dialogue().GetVariableInt("fruitCount"), c.fruitCount);
    }
}

TEST(Checkpoints25to45, FactoryRowsWriteTheirQuestsAndKeepTheRest) {
    struct Case {
        int id;
        const char* delivery;
        const char* manager;
        const char* doctor;
        const char* computer;
        int accessCard;
        int engineerBrooch; // also the conversation's "engineerBrooch" after its reset
        int escape;
        bool ringGame;
        int submarineKey;
        bool managerEvent;
    };
    const char* kept = "kept";
    // Follows the story through the fields that change for a while. Accesscard is 1 except in row
    // 37, where the delivery quest is "grantable", and is 1 again from 38. Row 34 clears the ring
    // game and the submarine key, which the following rows leave at their seeds. Row 43 brings the
    // engineer's brooch and sets isEscapeShip to -1, row 44 clears the ring game, and row 45 takes
    // the key.
    const Case cases[] = {
        {34, kept, kept, kept, kept, 1, 7, 7, false, 0, false},
        {35, kept, kept, kept, kept, 1, 7, 7, true, 7, false},
        {36, "active", kept, kept, kept, 1, 7, 7, true, 7, false},
        {37, "grantable", kept, kept, kept, 0, 7, 7, true, 7, false},
        {38, "success", kept, kept, kept, 1, 7, 7, true, 7, true},
        {39, "success", "active", kept, kept, 1, 7, 7, true, 7, false},
        {40, "success", "returnToNPC", "unassigned", kept, 1, 7, 7, true, 7, false},
        {41, "success", "success", "unassigned", kept, 1, 7, 7, true, 7, false},
        {42, "success", "success", "success", kept, 1, 7, 7, true, 7, false},
        {43, "success", "success", "success", kept, 1, 1, -1, true, 7, false},
        {44, "success", "success", "success", "active", 1, 1, -1, false, 7, false},
        {45, "success", "success", "success", "success", 1, 1, -1, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SkyTownGame run;
        VeskData& v = run.gm().veskData;
        GameManagerData& d = run.gm().data;
        v.deliveryManQuest = v.FactoryManagerQuest = v.FactorydoctorQuest = v.EngineerComputerQuest = kept;
        d.engineerBrooch = d.isEscapeShip = d.SubmarinKey = 7;
        d.RingerGameSuccess = true;
        // Both variables are seeded so that the reset can be seen: each was declared with an
        // initial value of 0, so a 7 left after the entry would mean the database had kept its old
        // contents.
        run.Dialogue().SetVariable("engineerBrooch", 7);
        run.Dialogue().SetVariable("probe", 7);
        EnterCheckpoint(run, c.id, true);
        EXPECT_EQ(v.deliveryManQuest, c.delivery);
        EXPECT_EQ(v.FactoryManagerQuest, c.manager);
        EXPECT_EQ(v.FactorydoctorQuest, c.doctor);
        EXPECT_EQ(v.EngineerComputerQuest, c.computer);
        EXPECT_EQ(d.Accesscard, c.accessCard);
        EXPECT_EQ(d.engineerBrooch, c.engineerBrooch);
        // The record and the conversation may differ here. In row 34 the record keeps its seed of
        // 7 while the reset variable reads 0; from row 43 on the brooch is given after the reset,
        // and both read 1.
        EXPECT_EQ(run.Dialogue().GetVariableInt("engineerBrooch"), c.engineerBrooch == 1 ? 1 : 0);
        EXPECT_EQ(run.Dialogue().GetVariableInt("probe"), 0) << "the database is reset";
        EXPECT_EQ(d.isEscapeShip, c.escape);
        EXPECT_EQ(d.RingerGameSuccess, c.ringGame);
        EXPECT_EQ(d.SubmarinKey, c.submarineKey);
        EXPECT_EQ(run.gm().FactoryManagerEvent_1->ActiveSelf(), c.managerEvent);
        EXPECT_EQ(d.FactoryBrooch, c.id >= 38 ? 1 : 0) << "the brooch re-applied from 38 on";
        EXPECT_EQ(run.gm().gameStatus, Status::NOTING);
        // Compares addresses, not text, which works because the rows that leave the quest alone
        // store this very pointer. The marker "kept" is no real quest state, so for those rows
        // there is nothing to look up in the conversations.
        if (c.delivery != kept) {
            EXPECT_EQ(run.Dialogue().GetQuestState("deliveryManQuest"), c.delivery);
        }
    }
}

// Only the first two sky-town rows switch the light off; every sky-town row, and no factory row,
// gives the player his full size.
TEST(Checkpoints25to45, SkyTownLightAndPlayerScaleWhateverTheEntry) {
    // Ends at 36 so that three factory rows, 34 to 36, are tried as the counterpart that must
    // leave light and scale alone.
    for (int id = 25; id <= 36; ++id) {
        for (bool bInit : {true, false}) {
            SCOPED_TRACE(std::to_string(id) + (bInit ? " with a fade" : " in place"));
            SkyTownGame run;
            run.gm().TurnLight(true);
            Transform& player = run.gm().Player->transform();
            // Uneven and with a negative axis, so both a full overwrite and a change to a single
            // axis would show in the rows that must leave it alone.
            player.localScale = {-1, 2, 3};
            EnterCheckpoint(run, id, bInit);
            const bool dark = id == 25 || id == 26;
            EXPECT_EQ(run.gm().isLight, !dark);
            EXPECT_EQ(run.lights->lightmapRendering, !dark);
            EXPECT_EQ(player.localScale, id <= 33 ? (Vector3{4, 4, 4}) : (Vector3{-1, 2, 3}));
        }
    }
}

// The presets' re-applied milestones show the saved notice at once; the fruit quest's start adds
// none of its own, neither after its fade nor in place.
TEST(Checkpoints25to45, TheFruitQuestsStartAddsNoNoticeOfItsOwn) {
    struct Case {
        int id;
        bool noticeAfterFade;
    };
    for (Case c : {Case{25, true}, Case{26, false}}) {
        SCOPED_TRACE(c.id);
        SkyTownGame run;
        run.scene->ui->bInitload = true; // not the start-up's fade
        EnterCheckpoint(run, c.id, true);
        EXPECT_TRUE(run.scene->Fading());
        EXPECT_EQ(run.gm().saveInit, c.noticeAfterFade);
        // Hides the notice that the re-applied milestones have already shown. Whatever is visible
        // after the fade must then come from the fade itself.
        run.scene->ui->SaveUI->SetActive(false);
        run.world.Advance(4);
        EXPECT_FALSE(run.scene->Fading());
        EXPECT_EQ(run.Notice(), c.noticeAfterFade);
        EXPECT_EQ(run.gm().Player->transform().position(),
                  (run.tcm().*Landings()[c.id - 25].spawn)->position());
    }
    SkyTownGame run;
    run.gm().Player->transform().localPosition = {-7, 0, 0};
    // Called directly and without a fade, so no preset runs through EnterCheckpoint first. The
    // player must stay at x = -7, while the index and the quest are written as usual.
    run.tcm().fruitQuestStart(false);
    EXPECT_FALSE(run.scene->Fading());
    // Allows as much time as the fade took above, so that a delayed move of the player would be
    // noticed.
    run.world.Advance(4);
    EXPECT_EQ(run.gm().Player->transform().position(), (Vector3{-7, 0, 0}));
    EXPECT_EQ(run.Store().GetInt("GameIndex", -1), 26) << "saved all the same";
    EXPECT_EQ(run.gm().veskData.fruitQuest, "active");
}

TEST(Checkpoints25to45, FromTheFarmersTalkTheCanPausesItUntilThePopupClosesAndTheEventIsLogged) {
    for (bool bInit : {false, true}) {
        SCOPED_TRACE(bInit ? "restored" : "in the talk");
        SkyTownGame run;
        // Fatal because the pause checked below needs a running conversation.
        ASSERT_TRUE(run.Dialogue().StartConversation("Talk"));
        // With false the can is handed over during the talk, which opens the popup and pauses the
        // conversation. With true it is only put back into the record, so neither may happen. The
        // can itself is there either way.
        run.tcm().FullTimeFamerQuestGet(bInit);
        EXPECT_EQ(run.Dialogue().IsPaused(), !bInit);
        EXPECT_EQ(run.effects->IsPopupOpen(), !bInit);
        if (!bInit) {
            run.world.Frames(3);
            EXPECT_TRUE(run.Dialogue().IsPaused()) << "until the popup closes";
            run.effects->CloseCompleteUI();
            EXPECT_FALSE(run.Dialogue().IsPaused());
            // The handler that resumes the talk must remove itself once it has run; if it stayed,
            // closing a later popup would call it again.
            EXPECT_EQ(run.effects->OnCloseCompleteUIEventHandler.Count(), 0u);
        }
        EXPECT_EQ(run.gm().data.wateringCan, 1);

        run.tcm().CompleteFruitQuest(bInit);
        // Completing the quest in play logs one event. Restoring it logs none, otherwise each
        // return to a checkpoint would count as another completion.
        EXPECT_EQ(run.Events("Part_3_FamerQuest"), bInit ? 0u : 1u);
    }
}

// The milestones a row re-applies announce themselves at once, before the row's own fade, which
// still leaves its notice for the end of the fade.
TEST(Checkpoints25to45, ReappliedMilestonesShowTheNoticeAtOnceAndTheFadeKeepsItsOwn) {
    // Two sky-town rows that re-apply the fire quest's items and two factory rows that re-apply
    // the factory brooch. Each pair also checks that the other pair's items are absent.
    for (int id : {32, 33, 38, 45}) {
        SCOPED_TRACE(id);
        SkyTownGame run;
        run.scene->ui->bInitload = true; // not the start-up's fade
        EnterCheckpoint(run, id, true);
        EXPECT_TRUE(run.Notice());
        EXPECT_TRUE(run.scene->Fading());
        EXPECT_TRUE(run.gm().saveInit);
        EXPECT_FALSE(run.effects->IsPopupOpen()) << "no item popup";
        const VeskData& v = run.gm().veskData;
        const bool fireItems = id <= 33;
        EXPECT_EQ(v.LighterCount, fireItems ? 1 : 0);
        EXPECT_EQ(v.SteelLeverCount, fireItems ? 1 : 0);
        EXPECT_EQ(v.WarehouseKeyCount, fireItems ? 1 : 0);
        EXPECT_EQ(run.Dialogue().GetVariableInt("LighterCount"), fireItems ? 1 : 0);
        EXPECT_EQ(run.gm().data.FactoryBrooch, fireItems ? 0 : 1);
        // Clears the immediate notice first; without this the last check would pass even if the
        // end of the fade showed nothing.
        run.scene->ui->SaveUI->SetActive(false);
        run.world.Advance(4);
        EXPECT_TRUE(run.Notice()) << "the fade's own notice";
    }
}

TEST(Checkpoints25to45, TheFiresEndPicksTheFireMusicAndTakesTheCardOnlyInResetMode) {
    struct Case {
        bool resetMode;
        int accessCard;
    };
    for (Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.resetMode ? "reset mode" : "kept record");
        SkyTownGame run;
        // Set by hand because the quest is completed directly, without entering a checkpoint. The
        // last check expects the same room, since completing the quest in place must not move the
        // player.
        run.gm().roomPosition = Room::SkytownWareHouse;
        run.gm().veskData.FireQuest = "active";
        run.gm().data.Accesscard = 1;
        run.tcm().isResetQuestData = c.resetMode;
        // A track other than the fire music, so the check proves that the call has switched it.
        run.sounds->m_bgm = SoundsManager::BGMType::Gun;
        run.tcm().CompleteFireQuest(false);
        EXPECT_EQ(run.sounds->m_bgm, SoundsManager::BGMType::FireBGM);
        EXPECT_EQ(run.gm().data.Accesscard, c.accessCard);
        EXPECT_EQ(run.gm().veskData.FireQuest, "success");
        EXPECT_TRUE(run.Notice());
        EXPECT_EQ(run.gm().roomPosition, Room::SkytownWareHouse);
    }
}

// Uses the escape quest as a witness because these rows don't write it: outside reset mode it
// keeps "active" and 3. In reset mode the record is renewed before the row is applied, so it falls
// back to "unassigned" and 0.
TEST(Checkpoints25to45, InResetModeARowStartsFromAFreshRecordOutsideItKeepsTheRest) {
    for (int id : {25, 29, 34, 39, 45}) {
        for (bool resetMode : {false, true}) {
            SCOPED_TRACE(std::to_string(id) + (resetMode ? " in reset mode" : ""));
            SkyTownGame run;
            run.gm().veskData.StartEscapeQuest = "active";
            run.gm().veskData.EscapeSubQuestNumber = 3;
            run.tcm().isResetQuestData = resetMode;
            EnterCheckpoint(run, id, true);
            EXPECT_EQ(run.gm().veskData.StartEscapeQuest, resetMode ? "unassigned" : "active");
            EXPECT_EQ(run.gm().veskData.EscapeSubQuestNumber, resetMode ? 0 : 3);
            // Entering a checkpoint must leave the mode as it was, so that it still applies to the
            // next one.
            EXPECT_EQ(run.tcm().isResetQuestData, resetMode);
        }
    }
}

} // namespace
} // namespace vesk
