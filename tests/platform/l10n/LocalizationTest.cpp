/*
 * Drives a Localization built from a small in-memory table of three languages and two terms. The
 * fixture loads that table before its tests run, so they start with the first listed language,
 * Korean, as the current one. The tests then switch languages, look terms up, listen for changes
 * and replace the table, checking returned values together with what reached the shared log. Two
 * tests stand outside the fixture: one reads the table from disk, the other looks at an object
 * that has no table yet.
 */
#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace vesk {
namespace {

// clang-format off
const char* kTable = R"js({
  "languages": [
    {"name": "Korean", "code": "ko"},
    {"name": "English", "code": "en"},
    {"name": "Chinese (Simplified)", "code": "cn"}
  ],
  "terms": {
    "SkyTown": {"ko": "하늘 마을", "en": "Sky Town", "cn": "天空镇"},
    "SleepingQeust": {"ko": "잠자기", "en": ""}
  }
})js";
// clang-format on

class L10n : public ::testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so no test goes on with a table
    // that did not load.
    void SetUp() override { ASSERT_TRUE(loc.Load(kTable)); }
    Log log;
    // Declared after log because members are built in declaration order and this one is built from
    // log.
    Localization loc{log};
};

TEST_F(L10n, LanguageSwitchByNameIgnoresCase) {
    EXPECT_EQ(loc.CurrentLanguage(), "Korean"); // the table's first
    EXPECT_TRUE(loc.SetLanguage("english"));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.CurrentLanguageCode(), "en");
    EXPECT_TRUE(loc.SetLanguage("Chinese (Simplified)"));
    EXPECT_EQ(loc.CurrentLanguageCode(), "cn");
    EXPECT_FALSE(loc.SetLanguage("Klingon"));
    // A refused name leaves the language as it was, and the refused name is written to the log.
    EXPECT_EQ(loc.CurrentLanguage(), "Chinese (Simplified)");
    EXPECT_TRUE(log.Contains("Klingon"));
}

TEST_F(L10n, TermsTranslateInTheCurrentLanguageOrShowTheirKey) {
    loc.SetLanguage("korean");
    EXPECT_EQ(loc.Translate("SkyTown"), "하늘 마을");
    EXPECT_EQ(loc.Translate("SleepingQeust"), "잠자기");
    loc.SetLanguage("English");
    EXPECT_EQ(loc.Translate("SkyTown"), "Sky Town");
    EXPECT_EQ(loc.Translate("SleepingQeust"), "SleepingQeust"); // empty text
    EXPECT_EQ(loc.Translate("NoSuchTerm"), "NoSuchTerm");
    // TryTranslate comes back empty where Translate falls back to the key; an empty text counts as
    // missing just like an unknown term.
    EXPECT_FALSE(loc.TryTranslate("SleepingQeust"));
    EXPECT_FALSE(loc.TryTranslate("NoSuchTerm"));
    // A language named in the call is used instead of the current one, English here, and its case
    // is ignored too.
    EXPECT_EQ(loc.TryTranslate("SkyTown", "CHINESE (SIMPLIFIED)"), "天空镇");
    EXPECT_FALSE(loc.TryTranslate("SkyTown", "Klingon"));
    // HasTerm asks about the key alone, so a term whose English text is empty still counts.
    EXPECT_TRUE(loc.HasTerm("SleepingQeust"));
    EXPECT_EQ(loc.TermCount(), 2u);
}

TEST_F(L10n, ListenersHearRealChangesOnly) {
    std::vector<std::string> heard;
    // Of the five switches below only the move to English is heard: Korean is already current,
    // "english" is the same language again, "Klingon" is refused, and the last switch comes after
    // the listener was removed.
    const int token = loc.AddLanguageChanged([&](const std::string& l) { heard.push_back(l); });
    loc.SetLanguage("Korean"); // already current
    loc.SetLanguage("English");
    loc.SetLanguage("english");
    loc.SetLanguage("Klingon");
    loc.RemoveLanguageChanged(token);
    loc.SetLanguage("Korean");
    EXPECT_EQ(heard, (std::vector<std::string>{"English"}));
}

TEST_F(L10n, BadTablesAreRefusedAndTheOldOneStays) {
    loc.SetLanguage("English");
    // The entries cover broken JSON, wrong types, an absent or empty language list, a missing or
    // empty field, names that differ only in case, a repeated code, and term text under a code no
    // language declares. The last entry lacks its closing brace.
    const std::vector<std::string> bad = {
        "",
        "not json",
        "[]",
        R"js({"terms": {}})js",
        R"js({"languages": []})js",
        R"js({"languages": [{"name": "A"}]})js",
        R"js({"languages": [{"name": "A", "code": 1}]})js",
        R"js({"languages": [{"name": "", "code": "a"}]})js",
        R"js({"languages": [{"name": "A", "code": "a"}, {"name": "a", "code": "b"}]})js",
        R"js({"languages": [{"name": "A", "code": "a"}, {"name": "B", "code": "a"}]})js",
        R"js({"languages": [{"name": "A", "code": "a"}], "terms": []})js",
        R"js({"languages": [{"name": "A", "code": "a"}], "terms": {"T": "text"}})js",
        R"js({"languages": [{"name": "A", "code": "a"}], "terms": {"T": {"zz": "typo"}}})js",
        R"js({"languages": [{"name": "A", "code": "a"}], "terms": {"T": {"a": 5}}})js",
        R"js({"languages": [{"name": "A", "code": "a"}], "terms": {"T": {"a": "x"}})js",
    };
    for (const std::string& text : bad) {
        // Cleared for each entry, so the "not loaded" message must come from this load and not
        // from an earlier one.
        log.Clear();
        EXPECT_FALSE(loc.Load(text)) << text;
        EXPECT_TRUE(log.Contains("not loaded")) << text;
    }
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.Translate("SkyTown"), "Sky Town");
}

TEST_F(L10n, ReloadKeepsTheCurrentLanguageWhenItStillExists) {
    loc.SetLanguage("English");
    // English stands second in the new table, so staying on it shows that the language was kept
    // and not reset to the first entry.
    ASSERT_TRUE(
        loc.Load(R"js({"languages": [{"name": "Japanese", "code": "ja"}, {"name": "English", "code": "en"}],
                            "terms": {"SkyTown": {"en": "Sky"}}})js"));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.Translate("SkyTown"), "Sky");
    // A table without "terms" is accepted and holds none. English is gone from it, so the first
    // language takes over.
    ASSERT_TRUE(loc.Load(R"js({"languages": [{"name": "Japanese", "code": "ja"}]})js"));
    EXPECT_EQ(loc.CurrentLanguage(), "Japanese");
    EXPECT_EQ(loc.TermCount(), 0u);
}

TEST(L10nResources, LoadsTheTableFromTheDataFolder) {
    namespace fs = std::filesystem;
    std::random_device rd;
    const fs::path root = fs::temp_directory_path() / ("vesk-l10n-" + std::to_string(rd()));
    fs::create_directories(root);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadFrom reads it.
    std::ofstream(root / "Localization.json") << kTable;
    Log log;
    Resources res(root, log);
    Localization loc(log);
    EXPECT_TRUE(loc.LoadFrom(res));
    EXPECT_EQ(loc.Languages().size(), 3u);
    EXPECT_FALSE(loc.LoadFrom(res, "Missing"));
    fs::remove_all(root);
}

TEST(L10nEmpty, BeforeATableNothingIsCurrent) {
    Log log;
    Localization loc(log);
    // Without a table there is no language to fall back on, so the name is empty, switching fails
    // and Translate returns the key.
    EXPECT_EQ(loc.CurrentLanguage(), "");
    EXPECT_FALSE(loc.SetLanguage("English"));
    EXPECT_EQ(loc.Translate("SkyTown"), "SkyTown");
}

} // namespace
} // namespace vesk
