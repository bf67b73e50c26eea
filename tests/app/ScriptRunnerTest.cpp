/*
 * Plays commands against a small screen and checks what they do and what the runner prints.
 * Commands enter one at a time through Execute, as a script through RunScript, or from a pipe
 * through RunInteractive. Execute returns an error text, empty on success, and may leave frames
 * pending, which the fixture's Run then steps through. Trace lines collect in the fixture's list,
 * while clicks show up in the scene's counters. While a runner lives, it stands in for the
 * dialogue view it found, so the order in which views and runners are made matters.
 */
#include "app/vesk/ScriptRunner.h"
#include "AppScene.h"
#include "app/vesk/LineReader.h"
#include "minigames/DragHandle.h"
#include "platform/Platform.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/TestConversationView.h"
#include "platform/engine/Sequence.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/ScratchCard.h"

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace vesk::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kDatabase = R"({
  "settings": {"defaultLanguage": "en", "languages": ["en"]},
  "actors": [{"name": "Player", "player": true, "displayName": {"en": "Me"}},
             {"name": "OldMan", "displayName": {"en": "Old man"}}],
  "quests": [], "variables": []
})";
// Entry 1 opens a menu of entries 2 and 3, and both lead to entry 4, so the conversation ends with
// the same line whichever response is chosen. Entry 0 has no text and leaves no subtitle in the
// trace.
constexpr const char* kConversations = R"({"conversations": [{
  "title": "Greet", "actor": "OldMan", "conversant": "Player",
  "entries": [
    {"id": 0, "links": [1]},
    {"id": 1, "speaker": "OldMan", "text": {"en": "Sleep?"}, "links": [2, 3]},
    {"id": 2, "speaker": "Player", "text": {"en": "Yes"}, "links": [4]},
    {"id": 3, "speaker": "Player", "text": {"en": "No"}, "links": [4]},
    {"id": 4, "speaker": "OldMan", "text": {"en": "Suit yourself."}}
  ]}]})";

// The scene is a base class, so its world exists before the runner member is built on it and is
// destroyed after the runner.
class AppScriptRunner : public ::testing::Test, public AppScene {
protected:
    std::string Run(const std::string& line) {
        ParsedCommand p = ParseCommand(line);
        EXPECT_EQ(p.error, "") << line;
        std::string error = runner->Execute(p.command);
        // Commands such as a wait only leave frames to be run. The loop stops when none are
        // pending or when StepFrame reports that it cannot go on.
        while (runner->PendingFrames() > 0 && runner->StepFrame()) {
        }
        return error;
    }
    bool Traced(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    Lines lines;
    // Declared after lines because its trace callback writes there: members are destroyed in
    // reverse order, so the list outlives the runner.
    std::unique_ptr<ScriptRunner> runner =
        std::make_unique<ScriptRunner>(w, [this](const std::string& l) { lines.push_back(l); });
};

TEST_F(AppScriptRunner, TapsButtonsByPathAndThePromptAndRefusesWhatIsNotThere) {
    EXPECT_EQ(Run("tap Canvas/Menu/Start"), "");
    // The bare object name finds the same button as the full path.
    EXPECT_EQ(Run("tap Start"), "");
    EXPECT_EQ(startClicks, 2);

    EXPECT_EQ(Run("tap prompt"), "tap prompt: no prompt is shown");
    EXPECT_EQ(Run("tap Canvas/Nothing"), "tap: no object Canvas/Nothing");
    // A hidden object gets a different message from one that does not exist, which tells a
    // script's author whether the path or the moment is wrong.
    EXPECT_EQ(Run("tap Canvas/Prompt"), "tap: Canvas/Prompt is not shown");
    // A shown but disabled button must return an error, not a silent success, and the click count
    // stays at 2.
    start->SetInteractable(false);
    EXPECT_NE(Run("tap Canvas/Menu/Start").find("cannot be tapped"), std::string::npos);
    EXPECT_EQ(startClicks, 2);

    prompt->SetActive(true);
    EXPECT_EQ(Run("tap prompt"), "");
    EXPECT_EQ(promptClicks, 1);
    // A point over the prompt reaches it through the hit test as well.
    EXPECT_EQ(Run("tap 900 700"), "");
    EXPECT_EQ(promptClicks, 2);
    EXPECT_TRUE(Traced("prompt Open"));
}

TEST_F(AppScriptRunner, DragsFromTheMiddleOfAnObjectAndRefusesWhatIsNotThere) {
    // A card over the right half of the menu: a drag from its middle rubs only that half.
    GameObject* surface = Box(menu, "Card", {1400, 540}, {400, 200});
    surface->AddComponent<Image>();
    auto* card = surface->AddComponent<ScratchCard>();
    // The grid cuts the 400 by 200 card into cells of 40 by 20. A drag of 200 from the middle runs
    // from x 200 to the right edge at 400, which takes in column 9 (360 to 400) and leaves column
    // 0 (0 to 40) alone.
    card->gridWidth = card->gridHeight = 10;
    card->brushRadius = 10;
    EXPECT_EQ(Run("drag 200 0 Canvas/Menu/Card"), "");
    EXPECT_TRUE(card->IsCleared(9, 5));
    EXPECT_FALSE(card->IsCleared(0, 5)) << "the stroke starts in the middle, not at the left edge";
    EXPECT_GT(card->Progress(), 0.f);

    EXPECT_EQ(Run("drag 10 0 Canvas/Nothing"), "drag: no object Canvas/Nothing");
    EXPECT_EQ(Run("drag 10 0 Canvas/Prompt"), "drag: Canvas/Prompt is not shown");
}

TEST_F(AppScriptRunner, CheckpointNeedsTheMainScene) {
    EXPECT_EQ(Run("checkpoint 2"), "checkpoint: the main scene is not loaded");
}

TEST_F(AppScriptRunner, PlaysAConversationThroughTheTraceAndTheViewItReplaced) {
    auto& dialogue = w.Context<DialogueSystem>();
    // The old runner has to go before the view is set, and the new one must come after, so that it
    // wraps this view. The last lines of the test check that destroying the runner puts the view
    // back.
    runner.reset();
    auto inner = std::make_shared<TestConversationView>(dialogue);
    dialogue.SetView(inner);
    runner = std::make_unique<ScriptRunner>(w, [this](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(
        dialogue.LoadDatabase({{"database.json", kDatabase}, {"conversations.json", kConversations}}).ok);

    // Both commands are refused before the conversation starts, since there is neither a menu nor
    // a subtitle to act on.
    EXPECT_EQ(Run("choose 1"), "choose: no response menu is shown");
    EXPECT_EQ(Run("continue"), "continue: no subtitle waits");
    ASSERT_TRUE(dialogue.StartConversation("Greet"));
    // A number past the end of the menu is refused and leaves the menu open, so the next choice
    // still works.
    EXPECT_EQ(Run("choose 3"), "choose: the menu has 2 responses");
    EXPECT_EQ(Run("choose 2"), "");
    EXPECT_EQ(Run("continue"), "");
    EXPECT_FALSE(dialogue.IsConversationActive());

    Lines talk;
    for (const std::string& l : lines) {
        // Lines about panels report the state of the screen and are left out, so that the
        // comparison covers the conversation alone.
        if (l.rfind("panel", 0) != 0) {
            talk.push_back(l);
        }
    }
    EXPECT_EQ(talk, (Lines{"conversation Greet", "subtitle Old man: Sleep?", "responses 1) Yes 2) No",
                           "subtitle Old man: Suit yourself.", "conversation ended"}));
    EXPECT_FALSE(inner->Trace().empty()); // the game's own view still saw it all
    runner.reset();
    EXPECT_EQ(dialogue.View(), inner);
}

TEST_F(AppScriptRunner, ScriptStopsAtABadCommandWithItsLineAndEndsTheGameOtherwise) {
    Lines errors;
    auto sink = [&](const std::string& l) { errors.push_back(l); };
    ParsedScript bad =
        ParseScript("frames 3\ntap Canvas/Menu/Start\ntap Canvas/Gone\ntap Canvas/Menu/Start\n");
    ASSERT_EQ(bad.error, "");
    EXPECT_EQ(runner->RunScript(bad.commands, sink), 1);
    EXPECT_EQ(errors, (Lines{"vesk: script line 3: tap: no object Canvas/Gone"}));
    EXPECT_EQ(startClicks, 1);
    EXPECT_FALSE(w.HasQuit());

    errors.clear();
    // The script has no quit command; the runner ends the game itself once the last command is
    // done, and later commands are refused.
    ParsedScript good = ParseScript("wait 0.5\nback\n");
    EXPECT_EQ(runner->RunScript(good.commands, sink), 0);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(w.HasQuit());
    EXPECT_EQ(runner->Execute(ParseCommand("wait 1").command), "the game has ended");
}

TEST_F(AppScriptRunner, ScriptRunsAtOneSixtiethOfASecondPerFrame) {
    double before = w.time().time;
    ParsedScript s = ParseScript("wait 2\nquit\nwait 5\n");
    EXPECT_EQ(runner->RunScript(s.commands, [](const std::string&) {}), 0);
    // 120 frames of waiting, one for quit; nothing after it.
    EXPECT_NEAR(w.time().time - before, 121.0 / 60.0, 1e-3);
}

// The body continues long after the call has returned, so it takes its parameters by value. The
// panel itself must still exist when the wait is over.
Sequence ShowAfter(GameObject* panel, double seconds) {
    co_await Wait(seconds);
    panel->SetActive(true);
}

TEST_F(AppScriptRunner, WaitUntilRunsToTheFrameItsLineShowsOrFailsAfterAMinute) {
    menu->SetActive(false);
    // A frame passes with the menu hidden, so showing it later is a change between frames that the
    // trace can report.
    EXPECT_EQ(Run("frames 1"), "");
    // Hosted on the canvas: a sequence on a part of the hidden menu would not run.
    w.sequences().Start(*canvas->GetComponent<Canvas>(), ShowAfter(menu, 1.5));
    Lines errors;
    auto sink = [&](const std::string& l) { errors.push_back(l); };
    double before = w.time().time;
    ParsedScript seen = ParseScript("wait until panel Canvas/Menu shown\n");
    ASSERT_EQ(seen.error, "");
    EXPECT_EQ(runner->RunScript(seen.commands, sink), 0);
    EXPECT_TRUE(errors.empty());
    // The frame that reaches 1.5 s shows the panel; the quit at the script's end is one more.
    EXPECT_NEAR(w.time().time - before, 91.0 / 60.0, 1e-3);
    EXPECT_TRUE(Traced("panel Canvas/Menu shown"));
}

TEST_F(AppScriptRunner, WaitUntilALineThatNeverShowsFailsTheScriptAfterAMinute) {
    Lines errors;
    double before = w.time().time;
    // The time adds up to 1 frame plus the 3600 of the limit. The failed wait ends the script, so
    // the tap after it never happens.
    ParsedScript never = ParseScript("frames 1\nwait until checkpoint 12\ntap Canvas/Menu/Start\n");
    ASSERT_EQ(never.error, "");
    EXPECT_EQ(runner->RunScript(never.commands, [&](const std::string& l) { errors.push_back(l); }), 1);
    EXPECT_EQ(errors,
              (Lines{"vesk: script line 2: wait until: no trace line held 'checkpoint 12' within 60 s"}));
    EXPECT_NEAR(w.time().time - before, (1.0 + 3600.0) / 60.0, 1e-3);
    EXPECT_EQ(startClicks, 0);
}

TEST_F(AppScriptRunner, TerminalReadsLinesReportsBadOnesAndQuitsAtTheEndOfInput) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The text is short enough for the pipe to hold it whole, so the write does not block although
    // nobody is reading yet. Closing the write end then lets the reader meet the end of input.
    const std::string input = "frames 2\nbogus\nhelp\ntap Canvas/Menu/Start\ntap Canvas/Menu/Start";
    ASSERT_EQ(::write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(fds[1]);
    LineReader reader(fds[0]);
    Lines errors;
    // The result is 0 in spite of the bad line: typed input reports a mistake and carries on,
    // whereas a script stops.
    EXPECT_EQ(runner->RunInteractive(
                  reader, [&](const std::string& l) { errors.push_back(l); }, false),
              0);
    ::close(fds[0]);

    EXPECT_EQ(errors, (Lines{"vesk: unknown command 'bogus' (help lists the commands)"}));
    EXPECT_EQ(startClicks, 2); // the last line had no newline
    EXPECT_TRUE(w.HasQuit());
    bool listed = false;
    for (const std::string& l : lines) {
        // The help may arrive as one text of many lines, so the command is looked for inside it,
        // either closing a line or opening an indented one.
        listed = listed || l.find("tap Canvas/Menu/Start\n") != std::string::npos ||
                 l.find("\n  tap Canvas/Menu/Start") != std::string::npos;
    }
    EXPECT_TRUE(listed) << "help lists the buttons that can be tapped";
}

// A world object dragged by a finger over several frames: the slingshot's pouch follows the touch
// while it is held and the release comes once, at the end of the drag.
TEST(AppScriptRunnerDrag, DragsAWorldObjectByAWorldOffsetThroughTheTouches) {
    // This test builds its own scene instead of using the fixture, because the platform and the
    // camera have to be in place before the runner is made.
    AppScene scene;
    TestWorld& w = scene.w;
    InstallPlatform(w);
    GameObject* cam = w.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    GameObject* pouch = w.CreateObject("Pouch");
    // The collider gives the pouch an area that a touch can hit.
    pouch->AddComponent<BoxCollider2D>()->size = Vector2{0.5f, 0.5f};
    auto* handle = pouch->AddComponent<DragHandle>();
    w.Frames(1);
    Vector3 rest = pouch->transform().position();
    int releases = 0;
    Vector3 releasedAt;
    handle->OnDragHandleReleaseEvent.Add([&] {
        ++releases;
        // The position is taken inside the event, so movement after the release cannot change what
        // is compared.
        releasedAt = pouch->transform().position();
    });
    ScriptRunner runner(w, [](const std::string&) {});
    EXPECT_EQ(runner.Execute(ParseCommand("drag 1.5 -1 Nowhere").command), "drag: no object Nowhere");
    // The command returns with the finger held at the end of its path. The frame after it lifts
    // the finger, and then the release arrives.
    EXPECT_EQ(runner.Execute(ParseCommand("drag 1.5 -1 Pouch").command), "");
    EXPECT_EQ(releases, 0) << "the finger is still down";
    w.Frames(1); // as the script runner's next frame
    EXPECT_EQ(releases, 1);
    // The release must happen at the resting place plus the offset of (1.5, -1) in world units,
    // within 0.05.
    EXPECT_NEAR(releasedAt.x, rest.x + 1.5f, 0.05);
    EXPECT_NEAR(releasedAt.y, rest.y - 1, 0.05);
}

} // namespace
} // namespace vesk::testing
