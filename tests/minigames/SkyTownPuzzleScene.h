/*
 * Provides the common ground for tests of the farm and orchard games: a loaded dialogue database,
 * a player with a readable working pose and a hidden completion banner. A test builds one, adds
 * its own panel, and reads results through the short query methods, which forward to the
 * underlying scene. Construction runs one frame, so the player is started before the test begins.
 */
#pragma once

#include "minigames/MiniGameScene.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "world/PlayerController.h"

#include <nlohmann/json.hpp>

#include <string>

namespace vesk::testing {

// The variables and quest the sky-town farm and orchard games write.
inline const char* kSkyTownPuzzleDatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko"]},
  "quests": [{"name": "EngineerComputerQuest", "State": "active"},
             {"name": "fullTimeFamerQuest", "State": "unassigned"}],
  "variables": [
    {"name": "oldManIndex", "type": "int", "initial": 2},
    {"name": "fruitCount", "type": "int", "initial": 0},
    {"name": "fullTimeFamerQuestItme_1", "type": "int", "initial": 0},
    {"name": "fullTimeFamerQuestItme_2", "type": "int", "initial": 0},
    {"name": "fullTimeFamerQuestItme_3", "type": "int", "initial": 0},
    {"name": "fullTimeFamerQuestItme_4", "type": "int", "initial": 0}
  ]
})";

// The puzzle scene with those variables, a player whose working pose can be read, and the
// quest-complete banner (the popup of the banner-only names such as fruit).
struct SkyTownPuzzleScene {
    // Must be declared before scene, which is built from it and therefore also has to be destroyed
    // first.
    TestWorld world;
    MiniGameScene scene{world};
    Animator* playerAnimator = nullptr;
    PlayerController* player = nullptr;
    GameObject* banner = nullptr;

    SkyTownPuzzleScene() {
        EXPECT_TRUE(scene.dialogue().LoadDatabase({{"skytown.json", kSkyTownPuzzleDatabase}}, {false}).ok);
        // The controller declares the isworking parameter, which Working later reads by that exact
        // name.
        EXPECT_TRUE(world.Context<AnimatorControllers>()
                        .LoadControllers(nlohmann::json::parse(R"({"controllers": [{"name": "Player",
                            "defaultState": "idle", "parameters": [{"name": "isworking", "type": "bool"}],
                            "states": [{"name": "idle", "length": 1, "loop": true}]}]})"),
                                         "player")
                        .empty());
        playerAnimator = scene.gm->Player->AddComponent<Animator>();
        playerAnimator->controller = "Player";
        player = scene.gm->Player->AddComponent<PlayerController>();
        // Completes the path of the pose: the game manager tells its player controller, which sets
        // the flag on this animator.
        player->animator = playerAnimator;
        scene.gm->playerController = player;
        banner = world.CreateObject("CompleteGameUI");
        // Hidden at first, so an active banner means that a game showed it.
        banner->SetActive(false);
        scene.effects->CompleteGameUI = banner;
        world.Frames(1);
    }

    bool Working() const { return playerAnimator->GetBool("isworking"); }
    // Goes through the game manager as the games do, while Working reads the animator at the far
    // end.
    void SetWorking(bool on) { scene.gm->SetPlayerWork(on); }
    // The name must match a variable in the database above, including spellings such as
    // fullTimeFamerQuestItme_1.
    int Int(const char* name) { return scene.dialogue().GetVariableInt(name); }
    size_t Events(std::string_view name) { return scene.Events(name); }
    bool Shown(languageController::ObjectName name) const { return scene.ResultShown(name); }
    size_t Played(const char* source) { return scene.Played(source); }
};

} // namespace vesk::testing
