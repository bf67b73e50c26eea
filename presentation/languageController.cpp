/*
 * Keeps the game's texts in one language as a list of rows and maps enums and indices to row
 * numbers in it. Awake reads the table, then SetInitData picks the column of the current language
 * and fills LanguageList; while that list is empty, GetText answers "--". Most getters choose a
 * row by table, range or switch and pass it to GetText, which also converts line breaks. Quest
 * states and counts are read at the time of the call, so those texts can change between calls.
 */
#include "presentation/languageController.h"

#include "core/SaveManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "presentation/GameResources.h"
#include "presentation/UIManager.h"

#include <array>
#include <cstddef>

namespace vesk {

VESK_DEFINE_COMPONENT(languageController, "languageController")

namespace {

// The first run takes its language from the fixed locale name "zh-CN".
constexpr int kFirstRunLanguage = 6;
constexpr int kEnglish = 1;

// Row markers of the lookup tables below.
constexpr int kNoRow = -1; // the literal "!!"
// The markers are negative so that they cannot clash with a row number, as rows start at 0.
constexpr int kEmpty = -2; // the empty text
constexpr int kTerm = -3;  // the localization package's term "SleepingQeust"
constexpr int kCount = -4; // a row with a count, see CountedObjective

const char* const kNoText = "!!";
const char* const kPastEnd = "--";
const char* const kUnknownLabel = "알수 없음";
const char* const kUnknownRoom = "알수없는 곳";
const char* const kNoAmbient = "...";

// By ObjectName: the objective line and the alert text.
constexpr std::array<int, 85> kObjectiveRow = {
    kTerm, kNoRow, 118,    kNoRow, kNoRow, kNoRow, kNoRow, kNoRow, 120,    121,    122,    123,    124,
    125,   126,    127,    128,    129,    130,    131,    kEmpty, 132,    kNoRow, kNoRow, 133,    134,
    135,   kNoRow, kNoRow, kNoRow, kNoRow, kNoRow, kNoRow, kCount, kCount, kCount, kCount, kCount, kNoRow,
    141,   142,    140,    kNoRow, kNoRow, 165,    kCount, kNoRow, kNoRow, 145,    144,    146,    kNoRow,
    147,   148,    kNoRow, 149,    150,    151,    152,    kNoRow, 154,    155,    156,    kNoRow, 153,
    157,   kNoRow, 119,    kNoRow, 158,    159,    160,    161,    162,    kNoRow, kNoRow, 163,    164,
    165,   117,    116,    166,    167,    kNoRow, kNoRow,
};
// The position in these tables is the enum value, so a new ObjectName needs an entry at the same
// place in both. Too few entries compile without complaint: the rest become 0, which is a real
// row.
constexpr std::array<int, 85> kAlertRow = {
    kNoRow, kNoRow, 171,    172, 219,    174,    175,    176,    179,    180, 181,    182,    184,
    186,    183,    188,    191, 216,    kNoRow, kNoRow, kNoRow, 185,    187, 189,    190,    kNoRow,
    192,    193,    kNoRow, 194, 195,    196,    197,    198,    kNoRow, 217, 218,    kNoRow, 200,
    203,    202,    201,    173, 204,    205,    221,    178,    177,    206, kNoRow, kNoRow, 207,
    208,    kNoRow, 209,    170, kNoRow, kNoRow, kNoRow, 210,    211,    212, 214,    213,    169,
    215,    199,    kNoRow, 220, kNoRow, 222,    224,    225,    kNoRow, 223, 226,    227,    228,
    229,    230,    231,    232, 233,    168,    463,
};

// By CheckerType (values past the end have no texts).
constexpr std::array<int, 39> kQuestTitleRow = {
    28, 29, 30, 31, 32,     33,     34,     kEmpty, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46,
    47, 48, 49, 50, kEmpty, kEmpty, kEmpty, 51,     24, 25, 26, 27, 52, 53, 54, 55, 56, 57, 58,
};
// The entries with no text, 7 and 24 to 26, are the same ones as in kQuestTitleRow.
constexpr std::array<int, 39> kQuestInfoRow = {
    234,    236, 235, 237, 238, 239, 240, kEmpty, 241, 242, 243, 244,    245,
    246,    247, 248, 249, 250, 251, 252, 253,    255, 254, 256, kEmpty, kEmpty,
    kEmpty, 257, 258, 259, 260, 261, 262, 266,    263, 264, 265, 267,    268,
};

// By ItemType.
constexpr std::array<int, 20> kItemNameRow = {345, 346, 347, 348, 349, 350, 351, 352, 353, 354,
                                              355, 356, 358, 360, 359, 357, 344, 361, 362, 343};
// Items 8, 18 and 19 have a row for the name but none here, so their description comes out as
// "!!".
constexpr std::array<int, 20> kItemInfoRow = {364, 365, 366, 367, 368, 369, 370, 371, kNoRow, 372,
                                              373, 374, 377, 375, 378, 376, 363, 379, kNoRow, kNoRow};

// By ObjectType; 0 marks the two labels that follow the first main quest.
constexpr std::array<int, 17> kLabelRow = {8, 0, 9, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};

// The rows have gaps, index 3 being row 430 and index 4 row 432, so a base plus an index would not
// do.
constexpr std::array<int, 10> kAmbientRow = {427, 428, 429, 430, 432, 433, 436, 440, 443, 462};

// Row `base + index` for index in [0, count), else `fallback`; negative indices fall back.
constexpr int RangeRow(int index, int count, int base, int fallback) {
    // As unsigned, a negative index becomes very large, so one comparison covers both ends. With
    // count 4 and base 269, index 2 gives 271, while -1 and 4 give the fallback.
    return static_cast<unsigned>(index) < static_cast<unsigned>(count) ? base + index : fallback;
}

template <size_t N>
int TableRow(const std::array<int, N>& table, int index, int fallback) {
    return static_cast<unsigned>(index) < N ? table[static_cast<size_t>(index)] : fallback;
}

void ReplaceAll(std::string& text, std::string_view what, char with) {
    // The search resumes one character on, just past the single character put in, so a replacement
    // is not scanned again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        text.replace(at, what.size(), 1, with);
    }
}

} // namespace

void languageController::Bind(ClassBuilder& b) {
    b.Method("SetInitData", &languageController::SetInitData);
}

void languageController::Awake() {
    // The first instance to wake takes the slot, and a later one does not replace it.
    if (!instance_) {
        instance_ = this;
    }
    Languagedata = csvReader::Read(world(), "Language");
}

void languageController::OnDestroy() {
    // Destroying a second instance must not clear the slot while the first is still in use.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

// Needs a GameManager and the table read in Awake. The list is rebuilt from the start, so this can
// run again after a change of language.
void languageController::SetInitData() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    LanguageList.clear();
    // Held by reference, so the corrections below also reach the game data.
    int& language = gm->data.language;
    if (language == -1) {
        language = kFirstRunLanguage;
    }
    // This must come after the test for -1, or a first run would end up as English. It also keeps
    // the index into kLanguages within range.
    if (language < 0 || language >= static_cast<int>(std::size(kLanguages))) {
        language = kEnglish;
    }
    const LanguageEntry& entry = kLanguages[static_cast<size_t>(language)];
    LanguageList.reserve(Languagedata.size());
    // Entry n of the list is record n, the row number used by the getters. The parser drops lines
    // with an empty first cell, so blanking such a cell in the table shifts every later row.
    for (const csvReader::Record& record : Languagedata) {
        // A line shorter than the header keeps its row, with no text.
        auto cell = record.find(entry.code);
        LanguageList.push_back(cell == record.end() ? std::string() : csvReader::ToText(cell->second));
    }
    world().Context<GameResources>().localization().SetLanguage(entry.name);
    world().Context<DialogueSystem>().SetLanguage(std::string(entry.code));
    SaveManager::Store(world()).SetInt("L_Type", language);
    // Done last, so that any text the UI reads back from here is already in the new language.
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetPositionText(gm->roomPosition);
        ui->SetQuestTitles();
    }
}

std::string languageController::GetText(int number) const {
    // The row markers are negative, so one that reached this point would come out as "--" too.
    if (number < 0 || static_cast<size_t>(number) >= LanguageList.size()) {
        return kPastEnd;
    }
    // A copy is changed, so LanguageList keeps the stored text, which GetCardText returns in its
    // fallback.
    std::string text = LanguageList[static_cast<size_t>(number)];
    ReplaceAll(text, "@", '\n');
    ReplaceAll(text, "\xEF\xBC\xA0", '\n'); // U+FF20 FULLWIDTH COMMERCIAL AT
    return text;
}

std::string languageController::GetText(ObjectType type) const {
    const int value = static_cast<int>(type);
    if (type == ObjectType::door || type == ObjectType::vent) {
        const std::string state = world().Context<DialogueSystem>().GetQuestState("part1MainQuest");
        // The door gets row 10 while the quest is active and the vent once it has succeeded; in
        // any other state each gets row 8.
        const bool open = type == ObjectType::door ? state == "active" : state == "success";
        return GetText(open ? 10 : 8);
    }
    const int row = TableRow(kLabelRow, value, kNoRow);
    return row == kNoRow ? kUnknownLabel : GetText(row);
}

std::string languageController::GetCardText(CardType cardType) const {
    const int value = static_cast<int>(cardType);
    // Card values 0 to 7 are themselves the row numbers. The cast makes a negative value large, so
    // it takes the fallback as well.
    if (static_cast<unsigned>(value) < 8) {
        return GetText(value);
    }
    // Row 0 as stored, without the line-break conversion.
    return LanguageList.empty() ? kPastEnd : LanguageList.front();
}

std::string languageController::getTextConversation() const {
    return GetText(23);
}

std::string languageController::GetQuestTitle(CheckerType checkerType) const {
    // kEmpty is both a table entry and the fallback, so a type without a title and a value past
    // the table both give an empty string.
    const int row = TableRow(kQuestTitleRow, static_cast<int>(checkerType), kEmpty);
    return row == kEmpty ? std::string() : GetText(row);
}

std::string languageController::GetQuestChekcerInfoText(CheckerType checkerType) const {
    const int row = TableRow(kQuestInfoRow, static_cast<int>(checkerType), kEmpty);
    return row == kEmpty ? std::string() : GetText(row);
}

std::string languageController::sePosition(GameManager::RoomPosition positionStatus) const {
    using R = GameManager::RoomPosition;
    // The positions named here have fixed rows; the others take their row from the enum value
    // further down.
    switch (positionStatus) {
    case R::ship:
        return GetText(62);
    case R::room:
        return GetText(61);
    case R::wareHouse:
        return GetText(65);
    case R::vent:
        return GetText(64);
    case R::emergencyarea:
        return GetText(88);
    case R::submarineroom:
        return GetText(86);
    case R::sea:
        return GetText(87);
    case R::FarmManagerRoom_H:
        return GetText(77);
    default:
        break;
    }
    const int value = static_cast<int>(positionStatus);
    // A position placed after LightHouseLadder in the enum gets the unknown text until this bound
    // is raised. Within it, a value of 10 with no case above would read row 69.
    if (value < 0 || value > static_cast<int>(R::LightHouseLadder)) {
        return kUnknownRoom;
    }
    return GetText(value + 59);
}

std::string languageController::GetItme(ObjectName objectName) const {
    const int row = TableRow(kObjectiveRow, static_cast<int>(objectName), kNoRow);
    switch (row) {
    case kNoRow:
        return kNoText;
    case kEmpty:
        return {};
    case kTerm:
        return world().Context<GameResources>().localization().Translate("SleepingQeust");
    // Just the counted lines go on past this switch.
    case kCount:
        break;
    default:
        return GetText(row);
    }
    // The lines that count what is done so far.
    const DialogueSystem& dialogue = world().Context<DialogueSystem>();
    int base = 0;
    int n = 0;
    int of = 0;
    switch (objectName) {
    case ObjectName::fruit:
        base = 136;
        // The one count taken from the game data and not from a dialogue variable; without a
        // GameManager it shows 0.
        n = GameManager::Instance() ? GameManager::Instance()->veskData.fruitCount : 0;
        of = 5;
        break;
    // Shares its text row with fruit but has its own counter and a total of 8 instead of 5.
    case ObjectName::fruit_10:
        base = 136;
        n = dialogue.GetVariableInt("fullTimeFamerQuestItme_1");
        of = 8;
        break;
    case ObjectName::sowing:
        base = 137;
        n = dialogue.GetVariableInt("fullTimeFamerQuestItme_2");
        of = 3;
        break;
    case ObjectName::watering:
        base = 138;
        n = dialogue.GetVariableInt("fullTimeFamerQuestItme_3");
        of = 3;
        break;
    case ObjectName::harvest:
        base = 139;
        n = dialogue.GetVariableInt("fullTimeFamerQuestItme_4");
        of = 3;
        break;
    // Any other name marked kCount also lands here, so a new counted objective needs its own case
    // or it shows the seaweed line.
    default: // seaweed
        base = 143;
        n = dialogue.GetVariableInt("seaweedCount");
        of = 5;
        break;
    }
    // With two done, sowing reads as row 137 followed by " (2 / 3)". The count is not capped at
    // the total.
    return GetText(base) + " (" + std::to_string(n) + " / " + std::to_string(of) + ")";
}

std::string languageController::setAlert(ObjectName objectName) const {
    const int row = TableRow(kAlertRow, static_cast<int>(objectName), kNoRow);
    // kAlertRow holds no marker besides kNoRow, so this is the one tested; another marker added
    // there would print as "--".
    return row == kNoRow ? kNoText : GetText(row);
}

std::string languageController::GetSecenChangeText(SceneTextType sceneText) const {
    // The text for 28 sits out of order: 0 reads row 277, 28 reads 278, 1 to 27 read 279 to 305,
    // and 29 to 65 read 306 to 342. Anything else reads 280, the row of value 2.
    const int value = static_cast<int>(sceneText);
    if (value == 0) {
        return GetText(277);
    }
    if (value >= 1 && value <= 27) {
        return GetText(value + 278);
    }
    if (value == 28) {
        return GetText(278);
    }
    if (value >= 29 && value <= 65) {
        return GetText(value + 277);
    }
    return GetText(280);
}

std::string languageController::GetInventoryItemName(ItemType itemType) const {
    const int row = TableRow(kItemNameRow, static_cast<int>(itemType), kNoRow);
    return row == kNoRow ? kNoText : GetText(row);
}

std::string languageController::GetInventoryItemInfo(ItemType itemType) const {
    const int row = TableRow(kItemInfoRow, static_cast<int>(itemType), kNoRow);
    return row == kNoRow ? kNoText : GetText(row);
}

std::string languageController::GetWheelHouseEvent(int index) const {
    return GetText(RangeRow(index, 4, 269, 269));
}

std::string languageController::GetWheelHouseEvent2(int index) const {
    // Indices 0 to 3 read rows 273 to 276, but the fallback is 269, the first row of
    // GetWheelHouseEvent.
    return GetText(RangeRow(index, 4, 273, 269));
}

std::string languageController::GetOutLoudFammer() {
    // The rows of GetGunEventConversation begin at 385, so the random offset has to stay below 5.
    return GetText(380 + world().random().Range(0, 5));
}

std::string languageController::GetGunEventConversation(int index) const {
    return GetText(RangeRow(index, 3, 385, 392));
}

std::string languageController::GetFireEvent(int index) const {
    // Indices 0 to 3 read rows 388 to 391. The fallback 392 is the first row GetFireEventRandom
    // draws from, and GetGunEventConversation falls back to it too.
    return GetText(RangeRow(index, 4, 388, 392));
}

std::string languageController::GetFireEventRandom() {
    return GetText(392 + world().random().Range(0, 5));
}

std::string languageController::GetNewPostionText(int index) const {
    // Indices 0 to 4 read rows 397 to 401, and anything else reads the row right after them.
    return GetText(RangeRow(index, 5, 397, 402));
}

std::string languageController::GetColleagueDieText(int index) const {
    const int row = RangeRow(index, 2, 403, kNoRow);
    return row == kNoRow ? "...." : GetText(row);
}

std::string languageController::getPartyroomVillain() const {
    return GetText(405);
}

std::string languageController::CliffConversation(int index) const {
    // Indices 0 to 8 read rows 407 to 415; outside them the result is empty, not a placeholder.
    const int row = RangeRow(index, 9, 407, kEmpty);
    return row == kEmpty ? std::string() : GetText(row);
}

std::string languageController::DrunkManConversation(int index) const {
    // Indices 2 and 3 share row 418, so the last line comes twice.
    constexpr std::array<int, 4> rows = {416, 417, 418, 418};
    const int row = TableRow(rows, index, kEmpty);
    return row == kEmpty ? std::string() : GetText(row);
}

std::string languageController::DrunkManConversation_2(int index) const {
    // Opens with the same two rows as DrunkManConversation and then goes its own way.
    constexpr std::array<int, 4> rows = {416, 417, 419, 420};
    const int row = TableRow(rows, index, kEmpty);
    return row == kEmpty ? std::string() : GetText(row);
}

std::string languageController::DrunkManConversation_3(int index) const {
    const int row = RangeRow(index, 3, 421, kEmpty);
    return row == kEmpty ? std::string() : GetText(row);
}

std::string languageController::DrunkManConversation_Police(int index) const {
    const int row = RangeRow(index, 3, 424, kEmpty);
    return row == kEmpty ? std::string() : GetText(row);
}

std::string languageController::GetAutoConversation(int index) const {
    const int row = TableRow(kAmbientRow, index, kNoRow);
    return row == kNoRow ? kNoAmbient : GetText(row);
}

std::string languageController::GetEndingTitle(int index) const {
    const int row = RangeRow(index, 7, 444, kNoRow);
    return row == kNoRow ? kPastEnd : GetText(row);
}

std::string languageController::GetEndingTitle_story(int index) const {
    // Titles start at 444 and stories at 451, seven of each, so the story of ending 2 is row 453
    // and its title row 446. Keep both ranges the same length.
    const int row = RangeRow(index, 7, 451, kNoRow);
    return row == kNoRow ? kPastEnd : GetText(row);
}

std::string languageController::GetSickMan(int index) const {
    // Indices 0 to 3 read rows 458 to 461; row 462 already belongs to kAmbientRow, so this range
    // cannot simply be made longer.
    const int row = RangeRow(index, 4, 458, kNoRow);
    return row == kNoRow ? kPastEnd : GetText(row);
}

} // namespace vesk
