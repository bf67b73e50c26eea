/*
 * Supplies the record tests with schemas, stored texts and expected values. A schema lists the
 * members in stored order; FixtureText reads the Base64 form of a record, and FixtureValues reads
 * the JSON beside it and walks the schema to build the same record as typed fields. The table at
 * the end ties each fixture name to its schema, so a test can loop over it and compare the two
 * forms.
 */
#pragma once

// The two record classes of the game as the fixtures carry them, in their stored field order (the
// platform tests do not depend on the game's own definitions), and the fixture files under
// tests/fixtures/records/.

#include "platform/save/Records.h"

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#ifndef VESK_TEST_FIXTURES
#error "VESK_TEST_FIXTURES must name tests/fixtures"
#endif

namespace vesk::test {

// Gives 51 members: 11 + 9 numbered cards, 20 items and 11 single members. Their order is the
// order of the fields in a RecordValue, so moving a line changes what is encoded.
inline RecordSchema DataSchema() {
    RecordSchema s;
    // In .NET type names the plus sign joins a nested class to the class around it. The decoder
    // compares the name as a whole.
    s.className = "GameManager+Data";
    auto add = [&](std::string name, RecordKind kind) { s.members.push_back({std::move(name), kind}); };
    for (int i = 1; i <= 11; ++i) {
        add("memoryCard_" + std::to_string(i), RecordKind::Int32);
    }
    for (int i = 1; i <= 9; ++i) {
        add("EndingCard_" + std::to_string(i), RecordKind::Int32);
    }
    // The spelling is data: each name has to match both the stream and the JSON key letter for
    // letter, so no name here can be tidied up alone.
    for (const char* item :
         {"spoon",         "stringline",     "Brokenparts",  "Letter",     "ChurchPass",
          "FarmPass",      "Lamptownbrooch", "wateringCan",  "Map",        "Accesscard",
          "FactoryBrooch", "engineerBrooch", "sleepingpill", "Juice",      "slpeepingJuice",
          "SubmarinKey",   "FulltimeFamer",  "FactoryPill",  "PillRecipe", "DroneBook"}) {
        add(item, RecordKind::Int32);
    }
    add("isShootPoolGuard", RecordKind::Bool);
    add("isDeadGateKeeper", RecordKind::Bool);
    add("isBindGateKeeper", RecordKind::Bool);
    add("EndingList", RecordKind::Int32List);
    add("Drug", RecordKind::Int32);
    add("BGM", RecordKind::Bool);
    add("FX", RecordKind::Bool);
    add("language", RecordKind::Int32);
    add("isEscapeShip", RecordKind::Int32);
    add("isChoiceMember", RecordKind::Int32);
    add("RingerGameSuccess", RecordKind::Bool);
    return s;
}

// Gives 54 members, 29 of them strings, which is the number the edge case test counts as
// "unassigned". As above, order and spelling belong to the stored format.
inline RecordSchema VeskDataSchema() {
    using K = RecordKind;
    RecordSchema s;
    s.className = "VeskData";
    s.members = {
        {"ManagerQuestItem_Radio", K::Int32},
        {"ManagerQuestItem_Bolt", K::Int32},
        {"ManagerQuestItem_SeeweedJuice", K::Int32},
        {"strManagerQuset", K::String},
        {"questTime", K::Float},
        {"delivery_NPC1", K::Int32},
        {"delivery_varietystore", K::Int32},
        {"PopOwnerQuest_Sugar", K::Int32},
        {"PopOwnerQuest_SKyV", K::Int32},
        {"PopOwnerQuest_SpeacialSeaweed", K::Int32},
        {"SpeacialSeaweedQuest", K::String},
        {"strEnableChessQuest", K::String},
        {"ChessQuestIndex", K::Int32},
        {"strEnableCopperwire", K::String},
        {"CopperWireIndex", K::Int32},
        {"strSteeldoorPasswordQuest", K::String},
        {"steeldoorQuestCoin", K::Int32},
        {"steelManDrinkCount", K::Int32},
        {"steelKeeperPos", K::Bool},
        {"strCoinQuest", K::String},
        {"Part2PasswordQuest", K::String},
        {"part2_subQuest", K::String},
        {"fruitQuest", K::String},
        {"fruitCount", K::Int32},
        {"fullTimeFamerQuest", K::String},
        {"AccesscardQuest", K::String},
        {"LighterCount", K::Int32},
        {"SteelLeverCount", K::Int32},
        {"WarehouseKeyCount", K::Int32},
        {"FireQuest", K::String},
        {"Part3_MainAccessCard", K::Int32},
        {"deliveryManQuest", K::String},
        {"FactoryManagerQuest", K::String},
        {"FactorydoctorQuest", K::String},
        {"EngineerComputerQuest", K::String},
        {"StartEscapeQuest", K::String},
        {"EscapeNumber", K::Int32},
        {"EscapeSubQuestNumber", K::Int32},
        {"isEnableEmergency", K::Bool},
        {"FactoryEscapeQuest", K::String},
        {"FactoryGetPill", K::String},
        {"FactorySelectMemeber", K::String},
        {"FactoryDrug", K::String},
        {"Part5_1EventCount", K::Int32},
        {"PartyroomQuest", K::String},
        {"killGuard", K::Int32},
        {"DeadManMoveQuest", K::String},
        {"CCTVQuest", K::String},
        {"DroneCheck", K::String},
        {"MoveDoor", K::String},
        {"Part5_2EventCount", K::Int32},
        {"PartyroomQuest5_2", K::String},
        {"MoveGuard", K::String},
        {"CCTV_Part5_2", K::String},
    };
    return s;
}

// Reads in binary mode so that line breaks arrive unchanged. A file that cannot be opened gives an
// empty string and no error here; it shows up later, when the JSON parser throws or the decoder
// refuses the empty text.
inline std::string ReadFixture(const std::string& relative) {
    std::ifstream in(std::string(VESK_TEST_FIXTURES) + "/" + relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The stored text of a fixture record (the file's trailing line break is not part of it).
inline std::string FixtureText(const std::string& name) {
    std::string text = ReadFixture("records/" + name + ".b64");
    // Removes both kinds of line break character, so a file saved with CRLF works too. Left in
    // place, they would make the decoder refuse the text.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// The values a fixture's .json lists, in schema order.
inline RecordValue FixtureValues(const RecordSchema& schema, const std::string& name) {
    // The schema drives the loop, not the JSON, so the order of the keys in the file does not
    // matter. A key that is missing makes at() throw, while an extra key goes unnoticed.
    auto j = nlohmann::ordered_json::parse(ReadFixture("records/" + name + ".json"));
    RecordValue v;
    for (const auto& m : schema.members) {
        const auto& x = j.at(m.name);
        // Each case asks for the exact C++ type of its kind, because that type selects the
        // alternative held by the field, and the encoder refuses a field of the wrong kind.
        switch (m.kind) {
        case RecordKind::Bool:
            v.fields.emplace_back(x.get<bool>());
            break;
        case RecordKind::Int32:
            v.fields.emplace_back(x.get<int32_t>());
            break;
        case RecordKind::Float:
            v.fields.emplace_back(x.get<float>());
            break;
        case RecordKind::String:
            // JSON null becomes an empty optional, which is a different value from the empty
            // string; both occur in records and must stay apart.
            v.fields.emplace_back(x.is_null() ? std::optional<std::string>{}
                                              : std::optional<std::string>{x.get<std::string>()});
            break;
        case RecordKind::Int32List:
            v.fields.emplace_back(x.get<std::vector<int32_t>>());
            break;
        }
    }
    return v;
}

// Holds a function and not a finished schema, so the table needs no schema objects built at
// program start and each call returns a fresh copy that a test may change.
struct FixtureCase {
    const char* name;
    RecordSchema (*schema)();
};

// The name serves twice, as the stem of the .b64 file and of the .json file, so a new row needs
// both files in the records folder.
inline const FixtureCase kRecordFixtures[] = {
    {"fresh-Data", DataSchema},
    {"midgame-Data", DataSchema},
    {"fresh-VeskData", VeskDataSchema},
    {"midgame-VeskData", VeskDataSchema},
};

} // namespace vesk::test
