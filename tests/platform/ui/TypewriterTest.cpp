/*
 * Checks that text appears one character at a time on the world's stepped frames, with one event
 * per revealed character and one at the end of a line. ShowText reveals the first character at
 * once, so a three-character line at this rate ends after 12 frames. The listeners append to
 * totals that run across successive lines within a test.
 */
#include "platform/ui/Typewriter.h"
#include "UiFixture.h"

namespace vesk::testing {
namespace {

// Kept apart from the fixture so that a table test can build a fresh scene, with zeroed counts,
// for each case.
struct TypewriterScene : UiScene {
    TypewriterScene() {
        GameObject* o = Box(&root(), "Line", {960, 100}, {800, 100});
        text = o->AddComponent<Text>();
        typer = o->AddComponent<Typewriter>();
        typer->charactersPerSecond = 10; // one character every 6 frames
        typer->onCharacterVisible.Add([this](char32_t c) { chars.push_back(c); });
        typer->onTextShowed->AddListener([this] { ends++; });
    }
    Text* text = nullptr;
    Typewriter* typer = nullptr;
    std::u32string chars;
    int ends = 0;
};

class UiTypewriter : public ::testing::Test, public TypewriterScene {};

TEST_F(UiTypewriter, CountsCodePointsNotBytes) {
    struct Case {
        const char* line;
        std::u32string points;
    };
    const Case cases[] = {
        {"안녕하", U"안녕하"}, {"你好吗", U"你好吗"}, {"a€😀", U"a€😀"}, // one, three and four bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TypewriterScene t;
        t.typer->ShowText(c.line);
        EXPECT_EQ(t.chars.size(), 1u);
        t.w.Frames(12);
        EXPECT_EQ(t.chars, c.points);
        EXPECT_EQ(t.ends, 1);
        EXPECT_EQ(t.text->text, c.line);
        // A finished line stays quiet: more frames add no characters and no second end event.
        t.w.Frames(30);
        EXPECT_EQ(t.chars.size(), 3u);
        EXPECT_EQ(t.ends, 1);
    }
}

TEST_F(UiTypewriter, RevealsAtTheSetRateOnTheSteppedClock) {
    typer->ShowText("안녕하");
    EXPECT_EQ(text->text, "안");
    // Five frames are about 0.083 s, just short of the 0.1 s per character.
    w.Frames(5);
    EXPECT_EQ(text->text, "안");
    w.Frames(1); // 0.1 s
    EXPECT_EQ(text->text, "안녕");
    EXPECT_EQ(ends, 0);
    w.Frames(6);
    EXPECT_EQ(text->text, "안녕하");
    EXPECT_EQ(ends, 1);
}

TEST_F(UiTypewriter, SkipShowsTheRestWithOnlyTheEndEventAndEmptyTextEndsAtOnce) {
    typer->ShowText("你好吗");
    typer->SkipTypewriter();
    EXPECT_EQ(text->text, "你好吗");
    EXPECT_EQ(chars, U"你");
    EXPECT_EQ(ends, 1);
    // Skipping again after the end raises nothing.
    typer->SkipTypewriter();
    w.Frames(20);
    EXPECT_EQ(ends, 1);

    typer->ShowText("");
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(typer->IsShowing());
}

TEST_F(UiTypewriter, AHiddenLineWaitsAndANewTextStartsOver) {
    typer->ShowText("abcd");
    typer->gameObject().SetActive(false);
    // Sixty frames would be enough for all four characters, but time spent hidden doesn't count.
    w.Frames(60);
    EXPECT_EQ(text->text, "a");
    typer->gameObject().SetActive(true);
    w.Frames(6);
    EXPECT_EQ(text->text, "ab");
    typer->ShowText("xy");
    EXPECT_EQ(text->text, "x");
    w.Frames(6);
    // The dropped "cd" never reaches the listener, and the abandoned line raises no end event.
    EXPECT_EQ(chars, U"abxy");
    EXPECT_EQ(ends, 1);
}

} // namespace
} // namespace vesk::testing
