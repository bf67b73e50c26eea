#pragma once

#include "core/Serializer.h"
#include "minigames/MiniGameScene.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/CameraFilters.h"
#include "world/PlayerController.h"

#include <nlohmann/json.hpp>

#include <string>

namespace vesk::testing {

// The factory puzzles' scene: a player whose working pose can be read, the quest-complete banner
// and the camera's shake filter, on the shared mini-game managers.
struct FactoryPuzzleScene {
    TestWorld world;
    MiniGameScene scene{world};
    Animator* playerAnimator = nullptr;
    EarthquakeFilter* quake = nullptr;

    FactoryPuzzleScene() {
        EXPECT_TRUE(world.Context<AnimatorControllers>()
                        .LoadControllers(nlohmann::json::parse(R"({"controllers": [{"name": "Player",
                            "defaultState": "idle", "parameters": [{"name": "isworking", "type": "bool"}],
                            "states": [{"name": "idle", "length": 1, "loop": true}]}]})"),
                                         "player")
                        .empty());
        playerAnimator = scene.gm->Player->AddComponent<Animator>();
        playerAnimator->controller = "Player";
        auto* player = scene.gm->Player->AddComponent<PlayerController>();
        player->animator = playerAnimator;
        scene.gm->playerController = player;
        GameObject* banner = world.CreateObject("CompleteGameUI");
        banner->SetActive(false);
        scene.effects->CompleteGameUI = banner;
        quake = scene.effects->gameObject().AddComponent<EarthquakeFilter>();
        quake->SetEnabled(false);
        world.Frames(1);
    }

    // What an opener does: the panel shown, the lock taken, the working pose on.
    void Open(GameObject* panel) {
        panel->SetActive(true);
        scene.gm->gameStatus = GameManager::GameStatus::DO_QUEST;
        scene.gm->SetPlayerWork(true);
    }
    bool Working() const { return playerAnimator->GetBool("isworking"); }
    size_t Events(std::string_view name) { return scene.Events(name); }
    bool Shown(languageController::ObjectName name) const { return scene.ResultShown(name); }
    // The two records as last written to the save store (defaults when never written).
    VeskData SavedQuests() {
        return Serializer::Deserialize(SaveManager::Store(world).GetString("veskData")).value_or(VeskData{});
    }
    GameManagerData SavedData() {
        return Serializer::DeserializeData(SaveManager::Store(world).GetString("MemoryData"))
            .value_or(GameManagerData{});
    }
};

} // namespace vesk::testing
