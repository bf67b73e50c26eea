#include "app/vesk/LineReader.h"
#include "app/vesk/ScriptCommands.h"
#include "app/vesk/ScriptRunner.h"
#include "core/ContentCheck.h"
#include "core/GameSetup.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/World.h"
#include "platform/fs/FileSystem.h"
#include "platform/scene/ContentLoader.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Every scene, prefab and data file, and the game's own checks of them (core/ContentCheck.h).
int CheckContent(const fs::path& dataDir) {
    vesk::ContentCheckReport report = vesk::CheckGameContent(dataDir);
    for (const auto& note : report.notes) {
        std::printf("%s\n", note.c_str());
    }
    const vesk::ContentErrors& errors = report.errors;
    for (const auto& e : errors) {
        std::printf("%s\n", e.ToString().c_str());
    }
    if (!errors.empty()) {
        std::printf("vesk: %zu content error%s in %s\n", errors.size(), errors.size() == 1 ? "" : "s",
                    dataDir.string().c_str());
        return 1;
    }
    std::printf("vesk: content in %s is sound\n", dataDir.string().c_str());
    return 0;
}

// A scene that failed to load has already been logged error by error; the game stops there.
bool SceneFailed(vesk::World& world) {
    auto& content = world.Context<vesk::SceneContent>();
    if (!content.HasFailures()) {
        return false;
    }
    size_t n = content.TakeFailures().size();
    std::fprintf(stderr, "vesk: a scene did not load (%zu error%s)\n", n, n == 1 ? "" : "s");
    return true;
}

void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

const char* LevelName(vesk::LogLevel level) {
    switch (level) {
    case vesk::LogLevel::Info:
        return "info";
    case vesk::LogLevel::Warning:
        return "warning";
    case vesk::LogLevel::Error:
        return "error";
    }
    return "info";
}

// Set by the Ctrl-C handler, taken by the terminal loop: a signal handler can only leave a flag.
volatile std::sig_atomic_t interruptFlag = 0;

void OnInterrupt(int) {
    interruptFlag = 1;
}

bool TakeInterrupt() {
    if (interruptFlag == 0) {
        return false;
    }
    interruptFlag = 0;
    return true;
}

void PrintError(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

bool ReadScript(const fs::path& file, std::vector<vesk::ScriptCommand>& commands) {
    vesk::ParsedScript parsed = vesk::ReadScriptFile(file.string());
    if (!parsed.error.empty()) {
        PrintError("vesk: " + parsed.error);
        return false;
    }
    commands = std::move(parsed.commands);
    return true;
}

} // namespace

// The game executable: boots the start scene from the data folder and steps it with the wall clock.
int main(int argc, char** argv) {
    long frames = -1;
    fs::path dataDir = VESK_DATA_DIR;
    std::string startScene = "Logo";
    bool checkContent = false;
    fs::path saveDir = vesk::FileSystem::DefaultDataDirectory();
    std::optional<fs::path> scriptFile;
    bool verbose = false;
    bool testing = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (std::strcmp(argv[i], "--save-dir") == 0 && i + 1 < argc) {
            saveDir = argv[++i];
        } else if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc) {
            startScene = argv[++i];
        } else if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
            scriptFile = argv[++i];
        } else if (std::strcmp(argv[i], "--check-content") == 0) {
            checkContent = true;
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else if (std::strcmp(argv[i], "--testing") == 0) {
            testing = true;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::printf(
                "usage: vesk [--script FILE | --frames N] [--data DIR] [--save-dir DIR] [--scene NAME]\n"
                "            [--verbose] [--testing] [--check-content]\n"
                "The engine's log goes to vesk.log in the save folder (--verbose: to standard error too).\n"
                "--testing lets a typed game jump to story points with checkpoint N.\n"
                "Without --script or --frames the game reads these commands from standard input:\n%s",
                vesk::CommandHelp().c_str());
            return 0;
        } else {
            std::fprintf(stderr, "vesk: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (checkContent) {
        return CheckContent(dataDir);
    }
    if (scriptFile && frames >= 0) {
        std::fprintf(stderr, "vesk: --script and --frames do not go together\n");
        return 2;
    }
    std::vector<vesk::ScriptCommand> script;
    if (scriptFile && !ReadScript(*scriptFile, script)) {
        return 1;
    }

    // The terminal is the player's screen: the engine's lines go to a log file beside the save.
    std::error_code ec;
    fs::create_directories(saveDir, ec);
    auto logFile = std::make_shared<std::ofstream>(saveDir / "vesk.log", std::ios::trunc);
    if (!*logFile) {
        std::fprintf(stderr, "vesk: cannot write the log %s; its lines are dropped\n",
                     (saveDir / "vesk.log").string().c_str());
    }

    vesk::World world;
    world.log().SetCapture(false);
    world.log().SetEcho([logFile, verbose](const vesk::LogLine& line) {
        if (*logFile) {
            *logFile << LevelName(line.level) << ": " << line.text << '\n';
            logFile->flush();
        }
        if (verbose) {
            std::fprintf(stderr, "%s\n", line.text.c_str());
        }
        // An error is something the story or its content got wrong: it belongs in the trace, where
        // the playthroughs see it, not only among the log lines.
        if (line.level == vesk::LogLevel::Error) {
            PrintLine("error " + line.text);
        }
    });
    vesk::SetUpGameWorld(world, dataDir, saveDir);
    vesk::ContentErrors errors = vesk::LoadGameContent(world, dataDir);
    for (const auto& e : errors) {
        std::fprintf(stderr, "%s\n", e.ToString().c_str());
    }
    if (!errors.empty()) {
        return 1;
    }
    if (!world.HasScene(startScene)) {
        std::fprintf(stderr, "vesk: no scene %s in %s\n", startScene.c_str(), dataDir.string().c_str());
        return 1;
    }
    world.LoadScene(startScene);

    if (frames >= 0) {
        for (long i = 0; i < frames && !world.HasQuit(); ++i) {
            world.Step(1.f / 60.f);
            if (SceneFailed(world)) {
                return 1;
            }
        }
        return 0;
    }

    vesk::ScriptRunner runner(world, PrintLine, [](vesk::World& w) { return !SceneFailed(w); });
    if (scriptFile) {
        return runner.RunScript(script, PrintError);
    }
    // The terminal front end: the same commands typed line by line, the game in real time. A
    // refusal is what the player's screen answers, so it goes to the trace.
    runner.SetCheckpointAllowed(testing);
    std::signal(SIGINT, OnInterrupt);
    if (isatty(STDIN_FILENO)) {
        PrintLine("vesk: type help for the commands, look to see the screen, quit to end");
    }
    vesk::LineReader input(STDIN_FILENO);
    return runner.RunInteractive(input, PrintLine, true, TakeInterrupt);
}
