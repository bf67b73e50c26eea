/*
 * Checks the JSON, Base64 and player id helpers through a small sample type. The plain JSON reader
 * reports faults by throwing, while the Base64 form turns them into an empty result, and the tests
 * hold the two to that difference. The player id tests pass one in-memory storage from a first
 * world to a second to imitate a restart.
 */
#include "publisher/framework/FrameworkUtils.h"
#include "platform/save/Base64.h"
#include "platform/save/PrefsStore.h"
#include "platform/save/SaveStorage.h"
#include "tests/publisher/PublisherTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vesk::framework_utils_test {

// The defaults "none" and 3 differ from an empty string and 0, so a member that was left alone can
// be told from one that was reset.
struct Sample {
    std::string name = "none";
    int count = 3;
    bool on = false;
    bool operator==(const Sample&) const = default;
};

// The JSON library finds this by argument-dependent lookup, so it must stay in the same namespace
// as Sample. The same holds for to_json.
void from_json(const nlohmann::json& j, Sample& s) {
    FrameworkUtils::ExpectObject(j, "Sample");
    FrameworkUtils::ReadMember(j, "name", s.name);
    FrameworkUtils::ReadMember(j, "count", s.count);
    FrameworkUtils::ReadMember(j, "on", s.on);
}

void to_json(nlohmann::ordered_json& j, const Sample& s) {
    // ordered_json keeps insertion order; the library's plain json type would sort the keys as
    // count, name, on and break the exact text comparisons.
    j = nlohmann::ordered_json{{"name", s.name}, {"count", s.count}, {"on", s.on}};
}

const std::string kBom = "\xEF\xBB\xBF";

struct DeserializeCase {
    const char* what;
    std::string text;
    // Empty means the text reads as nothing without an error. It is not looked at when throws is
    // set.
    std::optional<Sample> expected;
    bool throws = false;
};

TEST(FrameworkUtilsJson, DeserializeReadsMembersByNameAndLetsFaultsReachTheCaller) {
    // Blank text and a literal null give an empty result, but damaged or mismatched input throws.
    // 4294967296 is 2 to the 32nd, which would wrap to 0 in a 32-bit int, so it has to be refused
    // rather than cut down.
    const std::vector<DeserializeCase> cases = {
        {"members missing keep defaults", R"({"name":"a","count":2,"extra":[1]})", Sample{"a", 2, false}},
        {"byte-order mark", kBom + R"({"on":true})", Sample{"none", 3, true}},
        {"marks at both ends", kBom + kBom + R"({"on":true})" + kBom, Sample{"none", 3, true}},
        {"null member keeps default", R"({"name":null})", Sample{}},
        {"literal null", "null", std::nullopt},
        {"nothing", " \n", std::nullopt},
        {"cut short", R"({"name":)", std::nullopt, true},
        {"member of the wrong type", R"({"count":"2"})", std::nullopt, true},
        {"number out of range", R"({"count":4294967296})", std::nullopt, true},
        {"not an object", "[1,2]", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.throws) {
            EXPECT_THROW(FrameworkUtils::JsonDeserialize<Sample>(c.text), FrameworkJsonError);
        } else {
            EXPECT_EQ(FrameworkUtils::JsonDeserialize<Sample>(c.text), c.expected);
        }
    }
}

TEST(FrameworkUtilsJson, SerializeWritesFieldsInOrderOnOneLineOrIndented) {
    const Sample s{"b\xFF", 7, true}; // a byte that is not UTF-8 must not make it fail
    // The lone byte FF comes out as the replacement character U+FFFD, whose UTF-8 bytes are EF BF
    // BD.
    EXPECT_EQ(FrameworkUtils::JsonSerialize(s, false),
              "{\"name\":\"b\xEF\xBF\xBD\",\"count\":7,\"on\":true}");
    EXPECT_EQ(FrameworkUtils::JsonSerialize(Sample{}, true),
              "{\n  \"name\": \"none\",\n  \"count\": 3,\n  \"on\": false\n}");
}

TEST(FrameworkUtilsJson, Base64FormsRoundTripAndTurnEveryFaultIntoNothing) {
    vesk::testing::PublisherWorld world;
    const Sample s{"中文", 9, true};
    const std::string encoded = FrameworkUtils::JsonSerializeWithBase64(s);
    // Decoded independently to show that the payload is the one-line JSON form.
    const auto bytes = Base64::Decode(encoded);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), FrameworkUtils::JsonSerialize(s, false));
    EXPECT_EQ(FrameworkUtils::JsonDeserializeWithBase64<Sample>(kBom + encoded + kBom), s);

    // Counted before the faults so the last check can show that they add no log lines. The three
    // inputs fail at different stages: the decoding, the JSON syntax and the expected shape.
    const size_t logLines = world.log().Lines().size();
    EXPECT_EQ(FrameworkUtils::JsonDeserializeWithBase64<Sample>("not base64!"), std::nullopt);
    EXPECT_EQ(FrameworkUtils::JsonDeserializeWithBase64<Sample>(Base64::Encode("{\"name\":")), std::nullopt);
    EXPECT_EQ(FrameworkUtils::JsonDeserializeWithBase64<Sample>(Base64::Encode("[1]")), std::nullopt);
    EXPECT_EQ(world.log().Lines().size(), logLines);
}

bool IsLowerHex(std::string_view s) {
    // Also true for an empty string, so the caller asserts the length first.
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

TEST(FrameworkUtilsPlayerId, IsMadeWithThePlatformPrefixStoredAndKeptAcrossRestarts) {
    const std::vector<std::pair<PlatformKind, std::string>> prefixes = {
        {PlatformKind::Android, "android"}, {PlatformKind::Ios, "ios"}, {PlatformKind::Desktop, "player"}};
    for (const auto& [platform, prefix] : prefixes) {
        SCOPED_TRACE(prefix);
        // Lives outside the inner block so that it outlasts the first world and carries the id
        // over to the second.
        MemorySaveStorage storage;
        std::string id;
        {
            vesk::testing::PublisherWorld world("valid", platform);
            world.framework().UsePrefs(std::make_unique<PrefsStore>(storage, world.log()));
            id = FrameworkUtils::GetRandomUserId(world);
            // The prefix plus 32 hex digits: "android" has 7 letters, so that id is 39 characters
            // long.
            ASSERT_EQ(id.size(), prefix.size() + 32);
            EXPECT_EQ(id.substr(0, prefix.size()), prefix);
            EXPECT_TRUE(IsLowerHex(id.substr(prefix.size())));
            EXPECT_EQ(FrameworkUtils::GetRandomUserId(world), id);
            EXPECT_FALSE(world.framework().prefs().IsDirty()); // saved at once
        }
        // The next start, on another platform even, reads the stored id back unchanged.
        vesk::testing::PublisherWorld restarted("valid", PlatformKind::Ios);
        auto prefs = std::make_unique<PrefsStore>(storage, restarted.log());
        // Brings in what the first world wrote. A desktop id must still begin with "player" here
        // although this world runs as iOS.
        prefs->Load();
        restarted.framework().UsePrefs(std::move(prefs));
        EXPECT_EQ(FrameworkUtils::GetRandomUserId(restarted), id);
    }
}

TEST(FrameworkUtilsPlayerId, TwoInstallsGetDifferentIds) {
    vesk::testing::PublisherWorld a;
    vesk::testing::PublisherWorld b;
    // Neither world is given the other's storage, so each has to make an id of its own.
    EXPECT_NE(FrameworkUtils::GetRandomUserId(a), FrameworkUtils::GetRandomUserId(b));
}

} // namespace vesk::framework_utils_test
