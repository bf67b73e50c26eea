/*
 * Pins down the language of the play scripts without running a command. ParseCommand turns one
 * line into a command or an error, ParseScript does so for a text and adds line numbers, and
 * ReadScriptFile also expands includes from disk. In all three an empty error means success, and a
 * script with an error hands out no commands, so a faulty script cannot be half played. The tests
 * that need files build them in a directory of their own under the system's temporary one.
 */
#include "app/vesk/ScriptCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace vesk {
namespace {

using Kind = ScriptCommand::Kind;

// One row of the table: a line and the complete command expected from it. Fields the command does
// not use are expected at 0 or empty, so a parser that leaves stray values in them fails as well.
struct GoodLine {
    const char* line;
    Kind kind;
    long frames;
    float x, y;
    int choice;
    const char* path;
};

TEST(AppScriptCommands, ParsesEveryCommandForm) {
    // Seconds become frames at 60 per second, so "wait 1.5" is 90, and "wait until" carries its
    // limit of 3600 frames, one minute. Tabs, repeated blanks and a trailing carriage return are
    // dropped around arguments, but blanks inside a path or a typed text are kept.
    const GoodLine cases[] = {
        {"", Kind::None, 0, 0, 0, 0, ""},
        {"   # a comment", Kind::None, 0, 0, 0, 0, ""},
        {"wait 1.5", Kind::Wait, 90, 0, 0, 0, ""},
        {"wait 0", Kind::Wait, 0, 0, 0, 0, ""},
        {"wait until state Tip: on the mark ", Kind::WaitUntil, 3600, 0, 0, 0, "state Tip: on the mark"},
        {"  wait\t2  \r", Kind::Wait, 120, 0, 0, 0, ""},
        {"frames 30", Kind::Frames, 30, 0, 0, 0, ""},
        {"joystick 1 0", Kind::Joystick, 0, 1, 0, 0, ""},
        {"joystick -0.5 +1", Kind::Joystick, 0, -0.5f, 1, 0, ""},
        {"tap prompt", Kind::TapPrompt, 0, 0, 0, 0, ""},
        {"tap 960 540.5", Kind::TapPoint, 0, 960, 540.5f, 0, ""},
        {"tap Canvas/Bag/Close", Kind::TapPath, 0, 0, 0, 0, "Canvas/Bag/Close"},
        // Names with spaces, and a lone number, are paths.
        {"tap Canvas/Start Button ", Kind::TapPath, 0, 0, 0, 0, "Canvas/Start Button"},
        {"tap 12", Kind::TapPath, 0, 0, 0, 0, "12"},
        {"choose 2", Kind::Choose, 0, 0, 0, 2, ""},
        {"continue", Kind::Continue, 0, 0, 0, 0, ""},
        {"back", Kind::Back, 0, 0, 0, 0, ""},
        {"quit", Kind::Quit, 0, 0, 0, 0, ""},
        {"help", Kind::Help, 0, 0, 0, 0, ""},
        {"checkpoint 24", Kind::Checkpoint, 0, 0, 0, 24, ""},
        {"type  张三 李 ", Kind::Type, 0, 0, 0, 0, "张三 李"},
        {"drag 1.5 -1 DragHandle", Kind::Drag, 0, 1.5f, -1, 0, "DragHandle"},
        {"drag 0 2  Warehouse/Sling Shot ", Kind::Drag, 0, 0, 2, 0, "Warehouse/Sling Shot"},
        {"drag 300 -40.5 Canvas/Radio Game/Dial", Kind::Drag, 0, 300, -40.5f, 0, "Canvas/Radio Game/Dial"},
        {"drag\t-20  0   Canvas/Card ", Kind::Drag, 0, -20, 0, 0, "Canvas/Card"},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.line);
        ParsedCommand p = ParseCommand(c.line);
        ASSERT_EQ(p.error, "");
        EXPECT_EQ(p.command.kind, c.kind);
        EXPECT_EQ(p.command.frames, c.frames);
        EXPECT_FLOAT_EQ(p.command.x, c.x);
        EXPECT_FLOAT_EQ(p.command.y, c.y);
        EXPECT_EQ(p.command.choice, c.choice);
        EXPECT_EQ(p.command.path, c.path);
    }
}

TEST(AppScriptCommands, RejectsBadLinesWithAMessageNamingTheProblem) {
    // Command words are case-sensitive. Numbers outside the accepted range get the same message as
    // text that is no number: "wait 1e9" is refused like "wait soon", and the twenty nines do not
    // fit in a 64-bit integer. A drag without an object is refused even when both of its distances
    // are good.
    const std::pair<const char*, const char*> cases[] = {
        {"jump", "unknown command 'jump'"},
        {"Wait 1", "unknown command 'Wait'"},
        {"wait", "wait needs one number"},
        {"wait until ", "wait until needs the text of a trace line"},
        {"wait soon", "'soon' is not a number"},
        {"wait -1", "'-1' is not a number"},
        {"wait nan", "'nan' is not a number"},
        {"wait 1e9", "'1e9' is not a number"},
        {"wait 1 2", "wait needs one number"},
        {"frames 1.5", "'1.5' is not a whole number"},
        {"frames -3", "'-3' is not a whole number"},
        {"frames 99999999999999999999", "is not a whole number"},
        {"joystick 1", "joystick needs two axes"},
        {"joystick 2 0", "are not two axes"},
        {"joystick x 0", "are not two axes"},
        {"tap", "tap needs a target"},
        {"type", "type needs the text"},
        {"choose", "choose needs the number"},
        {"choose 0", "'0' is not a response number"},
        {"choose one", "'one' is not a response number"},
        {"quit now", "quit takes no arguments"},
        {"continue 2", "continue takes no arguments"},
        {"checkpoint", "checkpoint needs the id"},
        {"checkpoint -1", "checkpoint needs the id"},
        {"checkpoint two", "checkpoint needs the id"},
        {"drag 1 -1", "drag needs a distance and an object"},
        {"drag left 1 DragHandle", "drag needs a distance and an object"},
        {"drag 300 0", "drag needs a distance and an object"},
        {"drag Canvas/Card", "drag needs a distance and an object"},
        {"drag far 0 Canvas/Card", "drag needs a distance and an object"},
        {"drag 1e6 0 Canvas/Card", "drag needs a distance and an object"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        ParsedCommand p = ParseCommand(line);
        // The expected text may stand anywhere in the message, so rows can leave out the part that
        // quotes the input, as the one with twenty digits does.
        EXPECT_NE(p.error.find(message), std::string::npos) << p.error;
    }
}

TEST(AppScriptCommands, ScriptKeepsLineNumbersAndSkipsCommentsAndBlankLines) {
    ParsedScript s = ParseScript("# boot\n\nwait 1\r\njoystick 1 0\nquit");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].kind, Kind::Wait);
    EXPECT_EQ(s.commands[1].line, 4);
    EXPECT_EQ(s.commands[2].line, 5);
    EXPECT_EQ(s.commands[2].kind, Kind::Quit);
}

TEST(AppScriptCommands, ScriptStopsAtTheFirstBadLineAndGivesNoCommands) {
    ParsedScript s = ParseScript("wait 1\nquit\nwiat 2\nbogus\n");
    EXPECT_TRUE(s.commands.empty());
    EXPECT_EQ(s.error.rfind("line 3: unknown command 'wiat'", 0), 0u) << s.error;

    ParsedScript binary = ParseScript(std::string("wait 1\nta\0p x\n", 13));
    EXPECT_TRUE(binary.commands.empty());
    EXPECT_EQ(binary.error.rfind("line 2:", 0), 0u) << binary.error;
}

TEST(AppScriptCommands, IncludesExpandInPlaceAndRefuseCyclesAndMissingFiles) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vesk-include-test";
    // A run that was broken off may have left its files behind, so the directory is emptied before
    // use as well as after.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "chapters");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything reads it.
    auto write = [&](const std::filesystem::path& file, const char* text) {
        std::ofstream(dir / file) << text;
    };
    // The include names its neighbour without the folder, so a path counts from the script that
    // holds the include, not from the one read first.
    write("chapters/one.script", "wait 1\ninclude two.script\n");
    write("chapters/two.script", "frames 3\n");
    write("main.script", "# story so far\ninclude chapters/one.script\nquit\n");
    write("loop.script", "include loop.script\n");
    write("lost.script", "wait 1\ninclude nowhere.script\n");

    ParsedScript main = ReadScriptFile((dir / "main.script").string());
    ASSERT_EQ(main.error, "");
    // The commands stand where their includes stood: the wait from one.script, the frames from
    // two.script nested in it, then the quit from main.script.
    ASSERT_EQ(main.commands.size(), 3u);
    EXPECT_EQ(main.commands[0].kind, Kind::Wait);
    EXPECT_EQ(main.commands[1].kind, Kind::Frames);
    EXPECT_EQ(main.commands[2].kind, Kind::Quit);

    for (const char* bad : {"loop.script", "lost.script"}) {
        ParsedScript s = ReadScriptFile((dir / bad).string());
        EXPECT_TRUE(s.commands.empty()) << bad;
        // The message must name the script that holds the faulty include: for lost.script that is
        // the including file, not just the absent one.
        EXPECT_NE(s.error.find(bad), std::string::npos) << s.error;
    }
    std::filesystem::remove_all(dir);
}

// The reader's bounds: a line, a file and an expanded script longer than any playthrough, and a
// FIFO in place of a script (which would block the read for ever), each refused with the reason.
TEST(AppScriptCommands, OversizedScriptsAndFilesThatAreNoScriptsAreRefused) {
    // The long line would be a comment, so the length limit applies before comments are skipped.
    // One byte over the limit is enough.
    EXPECT_NE(
        ParseScript("wait 1\n" + std::string(kMaxScriptLineBytes + 1, '#')).error.find("line 2: longer than"),
        std::string::npos);
    // The text is all blank lines and would give no commands, which shows that this bound is on
    // bytes and not on commands.
    EXPECT_NE(ParseScript(std::string(kMaxScriptBytes + 1, '\n')).error.find("larger than"),
              std::string::npos);

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vesk-script-limits-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "fifo.script").c_str(), 0600), 0);
    ParsedScript fifo = ReadScriptFile((dir / "fifo.script").string());
    EXPECT_NE(fifo.error.find("not a regular file"), std::string::npos) << fifo.error;

    // Ten includes of ten includes of ... : a few small files that expand past the bound.
    for (int level = 0; level < 7; ++level) {
        // Level 0 is the file that gets read; levels 1 to 6 are l1 to l6, and each level includes
        // the next one ten times.
        const std::string name = level == 0 ? "top.script" : "l" + std::to_string(level) + ".script";
        const std::string next = "l" + std::to_string(level + 1) + ".script";
        std::string text;
        for (int i = 0; i < 10; ++i) {
            text += "include " + next + "\n";
        }
        std::ofstream(dir / name) << text;
    }
    // The last file holds a single command. Seven levels of ten includes would repeat it 10^7
    // times, so the bound has to act on the expanded script, as the files themselves are tiny.
    std::ofstream(dir / "l7.script") << "frames 1\n";
    ParsedScript bomb = ReadScriptFile((dir / "top.script").string());
    EXPECT_TRUE(bomb.commands.empty());
    EXPECT_NE(bomb.error.find("more than"), std::string::npos) << bomb.error;
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace vesk
