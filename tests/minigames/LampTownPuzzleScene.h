/*
 * Builds the scene shared by the lamp-town puzzle tests and gives them short ways to read its
 * state. The constructor loads the dialogue and the animator controller first, then gives the
 * player its animator, hangs the banner and the shake filter on the effects object, and runs one
 * frame. Tests act on the public world and scene, then use the helpers to see pose, status,
 * events, popups, sounds and conversations.
 */
#pragma once

#include "minigames/MiniGameScene.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/CameraFilters.h"
#include "world/PlayerController.h"

#include <nlohmann/json.hpp>

#include <string>

namespace vesk::testing {

// The variables the lamp-town milestones mirror and the warehouse manager's thanks.
inline const char* kLampTownPuzzleDatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko"]},
  "actors": [{"name": "Player", "player": true}, {"name": "WarehouseManager"}],
  "quests": [{"name": "EngineerComputerQuest", "State": "active"}],
  "variables": [
    {"name": "oldManIndex", "type": "int", "initial": 2},
    {"name": "ManagerQuestItem_Radio", "type": "int", "initial": 0},
    {"name": "ChessItem", "type": "int", "initial": 0}
  ],
  "conversations": [
    {"title": "lamptown_Sugar", "actor": "WarehouseManager", "conversant": "Player", "entries": [
      {"id": 0, "links": [1]},
      {"id": 1, "speaker": "WarehouseManager", "text": {"ko": "sorted"}}]}
  ]
})";

// The puzzle scene of the lamp-town games: a player whose working pose can be read, the
// quest-complete banner, and the camera's shake filter.
struct LampTownPuzzleScene {
    // Declared before the scene, which is constructed from it and must be destroyed first.
    TestWorld world;
    MiniGameScene scene{world};
    Animator* playerAnimator = nullptr;
    PlayerController* player = nullptr;
    EarthquakeFilter* quake = nullptr;

    // Uses EXPECT because the ASSERT macros return from the function and cannot be used in a
    // constructor. A failed load is therefore reported while construction goes on.
    LampTownPuzzleScene() {
        EXPECT_TRUE(scene.dialogue().LoadDatabase({{"lamptown.json", kLampTownPuzzleDatabase}}, {false}).ok);
        // Only the isworking parameter is read by the tests, so one looping idle state is enough
        // for the controller.
        EXPECT_TRUE(world.Context<AnimatorControllers>()
                        .LoadControllers(nlohmann::json::parse(R"({"controllers": [{"name": "Player",
                            "defaultState": "idle", "parameters": [{"name": "isworking", "type": "bool"}],
                            "states": [{"name": "idle", "length": 1, "loop": true}]}]})"),
                                         "player")
                        .empty());
        playerAnimator = scene.gm->Player->AddComponent<Animator>();
        playerAnimator->controller = "Player";
        player = scene.gm->Player->AddComponent<PlayerController>();
        player->animator = playerAnimator;
        scene.gm->playerController = player;
        GameObject* banner = world.CreateObject("CompleteGameUI");
        banner->SetActive(false);
        scene.effects->CompleteGameUI = banner;
        quake = scene.effects->gameObject().AddComponent<EarthquakeFilter>();
        // The banner and the filter both start off, so a test that finds either one on knows the
        // game did it.
        quake->SetEnabled(false);
        world.Frames(1);
    }

    // Reads the pose back from the animator, so it covers the whole path from the game manager
    // through the player controller.
    bool Working() const { return playerAnimator->GetBool("isworking"); }
    void SetWorking(bool on) { scene.gm->SetPlayerWork(on); }
    GameManager::GameStatus Status() const { return scene.gm->gameStatus; }
    size_t Events(std::string_view name) { return scene.Events(name); }
    bool Shown(languageController::ObjectName name) const { return scene.ResultShown(name); }
    size_t Played(const char* source) { return scene.Played(source); }
    // The title is compared only while a conversation is active, so one that has ended does not
    // count.
    bool Talking(std::string_view title) {
        return scene.dialogue().IsConversationActive() && scene.dialogue().CurrentConversation() == title;
    }
};

} // namespace vesk::testing
