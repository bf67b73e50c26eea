#include "platform/json/JsonLimits.h"
#include "platform/audio/SoundList.h"
#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"
#include "publisher/framework/FrameworkUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace vesk {
namespace {

std::string Repeat(std::string_view piece, size_t n) {
    std::string s;
    s.reserve(piece.size() * n);
    for (size_t i = 0; i < n; ++i) {
        s += piece;
    }
    return s;
}

TEST(JsonLimits, EachBoundIsCheckedOnTheRawText) {
    const JsonLimits small{.maxBytes = 1000, .maxDepth = 3, .maxItems = 3, .maxStringBytes = 8};
    struct Case {
        std::string text;
        const char* over; // nullptr: within
    };
    const Case cases[] = {
        {"[1,2,3]", nullptr},
        {"[1,2,3,4]", "more than 3 items"},
        {R"({"a":1,"b":2,"c":3})", nullptr},
        {R"({"a":1,"b":2,"c":3,"d":4})", "more than 3 items"},
        {"[[[]]]", nullptr},
        {"[[[[]]]]", "nested deeper than 3"},
        {R"(["12345678"])", nullptr},
        {R"(["123456789"])", "longer than 8 bytes"},
        {R"({"123456789":1})", "longer than 8 bytes"},
        // Separators and brackets inside strings count for nothing.
        {R"(["[,,]", "{,}"])", nullptr},
        {R"(["a\"\\,,"])", nullptr}, // bytes as written, escapes included
        {R"(["a\"\\,,,,"])", "longer than 8 bytes"},
        {"[" + Repeat("1,", 10) + "1]", "more than 3 items"},
        {std::string(1001, ' '), "larger than 1000"},
        {"[] [] []", nullptr}, // not JSON, but within: the parser says what is wrong
        // Items count per container, each on its own.
        {"[[1,2,3],[1,2,3],{}]", nullptr},
        {"[1,[2],3,4]", "more than 3 items"},
        {"[[1,2,3,4]]", "more than 3 items"},
        // A string left open runs to the end of the text, a trailing escape included.
        {R"(["12345678)", nullptr},
        {R"(["1234567\)", nullptr},
        {R"(["123456789)", "longer than 8 bytes"},
        {R"(["1234567\"1"])", "longer than 8 bytes"}, // the escaped quote does not close it
        {R"(["",""])", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const std::string why = CheckJsonLimits(c.text, small);
        if (c.over == nullptr) {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.over), std::string::npos) << why;
        }
    }
}

// Every content reader refuses a hostile file with a clear line, before it builds a tree: a file of
// commas, a deep nesting and a huge string, for the sound list, the term table, the content JSON
// of scenes, prefabs and animator controllers, and the package configuration.
TEST(JsonLimits, EveryContentReaderRefusesHugeAndDeepFilesWithAClearError) {
    const std::string hostile[] = {
        "[" + Repeat("0,", 70000) + "0]",
        Repeat("[", 100000) + Repeat("]", 100000),
        R"({"name":")" + std::string(2u << 20, 'x') + "\"}",
    };
    for (const std::string& text : hostile) {
        SCOPED_TRACE(text.substr(0, 20));
        SoundList sounds;
        std::vector<std::string> errors;
        EXPECT_FALSE(sounds.Load(text, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("sound list: refused"), std::string::npos) << errors[0];

        Log log;
        Localization terms(log);
        EXPECT_FALSE(terms.Load(text));
        EXPECT_TRUE(log.Contains("term table not loaded: refused"));

        nlohmann::json j;
        ContentErrors contentErrors;
        EXPECT_FALSE(ParseContentJson({"hostile.json", text}, j, contentErrors));
        ASSERT_FALSE(contentErrors.empty());

        EXPECT_THROW((void)FrameworkUtils::JsonDeserialize<std::vector<int>>(text), FrameworkJsonError);
    }
}

} // namespace
} // namespace vesk
