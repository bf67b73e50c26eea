/*
 * Tests the text checks on two kinds of input: the game's own data, which must pass without
 * errors, and small temporary folders with planted faults, which must give the expected messages.
 * CheckTexts covers the row table and the terms, CheckDialogueTexts the conversations and speaker
 * names, and both return error lists that the tests join into one string to search and count. The
 * last tests build a catalogue of texts by language and ask it whether a text seen on screen
 * belongs to the running language, where an empty answer means it does.
 */
#include "presentation/TextCheck.h"
#include "PresentationScene.h"
#include "presentation/csvReader.h"
#include "presentation/languageController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vesk::testing {
namespace {

using LC = languageController;

// Puts one error on each line, so an empty string means no errors and the tests can count errors
// by counting line breaks. This holds as long as a message contains no line break itself.
std::string Joined(const ContentErrors& errors) {
    std::string all;
    for (const ContentError& e : errors) {
        all += e.ToString() + "\n";
    }
    return all;
}

// The game's own texts: every row, term and line of the translated files passes.
TEST(TextCheck, TheGamesTablesHaveEveryTextInEveryLanguage) {
    const ContentErrors errors = CheckTexts(VESK_DATA_DIR);
    EXPECT_TRUE(errors.empty()) << Joined(errors);
    const ContentErrors lines = CheckDialogueTexts(VESK_DATA_DIR);
    EXPECT_TRUE(lines.empty()) << Joined(lines);
}

// The table over the roles: each row read by the game has a text in every column, none a
// stand-in, and each fits its role's width; the short roles hold short texts.
TEST(TextCheck, EveryRowFitsItsRole) {
    // Binary mode keeps the bytes as they are stored, with no conversion of line ends before
    // parsing.
    std::ifstream in(std::filesystem::path(VESK_DATA_DIR) / "Language.csv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto records = csvReader::Parse(text.str());
    // The loop below indexes records up to and including kLastRow, so a shorter table has to end
    // the test here.
    ASSERT_GE(records.size(), static_cast<size_t>(LC::kLastRow + 1));
    // Tallies per role. The count goes up once per language, so one table row adds as many as
    // there are languages; the test only asks that it is above zero.
    struct Seen {
        std::string_view prefix;
        int rows = 0;
        int widest = 0;
    };
    std::vector<Seen> seen;
    for (const TextRole& role : TextRoles()) {
        seen.push_back({role.prefix});
    }
    for (int row = 0; row <= LC::kLastRow; ++row) {
        const csvReader::Record& record = records[static_cast<size_t>(row)];
        const std::string key = csvReader::ToText(record.at("key"));
        const TextRole& role = RoleOfKey(key);
        // RoleOfKey answers an unknown key with a role whose prefix is empty. Without a role there
        // is no width limit to test against, so the test stops.
        ASSERT_FALSE(role.prefix.empty()) << "row " << row << " has no role: " << key;
        for (const auto& language : LC::kLanguages) {
            SCOPED_TRACE(key + " " + std::string(language.code));
            const auto cell = record.find(std::string(language.code));
            // Has to be fatal, because the next step reads through the iterator.
            ASSERT_NE(cell, record.end());
            const std::string value = csvReader::ToText(cell->second);
            EXPECT_FALSE(value.empty());
            EXPECT_FALSE(IsPlaceholderText(value)) << value;
            EXPECT_LE(TextWidth(value), role.maxWidth) << value;
            for (Seen& s : seen) {
                if (s.prefix == role.prefix) {
                    ++s.rows;
                    s.widest = std::max(s.widest, TextWidth(value));
                }
            }
        }
    }
    // Every role the table has is used, so a wrong prefix in the list shows.
    for (const Seen& s : seen) {
        EXPECT_GT(s.rows, 0) << s.prefix;
    }
    EXPECT_LE(RoleOfKey("label.bed").maxWidth, 14);
    EXPECT_LE(RoleOfKey("talk.23").maxWidth, 14);
}

TEST(TextCheck, WidthCountsWideScriptsTwiceAndLineBreaksNot) {
    struct Case {
        const char* text;
        int width;
    };
    // Hangul, kana and Han characters take two cells, so two of them make 4, and so does a
    // full-width letter with 2. An accented letter takes one cell although it is two bytes long.
    // The break marker @ and its full-width form take none, which leaves "a@b" at 2.
    const Case cases[] = {
        {"", 0},    {"Talk", 4}, {"대화", 4}, {"話す", 4}, {"对话", 4},     {"Él", 2},
        {"a@b", 2}, {"a＠b", 2}, {"Ａ", 2},   {"\xff", 1}, {"\xe2\x82", 2},
    };
    // (The last two are broken UTF-8: each stray byte counts as one narrow character.)
    for (const Case& c : cases) {
        EXPECT_EQ(TextWidth(c.text), c.width) << c.text;
    }
    // A placeholder is a text enclosed in square brackets from its first to its last character. An
    // unclosed bracket, or brackets after other words, make an ordinary text.
    EXPECT_TRUE(IsPlaceholderText("[row 8: button bed]"));
    EXPECT_TRUE(IsPlaceholderText("[행 23: 대화 버튼]"));
    EXPECT_FALSE(IsPlaceholderText("[row 8"));
    EXPECT_FALSE(IsPlaceholderText("Talk [x]"));
}

// A small table and term file with one fault each, and what the check says about them.
struct BrokenTexts : ::testing::Test {
    TempDir data;
    // Writes the same text into all seven language columns, so a fault in the text is reported
    // seven times. The text is not quoted, so it must not contain a comma.
    std::string Row(const std::string& key, const std::string& text) {
        std::string line = key;
        for (int i = 0; i < 7; ++i) {
            line += "," + text;
        }
        return line + "\n";
    }
    // Builds a table that is long enough to pass the length check: the header, the given rows,
    // then harmless filler up to kLastRow. Any error found then comes from the given rows.
    std::string Table(const std::string& rowsAfterTheFirst) {
        std::string t = "key,ko,en,ja,es,it,tw,cn\n" + rowsAfterTheFirst;
        // The filler starts at the number of line breaks in the given rows, so each of them must
        // end with one. One given row takes index 0, and the filler begins with ambient.1.
        for (int row = static_cast<int>(std::count(rowsAfterTheFirst.begin(), rowsAfterTheFirst.end(), '\n'));
             row <= LC::kLastRow; ++row) {
            t += Row("ambient." + std::to_string(row), "Hello");
        }
        return t;
    }
    // Starts from a term file that is complete in all seven languages, so a test that changes only
    // the table sees no errors from the terms.
    void SetUp() override {
        data.Write(
            "Localization.json",
            R"({"terms": {"SkyTown": {"ko": "하늘 마을", "en": "Sky Town", "ja": "空の町", "es": "Villa Cielo",
                       "it": "Borgo Cielo", "tw": "天空鎮", "cn": "天空镇"}}})");
    }
    std::string Check() { return Joined(CheckTexts(data.path)); }
};

TEST_F(BrokenTexts, EachFaultIsReportedWithItsRowAndLanguage) {
    struct Case {
        std::string rows;
        std::string message;
        long errors; // one per language the fault is in
    };
    // The second row has only six texts, so just the last column, cn, is missing. The widths are
    // counted in cells: the English label has 23 narrow characters, and the Korean one has ten
    // syllables and two spaces, 10 * 2 + 2 = 22, both above the limit of 14.
    const Case cases[] = {
        {Row("label.bed", "[row 0: button bed]"),
         "row 0 (label.bed): ko: placeholder text \"[row 0: button bed]\"", 7},
        {"label.bed,Look,Look,Look,Look,Look,Look\n", "row 0 (label.bed): cn: no text in this language", 1},
        {"room.port,,Port,Port,Port,Port,Port,Port\n",
         "row 0 (room.port): ko: the text is empty, and a room name is shown", 1},
        {Row("label.bed", "Examine the bed closely"), "is 23 cells wide; a button label takes at most 14", 7},
        {Row("label.bed", "침대를 자세히 살펴보기"), "ko: \"침대를 자세히 살펴보기\" is 22 cells wide", 7},
    };
    for (const Case& c : cases) {
        data.Write("Language.csv", Table(c.rows));
        const std::string found = Check();
        EXPECT_NE(found.find(c.message), std::string::npos) << found;
        // The exact count makes sure that the fault brings no further errors with it and that the
        // filler rows pass.
        EXPECT_EQ(std::count(found.begin(), found.end(), '\n'), c.errors) << found;
    }
}

TEST_F(BrokenTexts, UnusedRowsMayBeEmptyAndShortTablesAndTermsAreReported) {
    // Keys with the unused prefix are exempt from the rule against empty texts.
    data.Write("Language.csv", Table("unused.0,,,,,,,\n"));
    EXPECT_EQ(Check(), "");

    data.Write("Language.csv", "key,ko,en,ja,es,it,tw,cn\n" + Row("label.bed", "Look"));
    EXPECT_NE(Check().find("has 1 rows; the game reads 464"), std::string::npos);

    // One byte more than the limit, which must be reported as a table that is too big.
    data.Write("Language.csv", std::string(csvReader::kMaxTableBytes + 1, ','));
    EXPECT_NE(Check().find("Language.csv: the table is"), std::string::npos);

    // A good table is put back first, so that the errors that follow come from the term file.
    data.Write("Language.csv", Table(""));
    data.Write("Localization.json", R"({"terms": {"SkyTown": {"en": "Sky Town", "ko": "[용어]"}}})");
    const std::string terms = Check();
    EXPECT_NE(terms.find("term SkyTown: ko: placeholder text"), std::string::npos) << terms;
    EXPECT_NE(terms.find("term SkyTown: cn: no text in this language"), std::string::npos) << terms;
    // Broken JSON, and below it a file that does not exist, must come back as errors naming the
    // file and not as exceptions.
    data.Write("Localization.json", "{");
    EXPECT_NE(Check().find("Localization.json: not a JSON object"), std::string::npos);
    std::filesystem::remove(data.path / "Localization.json");
    EXPECT_NE(Check().find("Localization.json"), std::string::npos);
}

TEST_F(BrokenTexts, ConversationLinesNeedEverLanguage) {
    std::filesystem::create_directories(data.path / "dialogue");
    std::ofstream(data.path / "dialogue" / "a.json") << R"({"conversations": [{"title": "T", "entries": [
        {"id": 0, "links": [1]},
        {"id": 1, "text": {"ko": "가", "en": "A", "ja": "ア", "es": "A", "it": "A", "tw": "甲", "cn": "甲"}},
        {"id": 2, "text": {"cn": "乙", "en": "B"}},
        {"id": 3, "text": {"ko": "", "en": "[row 3]", "ja": "ウ", "es": "C", "it": "C", "tw": "丙", "cn": "丙"}}]}]})";
    std::ofstream(data.path / "dialogue" / "quests.json") << R"({"quests": []})";
    const std::string found = Joined(CheckDialogueTexts(data.path));
    for (const char* code : {"ko", "ja", "es", "it", "tw"}) {
        EXPECT_NE(found.find("dialogue/a.json: T/2: " + std::string(code) + ": no text in this language"),
                  std::string::npos)
            << found;
    }
    EXPECT_NE(found.find("T/3: ko: the text is empty"), std::string::npos) << found;
    EXPECT_NE(found.find("T/3: en: placeholder text"), std::string::npos) << found;
    // Entry 2 lacks five of the seven languages and entry 3 has two faults, an empty text and a
    // placeholder, which makes seven. Entry 0 has no text at all and adds none.
    EXPECT_EQ(std::count(found.begin(), found.end(), '\n'), 7) << found;
    // The second argument limits the check to the named files, so the faults in a.json are not
    // seen here. A named file that is not there is an error.
    EXPECT_EQ(Joined(CheckDialogueTexts(data.path, {"quests.json"})), "");
    EXPECT_NE(Joined(CheckDialogueTexts(data.path, {"missing.json"})).find("dialogue/missing.json"),
              std::string::npos);
}

// The name shown above a speaker's lines is a text like any other: in every language, and there
// at all (else the actor's bare name would show).
TEST_F(BrokenTexts, SpeakerNamesNeedEveryLanguage) {
    std::filesystem::create_directories(data.path / "dialogue");
    std::ofstream(data.path / "dialogue" / "actors.json") << R"({"actors": [
        {"name": "Good", "displayName": {"ko": "가", "en": "A", "ja": "ア", "es": "A", "it": "A", "tw": "甲", "cn": "甲"}},
        {"name": "Half", "displayName": {"cn": "乙", "en": "B", "ko": "을", "ja": "イ", "es": "B", "it": "B"}},
        {"name": "Bare"}]})";
    const std::string found = Joined(CheckDialogueTexts(data.path));
    EXPECT_NE(found.find("dialogue/actors.json: actor Half: tw: no text in this language"), std::string::npos)
        << found;
    EXPECT_NE(found.find("actor Bare: displayName: no display name"), std::string::npos) << found;
    EXPECT_EQ(found.find("actor Good"), std::string::npos) << found;
    // Half lacks one language and gives one error. Bare has no display name at all, which counts
    // as one error and not as one per language.
    EXPECT_EQ(std::count(found.begin(), found.end(), '\n'), 2) << found;
}

// What a run in one language may show: its own texts, and nothing of another language's, no
// placeholder, no bare object name.
TEST(ShownTexts, TellsWhetherATextSeenIsOfTheRunsLanguage) {
    ShownTexts texts;
    texts.Add("ko", "해초 채집하기");
    texts.Add("en", "Gather seaweed");
    // The same word in two languages is accepted in both; in a third, the fault names both owners.
    texts.Add("es", "Radio");
    texts.Add("it", "Radio");
    texts.Add("ko", "첫 줄@둘째 줄");
    texts.Add("tw", "前往");
    texts.Add("cn", "前往");
    // Longer than the 150 characters shown in the cut-off case below, so it can match by its
    // beginning.
    texts.Add("ko", std::string(200, 'a') + " tail");
    struct Case {
        const char* language;
        std::string text;
        const char* fault; // "" when it may show
    };
    // A progress count such as (3 / 5) after a known text is ignored, and texts without letters
    // pass in any language. A text ending in an ellipsis may match the start of a long entry, but
    // the start of an entry without the ellipsis, like the first word of the seaweed line, is a
    // fault. Languages in a message are sorted by code, so cn comes before tw although tw was
    // added first.
    const Case cases[] = {
        {"ko", "해초 채집하기", ""},
        {"ko", "해초 채집하기 (3 / 5)", ""},
        {"ko", "첫 줄 둘째 줄", ""}, // the break marker shows as a space
        {"es", "Radio", ""},
        {"it", "Radio", ""},
        {"tw", "前往", ""},
        {"ko", "0 %", ""},
        {"ko", "⚙", ""},
        {"ko", std::string(150, 'a') + "…", ""},
        {"ko", "Gather seaweed", "a text of en, not of ko"},
        {"ko", "Gather seaweed (3 / 5)", "a text of en, not of ko"},
        {"ja", "前往", "a text of cn, tw, not of ja"},
        {"en", "Radio", "a text of es, it, not of en"},
        {"ko", "[행 23: 대화 버튼]", "a placeholder"},
        {"ko", "QuestGuidePopOwner", "none of the content's texts in ko"},
        {"ko", "해초", "none of the content's texts in ko"},
        {"ko", "a…", "none of the content's texts in ko"}, // a short text is never cut
        {"xx", "Radio", "a text of es, it, not of xx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts.Fault(c.language, c.text), c.fault) << c.language << " " << c.text;
    }
}

// The game's content read as a catalogue: a row of the table, a term, a line and a speaker's
// name are each found in their own language and not in another.
TEST(ShownTexts, ReadsEverySourceOfTheGamesTexts) {
    ContentErrors errors;
    const ShownTexts texts = ShownTexts::Read(VESK_DATA_DIR, errors);
    EXPECT_TRUE(errors.empty()) << Joined(errors);
    EXPECT_EQ(texts.Fault("ko", "대화"), ""); // the talk button's row
    EXPECT_EQ(texts.Fault("es", "Hablar"), "");
    EXPECT_EQ(texts.Fault("ja", "僕（心の声）"), ""); // a speaker's name
    EXPECT_EQ(texts.Fault("it", "Non adesso."), "");  // a line of Part 1
    EXPECT_EQ(texts.Fault("ko", "Talk"), "a text of en, not of ko");
    EXPECT_EQ(texts.Fault("it", "Fai addormentare le guardie"), ""); // a term
    EXPECT_EQ(texts.Fault("cn", "다 고쳤다. 가서 레버를 당기거라. 나는 여기서 기다리마."),
              "a text of ko, not of cn");

    TempDir broken;
    ContentErrors missing;
    // An empty folder: the missing table has to be reported through the error list, and the
    // catalogue returned is not needed.
    ShownTexts::Read(broken.path, missing);
    EXPECT_NE(Joined(missing).find("Language.csv"), std::string::npos) << Joined(missing);
}

} // namespace
} // namespace vesk::testing
