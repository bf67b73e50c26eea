/*
 * Pins down which table row and which language each text getter uses, and how the table itself is
 * parsed. Most tests run on a generated table whose cells spell out their own language code and
 * row, so a wrong result names the row it came from. The fixture writes the table and terms to a
 * temporary folder, loads a small dialogue database and only then starts the managers, which read
 * all of these. The last tests call the parser directly with short tables, odd cells and inputs at
 * and just past its limits.
 */
#include "PresentationScene.h"
#include "core/SaveManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/Random.h"
#include "platform/save/SaveStore.h"
#include "presentation/csvReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace vesk::testing {
namespace {

using LC = languageController;
using Room = GameManager::RoomPosition;
using Scene = LC::SceneTextType;

// The position in this list is the language number used by ChageLanguage: 0 is "ko", 6 is "cn".
// NumberedTable also fills its columns in this order, so the header below has to match it.
constexpr const char* kCodes[] = {"ko", "en", "ja", "es", "it", "tw", "cn"};
constexpr const char* kHeader = "key,ko,en,ja,es,it,tw,cn";

// The package's languages, and its own term for the sleeping quest.
constexpr const char* kTerms = R"json({
  "languages": [{"name": "Korean", "code": "ko"}, {"name": "English", "code": "en"},
                {"name": "Japanese", "code": "ja"}, {"name": "Spanish", "code": "es"},
                {"name": "Italian", "code": "it"}, {"name": "Chinese (Traditional)", "code": "tw"},
                {"name": "Chinese (Simplified)", "code": "cn"}],
  "terms": {"SleepingQeust": {"ko": "재우기", "en": "Put them to sleep", "ja": "眠らせる", "es": "Dormir",
                              "it": "Dormire", "tw": "催眠", "cn": "催眠术"}}
})json";

// The variables are the counters that the objective lines read, and the quest decides the labels
// of door and vent.
constexpr const char* kDialogue = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko", "en", "ja", "es", "it", "tw", "cn"]},
  "quests": [{"name": "part1MainQuest", "State": "unassigned"}],
  "variables": [{"name": "seaweedCount", "type": "int", "initial": 0},
                {"name": "fullTimeFamerQuestItme_1", "type": "int", "initial": 0},
                {"name": "fullTimeFamerQuestItme_2", "type": "int", "initial": 0},
                {"name": "fullTimeFamerQuestItme_3", "type": "int", "initial": 0},
                {"name": "fullTimeFamerQuestItme_4", "type": "int", "initial": 0}]
})";

// 464 rows whose cells read "<code>:<row>"; row 0 carries both line-break markers.
std::string NumberedTable() {
    std::string text = kHeader;
    for (int row = 0; row <= LC::kLastRow; ++row) {
        // The key column. It must not be empty, because the parser drops a line whose first cell
        // is.
        text += "\nk" + std::to_string(row);
        for (const char* code : kCodes) {
            // Row 0 carries a plain @ and the full-width one, given as its three UTF-8 bytes. The
            // final "b" is a separate literal because a hex escape takes in all the hex digits
            // that follow it, and b is one.
            text += std::string(",") + code + ":" + std::to_string(row) +
                    (row == 0 ? "@a\xEF\xBC\xA0"
                                "b"
                              : "");
        }
    }
    return text;
}

std::string Cell(std::string_view code, int row) {
    // Fits rows 1 and up; the cells of row 0 also hold the markers, so tests spell that row out.
    return std::string(code) + ":" + std::to_string(row);
}

int RoomRow(Room room) {
    // The expected rows, written out apart from the controller. The listed rooms break the regular
    // run; any other value is its number plus 59, so a value of 20 without a case of its own gives
    // row 79.
    switch (room) {
    case Room::ship:
        return 62;
    case Room::room:
        return 61;
    case Room::wareHouse:
        return 65;
    case Room::vent:
        return 64;
    case Room::emergencyarea:
        return 88;
    case Room::submarineroom:
        return 86;
    case Room::sea:
        return 87;
    case Room::FarmManagerRoom_H:
        return 77;
    default:
        return static_cast<int>(room) + 59;
    }
}

int CaptionRow(int value) {
    // The captions fill rows 277 to 342 without a gap, but value 28 sits second: 0 is 277, 28 is
    // 278, 1 to 27 are 279 to 305, and 29 to 65 are 306 to 342.
    if (value == 0) {
        return 277;
    }
    if (value == 28) {
        return 278;
    }
    if (value >= 1 && value <= 27) {
        return value + 278;
    }
    // Values outside 0 to 65 fall back to row 280, which is also the row of value 2.
    return value >= 29 && value <= 65 ? value + 277 : 280;
}

// The game's managers over a language table written to a data folder of the test's own.
struct LanguageFixture : ::testing::Test {
    // Members are destroyed in reverse order, so the folder outlives the world and the scene that
    // were set up on it.
    TempDir data;
    TestWorld world;
    std::optional<PresentationScene> scene;
    LC* lc = nullptr;

    void Build(const std::string& table) {
        // The files are written and the folder is set before the scene exists, because the
        // controller reads its table as it starts.
        data.Write("Language.csv", table);
        data.Write("Localization.json", kTerms);
        world.Context<GameResources>().SetDataRoot(data.path);
        DialogueSystem::LoadOptions options;
        options.checkMethods = false;
        // On failure this returns from Build only, with scene and lc still unset; a test that
        // calls Build itself would carry on.
        ASSERT_TRUE(world.Context<DialogueSystem>().LoadDatabase({{"db.json", kDialogue}}, options).ok);
        scene.emplace(world);
        world.Frames(1);
        lc = scene->lang;
    }
    // Runs before each test body; OtherTable overrides it to supply tables of its own.
    void SetUp() override { Build(NumberedTable()); }
    DialogueSystem& Dialogue() { return world.Context<DialogueSystem>(); }
    // Gives -99 when nothing is saved, a value that no language number in these tests has.
    int SavedLanguage() { return SaveManager::Store(world).TryGetInt("L_Type").value_or(-99); }
};

TEST_F(LanguageFixture, TheFirstRunPicksChineseSimplified) {
    EXPECT_EQ(LC::Instance(), lc);
    // Nothing was saved beforehand, so the language has to come from the default, and it must
    // reach the save, the dialogue system, the localization and the table alike.
    EXPECT_EQ(scene->gm->data.language, 6);
    EXPECT_EQ(SavedLanguage(), 6);
    EXPECT_EQ(Dialogue().Language(), "cn");
    EXPECT_EQ(world.Context<GameResources>().localization().CurrentLanguage(), "Chinese (Simplified)");
    EXPECT_EQ(lc->GetText(5), "cn:5");
    EXPECT_EQ(lc->LanguageList.size(), 464u);
}

TEST_F(LanguageFixture, TheSwitchChangesRowsConversationCodePackageLanguageAndRoomName) {
    struct Row {
        int chosen, applied;
    };
    // Numbers outside 0 to 6 are replaced: 7 and -2 give 1, while -1 gives 6, the same as a first
    // run. The list ends on 2, so the check after the loop reads Japanese.
    const Row rows[] = {{0, 0}, {1, 1}, {2, 2},  {3, 3},  {4, 4}, {5, 5},
                        {6, 6}, {7, 1}, {-2, 1}, {-1, 6}, {2, 2}};
    const Room rooms[] = {Room::Cliff, Room::sea};
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.chosen);
        const std::string code = kCodes[row.applied];
        // Alternates between two rooms, so the shown room has to be refreshed on each switch; a
        // value left from the previous round would not match.
        scene->gm->roomPosition = rooms[n++ % 2];
        scene->gm->ChageLanguage(row.chosen);
        EXPECT_EQ(scene->gm->data.language, row.applied);
        EXPECT_EQ(SavedLanguage(), row.applied);
        EXPECT_EQ(Dialogue().Language(), code);
        EXPECT_EQ(world.Context<GameResources>().localization().CurrentLanguageCode(), code);
        EXPECT_EQ(lc->GetText(300), Cell(code, 300));
        EXPECT_EQ(lc->sePosition(scene->gm->roomPosition), Cell(code, RoomRow(scene->gm->roomPosition)));
        EXPECT_EQ(scene->ui->shownPosition, scene->gm->roomPosition);
        EXPECT_EQ(lc->GetItme(LC::ObjectName::PuttoSleep),
                  world.Context<GameResources>().localization().Translate("SleepingQeust"));
    }
    EXPECT_EQ(lc->GetItme(LC::ObjectName::PuttoSleep), "眠らせる");
}

TEST_F(LanguageFixture, EveryRoomNameAndCaptionInTwoLanguages) {
    for (int language : {1, 2}) {
        scene->gm->ChageLanguage(language);
        const std::string code = kCodes[language];
        for (size_t i = 0; i < EnumCount<Room>(); ++i) {
            const Room room = static_cast<Room>(i);
            EXPECT_EQ(lc->sePosition(room), Cell(code, RoomRow(room))) << EnumName(room);
        }
        // One past the last room and one below the first give a fixed text that does not change
        // with the language.
        EXPECT_EQ(lc->sePosition(static_cast<Room>(55)), "알수없는 곳");
        EXPECT_EQ(lc->sePosition(static_cast<Room>(-1)), "알수없는 곳");
        // Runs one step past both ends, so the fallback row is checked along with the valid
        // captions.
        for (int value = -1; value <= 66; ++value) {
            EXPECT_EQ(lc->GetSecenChangeText(static_cast<Scene>(value)), Cell(code, CaptionRow(value)))
                << value;
        }
    }
    // The loop ended on language 2, so these read Japanese. They confirm the swap by name:
    // shipEvent comes before theShip in the table.
    EXPECT_EQ(lc->GetSecenChangeText(Scene::shipEvent), "ja:278");
    EXPECT_EQ(lc->GetSecenChangeText(Scene::theShip), "ja:279");
}

TEST_F(LanguageFixture, LineBreakMarkersAndRowsOutsideTheTable) {
    scene->gm->ChageLanguage(1);
    // Both markers turn into line breaks when the text is fetched, not when the table is loaded.
    EXPECT_EQ(lc->GetText(0), "en:0\na\nb");
    EXPECT_EQ(lc->LanguageList[0], "en:0@a\xEF\xBC\xA0"
                                   "b"); // the stored row keeps its markers
    EXPECT_EQ(lc->GetCardText(LC::CardType::Card1), "en:0\na\nb");
    EXPECT_EQ(lc->GetCardText(LC::CardType::Card8), "en:7");
    // Card9 returns the stored first row as it is, markers included, unlike Card1, which reads the
    // same row through the replacement.
    EXPECT_EQ(lc->GetCardText(LC::CardType::Card9), "en:0@a\xEF\xBC\xA0"
                                                    "b");
    EXPECT_EQ(lc->GetText(463), "en:463");
    // The last row is 463, so 464 is the first index outside the table.
    EXPECT_EQ(lc->GetText(464), "--");
    EXPECT_EQ(lc->GetText(-1), "--");
}

TEST_F(LanguageFixture, PromptLabelsFollowTheFirstMainQuest) {
    scene->gm->ChageLanguage(1);
    struct Row {
        const char* state;
        int door, vent;
    };
    // The quest moves the "move" label, row 10, from one to the other: on the door while it is
    // active, on the vent after success. Otherwise both show row 8, the label of the bed.
    for (Row row : {Row{"unassigned", 8, 8}, Row{"active", 10, 8}, Row{"success", 8, 10}}) {
        SCOPED_TRACE(row.state);
        Dialogue().SetQuestState("part1MainQuest", row.state);
        EXPECT_EQ(lc->GetText(LC::ObjectType::door), Cell("en", row.door));
        EXPECT_EQ(lc->GetText(LC::ObjectType::vent), Cell("en", row.vent));
    }
    const std::pair<LC::ObjectType, int> labels[] = {
        {LC::ObjectType::bed, 8},        {LC::ObjectType::seaWeed, 9}, {LC::ObjectType::move, 10},
        {LC::ObjectType::up, 11},        {LC::ObjectType::down, 12},   {LC::ObjectType::get, 13},
        {LC::ObjectType::steeldoor, 14}, {LC::ObjectType::fruit, 15},  {LC::ObjectType::wagon, 16},
        {LC::ObjectType::dstWagon, 17},  {LC::ObjectType::fire, 18},   {LC::ObjectType::DeadMan, 19},
        {LC::ObjectType::Deaddoor, 20},  {LC::ObjectType::cctv, 21},   {LC::ObjectType::read, 22},
    };
    for (auto [type, row] : labels) {
        EXPECT_EQ(lc->GetText(type), Cell("en", row)) << EnumName(type);
    }
    // 17 is one past the last type and gives a fixed text, whatever the language.
    EXPECT_EQ(lc->GetText(static_cast<LC::ObjectType>(17)), "알수 없음");
    EXPECT_EQ(lc->getTextConversation(), "en:23");
}

TEST_F(LanguageFixture, ObjectiveLinesCountWhatIsDone) {
    scene->gm->ChageLanguage(1);
    scene->gm->veskData.fruitCount = 3;
    Dialogue().SetVariable("fullTimeFamerQuestItme_1", 6);
    Dialogue().SetVariable("fullTimeFamerQuestItme_2", 1);
    Dialogue().SetVariable("fullTimeFamerQuestItme_3", 2);
    Dialogue().SetVariable("fullTimeFamerQuestItme_4", 3);
    Dialogue().SetVariable("seaweedCount", 4);
    using O = LC::ObjectName;
    // Both fruit objectives use row 136 but count differently: this one takes fruitCount out of 5,
    // and fruit_10 takes the first quest variable out of 8, hence 3 / 5 and 6 / 8.
    EXPECT_EQ(lc->GetItme(O::fruit), "en:136 (3 / 5)");
    EXPECT_EQ(lc->GetItme(O::fruit_10), "en:136 (6 / 8)");
    EXPECT_EQ(lc->GetItme(O::sowing), "en:137 (1 / 3)");
    EXPECT_EQ(lc->GetItme(O::watering), "en:138 (2 / 3)");
    EXPECT_EQ(lc->GetItme(O::harvest), "en:139 (3 / 3)");
    EXPECT_EQ(lc->GetItme(O::seaweed), "en:143 (4 / 5)");
    // Three kinds of answer without a row: non is empty on purpose, while an objective without a
    // text and a number outside the enum give "!!".
    EXPECT_EQ(lc->GetItme(O::non), "");
    EXPECT_EQ(lc->GetItme(O::codeGame), "!!");
    EXPECT_EQ(lc->GetItme(static_cast<O>(85)), "!!");
    EXPECT_EQ(lc->setAlert(O::NeedLetter), "en:463");
    EXPECT_EQ(lc->setAlert(O::PuttoSleep), "!!");
    EXPECT_EQ(lc->setAlert(static_cast<O>(-1)), "!!");
}

TEST_F(LanguageFixture, IndexedLinesAndTheirFallbacks) {
    scene->gm->ChageLanguage(1);
    using Getter = std::function<std::string(int)>;
    struct Row {
        const char* name;
        Getter get;
        std::vector<std::pair<int, std::string>> cases;
    };
    const auto r = [](int row) { return Cell("en", row); };
    // A getter is tried at the start and end of its range and mostly just outside it. The
    // fallbacks differ: WheelHouse2 falls back to 269, the first line of WheelHouse, and not to
    // its own 273; Gun and Fire share 392; others give an empty text, dots or "--". The rows
    // behind Auto are not consecutive: index 3 is row 430, but index 4 is 432.
    const Row rows[] = {
        {"WheelHouse",
         [&](int i) { return lc->GetWheelHouseEvent(i); },
         {{0, r(269)}, {3, r(272)}, {4, r(269)}, {-1, r(269)}}},
        {"WheelHouse2",
         [&](int i) { return lc->GetWheelHouseEvent2(i); },
         {{0, r(273)}, {3, r(276)}, {4, r(269)}, {-1, r(269)}}},
        {"Gun",
         [&](int i) { return lc->GetGunEventConversation(i); },
         {{0, r(385)}, {2, r(387)}, {3, r(392)}, {-1, r(392)}}},
        {"Fire", [&](int i) { return lc->GetFireEvent(i); }, {{0, r(388)}, {3, r(391)}, {4, r(392)}}},
        {"NewPosition",
         [&](int i) { return lc->GetNewPostionText(i); },
         {{0, r(397)}, {4, r(401)}, {5, r(402)}, {-1, r(402)}}},
        {"Colleague",
         [&](int i) { return lc->GetColleagueDieText(i); },
         {{0, r(403)}, {1, r(404)}, {2, "...."}, {-1, "...."}}},
        {"Cliff",
         [&](int i) { return lc->CliffConversation(i); },
         {{0, r(407)}, {8, r(415)}, {9, ""}, {-1, ""}}},
        {"Drunk",
         [&](int i) { return lc->DrunkManConversation(i); },
         {{0, r(416)}, {1, r(417)}, {2, r(418)}, {3, r(418)}, {4, ""}}},
        {"Drunk2",
         [&](int i) { return lc->DrunkManConversation_2(i); },
         {{0, r(416)}, {1, r(417)}, {2, r(419)}, {3, r(420)}, {-1, ""}}},
        {"Drunk3", [&](int i) { return lc->DrunkManConversation_3(i); }, {{0, r(421)}, {2, r(423)}, {3, ""}}},
        {"Police",
         [&](int i) { return lc->DrunkManConversation_Police(i); },
         {{0, r(424)}, {2, r(426)}, {3, ""}}},
        {"Auto",
         [&](int i) { return lc->GetAutoConversation(i); },
         {{0, r(427)},
          {1, r(428)},
          {2, r(429)},
          {3, r(430)},
          {4, r(432)},
          {5, r(433)},
          {6, r(436)},
          {7, r(440)},
          {8, r(443)},
          {9, r(462)},
          {10, "..."},
          {-1, "..."}}},
        {"Ending",
         [&](int i) { return lc->GetEndingTitle(i); },
         {{0, r(444)}, {6, r(450)}, {7, "--"}, {-1, "--"}}},
        {"EndingStory",
         [&](int i) { return lc->GetEndingTitle_story(i); },
         {{0, r(451)}, {6, r(457)}, {7, "--"}}},
        {"SickMan",
         [&](int i) { return lc->GetSickMan(i); },
         {{0, r(458)}, {3, r(461)}, {4, "--"}, {-1, "--"}}},
    };
    for (const Row& row : rows) {
        for (const auto& [index, expected] : row.cases) {
            EXPECT_EQ(row.get(index), expected) << row.name << " " << index;
        }
    }
    EXPECT_EQ(lc->getPartyroomVillain(), r(405));
    for (int i = 0; i < 20; ++i) {
        // A copy of the world's generator, so drawing from it foretells the getter's pick without
        // advancing the original.
        Random probe = world.random();
        EXPECT_EQ(lc->GetOutLoudFammer(), r(380 + probe.Range(0, 5)));
        // Copied again, because the getter above has moved the world's generator on.
        probe = world.random();
        EXPECT_EQ(lc->GetFireEventRandom(), r(392 + probe.Range(0, 5)));
    }
}

TEST_F(LanguageFixture, QuestAndBagTextsWithoutARow) {
    using CT = LC::CheckerType;
    // Quests without a title have no info text either, and a value below the enum is treated the
    // same way.
    for (CT t :
         {CT::non, CT::EscapeSub1, CT::EscapeSub2, CT::EscapeSub3, CT::CCTV_5_2, static_cast<CT>(-1)}) {
        EXPECT_EQ(lc->GetQuestTitle(t), "") << EnumName(t);
        EXPECT_EQ(lc->GetQuestChekcerInfoText(t), "") << EnumName(t);
    }
    // No language is chosen in this test, so the texts are those of the first-run language.
    EXPECT_EQ(lc->GetQuestTitle(CT::FactoryEscape), "cn:24");
    EXPECT_EQ(lc->GetQuestChekcerInfoText(CT::DeadManMove), "cn:266");
    using IT = LC::ItemType;
    EXPECT_EQ(lc->GetInventoryItemName(IT::DroneBook), "cn:343");
    // A bag item may have a name without an info text; the missing info reads "!!", as does a
    // number outside the enum.
    EXPECT_EQ(lc->GetInventoryItemInfo(IT::Map), "!!");
    EXPECT_EQ(lc->GetInventoryItemName(static_cast<IT>(20)), "!!");
    EXPECT_EQ(lc->GetInventoryItemInfo(static_cast<IT>(-3)), "!!");
}

// Builds its own table.
struct OtherTable : LanguageFixture {
    // Keeps the numbered table from being built, so lc stays null until the test calls Build.
    void SetUp() override {}
};

TEST_F(OtherTable, AHeaderOnlyTableGivesTheFallbackEverywhere) {
    Build(std::string(kHeader) + "\n");
    EXPECT_EQ(LC::Instance(), lc);
    EXPECT_TRUE(lc->Languagedata.empty());
    EXPECT_TRUE(lc->LanguageList.empty());
    EXPECT_EQ(lc->GetText(0), "--");
    // Card9 reads the first stored row directly, so an empty list needs its own fallback here as
    // well.
    EXPECT_EQ(lc->GetCardText(LC::CardType::Card9), "--");
    EXPECT_EQ(lc->sePosition(Room::port), "--");
    EXPECT_EQ(lc->GetSecenChangeText(Scene::Cliff), "--");
    EXPECT_EQ(lc->GetText(LC::ObjectType::door), "--");
    EXPECT_EQ(lc->setAlert(LC::ObjectName::Letter), "--");
    EXPECT_EQ(lc->GetAutoConversation(0), "--");
}

TEST_F(OtherTable, AShortLineKeepsItsRowWithEmptyCells) {
    // Gives three rows: the blank line and the line with an empty first cell are dropped, so k2
    // lands at index 2 although it is the sixth line of the file.
    Build(std::string(kHeader) + "\nk0,ko:0,en:0\nk1,ko:1\n\n,no row\nk2,ko:2,en:2,ja:2,es:2,it:2,tw:2,cn:2");
    scene->gm->ChageLanguage(1);
    ASSERT_EQ(lc->LanguageList.size(), 3u);
    EXPECT_EQ(lc->GetText(0), "en:0");
    // The row exists but has no English cell, so the text is empty and not the "--" of a missing
    // row.
    EXPECT_EQ(lc->GetText(1), "");
    EXPECT_EQ(lc->GetText(2), "en:2");
    scene->gm->ChageLanguage(6);
    EXPECT_EQ(lc->GetText(0), "");
    EXPECT_EQ(lc->GetText(2), "cn:2");
}

TEST(languageControllerWithoutGame, NothingIsAppliedAndAMissingTableIsReported) {
    TestWorld w;
    // A folder name that is not expected to exist, so the table cannot be read.
    w.Context<GameResources>().SetDataRoot(std::filesystem::temp_directory_path() / "vesk-no-such-folder");
    auto* lc = w.CreateObject("Language")->AddComponent<LC>();
    EXPECT_TRUE(lc->Languagedata.empty());
    EXPECT_EQ(w.log().Count("csvReader: the table \"Language\" could not be read"), 1u);
    lc->SetInitData(); // no game manager: no language to apply
    EXPECT_EQ(w.Context<DialogueSystem>().Language(), "");
    EXPECT_EQ(lc->GetText(0), "--");
    auto* second = w.CreateObject("Language2")->AddComponent<LC>();
    // The first controller stays the shared instance when a second one is added.
    EXPECT_EQ(LC::Instance(), lc);
    w.DestroyImmediate(&lc->gameObject());
    // Destroying the first clears the instance; the second one does not step in.
    EXPECT_EQ(LC::Instance(), nullptr);
    (void)second;
}

TEST(languageControllerWithoutGame, ATablePastABoundIsReportedAndGivesNoRows) {
    TempDir data;
    // 256 commas separate 257 cells, one more than a line may have. The fault is in the header,
    // yet the whole table is given up, not just that line.
    data.Write("Language.csv", "key" + std::string(csvReader::kMaxCellsPerLine, ',') + "\na,b\n");
    TestWorld w;
    w.Context<GameResources>().SetDataRoot(data.path);
    auto* lc = w.CreateObject("Language")->AddComponent<LC>();
    EXPECT_TRUE(lc->Languagedata.empty());
    EXPECT_EQ(
        w.log().Count("csvReader: the table \"Language\" line 1 has more than 256 cells; it has no rows"),
        1u);
}

// ---------------------------------------------------------------- the table parser

std::string Text(const csvReader::Record& r, const std::string& key) {
    auto it = r.find(key);
    return it == r.end() ? "<none>" : csvReader::ToText(it->second);
}

TEST(csvReader, LineBreaksAndSkippedLines) {
    // Lines end here in \r\n, \n\r, \n and a lone \r. The blank line and the one with an empty
    // first cell give no record, which leaves a to d with the values 1 to 4.
    const auto records = csvReader::Parse("key,en\r\na,1\n\rb,2\n\n,skipped\nc,3\rd,4\r\n");
    ASSERT_EQ(records.size(), 4u);
    const char* keys[] = {"a", "b", "c", "d"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Text(records[i], "key"), keys[i]);
        EXPECT_EQ(Text(records[i], "en"), std::to_string(i + 1));
    }
    // Tables without a data line give no records, and neither does one that starts with a UTF-8
    // byte order mark.
    for (const char* text : {"", "key,en", "key,en\n", "\xEF\xBB\xBFkey,en\r\n"}) {
        EXPECT_TRUE(csvReader::Parse(text).empty()) << text;
    }
}

TEST(csvReader, CellValues) {
    struct Row {
        const char* cell;
        const char* text;
        size_t kind; // index in the value: 0 integer, 1 float, 2 text
    };
    // Quotes are trimmed from both ends, however many there are, while doubled quotes inside stay
    // doubled. Backslashes are removed. Whole numbers lose leading zeros and spaces, so "007"
    // becomes 7. 2147483648 is one above the largest 32-bit integer.
    const Row rows[] = {
        {R"("a, b")", "a, b", 2},
        {R"("say ""hi"" now")", R"(say ""hi"" now)", 2},
        {R"("""quoted""")", "quoted", 2},
        {R"(back\slash\)", "backslash", 2},
        {"007", "7", 0},
        {" 12", "12", 0},
        {"-3", "-3", 0},
        {"1.50", "1.5", 1},
        {"0.1", "0.1", 1},
        // Digits a float cannot hold stay text, as written.
        {"2147483648", "2147483648", 2},
        {"3.14159265", "3.14159265", 2},
        {"-99999999999", "-99999999999", 2},
        {R"("1,5")", "1,5", 2}, // a comma is never a decimal point
        {"abc", "abc", 2},
        {R"("")", "", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cell);
        // The third column proves that the cell ended where it should: a comma wrongly taken as a
        // separator, as in "1,5", would push "tail" out of its place.
        const auto records = csvReader::Parse(std::string("key,en,after\nk,") + row.cell + ",tail");
        ASSERT_EQ(records.size(), 1u);
        const auto& value = records[0].at("en");
        EXPECT_EQ(value.index(), row.kind);
        EXPECT_EQ(csvReader::ToText(value), row.text);
        EXPECT_EQ(Text(records[0], "after"), "tail");
    }
}

TEST(csvReader, HeaderKeysAndLineLengths) {
    // In the third data line the first comma has one quote after it and does not split; the second
    // has none and does. The cells are therefore c,"odd and quote.
    const auto records = csvReader::Parse("key,\"en\",ko\na,x\nb,1,2,3\nc,\"odd,quote\nd,x,y");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(Text(records[0], "\"en\""), "x"); // header cells keep their quotes
    EXPECT_EQ(Text(records[0], "ko"), "<none>");
    EXPECT_EQ(records[1].size(), 3u); // cells past the header are dropped
    // With an odd count of quotes after it a comma does not separate.
    EXPECT_EQ(Text(records[2], "key"), "c,\"odd");
    EXPECT_EQ(Text(records[2], "\"en\""), "quote");
    // The unpaired quote affects its own line only: the next line splits as usual.
    EXPECT_EQ(Text(records[3], "ko"), "y");

    const std::string longCell(200000, 'x');
    // One long cell is within bounds.
    const auto big = csvReader::Parse("key,en\na,\"" + longCell + ",\"\nb,1");
    ASSERT_EQ(big.size(), 2u);
    // The comma inside the quotes has one quote after it, so it belongs to the cell, and the outer
    // quotes are trimmed.
    EXPECT_EQ(Text(big[0], "en"), longCell + ",");
}

TEST(csvReader, TablesPastABoundAreRefusedWithTheReason) {
    struct Case {
        std::string text;
        std::string reason;
    };
    // Blank lines give no records but still count towards the limit.
    const std::string manyLines = "key,en\n" + std::string(csvReader::kMaxLines, '\n');
    const std::string cells(csvReader::kMaxCellsPerLine, ',');
    const Case cases[] = {
        {std::string(csvReader::kMaxTableBytes + 1, ','), "bytes, more than the"},
        {manyLines, "has more than 20000 lines"},
        {"key" + cells + "\na,b", "line 1 has more than 256 cells"},
        {"key,en\na,b\nc" + cells, "line 3 has more than 256 cells"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(csvReader::Parse(c.text, &error).empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // At the bounds the table is read.
    std::string error;
    // 255 commas make 256 cells, exactly the limit.
    const std::string widest = "key" + std::string(csvReader::kMaxCellsPerLine - 1, ',') + "\na,b";
    EXPECT_EQ(csvReader::Parse(widest, &error).size(), 1u);
    // Two lines of text and 19998 further line breaks make 20000 lines, exactly the limit.
    const std::string longest = "key,en\na,b" + std::string(csvReader::kMaxLines - 2, '\n');
    EXPECT_EQ(csvReader::Parse(longest, &error).size(), 1u);
    // Neither of the two accepted tables wrote a reason.
    EXPECT_EQ(error, "");
}

} // namespace
} // namespace vesk::testing
