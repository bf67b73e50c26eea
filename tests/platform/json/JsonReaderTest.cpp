/*
 * Checks a strict JSON reader against two yardsticks, nlohmann's parser and CheckJsonLimits.
 * ExpectAgrees reads a text with both parsers and, if ours takes it, has SameTree compare the
 * results value by value and type by type. It is run on a table of edge cases and on the .json
 * files under VESK_DATA_DIR. For reads with limits, the expected outcome is worked out from the
 * separate limit check and a read without limits.
 */
#include "platform/json/JsonReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vesk {
namespace {

using nlohmann::json;

// Equal values of equal types all the way down (json's == takes 1 and 1u and 1.0 as one).
bool SameTree(const json& a, const json& b) {
    if (a.type() != b.type()) {
        return false;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) {
            return false;
        }
        // Objects can be walked in step because nlohmann::json keeps its keys sorted; the equal
        // sizes checked above keep ib from running past the end.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key() || !SameTree(*ia, *ib)) {
                return false;
            }
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            if (!SameTree(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    if (a.is_number_float()) {
        // Bit for bit: -0.0 differs from 0.0.
        return std::signbit(a.get<double>()) == std::signbit(b.get<double>()) && a == b;
    }
    return a == b;
}

// Ours takes a text only when nlohmann takes it, and then reads the same tree.
void ExpectAgrees(const std::string& text, const std::string& label) {
    // The false turns exceptions off, so bad text gives a discarded value instead of a throw.
    json theirs = json::parse(text, nullptr, false);
    json ours;
    // If ours refuses, nothing is compared: it may be stricter, as with arrays nested deeper than
    // kMaxJsonReaderDepth, but must not be looser.
    if (ReadStrictJson(text, ours)) {
        ASSERT_FALSE(theirs.is_discarded()) << label << ": taken, but nlohmann refuses it";
        EXPECT_TRUE(SameTree(ours, theirs)) << label << ": " << ours.dump() << " vs " << theirs.dump();
    }
}

TEST(JsonReader, AgreesWithNlohmannOnEdgeCases) {
    struct Case {
        std::string text;
        bool taken; // by our reader
    };
    // Among the numbers, the integers just past the uint64 maximum and the int64 minimum are still
    // taken and must become doubles, as nlohmann makes them. 1E-400 underflows and is taken, while
    // 1e400 overflows and is refused. The "[1]" with an explicit length of 4 ends in a NUL byte,
    // which counts as text after the document.
    const Case cases[] = {
        // Numbers: kinds, bounds, forms the grammar refuses.
        {"0", true},
        {"-0", true},
        {"-0.0", true},
        {"18446744073709551615", true},
        {"18446744073709551616", true},
        {"-9223372036854775808", true},
        {"-9223372036854775809", true},
        {"1.5e3", true},
        {"1E-400", true},
        {"2.5E+2", true},
        {"1e400", false},
        {"01", false},
        {"1.", false},
        {".5", false},
        {"+1", false},
        {"-", false},
        {"1e", false},
        {"0x10", false},
        // Strings: escapes, surrogates, UTF-8, control characters.
        {R"("a\"b\\c\/d\b\f\n\r\t")", true},
        {R"("\u00e9\u4e2d\ud83d\ude00")", true},
        {R"("\u0000")", true},
        {R"("\ud83d")", false},
        {R"("\ude00")", false},
        {R"("\ud83dx")", false},
        {R"("\uZZZZ")", false},
        {R"("\x")", false},
        {"\"caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80\"", true},
        {"\"\xC0\xAF\"", false},
        {"\"\xED\xA0\x80\"", false},
        {"\"\xF4\x90\x80\x80\"", false},
        {"\"\xE4\xB8\"", false},
        {"\"tab\there\"", false},
        {"\"\x7F\"", true},
        {"\"open", false},
        // Structure, literals, what may follow a document.
        {R"({"b": [1, 2, {"c": null}], "a": true, "a": false})", true},
        {" \t\r\n[ ] ", true},
        {"{}", true},
        {"[1,]", false},
        {"{\"a\":1,}", false},
        {"{\"a\" 1}", false},
        {"{1: 2}", false},
        {"[1] [2]", false},
        {"tru", false},
        {"nul", false},
        {"", false},
        {"   ", false},
        {"// c\n1", false},
        {std::string("[1]\0", 4), false},
        {"\xEF\xBB\xBF[1]", false},
        {std::string(kMaxJsonReaderDepth, '[') + std::string(kMaxJsonReaderDepth, ']'), true},
        {std::string(kMaxJsonReaderDepth + 1, '[') + std::string(kMaxJsonReaderDepth + 1, ']'), false},
    };
    for (const Case& c : cases) {
        json ours;
        EXPECT_EQ(ReadStrictJson(c.text, ours), c.taken) << c.text;
        ExpectAgrees(c.text, c.text);
    }
}

// With limits the reader takes exactly the strict texts that CheckJsonLimits passes, at each
// limit and one past it, inside strings and escapes too.
TEST(JsonReader, WithLimitsTakesWhatTheLimitCheckPasses) {
    const JsonLimits limits{.maxBytes = 64, .maxDepth = 3, .maxItems = 3, .maxStringBytes = 4};
    const std::string texts[] = {
        "[[[1]]]",
        "[[[[1]]]]",
        "[{\"a\": [1]}]",
        "[{\"a\": {\"b\": 1}}]",
        "[1, 2, 3]",
        "[1, 2, 3, 4]",
        "{\"a\": 1, \"b\": 2, \"c\": 3}",
        "{\"a\": 1, \"b\": 2, \"c\": 3, \"d\": 4}",
        "{\"a\": 1, \"a\": 2, \"a\": 3, \"a\": 4}",
        "[[1, 2, 3], [1, 2, 3], [1, 2, 3]]",
        "[\"a,b,\", \"[[[[\"]",
        "\"abcd\"",
        "\"abcde\"",
        "{\"abcde\": 1}",
        "\"\\n\\n\"",
        "\"\\n\\n\\n\"",
        "\"\\u00e9\"",
        "[" + std::string(61, ' ') + "1]",
        "[" + std::string(62, ' ') + "1]",
        "[1, 2,]",
    };
    for (const std::string& text : texts) {
        json plain;
        json ours;
        // Both steps must pass: "[1, 2,]" stays within the limits but fails on its grammar.
        const bool expected = CheckJsonLimits(text, limits).empty() && ReadStrictJson(text, plain);
        EXPECT_EQ(ReadStrictJson(text, limits, ours), expected) << text;
        if (expected) {
            EXPECT_EQ(ours, plain) << text;
        }
    }
}

TEST(JsonReader, ReadsEveryContentFileAsNlohmannDoes) {
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VESK_DATA_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") {
            continue;
        }
        // Binary mode hands over the bytes unchanged on every platform.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        json ours;
        EXPECT_TRUE(ReadStrictJson(text.str(), ours)) << entry.path();
        ExpectAgrees(text.str(), entry.path().string());
        ++files;
    }
    // Keeps the test from passing on an empty or wrong directory, where the loop would check
    // nothing.
    EXPECT_GT(files, 40u);
}

} // namespace
} // namespace vesk
