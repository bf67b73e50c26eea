// The shipped sky town: the main scene from the data folder, booted on an empty save.
#include "core/GameManager.h"
#include "core/GameSetup.h"
#include "core/TestCodeManager.h"
#include "minigames/ButtonGameController.h"
#include "minigames/ButtonGameManger.h"
#include "platform/engine/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace vesk {
namespace {

using testing::TestWorld;
using Room = GameManager::RoomPosition;

// A macro the build has to define. The tests read the real data folder through it, so a mistake in
// the content fails here just as a mistake in the code does.
const std::filesystem::path kData = VESK_DATA_DIR;

// The game as the executable starts it, straight into the main scene, nothing saved.
struct ShippedGame {
    TestWorld w;
    ShippedGame() {
        SetUpGameWorld(w, kData, std::nullopt);
        ContentErrors errors = LoadGameContent(w, kData);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front().ToString());
        w.LoadScene("Vesk");
        // Past the first start's opening, as a player would be.
        w.Advance(8);
    }
    // Copies out the error lines logged since the world was made. Errors from booting and loading
    // are therefore reported along with those from the checkpoint under test.
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const LogLine& line : w.log().Lines()) {
            if (line.level == LogLevel::Error) {
                out.push_back(line.text);
            }
        }
        return out;
    }
};

// The spawn is a pointer to member, so a table can name it before any TestCodeManager exists.
// ExpectLandings applies it to the instance of the game it has just booted.
struct Landing {
    int id;
    Room room;
    Ref<Transform> TestCodeManager::*spawn;
};

// Each story point entered on its own empty save, as the start-up restore would.
void ExpectLandings(std::span<const Landing> cases) {
    for (const Landing& c : cases) {
        SCOPED_TRACE(c.id);
        ShippedGame game;
        GameManager* gm = GameManager::Instance();
        TestCodeManager* tcm = TestCodeManager::Instance();
        // A failed ASSERT returns from this helper, so the remaining rows are skipped too. The
        // EXPECT checks further down let the loop go on to the next story point.
        ASSERT_TRUE(gm && tcm);
        // SetInit takes no argument, so the story point has to be in GameIndex before the call.
        // The index is compared again after six seconds to catch a checkpoint that moves on by
        // itself.
        gm->GameIndex = c.id;
        tcm->SetInit();
        game.w.Advance(6);
        EXPECT_EQ(gm->GameIndex, c.id);
        EXPECT_EQ(gm->roomPosition, c.room);
        Transform* spawn = (tcm->*c.spawn).Get();
        ASSERT_NE(spawn, nullptr) << "spawn point not bound";
        ASSERT_TRUE(gm->Player);
        Vector3 at = gm->Player->transform().position();
        EXPECT_NEAR(at.x, spawn->position().x, 0.01);
        EXPECT_NEAR(at.y, spawn->position().y, 0.5);
        std::vector<std::string> errors = game.Errors();
        // The streamed message is evaluated only when the check fails, so front() is not reached
        // on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

using TCM = TestCodeManager;

TEST(SkyTownContent, EveryCheckpointPutsThePlayerAtItsSpawnInItsRoom) {
    const Landing cases[] = {
        {25, Room::skytown, &TCM::SkyTownInitPos},
        {26, Room::skytown, &TCM::FruitInitPos},
        {27, Room::skytown, &TCM::FruitInitPos},
        {28, Room::Domitory, &TCM::DomitoryPosition},
        {29, Room::skytown, &TCM::FruitInitPos},
        {30, Room::skytown, &TCM::FruitInitPos},
        {31, Room::Domitory, &TCM::DomitoryPosition},
        {32, Room::Domitory, &TCM::DomitoryPosition},
        {33, Room::SkytownWareHouse, &TCM::SkytownWareHousePos},
    };
    ExpectLandings(cases);
}

// The factory's spawn points, where the gate keeper sends the player and where Part 4 goes on.
TEST(SkyTownContent, TheFactoryCheckpointsLandAtTheirSpawnPoints) {
    const Landing cases[] = {
        {34, Room::factory, &TCM::FactoryPos},
        {35, Room::factory, &TCM::FactoryPos},
        {36, Room::factory, &TCM::FactoryPos},
        {37, Room::factory, &TCM::FactoryPos},
        {38, Room::factory, &TCM::FactoryPos},
        {39, Room::machineroom, &TCM::MachinePos},
        {40, Room::machineroom, &TCM::MachinePos},
        {41, Room::machineroom, &TCM::MachinePos},
        {42, Room::machineroom, &TCM::MachinePos},
        {43, Room::machineroom, &TCM::MachinePos},
        {44, Room::mainfactoryroom, &TCM::EngineerRoomPos},
        {45, Room::mainfactoryroom, &TCM::EngineerRoomPos},
    };
    ExpectLandings(cases);
}

// A player who keeps pressing a white button at random until the key box opens.
int PressesToSolve(ButtonGameManger& grid, Random& random) {
    bool solved = false;
    // The handler stays on the grid and refers to this function's local flag. The grid must not
    // raise the event after the return, which is why the caller destroys its copy straight away.
    grid.OnFindEventHandler.Add([&solved] { solved = true; });
    for (int presses = 1; presses <= 5000; ++presses) {
        std::vector<ButtonGameController*> white;
        for (const Ref<ButtonGameController>& b : grid.buttonGameControllers) {
            if (!b->bFind) {
                white.push_back(b.Get());
            }
        }
        // A button is white while its bFind is false. With no white one left and the box still
        // shut, the first button is pressed so that play can go on. The upper bound of Range has
        // to be exclusive, as the result is used as an index.
        ButtonGameController* pick =
            white.empty() ? grid.buttonGameControllers[0].Get()
                          : white[static_cast<size_t>(random.Range(0, static_cast<int>(white.size())))];
        pick->SelectButton();
        if (solved) {
            return presses;
        }
    }
    // Running out of presses gives the same 5000 as solving on the last one. For the median either
    // is simply a very long game.
    return 5000;
}

TEST(SkyTownContent, TheKeyBoxGridIsSolvedInAFewPressesOverManySeeds) {
    ShippedGame game;
    GameObject* shipped = game.w.FindObject("ToggleButtonGame", true);
    ASSERT_NE(shipped, nullptr);
    ASSERT_FALSE(shipped->ActiveInHierarchy()) << "the grid sets up its links when first opened";
    std::vector<int> presses;
    for (uint32_t seed = 1; seed <= 201; ++seed) {
        // A fresh copy of the unopened grid: any links it draws come from this seed, and so do the
        // player's picks.
        GameObject* copy = game.w.Instantiate(*shipped, shipped->parent());
        // The parent goes on first, because a child of an inactive parent does not become active.
        // The seed is set after that, just before the copy is switched on, so draws made while the
        // parent wakes cannot shift the sequence.
        copy->parent()->SetActive(true);
        game.w.random().SetSeed(seed);
        copy->SetActive(true);
        game.w.Frames(1);
        auto* grid = copy->GetComponent<ButtonGameManger>();
        ASSERT_NE(grid, nullptr);
        ASSERT_GE(grid->buttonGameControllers.size(), 2u);
        presses.push_back(PressesToSolve(*grid, game.w.random()));
        game.w.Destroy(copy);
        game.w.Frames(1);
    }
    // With 201 results, index 100 is the median: 100 values are no larger and 100 no smaller. Half
    // the games must take under 40 presses, while a few unlucky long ones do not fail the test.
    std::nth_element(presses.begin(), presses.begin() + 100, presses.end());
    EXPECT_LT(presses[100], 40);
}

TEST(SkyTownContent, EverySkyTownLineIsWrittenInAllSevenLanguages) {
    std::ifstream in(kData / "dialogue" / "part3.json");
    // With exceptions switched off, a missing or malformed file gives a discarded value, which the
    // next check reports.
    nlohmann::json db = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(db.is_discarded());
    size_t lines = 0;
    for (const auto& conversation : db["conversations"]) {
        for (const auto& entry : conversation["entries"]) {
            if (!entry.contains("text")) {
                continue;
            }
            ++lines;
            for (const char* code : {"ko", "en", "ja", "es", "it", "tw", "cn"}) {
                SCOPED_TRACE(conversation["title"].get<std::string>() + " #" +
                             std::to_string(entry["id"].get<int>()));
                // This has to be an ASSERT: the entry is const, and reading a missing key of a
                // const object with [] is undefined.
                ASSERT_TRUE(entry["text"].contains(code)) << code;
                EXPECT_FALSE(entry["text"][code].get<std::string>().empty()) << code;
            }
        }
    }
    // Without a minimum, a file with no conversations would pass, since the loops above would
    // check nothing.
    EXPECT_GT(lines, 30u);
}

} // namespace
} // namespace vesk
