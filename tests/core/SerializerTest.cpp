/*
 * Checks the trip between the game's record structs and their saved text in both directions.
 * Fixtures come in pairs, a .b64 text and a .json file listing the values that text holds, so
 * decoding is judged against independent values and encoding against the exact original text. The
 * remaining tests cover default records, texts that must be refused, and string members stored as
 * null.
 */
#include "core/Serializer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace vesk {
namespace {

std::string ReadFixture(const std::string& name) {
    // A file that can't be opened gives an empty string, not an error; the decode of that empty
    // text then fails in the calling test.
    std::ifstream in(std::string(VESK_TEST_FIXTURES) + "/records/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    // Trailing line ends are dropped because the texts are compared whole, and a final newline in
    // the fixture would count as a difference.
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) {
        s.pop_back();
    }
    return s;
}

// Each stored member against the fixture's listed values, through the struct.
template <typename R>
void ExpectMatches(const RecordBinding<R>& binding, const R& record, const nlohmann::json& expected) {
    RecordValue v = binding.ToValue(record);
    const auto& members = binding.Schema().members;
    // Equal sizes together with at(), which throws on an absent name, catch a member present on
    // only one side. A failed assertion here leaves this helper only, and the calling test carries
    // on.
    ASSERT_EQ(members.size(), expected.size());
    for (size_t i = 0; i < members.size(); ++i) {
        const nlohmann::json& want = expected.at(members[i].name);
        const RecordField& got = v.fields[i];
        switch (members[i].kind) {
        case RecordKind::Int32:
            EXPECT_EQ(std::get<int32_t>(got), want.get<int>()) << members[i].name;
            break;
        case RecordKind::Bool:
            EXPECT_EQ(std::get<bool>(got), want.get<bool>()) << members[i].name;
            break;
        case RecordKind::Float:
            EXPECT_FLOAT_EQ(std::get<float>(got), want.get<float>()) << members[i].name;
            break;
        case RecordKind::String:
            // Null and empty strings both match an empty string in the listing; the byte
            // comparison of the rewritten text is what tells them apart.
            EXPECT_EQ(std::get<std::optional<std::string>>(got).value_or(""), want.get<std::string>())
                << members[i].name;
            break;
        case RecordKind::Int32List:
            EXPECT_EQ(std::get<std::vector<int32_t>>(got), want.get<std::vector<int32_t>>())
                << members[i].name;
            break;
        }
    }
}

TEST(Serializer, ReadsTheReferenceRecordTextsAndWritesThemBackTheSame) {
    for (std::string which : {"fresh", "midgame"}) {
        std::string veskText = ReadFixture(which + "-VeskData.b64");
        auto vesk = Serializer::Deserialize(veskText);
        ASSERT_TRUE(vesk) << which;
        ExpectMatches(Serializer::VeskDataBinding(), *vesk,
                      nlohmann::json::parse(ReadFixture(which + "-VeskData.json")));
        EXPECT_EQ(Serializer::ObjectToStringSerialize(*vesk), veskText) << which;

        std::string dataText = ReadFixture(which + "-Data.b64");
        auto data = Serializer::DeserializeData(dataText);
        ASSERT_TRUE(data) << which;
        ExpectMatches(Serializer::DataBinding(), *data,
                      nlohmann::json::parse(ReadFixture(which + "-Data.json")));
        EXPECT_EQ(Serializer::ObjectToStringSerialize(*data), dataText) << which;
    }
}

TEST(Serializer, FreshRecordsMatchTheReferenceFreshRecords) {
    GameManagerData fresh;
    // The fresh reference record carries seven zero entries in this list, so the list is filled
    // before encoding.
    fresh.EndingList.assign(7, 0);
    EXPECT_EQ(Serializer::ObjectToStringSerialize(fresh), ReadFixture("fresh-Data.b64"));
    EXPECT_EQ(Serializer::ObjectToStringSerialize(VeskData{}), ReadFixture("fresh-VeskData.b64"));
}

TEST(Serializer, BadTextsGiveNoRecord) {
    std::string vesk = Serializer::ObjectToStringSerialize(VeskData{});
    // In order: empty text, characters outside base64, valid base64 too short to be a record, a
    // whole record of the other type, and the first half of a good one.
    for (std::string bad :
         {std::string(), std::string("not base64!"), std::string("AAAA"),
          Serializer::ObjectToStringSerialize(GameManagerData{}), vesk.substr(0, vesk.size() / 2)}) {
        EXPECT_FALSE(Serializer::Deserialize(bad)) << bad;
    }
    EXPECT_FALSE(Serializer::DeserializeData(vesk));
}

// A string member stored as null reads back as null and is written back as null, so a stored record
// read and written again is the same record; a value set since is written as it is.
TEST(Serializer, NullStringMembersStayNullThroughDecodeAndEncode) {
    const RecordSchema& schema = Serializer::VeskDataBinding().Schema();
    RecordValue value = Serializer::VeskDataBinding().ToValue(VeskData{});
    const size_t cctv = *schema.IndexOf("CCTVQuest");
    const size_t fire = *schema.IndexOf("FireQuest");
    value.fields[cctv] = std::optional<std::string>();
    value.fields[fire] = std::optional<std::string>();
    const std::string stored = *EncodeRecordText(schema, value);

    std::optional<VeskData> read = Serializer::Deserialize(stored);
    ASSERT_TRUE(read);
    // The struct shows null as an empty string, so the rewritten text matches only if the record
    // also remembers that the member was null.
    EXPECT_EQ(read->CCTVQuest, "");
    EXPECT_EQ(Serializer::ObjectToStringSerialize(*read), stored);

    read->FireQuest = "active";
    auto again = DecodeRecordText(schema, Serializer::ObjectToStringSerialize(*read));
    ASSERT_TRUE(again);
    // CCTVQuest was never assigned and must still be null, while the FireQuest assignment must
    // replace its null.
    EXPECT_EQ(again->fields[cctv], RecordField(std::optional<std::string>()));
    EXPECT_EQ(again->fields[fire], RecordField(std::optional<std::string>("active")));
}

} // namespace
} // namespace vesk
