/*
 * Checks the text form of the save and preferences files by writing entries out, reading them back
 * and feeding the readers broken input. A set with every kind of value is the shared sample: one
 * test sends it through a full round trip, another cuts its bytes at each length. Refusals are
 * checked by a fragment of the reason as well as by the missing result, so a file turned down for
 * the wrong cause still fails. The last test shows that the two formats share value kinds but not
 * files.
 */
#include "platform/save/SaveFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>

namespace vesk {
namespace {

// Copies by the view's length, so a zero byte inside would be kept, and a char such as \xff
// arrives as the byte 255 whatever the sign of char.
std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Walks both containers in step, which works because equal contents iterate in the same key order.
// The size check comes first so that the second iterator cannot run past its end.
bool SameEntries(const SaveEntries& a, const SaveEntries& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        // The held type has to match before the values are looked at: std::get<float> below would
        // throw if the other side held an int.
        if (ia->first != ib->first || ia->second.index() != ib->second.index()) {
            return false;
        }
        // Floats are compared apart from the rest because == gives the wrong answer twice here:
        // NaN differs from itself, and 0.0f equals -0.0f although their bits differ.
        if (auto fa = std::get_if<float>(&ia->second)) {
            float fb = std::get<float>(ib->second);
            // NaN is stored as one NaN; everything else keeps its bits.
            if (std::isnan(*fa) ? !std::isnan(fb)
                                : std::bit_cast<uint32_t>(*fa) != std::bit_cast<uint32_t>(fb)) {
                return false;
            }
        } else if (ia->second != ib->second) {
            return false;
        }
    }
    return true;
}

// Picks values at the edges of each kind: both int limits, a float with no exact short decimal
// (0.1f), the smallest denormal, negative zero, infinities, and empty strings and lists. The last
// key needs escaping itself, so keys are tested as well as values.
SaveEntries EveryKind() {
    return {
        {"int", int32_t{7}},
        {"intMin", std::numeric_limits<int32_t>::min()},
        {"intMax", std::numeric_limits<int32_t>::max()},
        {"float", 512.25f},
        {"floatTenth", 0.1f},
        {"floatMax", FLT_MAX},
        {"floatTiny", std::numeric_limits<float>::denorm_min()},
        {"floatNegZero", -0.0f},
        {"floatNaN", std::numeric_limits<float>::quiet_NaN()},
        {"floatInf", std::numeric_limits<float>::infinity()},
        {"floatNegInf", -std::numeric_limits<float>::infinity()},
        {"bool", true},
        {"string", std::string("línea \"quoted\" \\ \n\t 日本語 🙂")},
        {"empty", std::string()},
        {"ints", std::vector<int32_t>{0, -1, std::numeric_limits<int32_t>::max()}},
        {"noInts", std::vector<int32_t>{}},
        {"bools", std::vector<bool>{true, false, true}},
        {"noBools", std::vector<bool>{}},
        {"key with spaces / and \"quotes\"", int32_t{1}},
    };
}

TEST(SaveFile, EveryKindOfValueRoundTrips) {
    const SaveEntries entries = EveryKind();
    std::vector<uint8_t> bytes = SerializeSaveFile(entries);
    std::string error;
    auto back = ParseSaveFile(bytes, &error);
    // Stops the test here on failure, since the lines below dereference the result.
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_TRUE(SameEntries(*back, entries));
    // Stable: the same content gives the same bytes.
    EXPECT_EQ(SerializeSaveFile(*back), bytes);
    // One entry per line, readable.
    std::string text(bytes.begin(), bytes.end());
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("{\"format\":\"vesk-save\",\"version\":1,\"entries\":{\n", 0), 0u) << text;
    // The line breaks on both sides pin the entry to a line of its own, and the comma shows that
    // another entry follows it.
    EXPECT_NE(text.find("\n\"int\":{\"type\":\"int\",\"value\":7},\n"), std::string::npos) << text;
    // JSON has no number for NaN, so it is written as a string while the type stays float.
    EXPECT_NE(text.find("\"floatNaN\":{\"type\":\"float\",\"value\":\"NaN\"}"), std::string::npos) << text;
}

TEST(SaveFile, AnEmptyStoreIsAValidFile) {
    auto back = ParseSaveFile(SerializeSaveFile({}));
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->empty());
}

TEST(SaveFile, DamagedFilesAreRefusedWithAReason) {
    // Wraps the entry text in a correct header, so that a refusal comes from the entry and not
    // from what surrounds it.
    auto doc = [](std::string entries) {
        return "{\"format\":\"vesk-save\",\"version\":1,\"entries\":{" + entries + "}}";
    };
    // Each row pairs a text with a fragment its error must contain. Several sit just past a limit:
    // 2147483648 is one above the largest int32_t, and 1e39 fits a double but exceeds the float
    // maximum of about 3.4e38. 1e400 is too large even for a double, so it fails as JSON before
    // the version is looked at. 3.0 is refused although it is whole, and eight nested lists are
    // refused for their depth, not for their items.
    const std::pair<std::string, const char*> bad[] = {
        {"", "not valid JSON"},
        {"   ", "not valid JSON"},
        {"null", "not a JSON object"},
        {"[]", "not a JSON object"},
        {"42", "not a JSON object"},
        {"\"vesk-save\"", "not a JSON object"},
        {"{}", "exactly"},
        {"{\"format\":\"vesk-save\",\"version\":1}", "exactly"},
        {"{\"format\":\"vesk-save\",\"version\":1,\"entries\":{},\"extra\":0}", "exactly"},
        {"{\"format\":\"vesk-prefs\",\"version\":1,\"entries\":{}}", "format"},
        {"{\"format\":7,\"version\":1,\"entries\":{}}", "format"},
        {"{\"format\":\"vesk-save\",\"version\":2,\"entries\":{}}", "newer version"},
        {"{\"format\":\"vesk-save\",\"version\":\"1\",\"entries\":{}}", "bad version"},
        {"{\"format\":\"vesk-save\",\"version\":0,\"entries\":{}}", "bad version"},
        {"{\"format\":\"vesk-save\",\"version\":1e400,\"entries\":{}}", "not valid JSON"},
        {"{\"format\":\"vesk-save\",\"version\":1,\"entries\":[]}", "entries is not an object"},
        {doc("\"a\":1"), "exactly \"type\" and \"value\""},
        {doc("\"a\":{\"type\":\"int\"}"), "exactly \"type\" and \"value\""},
        {doc("\"a\":{\"type\":\"int\",\"value\":1,\"x\":2}"), "exactly \"type\" and \"value\""},
        {doc("\"\":{\"type\":\"int\",\"value\":1}"), "empty key"},
        {doc("\"a\":{\"type\":\"double\",\"value\":1}"), "unknown type"},
        {doc("\"a\":{\"type\":3,\"value\":1}"), "type is not a string"},
        {doc("\"a\":{\"type\":\"int\",\"value\":2147483648}"), "32-bit integer"},
        {doc("\"a\":{\"type\":\"int\",\"value\":-2147483649}"), "32-bit integer"},
        {doc("\"a\":{\"type\":\"int\",\"value\":18446744073709551616}"), "32-bit integer"},
        {doc("\"a\":{\"type\":\"int\",\"value\":3.0}"), "32-bit integer"},
        {doc("\"a\":{\"type\":\"int\",\"value\":\"3\"}"), "32-bit integer"},
        {doc("\"a\":{\"type\":\"float\",\"value\":1e39}"), "not a float"},
        {doc("\"a\":{\"type\":\"float\",\"value\":-1e300}"), "not a float"},
        {doc("\"a\":{\"type\":\"float\",\"value\":\"nan\"}"), "not a float"},
        {doc("\"a\":{\"type\":\"float\",\"value\":null}"), "not a float"},
        {doc("\"a\":{\"type\":\"bool\",\"value\":1}"), "not a boolean"},
        {doc("\"a\":{\"type\":\"string\",\"value\":null}"), "not a string"},
        {doc("\"a\":{\"type\":\"int_list\",\"value\":[1,2.5]}"), "not a 32-bit integer"},
        {doc("\"a\":{\"type\":\"int_list\",\"value\":{}}"), "not a list"},
        {doc("\"a\":{\"type\":\"bool_list\",\"value\":[true,null]}"), "not a boolean"},
        {doc("\"a\":{\"type\":\"int\",\"value\":1}") + "x", "not valid JSON"},
        {doc("\"a\":{\"type\":\"string\",\"value\":\"\xff\"}"), "not valid JSON"},
        {doc("\"a\":{\"type\":\"int\",\"value\":1},"), "not valid JSON"},
        {std::string(100000, '['), "nested too deeply"},
        {doc("\"a\":{\"type\":\"int_list\",\"value\":[[[[[[[[1]]]]]]]]}"), "nested too deeply"},
    };
    for (const auto& [text, why] : bad) {
        // Declared inside the loop so that a reason left by one row cannot satisfy the next.
        std::string error;
        // The message is cut to 200 characters because one row is 100000 brackets long.
        EXPECT_FALSE(ParseSaveFile(Bytes(text), &error).has_value()) << text.substr(0, 200);
        EXPECT_NE(error.find(why), std::string::npos) << text.substr(0, 200) << " -> " << error;
    }
}

TEST(SaveFile, EveryTruncationOfAFileIsRefusedOrWhole) {
    std::vector<uint8_t> bytes = SerializeSaveFile(EveryKind());
    // Tries each proper prefix. For a file of 10 bytes n runs from 0 to 9, and only n = 9, which
    // lacks just the last byte, may parse.
    for (size_t n = 0; n < bytes.size(); ++n) {
        auto parsed = ParseSaveFile(std::span(bytes.data(), n));
        // Only the final line break may go.
        if (n + 1 == bytes.size()) {
            EXPECT_TRUE(parsed.has_value());
        } else {
            ASSERT_FALSE(parsed.has_value()) << n;
        }
    }
}

TEST(PrefsFile, HoldsOnlyIntsFloatsAndStrings) {
    SaveEntries prefs = {{"volume", 0.5f}, {"runs", int32_t{3}}, {"name", std::string("vesk")}};
    auto back = ParsePrefsFile(SerializePrefsFile(prefs));
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(SameEntries(*back, prefs));

    std::string error;
    // Writing the list succeeds; it is the reader that turns it down, and the type name in its
    // error shows the list did reach the file.
    SaveEntries withList = {{"list", std::vector<int32_t>{1}}};
    EXPECT_FALSE(ParsePrefsFile(SerializePrefsFile(withList), &error));
    EXPECT_NE(error.find("unknown type \"int_list\""), std::string::npos) << error;
    // The two files do not stand in for each other.
    EXPECT_FALSE(ParsePrefsFile(SerializeSaveFile(prefs)));
    // These entries are of kinds both formats hold, so the refusal in either direction cannot be
    // due to a value's type.
    EXPECT_FALSE(ParseSaveFile(SerializePrefsFile(prefs)));
}

} // namespace
} // namespace vesk
