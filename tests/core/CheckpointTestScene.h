#pragma once

#include "support/SceneFixtures.h"

#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "core/TestCodeManager.h"
#include "core/checkpoints/CheckpointMethods.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ChangeSceneController.h"
#include "presentation/UIManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace vesk::testing {

// A temporary data directory shared by the worlds of one test (one world per run of the game).
struct TempDataDir {
    std::filesystem::path path;
    TempDataDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("vesk-cp-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDataDir() { std::filesystem::remove_all(path); }
};

// The conversation quests and variables the checkpoints write, plus "probe", which none writes:
// it shows whether the database was reset. The lever items start at 5 so that writing 0 after a
// reset shows.
inline const char* kCheckpointDatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko", "en"]},
  "quests": [
    {"name": "part1MainQuest", "State": "unassigned"},
    {"name": "PupOwnerQuest", "State": "unassigned"}
  ],
  "variables": [
    {"name": "oldManIndex", "type": "int", "initial": 0},
    {"name": "warehouseManagerIndex", "type": "int", "initial": 0},
    {"name": "leverQuestItem_1", "type": "int", "initial": 5},
    {"name": "leverQuestItem_2", "type": "int", "initial": 5},
    {"name": "leverQuestItem_3", "type": "int", "initial": 5},
    {"name": "isBed", "type": "bool", "initial": false},
    {"name": "isRoomDoor", "type": "bool", "initial": false},
    {"name": "isShelf", "type": "bool", "initial": false},
    {"name": "probe", "type": "int", "initial": 0}
  ]
})";

// The main scene's managers, the overlay and every point of the checkpoint engine, each point at
// its own place.
struct CheckpointScene {
    GameManager* gm = nullptr;
    TestCodeManager* tcm = nullptr;
    UIManager* ui = nullptr;
    ChangeSceneController* overlay = nullptr;

    explicit CheckpointScene(World& w) {
        auto loaded = w.Context<DialogueSystem>().LoadDatabase({{"checkpoints.json", kCheckpointDatabase}},
                                                               DialogueSystem::LoadOptions{false});
        EXPECT_TRUE(loaded.ok);
        w.BeginBuild();
        GameObject* managers = w.CreateObject("Managers");
        tcm = managers->AddComponent<TestCodeManager>();
        managers->AddComponent<SaveManager>();

        GameObject* canvas = CreateUiObject(w, "Canvas");
        canvas->AddComponent<Canvas>();
        ui = w.CreateObject("UI")->AddComponent<UIManager>();
        GameObject* view = CreateUiObject(w, "ScenesChangeView", canvas);
        view->AddComponent<Image>();
        overlay = view->AddComponent<ChangeSceneController>();
        CreateUiObject(w, "Text", CreateUiObject(w, "Image", view))->AddComponent<Text>();
        view->SetActive(false);
        ui->ScenesChangeView = view;
        ui->TempBG = w.CreateObject("TempBG");
        ui->SaveUI = w.CreateObject("SaveUI");
        ui->SaveUI->SetActive(false);

        tcm->RoomOldMan = w.CreateObject("RoomOldMan");
        tcm->SeaWorkManager = w.CreateObject("SeaWorkManager");
        PlaceSpawnPoints(w, *tcm, Vector3{10, 1, 0}, 10);

        gm = managers->AddComponent<GameManager>();
        gm->Player = w.CreateObject("Player");
        gm->warehouseManager = w.CreateObject("WarehouseManager");
        for (int part = 0; part < 9; ++part) {
            gm->PartList.emplace_back(w.CreateObject("Part" + std::to_string(part)));
        }
        w.EndBuild();
    }

    bool Fading() const { return ui->ScenesChangeView->ActiveSelf(); }
};

// One run of the game: a world on a data directory (or in memory), with the save file prepared
// before the scene starts.
struct CheckpointGame {
    TestWorld world;
    std::optional<CheckpointScene> scene;

    explicit CheckpointGame(const std::filesystem::path* dir = nullptr,
                            std::optional<int> savedIndex = std::nullopt) {
        if (dir) {
            world.Context<StorageOptions>().dataDirectory = *dir;
        }
        if (savedIndex) {
            Store().SetInt("GameIndex", *savedIndex);
        }
        scene.emplace(world);
        world.Frames(1);
    }
    SaveStore& Store() { return SaveManager::Store(world); }
    DialogueSystem& Dialogue() { return world.Context<DialogueSystem>(); }
    GameManager& gm() { return *scene->gm; }
    TestCodeManager& tcm() { return *scene->tcm; }
};

// Enters checkpoint `id` through its method name, as scene content and conversations do.
inline void EnterCheckpoint(CheckpointGame& run, int id, bool bInit) {
    const checkpoints::CheckpointMethod* method = checkpoints::FindCheckpointMethod(id);
    ASSERT_NE(method, nullptr) << id;
    ArgValue arg;
    if (method->withFlag) {
        arg.emplace<bool>(bInit);
    }
    ASSERT_TRUE(run.world.CallMethod(run.tcm(), method->name, arg)) << method->name;
}

// An id no checkpoint has: the start-up restore leaves the scene as loaded.
inline constexpr int kNoCheckpoint = 46;

} // namespace vesk::testing
