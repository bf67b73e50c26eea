/*
 * Sets up the shared scene for the sea-work and prison puzzle tests. The constructor loads the
 * dialogue variables, gives the player an animator with a readable pose and connects the
 * quest-complete banner, then runs one frame so that the components have started before a test
 * begins. The short methods read results back from the dialogue, the animator and the scene's
 * records.
 */
#pragma once

#include "minigames/MiniGameScene.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "world/PlayerController.h"

#include <nlohmann/json.hpp>

#include <string>

namespace vesk::testing {

// The variables the sea-work and prison puzzles write, beside the ones the checkpoints touch.
inline const char* kPrisonPuzzleDatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko"]},
  "quests": [{"name": "EngineerComputerQuest", "State": "active"}],
  "variables": [
    {"name": "oldManIndex", "type": "int", "initial": 2},
    {"name": "seaweedCount", "type": "int", "initial": 0},
    {"name": "leverQuestItem_1", "type": "int", "initial": 0},
    {"name": "leverQuestItem_2", "type": "int", "initial": 0},
    {"name": "leverQuestItem_3", "type": "int", "initial": 0},
    {"name": "isBed", "type": "bool", "initial": true},
    {"name": "isShelf", "type": "bool", "initial": true}
  ]
})";

// The puzzle scene with these variables, a player whose working pose can be read, and the
// quest-complete banner (the popup of the banner-only names).
struct PrisonPuzzleScene {
    // Declared before the scene, which is constructed from it.
    TestWorld world;
    MiniGameScene scene{world};
    Animator* playerAnimator = nullptr;
    GameObject* banner = nullptr;

    PrisonPuzzleScene() {
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor. A failed load is recorded and the set-up carries on.
        EXPECT_TRUE(scene.dialogue().LoadDatabase({{"prison.json", kPrisonPuzzleDatabase}}, {false}).ok);
        EXPECT_TRUE(world.Context<AnimatorControllers>()
                        .LoadControllers(nlohmann::json::parse(R"({"controllers": [{"name": "Player",
                            "defaultState": "idle", "parameters": [{"name": "isworking", "type": "bool"}],
                            "states": [{"name": "idle", "length": 1, "loop": true}]}]})"),
                                         "player")
                        .empty());
        // The controller is named by the string under which it was loaded just above, so the two
        // names have to stay the same.
        playerAnimator = scene.gm->Player->AddComponent<Animator>();
        playerAnimator->controller = "Player";
        auto* player = scene.gm->Player->AddComponent<PlayerController>();
        player->animator = playerAnimator;
        // Connects the game manager to the animator by way of the player controller, so a pose set
        // through SetPlayerWork can be read in Working.
        scene.gm->playerController = player;
        banner = world.CreateObject("CompleteGameUI");
        banner->SetActive(false);
        scene.effects->CompleteGameUI = banner;
        world.Frames(1);
    }

    // Read from the animator, at the far end of the chain that SetWorking starts, so it shows what
    // reached the player and not just what was asked for.
    bool Working() const { return playerAnimator->GetBool("isworking"); }
    void SetWorking(bool on) { scene.gm->SetPlayerWork(on); }
    int Int(const char* name) { return scene.dialogue().GetVariableInt(name); }
    bool Bool(const char* name) { return scene.dialogue().GetVariableBool(name); }
    size_t Events(std::string_view name) { return scene.Events(name); }
    bool Shown(languageController::ObjectName name) const { return scene.ResultShown(name); }
    size_t Played(const char* source) { return scene.Played(source); }
};

} // namespace vesk::testing
