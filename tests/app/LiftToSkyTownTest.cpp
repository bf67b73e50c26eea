// The lift ride of the keypad playthrough, played on the landed content: where it leaves the
// player, which the trace does not print. The script ends on the sky town's first frames, before
// the player can walk away from the spawn point.
#include "app/vesk/ScriptCommands.h"
#include "app/vesk/ScriptRunner.h"
#include "core/GameManager.h"
#include "core/GameSetup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vesk {
namespace {

TEST(LiftToSkyTown, TheRidePlacesThePlayerAtSkyTownsSpawnPointWithoutAnError) {
    World world;
    world.log().SetCapture(true);
    SetUpGameWorld(world, VESK_DATA_DIR, std::nullopt);
    ASSERT_TRUE(LoadGameContent(world, VESK_DATA_DIR).empty());
    world.LoadScene("Logo");

    const auto script =
        std::filesystem::path(VESK_TEST_FIXTURES).parent_path() / "play" / "door-talk-keypad.script";
    ParsedScript parsed = ReadScriptFile(script.string());
    ASSERT_EQ(parsed.error, "");
    // The runner ends the game after the last command; what the ride did is read frame by frame.
    int checkpoint = -1;
    std::optional<Vector3> player;
    std::optional<Vector3> spawn;
    auto look = [&](World& w) {
        GameManager* gm = GameManager::Instance();
        if (gm && gm->Player.Get()) {
            checkpoint = gm->GameIndex;
            player = gm->Player->transform().position();
            if (GameObject* point = w.FindObject("SkyTownInitPos", true)) {
                spawn = point->transform().position();
            }
        }
        return true;
    };
    std::vector<std::string> trace;
    ScriptRunner runner(
        world, [&](const std::string& line) { trace.push_back(line); }, look);
    std::string failure;
    EXPECT_EQ(runner.RunScript(parsed.commands, [&](const std::string& e) { failure += e; }), 0) << failure;

    EXPECT_EQ(checkpoint, 25);
    ASSERT_TRUE(player && spawn);
    EXPECT_FLOAT_EQ(player->x, spawn->x);
    EXPECT_FLOAT_EQ(player->y, spawn->y);
    for (const auto& line : world.log().Lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

} // namespace
} // namespace vesk
