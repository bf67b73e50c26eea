/*
 * Types commands into a small game scene through a real pipe and checks the lines the terminal
 * would show. Play writes the input, hands the read end to a LineReader and lets a ScriptRunner
 * work through it, with one sink collecting trace lines and answers alike. The tests then search
 * the collected lines, or look at the scene itself for clicks, elapsed game time and whether the
 * game has quit. Switches such as checkpointAllowed are handed to the runner inside Play, so they
 * have to be set before it is called.
 */
#include "AppScene.h"
#include "app/vesk/LineReader.h"
#include "app/vesk/ScriptRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace vesk::testing {
namespace {

using Lines = std::vector<std::string>;

// What the terminal shows for input typed (here piped) into a game: trace lines and refusals
// in one stream, as main prints them.
struct Terminal {
    // Input shorter than this is written before anything reads; a larger one could fill the pipe
    // and block that write for good.
    static constexpr size_t kPipeHolds = 4096;

    explicit Terminal(AppScene& scene) : scene(scene) {}

    Lines Play(const Lines& input, const std::function<bool()>& interrupted = {}) {
        std::string text;
        for (const std::string& l : input) {
            text += l + "\n";
        }
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        // The lambda holds copies of the descriptor and the text, so it can run on the writer
        // thread without touching Play's locals. A pipe may take just part of the data per call,
        // so done marks where the next write resumes.
        auto write = [fd = fds[1], text] {
            size_t done = 0;
            while (done < text.size()) {
                ssize_t n = ::write(fd, text.data() + done, text.size() - done);
                // A failed write ends the loop but still reaches the close, without which the
                // reader would not see the end of its input.
                if (n <= 0) {
                    break;
                }
                done += static_cast<size_t>(n);
            }
            ::close(fd);
        };
        // Input that fits the pipe is all there before the game starts, as when it is piped in; a
        // line longer than the pipe holds needs a writer beside the reading game.
        std::thread writer;
        if (text.size() < kPipeHolds) {
            write();
        } else {
            writer = std::thread(write);
        }
        LineReader reader(fds[0]);
        Lines out;
        auto sink = [&](const std::string& l) { out.push_back(l); };
        runner = std::make_unique<ScriptRunner>(scene.w, sink);
        runner->SetCheckpointAllowed(checkpointAllowed);
        runner->RunInteractive(reader, sink, false, interrupted);
        // Joined before the read end closes: writing to a pipe without a reader raises SIGPIPE,
        // which would end the test process.
        if (writer.joinable()) {
            writer.join();
        }
        ::close(fds[0]);
        return out;
    }

    AppScene& scene;
    bool checkpointAllowed = false;
    std::unique_ptr<ScriptRunner> runner;
};

// One entry may hold several lines, so want can be the whole entry, its first line, or text right
// after a line break. In that last form just the start has to match: "b" is found in "a\nbc".
bool Has(const Lines& lines, const std::string& want) {
    for (const std::string& l : lines) {
        if (l == want || l.find("\n" + want) != std::string::npos || l.rfind(want + "\n", 0) == 0) {
            return true;
        }
    }
    return false;
}

std::string Joined(const Lines& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += l + "\n";
    }
    return out;
}

// A full-screen overlay drawn over the menu, as the scene-change fade is.
void CoverWithFade(AppScene& s) {
    s.Box(s.canvas, "Fade", {960, 540}, {1920, 1080})->AddComponent<Image>();
}

TEST(TerminalAnswers, SaysWhatTheScreenAnswers) {
    const std::string longLine(200000, 'x');
    struct Case {
        const char* what;
        std::function<void(AppScene&)> setUp;
        Lines input;
        // Either of these two strings may be empty, which skips its check.
        std::string shown;  // a line the terminal must show
        std::string absent; // a line it must not
    };
    // The overlong line is answered as 65536 bytes although 200,000 were typed, and its echo stops
    // after kMaxEcho characters.
    const std::vector<Case> cases = {
        {"a tap on empty screen", {}, {"tap 10 10", "frames 20"}, "tap 10.0 10.0: nothing there to tap", ""},
        {"a tap on a button", {}, {"tap 300 300", "frames 20"}, "", "tap 300.0 300.0: nothing there to tap"},
        {"back with nothing open", {}, {"back", "frames 20"}, "back: nothing to close", ""},
        {"help under the fade",
         CoverWithFade,
         {"help"},
         "no buttons can be tapped now: Canvas/Fade covers the screen",
         "  tap Canvas/Menu/Start"},
        {"help with the menu open", {}, {"help"}, "  tap Canvas/Menu/Start", ""},
        {"a tap under the fade",
         CoverWithFade,
         {"tap Canvas/Menu/Start"},
         "vesk: not now: Canvas/Fade covers Canvas/Menu/Start",
         ""},
        {"checkpoint without --testing",
         {},
         {"checkpoint 24"},
         "vesk: checkpoint: story points are for scripts and --testing; a game in play keeps its save",
         ""},
        {"a 200,000-character line",
         {},
         {longLine},
         "vesk: unknown command '" + std::string(kMaxEcho, 'x') +
             "…' (65536 bytes) (help lists the commands)",
         ""},
        {"a long path to tap",
         {},
         {"tap " + longLine},
         "vesk: tap: no object " + std::string(kMaxEcho, 'x') + "…",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppScene scene;
        if (c.setUp) {
            c.setUp(scene);
        }
        Terminal terminal(scene);
        Lines out = terminal.Play(c.input);
        if (!c.shown.empty()) {
            EXPECT_TRUE(Has(out, c.shown)) << Joined(out);
        }
        if (!c.absent.empty()) {
            EXPECT_FALSE(Has(out, c.absent)) << Joined(out);
        }
        for (const std::string& l : out) {
            EXPECT_LT(l.size(), 4000u) << "an echo is cut short";
        }
    }
}

TEST(TerminalAnswers, CommandsPipedBeforeTheFirstFrameWaitForIt) {
    AppScene scene;
    int clicks = 0;
    // The scene the commands name loads at the end of the first frame, as the logo scene does.
    scene.w.RegisterScene("Late", [&](World& w) {
        GameObject* canvas = CreateUiObject(w, "Late");
        canvas->AddComponent<Canvas>();
        GameObject* go = CreateUiObject(w, "Go", canvas);
        auto* rt = go->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = {200, 100};
        rt->SetAnchoredPosition({300, 300});
        go->AddComponent<Image>();
        go->AddComponent<Button>()->onClick->AddListener([&] { ++clicks; });
    });
    scene.w.LoadScene("Late");
    Terminal terminal(scene);
    // The path and the bare name lead to the same button, so both lines run after the load and
    // make two clicks.
    Lines out = terminal.Play({"tap Late/Go", "tap Go"});
    EXPECT_EQ(clicks, 2) << Joined(out);
    EXPECT_TRUE(Has(out, "scene Late"));
}

TEST(TerminalAnswers, CtrlCCutsAWaitShortAndDropsTheLinesBehindIt) {
    AppScene scene;
    Terminal terminal(scene);
    int polls = 0;
    // Ctrl-C a second into the long wait, then again at the prompt.
    Lines out = terminal.Play({"wait 600", "tap Canvas/Menu/Start"}, [&] {
        ++polls;
        return polls == 60 || polls == 70;
    });
    EXPECT_TRUE(Has(out, "interrupted: back to the prompt")) << Joined(out);
    // The tap was typed behind the wait; a click here would mean it ran although the wait was cut.
    EXPECT_EQ(scene.startClicks, 0);
    // Far below the 600 seconds asked for, so the wait did not run out by itself.
    EXPECT_LT(scene.w.time().time, 5.0);
    EXPECT_TRUE(scene.w.HasQuit());
}

TEST(TerminalAnswers, CheckpointWithTestingReachesTheStoryPointCheck) {
    AppScene scene;
    Terminal terminal(scene);
    terminal.checkpointAllowed = true;
    Lines out = terminal.Play({"checkpoint 24"});
    // The refusal gives a different reason than in the table above, which shows that the command
    // got past the checkpointAllowed gate.
    EXPECT_TRUE(Has(out, "vesk: checkpoint: the main scene is not loaded")) << Joined(out);
}

} // namespace
} // namespace vesk::testing
