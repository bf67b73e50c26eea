/*
 * Turns script text into a flat list of ScriptCommand records for the caller to run.
 * ReadScriptFile starts ReadInto with an empty stack and one shared result; ReadInto checks and
 * loads a file, ParseScript cuts it into lines, and ParseCommand turns a line into one command.
 * ReadInto then appends the commands in order and calls itself at an include, so the included
 * commands land in that place. Errors travel back as text in the result: the first one ends the
 * work and the commands gathered so far are dropped. ParseCommand keeps no state, so it also
 * serves single lines typed at a prompt.
 */
#include "app/vesk/ScriptCommands.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <charconv>
#include <cmath>
#include <string>

namespace vesk {

namespace {

using Kind = ScriptCommand::Kind;

constexpr double kMaxWaitSeconds = 24 * 3600;
// 86400 s at 60 frames a second makes 5184000, so `frames` and `wait` share the same ceiling, and
// the count fits even a 32-bit long.
constexpr long kMaxFrames = static_cast<long>(kMaxWaitSeconds) * kScriptFramesPerSecond;

// The result is a view into the caller's text, so that text must outlive it. Counting \r as blank
// makes files with CRLF line ends parse like the others.
std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) {
        return {};
    }
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// A run of blanks separates once, so no empty words come out. ParseCommand passes in trimmed text
// that is not empty, which is why it may read words[0] unchecked.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        size_t b = s.find_first_not_of(" \t", i);
        if (b == std::string_view::npos) {
            break;
        }
        size_t e = s.find_first_of(" \t", b);
        if (e == std::string_view::npos) {
            e = s.size();
        }
        out.push_back(s.substr(b, e - b));
        i = e;
    }
    return out;
}

// from_chars ignores the locale but refuses a leading plus, hence the strip. The whole word must
// be used up, so "1.5s" fails, and the finite test turns away "inf" and "nan", which from_chars
// accepts.
bool ToDouble(std::string_view s, double& out) {
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool ToLong(std::string_view s, long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

ParsedCommand Fail(std::string message) {
    ParsedCommand r;
    r.error = std::move(message);
    return r;
}

ParsedCommand Ok(ScriptCommand c) {
    ParsedCommand r;
    r.command = std::move(c);
    return r;
}

std::string Quoted(std::string_view s) {
    if (s.size() <= kMaxEcho) {
        return "'" + std::string(s) + "'";
    }
    // With a three-byte character at bytes 59 to 61, s[60] is a continuation byte, so the cut
    // moves back to 59 and the character is left out whole.
    size_t cut = kMaxEcho;
    // Never split a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return "'" + std::string(s.substr(0, cut)) + "…' (" + std::to_string(s.size()) + " bytes)";
}

} // namespace

ParsedCommand ParseCommand(std::string_view line) {
    std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#') {
        // A default command has kind None, which ParseScript skips. The # counts at the start of
        // the line alone: "wait 1 # x" has three arguments and is an error.
        return Ok({});
    }
    std::vector<std::string_view> words = Words(text);
    std::string_view verb = words[0];
    size_t args = words.size() - 1;
    ScriptCommand c;

    auto noArgs = [&](Kind kind) {
        if (args != 0) {
            return Fail(std::string(verb) + " takes no arguments");
        }
        c.kind = kind;
        return Ok(c);
    };

    // Must stay ahead of the plain wait, which would refuse the same line for lacking a number of
    // seconds.
    if (verb == "wait" && args >= 1 && words[1] == "until") {
        // What a puzzle shows when is the seeded random's: the script waits for it instead.
        std::string_view rest = Trim(text.substr(verb.size()));
        // The text is cut from the line rather than joined from the words, so blanks inside it
        // survive and match the trace exactly.
        rest = Trim(rest.substr(std::string_view("until").size()));
        if (rest.empty()) {
            return Fail("wait until needs the text of a trace line, as in: wait until checkpoint 12");
        }
        c.kind = Kind::WaitUntil;
        // An upper limit here, not a length: the runner ends the wait early once the line shows.
        c.frames = kWaitUntilFrames;
        c.path = std::string(rest);
        return Ok(c);
    }
    if (verb == "wait") {
        double seconds = 0;
        if (args != 1) {
            return Fail("wait needs one number of seconds, as in: wait 1.5");
        }
        if (!ToDouble(words[1], seconds) || seconds < 0 || seconds > kMaxWaitSeconds) {
            return Fail("wait: " + Quoted(words[1]) + " is not a number of seconds from 0 to 86400");
        }
        c.kind = Kind::Wait;
        // Rounds to the nearest frame: 1.5 s gives 90 frames, while 0.005 s is 0.3 of a frame and
        // gives none.
        c.frames = std::lround(seconds * kScriptFramesPerSecond);
        return Ok(c);
    }
    if (verb == "frames") {
        long n = 0;
        if (args != 1) {
            return Fail("frames needs one whole number, as in: frames 30");
        }
        if (!ToLong(words[1], n) || n < 0 || n > kMaxFrames) {
            return Fail("frames: " + Quoted(words[1]) + " is not a whole number from 0 to " +
                        std::to_string(kMaxFrames));
        }
        c.kind = Kind::Frames;
        c.frames = n;
        return Ok(c);
    }
    if (verb == "joystick") {
        double x = 0, y = 0;
        if (args != 2) {
            return Fail("joystick needs two axes from -1 to 1, as in: joystick 1 0");
        }
        if (!ToDouble(words[1], x) || !ToDouble(words[2], y) || std::fabs(x) > 1 || std::fabs(y) > 1) {
            return Fail("joystick: " + Quoted(text.substr(verb.size() + 1)) +
                        " are not two axes from -1 to 1");
        }
        c.kind = Kind::Joystick;
        c.x = static_cast<float>(x);
        c.y = static_cast<float>(y);
        return Ok(c);
    }
    if (verb == "tap") {
        if (args == 0) {
            return Fail("tap needs a target: an object path, 'prompt', or a screen point x y");
        }
        double x = 0, y = 0;
        // Two numbers mean a point, so "tap 100 200" goes here and "tap Old Man" falls through to
        // the path. An object whose name is two numbers can be reached by a longer slash path.
        if (args == 2 && ToDouble(words[1], x) && ToDouble(words[2], y)) {
            c.kind = Kind::TapPoint;
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
            return Ok(c);
        }
        if (args == 1 && words[1] == "prompt") {
            c.kind = Kind::TapPrompt;
            return Ok(c);
        }
        // Object names may hold spaces: the path is the rest of the line.
        c.kind = Kind::TapPath;
        c.path = std::string(Trim(text.substr(verb.size())));
        return Ok(c);
    }
    if (verb == "drag") {
        double dx = 0, dy = 0;
        // The argument count is tested first, since the later tests read words[1] and words[2].
        // Requiring three arguments also makes sure a path follows the numbers.
        if (args < 3 || !ToDouble(words[1], dx) || !ToDouble(words[2], dy) || std::abs(dx) > 10000 ||
            std::abs(dy) > 10000) {
            return Fail("drag needs a distance and an object, as in: drag 300 0 Canvas/RadioGame/Dial "
                        "(screen pixels) or drag 1.5 -1 DragHandle (world units)");
        }
        c.kind = Kind::Drag;
        c.x = static_cast<float>(dx);
        c.y = static_cast<float>(dy);
        // The path is what follows the two numbers; object names may hold spaces.
        std::string_view rest = Trim(text.substr(verb.size()));
        // Each pass drops one leading word: "300 0 Canvas/Radio Game/Dial" becomes "0 Canvas/Radio
        // Game/Dial", then the path with its space intact. The min turns npos into the length,
        // because substr throws on a start beyond the end.
        for (int skip = 0; skip < 2; ++skip) {
            rest = Trim(rest.substr(std::min(rest.size(), rest.find_first_of(" \t"))));
        }
        c.path = std::string(rest);
        return Ok(c);
    }
    if (verb == "checkpoint") {
        long id = 0;
        // The upper bound keeps the cast to int below from losing digits. Whether a story point
        // has this id is checked when the command runs.
        if (args != 1 || !ToLong(words[1], id) || id < 0 || id > 100000) {
            return Fail("checkpoint needs the id of a story point, as in: checkpoint 24");
        }
        c.kind = Kind::Checkpoint;
        c.choice = static_cast<int>(id);
        return Ok(c);
    }
    if (verb == "include") {
        if (args == 0) {
            return Fail("include needs a script file, as in: include prologue.script");
        }
        c.kind = Kind::Include;
        // Kept as written; ReadInto resolves it against the including file.
        c.path = std::string(Trim(text.substr(verb.size())));
        return Ok(c);
    }
    if (verb == "type") {
        if (args == 0) {
            return Fail("type needs the text for the input field tapped before, as in: type 张三");
        }
        c.kind = Kind::Type;
        c.path = std::string(Trim(text.substr(verb.size())));
        return Ok(c);
    }
    if (verb == "choose") {
        long n = 0;
        if (args != 1) {
            return Fail("choose needs the number of a response, as in: choose 1");
        }
        // The lower bound of 1 matters to the runner, which subtracts one to get an unsigned
        // index.
        if (!ToLong(words[1], n) || n < 1 || n > 1000) {
            return Fail("choose: " + Quoted(words[1]) + " is not a response number (1, 2, ...)");
        }
        c.kind = Kind::Choose;
        c.choice = static_cast<int>(n);
        return Ok(c);
    }
    if (verb == "continue") {
        return noArgs(Kind::Continue);
    }
    if (verb == "back") {
        return noArgs(Kind::Back);
    }
    if (verb == "quit") {
        return noArgs(Kind::Quit);
    }
    if (verb == "help") {
        return noArgs(Kind::Help);
    }
    if (verb == "look") {
        return noArgs(Kind::Look);
    }
    if (verb == "walk") {
        if (args < 2 || words[1] != "to") {
            return Fail("walk needs a place, as in: walk to OldMan (look lists the places)");
        }
        c.kind = Kind::WalkTo;
        std::string_view rest = Trim(text.substr(verb.size()));
        // words[1] was "to", so rest begins with those two letters and dropping two characters
        // leaves the name, blanks included.
        c.path = std::string(Trim(rest.substr(2)));
        return Ok(c);
    }
    // Verbs are compared exactly, so "Wait" ends up here too.
    return Fail("unknown command " + Quoted(verb) + " (help lists the commands)");
}

// All or nothing: on an error the command list is empty. Includes are left in the list as
// commands, for ReadInto to expand.
ParsedScript ParseScript(std::string_view text) {
    ParsedScript out;
    if (text.size() > kMaxScriptBytes) {
        out.error = "larger than " + std::to_string(kMaxScriptBytes) + " bytes";
        return out;
    }
    int number = 0;
    size_t start = 0;
    // The comparison is <= so that empty text, or what follows a final newline, still passes as
    // one blank line; the break below then ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ++number;
        std::string_view line = text.substr(start, end - start);
        if (line.size() > kMaxScriptLineBytes) {
            out.error = "line " + std::to_string(number) + ": longer than " +
                        std::to_string(kMaxScriptLineBytes) + " bytes";
            out.commands.clear();
            return out;
        }
        if (line.find('\0') != std::string_view::npos) {
            out.error = "line " + std::to_string(number) + ": holds a NUL byte";
            out.commands.clear();
            return out;
        }
        ParsedCommand parsed = ParseCommand(line);
        if (!parsed.error.empty()) {
            out.error = "line " + std::to_string(number) + ": " + parsed.error;
            out.commands.clear();
            return out;
        }
        if (parsed.command.kind != Kind::None) {
            // Blank lines and comments were counted too, so the number matches what an editor
            // shows.
            parsed.command.line = number;
            out.commands.push_back(std::move(parsed.command));
        }
        if (end == text.size()) {
            break;
        }
        start = end + 1;
    }
    return out;
}

namespace {

// Counts levels below the first file: that one is read with an empty stack, the eighth nested
// include with eight entries, and a ninth is refused.
constexpr int kMaxIncludeDepth = 8;
// Includes repeated inside includes multiply: a few small files could expand without end.
constexpr size_t kMaxScriptFiles = 4096;

// The stack, result and file count are shared by the whole recursion. The stack holds the files
// being expanded now, outermost first. On false, out.error is set and the stack is left unwound,
// so the caller must give up too.
bool ReadInto(const std::filesystem::path& file, std::vector<std::filesystem::path>& stack, ParsedScript& out,
              size_t& filesRead) {
    // Counted at each call, repeats included. The limit on commands would not stop files that hold
    // nothing but includes and comments.
    if (++filesRead > kMaxScriptFiles) {
        out.error = file.string() + ": more than " + std::to_string(kMaxScriptFiles) + " script files read";
        return false;
    }
    if (stack.size() > static_cast<size_t>(kMaxIncludeDepth)) {
        out.error = file.string() + ": includes nest deeper than " + std::to_string(kMaxIncludeDepth);
        return false;
    }
    std::error_code ec;
    // Gives one spelling per file, so "a.script" and "sub/../a.script" compare equal in the cycle
    // test. If that fails, the path as given has to do.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ec);
    if (ec) {
        canonical = file;
    }
    // A file included twice in a row passes, since it left the stack after the first time; a file
    // still being expanded is a cycle.
    if (std::find(stack.begin(), stack.end(), canonical) != stack.end()) {
        out.error = file.string() + ": includes itself";
        return false;
    }
    // Only a regular file of a bounded size: a FIFO would block the read for ever.
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::is_regular_file(status)) {
        out.error = "cannot read the script " + file.string() + (ec ? "" : ": not a regular file");
        return false;
    }
    // Asked before reading, so an oversized file is not loaded into memory first.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxScriptBytes) {
        out.error = "cannot read the script " + file.string() + ": larger than " +
                    std::to_string(kMaxScriptBytes) + " bytes";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.error = "cannot read the script " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ParsedScript parsed = ParseScript(text.str());
    if (!parsed.error.empty()) {
        out.error = file.string() + ": " + parsed.error;
        return false;
    }
    // Pushed before the loop, so an include that leads back to this file finds it.
    stack.push_back(canonical);
    for (auto& c : parsed.commands) {
        if (out.commands.size() >= kMaxScriptCommands) {
            // Includes repeated inside includes multiply: bound the expanded script.
            out.error = file.string() + ": more than " + std::to_string(kMaxScriptCommands) +
                        " commands with its includes";
            return false;
        }
        if (c.kind != Kind::Include) {
            out.commands.push_back(std::move(c));
            continue;
        }
        std::filesystem::path inner(c.path);
        if (inner.is_relative()) {
            // For a bare file name parent_path is empty, and the include stays relative to the
            // working directory.
            inner = file.parent_path() / inner;
        }
        if (!ReadInto(inner, stack, out, filesRead)) {
            // Adds where the include stood, unless the message already names this file. Commands
            // keep the line number of their own file, so c.line fits the name put before it.
            if (out.error.find(file.string()) == std::string::npos) {
                out.error = file.string() + " line " + std::to_string(c.line) + ": " + out.error;
            }
            return false;
        }
    }
    stack.pop_back();
    return true;
}

} // namespace

ParsedScript ReadScriptFile(const std::string& file) {
    ParsedScript out;
    std::vector<std::filesystem::path> stack;
    size_t filesRead = 0;
    if (!ReadInto(file, stack, out, filesRead)) {
        // ReadInto may fail halfway through an expansion; clearing keeps a caller from running the
        // first part of a script.
        out.commands.clear();
    }
    return out;
}

std::string CommandHelp() {
    // Written by hand apart from ParseCommand, so a new verb needs its line in both places.
    return "wait SECONDS       run the game this long (script: at full speed)\n"
           "wait until TEXT    run the game until a trace line holds TEXT (a minute at most)\n"
           "frames N           run the game N frames of 1/60 s\n"
           "joystick X Y       hold the joystick (each axis -1..1; joystick 0 0 lets go)\n"
           "look               describe the screen: the room, the places near, the panels shown\n"
           "walk to NAME       walk (or swim) to a place that look lists, until there or stopped\n"
           "tap PATH           tap the object at the slash path from its scene root, or by name\n"
           "tap prompt         tap the interaction prompt shown\n"
           "tap X Y            tap the screen point\n"
           "type TEXT          type the text into the input field tapped before\n"
           "drag DX DY PATH    drag the object at PATH by DX, DY: screen pixels for a panel's part,\n"
           "                   world units for a world object\n"
           "choose N           choose response N of the menu shown\n"
           "continue           move on from the subtitle shown\n"
           "back               press the back key\n"
           "checkpoint N       (scripts and --testing) enter story point N as a restored save would\n"
           "include FILE       (scripts) play another script's commands here\n"
           "quit               end the game (Ctrl-C cuts a long wait short)\n"
           "help               this list and what can be tapped now\n"
           "# ...              a comment\n";
}

} // namespace vesk
