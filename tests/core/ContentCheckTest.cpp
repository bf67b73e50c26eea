// The content check on the landed content and on damaged copies of it: each damage must be
// reported, naming where it is, and nothing else may hide it.
#include "core/ContentCheck.h"
#include "tests/platform/fs/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Puts each error on its own line, so an empty list gives an empty string. The landed content is
// compared with that empty string, and a damaged copy's result is searched and printed on failure.
std::string Describe(const ContentErrors& errors) {
    std::string out;
    for (const auto& e : errors) {
        out += e.ToString() + "\n";
    }
    return out;
}

// Binary mode keeps line endings as they are on disk, which matters because some replaced texts in
// kDamages contain a newline. A file that can't be opened gives an empty string; the searches that
// follow then find nothing and the test's ASSERT stops it.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Truncates and writes in binary, so apart from the replaced piece the file goes back byte for
// byte as ReadFile returned it.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

TEST(ContentCheck, TheLandedContentPasses) {
    ContentCheckReport report = CheckGameContent(VESK_DATA_DIR);
    EXPECT_EQ(Describe(report.errors), "");
    // The unauthored chapters are named, with how many ids the check passed over: as many as the
    // list holds, which shrinks as rooms are built.
    const std::string list = ReadFile(fs::path(VESK_DATA_DIR) / "unauthored-checkpoints.json");
    // Takes the first bracket pair in the file as the list of ids, so the file must hold no other
    // bracket ahead of it.
    const auto open = list.find('['), close = list.find(']');
    ASSERT_NE(open, std::string::npos);
    ASSERT_NE(close, std::string::npos);
    const std::string ids = list.substr(open, close - open);
    // Counts commas and adds one if there is a digit: "[13, 24" gives 1 + 1 = 2, while an empty
    // list leaves "[" and gives 0. The digit test is what tells one id from none, since neither
    // has a comma.
    const auto count = std::count(ids.begin(), ids.end(), ',') +
                       (ids.find_first_of("0123456789") == std::string::npos ? 0 : 1);
    // With every room built the list is empty and nothing is passed over.
    const std::string expected = count == 0 ? "checkpoint ids not authored yet"
                                            : std::to_string(count) + " checkpoint ids not authored yet";
    // For an empty list the expected text carries no number, so a note about unauthored ids with
    // whatever count makes this true and fails the check below.
    const bool named = std::any_of(report.notes.begin(), report.notes.end(), [&](const std::string& note) {
        return note.find(expected) != std::string::npos;
    });
    EXPECT_EQ(named, count != 0);
}

// One edit to one file of a copied data folder. The fields point at string literals, so a case can
// be copied freely as a test parameter.
struct Damage {
    const char* name;
    const char* file; // under data/
    // The first occurrence in the file is the one replaced, so the text has to be long enough to
    // pick out the intended place.
    const char* from; // text replaced (must be there)
    const char* to;
    const char* wanted; // a piece of one reported error
};

// Most rows misspell or blank one value and leave the rest of the file alone, so the error comes
// from that value. In the row cut short, the last cell and its comma go, leaving 7 cells under the
// header's 8; the full-width comma inside the text is no separator.
const Damage kDamages[] = {
    {"a call target's component removed", "scenes/Vesk/22-Part2.json",
     R"({"type": "JuiceNPCController", "fields": {"juiceType": "varietystore"}})",
     R"({"type": "SpriteRenderer"})",
     "the conversation calls isJuiceGame (dialogue/part2.json), but no component of the object has that "
     "method"},
    {"a call to an object nobody placed", "dialogue/part2.json",
     R"("target": "BuildingOwner", "method": "EnableRadioEvent")",
     R"("target": "BuildingOwnr", "method": "EnableRadioEvent")", "no placed object has that name"},
    {"a required reference unset", "scenes/Vesk/00-Managers.json", R"("LampTownInitPos": "#LampTownInitPos")",
     R"("LampTownInitPos": null)", "TestCodeManager.LampTownInitPos: required from checkpoint 13, not set"},
    {"a checkpoint's spawn point unset", "scenes/Vesk/00-Managers.json", R"("ChapelPos": "#ChapelPos")",
     R"("ChapelPos": null)", "checkpoint 24 moves the player here, but it is not set"},
    {"an animator state missing", "animators/Player.json", R"({"name": "edge_idle")",
     R"({"name": "edge_idol")", "plays edge_idle, which controller Player of"},
    {"a sound missing", "sounds.json", R"({"name": "traumaSound")", R"({"name": "traumaSounds")",
     "AudioSource.clip: sound traumaSound is not in sounds.json"},
    {"a language row missing", "Language.csv", "\ncard.Card2,", "\n,",
     "Language.csv: line 3: a row without a key"},
    {"a language row cut short", "Language.csv", ",窗边母亲的油灯，@整夜等着船回家。\n", "\n",
     "Language.csv: line 3: 7 cells, the header has 8"},
    {"a language column missing", "Language.csv", "key,ko,en,ja,es,it,tw,cn", "key,ko,en,ja,es,it,tw,zh",
     "Language.csv: line 1: no column cn"},
    {"a term table without a language", "Localization.json", R"({"name": "Italian", "code": "it"},)", "",
     "Localization.json: [Localization] term table not loaded: term Ending_1 names an unknown language code "
     "it"},
    {"a sound list that is not one", "sounds.json", R"("length": 0.35})", R"("length": "long"})",
     "sounds.json: "},
    {"a package switch of the wrong kind", "package/assets/GameConf.json", R"("EnableFcm": false)",
     R"("EnableFcm": "no")", "package/assets/GameConf.json: EnableFcm: expected true or false"},
    {"a placeholder text", "Language.csv", ",窗边母亲的油灯，@整夜等着船回家。\n", ",[行 1: 记忆卡 Card2]\n",
     "placeholder text \"[行 1: 记忆卡 Card2]\""},
    {"a conversation line missing a language", "dialogue/part3.json", R"("ko": ")", R"("kx": ")",
     "dialogue/part3.json"},
    {"an unauthored list naming no checkpoint", "unauthored-checkpoints.json", R"("checkpoints": [])",
     R"("checkpoints": [2500])", "unauthored-checkpoints.json: checkpoints: no checkpoint 2500"},
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it, the struct
// would be shown as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// Also names the case in the test list.
std::string CaseName(const Damage& d) {
    // GoogleTest accepts only letters, digits and underscores in parameter names, and they must be
    // unique. "a sound missing" becomes "a_sound_missing", so two descriptions must differ in more
    // than punctuation.
    std::string name;
    for (const char* c = d.name; *c; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

class DamagedContent : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedContent, IsReportedWhereItIs) {
    const Damage& d = GetParam();
    // Its own folder: other builds on this machine run the same cases at once.
    const test::TempDir folder;
    const fs::path copy = folder / ("vesk-damaged-" + CaseName(d));
    // The whole folder is copied because a damaged file is checked against others, such as a scene
    // against a conversation that calls into it.
    fs::copy(VESK_DATA_DIR, copy, fs::copy_options::recursive);
    std::string text = ReadFile(copy / d.file);
    const size_t at = text.find(d.from);
    // Stops when the content has been edited and the text is gone; replace would otherwise throw
    // on npos.
    ASSERT_NE(at, std::string::npos) << d.file << " no longer holds " << d.from;
    text.replace(at, std::string(d.from).size(), d.to);
    WriteFile(copy / d.file, text);

    ContentCheckReport report = CheckGameContent(copy);
    const std::string errors = Describe(report.errors);
    // Looks for a piece of the joined errors, so one damage may cause further errors without
    // failing the case.
    EXPECT_NE(errors.find(d.wanted), std::string::npos) << "wanted: " << d.wanted << "\ngot:\n" << errors;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedContent, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return CaseName(info.param); });

} // namespace
} // namespace vesk
