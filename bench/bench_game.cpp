// The whole game: a frame of the main scene at four story points with the player walking, boot to
// a restored checkpoint's first frame, the saved records through the game's Serializer, and the
// playthroughs of tests/play/ at full speed with the trace on.

#include "app/vesk/ScriptCommands.h"
#include "app/vesk/ScriptRunner.h"
#include "core/GameSetup.h"
#include "core/Serializer.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/scene/ContentLoader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = VESK_SOURCE_DIR;
const fs::path kData = kSource / "data";

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) {
        s.pop_back();
    }
    return s;
}

// A booted game with its save in memory, as the playthroughs boot it.
struct Game {
    vesk::World world;
    std::unique_ptr<vesk::ScriptRunner> runner;
    std::string error;

    explicit Game(vesk::ScriptRunner::Sink trace = [](const std::string&) {}) {
        world.log().SetCapture(false);
        vesk::SetUpGameWorld(world, kData, std::nullopt);
        vesk::ContentErrors errors = vesk::LoadGameContent(world, kData);
        if (!errors.empty()) {
            error = errors.front().ToString();
            return;
        }
        world.LoadScene("Logo");
        runner = std::make_unique<vesk::ScriptRunner>(world, std::move(trace));
    }

    // The commands one by one, the game left running afterwards.
    bool Run(const std::string& script) {
        vesk::ParsedScript parsed = vesk::ParseScript(script);
        if (!parsed.error.empty()) {
            error = parsed.error;
            return false;
        }
        for (const auto& c : parsed.commands) {
            error = runner->Execute(c);
            if (!error.empty()) {
                return false;
            }
            while (runner->PendingFrames() > 0 && runner->StepFrame()) {
            }
        }
        return !runner->Stopped();
    }
};

// From the logo into story point `id` as a restored save enters it.
std::string EnterCheckpoint(long id) {
    return "wait 3\ntap LogoCanvas/StartButton\nwait 8\ncheckpoint " + std::to_string(id) + "\nwait 5\n";
}

void CountScene(vesk::World& world, benchmark::State& state) {
    size_t objects = 0, active = 0;
    world.ForEachObject(
        [&](vesk::GameObject& o) {
            ++objects;
            if (!o.ActiveInHierarchy()) {
                return;
            }
            for (const auto& c : o.components()) {
                if (c->Enabled()) {
                    ++active;
                }
            }
        },
        true);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["active_components"] = static_cast<double>(active);
    state.counters["ns_per_active_component"] =
        benchmark::Counter(static_cast<double>(active),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One frame of the main scene (the game alone, no trace), the player walking back and forth.
void BM_MainSceneFrame(benchmark::State& state) {
    Game game;
    if (!game.error.empty() || !game.Run(EnterCheckpoint(state.range(0)))) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    auto& input = game.world.Context<vesk::Input>();
    long frame = 0;
    for (auto _ : state) {
        // Half a second each way keeps him inside the room.
        input.SetJoystick({(frame++ / 30) % 2 == 0 ? 1.f : -1.f, 0.f});
        game.world.Step(vesk::ScriptRunner::kFrame);
    }
    CountScene(game.world, state);
}

// Process start to the first frame of a restored checkpoint's room: the content loaded, the save
// read, the main scene built and woken and its first frame run.
void BM_BootToRestoredCheckpoint(benchmark::State& state) {
    const fs::path saveDir = fs::temp_directory_path() / "vesk-bench-boot";
    {
        // A save at the story point, left by a run of the game.
        fs::remove_all(saveDir);
        fs::create_directories(saveDir);
        vesk::World world;
        world.log().SetCapture(false);
        vesk::SetUpGameWorld(world, kData, saveDir);
        if (!vesk::LoadGameContent(world, kData).empty()) {
            state.SkipWithError("content did not load");
            return;
        }
        world.LoadScene("Logo");
        vesk::ScriptRunner runner(world, [](const std::string&) {});
        auto parsed = vesk::ParseScript(EnterCheckpoint(state.range(0)) + "quit\n");
        runner.RunScript(parsed.commands, [](const std::string&) {});
    }
    for (auto _ : state) {
        auto world = std::make_unique<vesk::World>();
        world->log().SetCapture(false);
        vesk::SetUpGameWorld(*world, kData, saveDir);
        vesk::ContentErrors errors = vesk::LoadGameContent(*world, kData);
        world->LoadScene("Vesk");
        world->Step(vesk::ScriptRunner::kFrame);
        benchmark::DoNotOptimize(errors);
        // The boot ends at the first frame: quitting and freeing the world are not part of it.
        state.PauseTiming();
        world->Quit();
        world->Step(vesk::ScriptRunner::kFrame);
        world.reset();
        state.ResumeTiming();
    }
    fs::remove_all(saveDir);
}

// The two records the save holds, through the game's Serializer (Base64 text included).
void BM_SerializerEncode(benchmark::State& state) {
    const fs::path records = kSource / "tests" / "fixtures" / "records";
    if (state.range(0) == 0) {
        auto data = vesk::Serializer::DeserializeData(ReadFile(records / "midgame-Data.b64"));
        if (!data) {
            state.SkipWithError("no data record");
            return;
        }
        for (auto _ : state) {
            benchmark::DoNotOptimize(vesk::Serializer::ObjectToStringSerialize(*data));
        }
        state.SetLabel("GameManager+Data");
    } else {
        auto quest = vesk::Serializer::Deserialize(ReadFile(records / "midgame-VeskData.b64"));
        if (!quest) {
            state.SkipWithError("no quest record");
            return;
        }
        for (auto _ : state) {
            benchmark::DoNotOptimize(vesk::Serializer::ObjectToStringSerialize(*quest));
        }
        state.SetLabel("VeskData");
    }
}

void BM_SerializerDecode(benchmark::State& state) {
    const fs::path records = kSource / "tests" / "fixtures" / "records";
    const bool data = state.range(0) == 0;
    const std::string text = ReadFile(records / (data ? "midgame-Data.b64" : "midgame-VeskData.b64"));
    for (auto _ : state) {
        if (data) {
            benchmark::DoNotOptimize(vesk::Serializer::DeserializeData(text));
        } else {
            benchmark::DoNotOptimize(vesk::Serializer::Deserialize(text));
        }
    }
    state.SetLabel(data ? "GameManager+Data" : "VeskData");
}

// The main scene built again, as each start and restart of a playthrough builds it: the old one
// torn down, the files read and parsed, the objects and components made and their values loaded.
void BM_MainSceneLoad(benchmark::State& state) {
    Game game;
    if (!game.error.empty() || !game.Run(EnterCheckpoint(state.range(0)))) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    for (auto _ : state) {
        game.world.LoadScene("Vesk");
        game.world.Step(vesk::ScriptRunner::kFrame);
    }
    CountScene(game.world, state);
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Every playthrough of tests/play/ with the trace on, from its first command to the game torn down:
// game seconds per CPU second.
void BM_Playthroughs(benchmark::State& state) {
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(kSource / "tests" / "play")) {
        if (entry.path().extension() == ".script") {
            scripts.push_back(entry.path());
        }
    }
    std::sort(scripts.begin(), scripts.end());
    double gameSeconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        for (const auto& script : scripts) {
            vesk::ParsedScript parsed = vesk::ReadScriptFile(script.string());
            if (!parsed.error.empty()) {
                state.SkipWithError(parsed.error.c_str());
                return;
            }
            size_t lines = 0;
            auto game = std::make_unique<Game>([&](const std::string&) { ++lines; });
            if (!game->error.empty()) {
                state.SkipWithError(game->error.c_str());
                return;
            }
            const double startGame = game->world.time().unscaledTime;
            const double startCpu = CpuSeconds();
            game->runner->RunScript(parsed.commands, [](const std::string&) {});
            gameSeconds += game->world.time().unscaledTime - startGame;
            // The teardown counts too: whatever the game keeps for later is freed here.
            game.reset();
            cpuSeconds += CpuSeconds() - startCpu;
            benchmark::DoNotOptimize(lines);
        }
    }
    state.counters["scripts"] = static_cast<double>(scripts.size());
    state.counters["game_s_per_cpu_s"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
}

} // namespace

// A Part 1 room (the prison at night), lamp town, sky town, and a late chapter (route B's wheel house).
BENCHMARK(BM_MainSceneFrame)->Arg(3)->Arg(13)->Arg(24)->Arg(917)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainSceneLoad)->Arg(13)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BootToRestoredCheckpoint)->Arg(13)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SerializerEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SerializerDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Playthroughs)->Unit(benchmark::kSecond)->Iterations(1);
