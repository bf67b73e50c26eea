/*
 * Builds one world with the managers that puzzle tests need and gives the tests short ways to read
 * the outcome. The constructor loads the dialogue data and stores the checkpoint first, creates
 * and wires the objects inside one build, runs a frame, and then fills the language rows and
 * clears the sound record. Tests then drive a puzzle, move time on with Step, and read analytics,
 * sounds, popups and the alert through the helpers. The pointers are borrowed from the world, so
 * the world has to outlive the scene.
 */
#pragma once

#include "support/SceneFixtures.h"

#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "core/TestCodeManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/CameraFilters.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "presentation/CameraEffectController.h"
#include "presentation/ChangeSceneController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/services/FirebaseNotificationContorller.h"
#include "support/TestWorld.h"
#include "world/HintManager.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace vesk::testing {

// Stands in for a story component reached by name (the steel-door view's SetOpen, the chapel
// master's setEnableBox, the game manager's SetMatrix): counts the calls.
class CallSpy : public Component {
    VESK_COMPONENT(CallSpy, Component)
public:
    // The strings are what callers by name use, so they must keep this exact spelling, mixed case
    // included; under another name a call would not reach its counter.
    static void Bind(ClassBuilder& b) {
        b.Method("SetOpen", &CallSpy::SetOpen);
        b.Method("setEnableBox", &CallSpy::setEnableBox);
        b.Method("SetMatrix", &CallSpy::SetMatrix);
    }
    void SetOpen() { setOpen++; }
    void setEnableBox() { enableBox++; }
    // Keeps the flags in call order, so a test can tell an on-off pair from two calls with the
    // same flag.
    void SetMatrix(bool flag) { matrix.push_back(flag); }
    int setOpen = 0;
    int enableBox = 0;
    std::vector<bool> matrix;
};

inline const char* kMiniGameDatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko"]},
  "quests": [{"name": "EngineerComputerQuest", "State": "active"}],
  "variables": [{"name": "oldManIndex", "type": "int", "initial": 2}]
})";

// The managers a puzzle reports to: the game manager (with the hint panel and a spy for its
// story sequences), the checkpoint engine with its points, the UI hub with the fade overlay, the
// HUD alert and the steel-door view, the camera effects with the matrix filter, the sounds, the
// language table (row r reads "row r") and the analytics glue.
struct MiniGameScene {
    World& w;
    GameManager* gm = nullptr;
    TestCodeManager* tcm = nullptr;
    UIManager* ui = nullptr;
    CameraEffectController* effects = nullptr;
    MatrixFilter* matrix = nullptr;
    HintManager* hints = nullptr;
    languageController* language = nullptr;
    CallSpy* gameManagerSpy = nullptr;
    CallSpy* steelDoorView = nullptr;

    explicit MiniGameScene(World& world) : w(world) {
        // A constructor cannot hold a fatal gtest assertion, so a database that fails to load
        // marks the test as failed and the build still goes on.
        EXPECT_TRUE(
            w.Context<DialogueSystem>().LoadDatabase({{"games.json", kMiniGameDatabase}}, {false}).ok);
        // Stored before any manager exists, so code that reads the key while starting finds 46.
        SaveManager::Store(w).SetInt("GameIndex", 46);
        AudioSystem& audio = w.Context<AudioSystem>();
        // Many references are assigned after AddComponent, so creation and wiring stay together in
        // one build, which closes before the first frame runs.
        w.BeginBuild();
        GameObject* managers = w.CreateObject("Managers");
        tcm = managers->AddComponent<TestCodeManager>();
        managers->AddComponent<SaveManager>();
        GameObject* canvas = CreateUiObject(w, "Canvas");
        canvas->AddComponent<Canvas>();
        ui = w.CreateObject("UI")->AddComponent<UIManager>();
        GameObject* view = CreateUiObject(w, "ScenesChangeView", canvas);
        view->AddComponent<Image>();
        view->AddComponent<ChangeSceneController>();
        // The inner call runs first: the Image object goes under the view, then the Text object
        // under that Image.
        CreateUiObject(w, "Text", CreateUiObject(w, "Image", view))->AddComponent<Text>();
        view->SetActive(false);
        ui->ScenesChangeView = view;
        ui->TempBG = w.CreateObject("TempBG");
        ui->SaveUI = w.CreateObject("SaveUI");
        ui->SaveUI->SetActive(false);
        GameObject* questUi = CreateUiObject(w, "GetQuestUI", canvas);
        CreateUiObject(w, "QuestText", questUi)->AddComponent<Text>();
        questUi->SetActive(false);
        ui->GetQuestUI = questUi;
        GameObject* steelView = w.CreateObject("SteerDoorTopPanel");
        steelDoorView = steelView->AddComponent<CallSpy>();
        steelView->SetActive(false);
        ui->SteerDoorTopPanel = steelView;

        GameObject* cam = w.CreateObject("CameraEffects");
        effects = cam->AddComponent<CameraEffectController>();
        matrix = cam->AddComponent<MatrixFilter>();
        effects->_Matrix = matrix;

        language = w.CreateObject("Language")->AddComponent<languageController>();
        w.CreateObject("Firebase")->AddComponent<FirebaseNotificationContorller>();

        GameObject* soundRoot = w.CreateObject("SoundsManager");
        auto* sounds = soundRoot->AddComponent<SoundsManager>();
        FillSoundSources(w, audio, *sounds, *soundRoot);

        PlaceSpawnPoints(w, *tcm, Vector3{100, 1, 0}, 10);
        tcm->RoomOldMan = w.CreateObject("RoomOldMan");
        tcm->SeaWorkManager = w.CreateObject("SeaWorkManager");

        gm = managers->AddComponent<GameManager>();
        gameManagerSpy = managers->AddComponent<CallSpy>();
        hints = managers->AddComponent<HintManager>();
        gm->hintManager = hints;
        gm->cameraEffectController = effects;
        gm->Player = w.CreateObject("Player");
        gm->warehouseManager = w.CreateObject("WarehouseManager");
        for (int part = 0; part < 9; ++part) {
            gm->PartList.emplace_back(w.CreateObject("Part" + std::to_string(part)));
        }
        w.EndBuild();
        // This frame comes before the rows are written: whatever the list holds after starting is
        // cleared, so that row 12 reads "row 12".
        Step(1);
        language->LanguageList.clear();
        for (int r = 0; r < 500; ++r) {
            language->LanguageList.push_back("row " + std::to_string(r));
        }
        // Drops the sounds of start-up, so Played counts from zero for the test.
        audio.recorder().Clear();
    }

    // A frame lasts a sixtieth of a second, so Step(60) is one second and Step(0) does nothing.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            w.Step(1.f / 60.f);
        }
    }
    DialogueSystem& dialogue() { return w.Context<DialogueSystem>(); }
    size_t Events(std::string_view name) { return FrameworkContext::Of(w).device().Analytics().Count(name); }
    size_t Played(const char* source) { return w.Context<AudioSystem>().recorder().Count(source); }
    // The result popup of `name` was asked for: its entry of the shown list is marked.
    bool ResultShown(languageController::ObjectName name) const {
        // The enum value is the index. A list too short to hold it counts as not shown, and so
        // does an entry other than 1.
        const auto i = static_cast<size_t>(name);
        return i < gm->QuestCoinList.size() && gm->QuestCoinList[i] == 1;
    }
    std::string AlertText() const {
        // A hidden alert gives the empty string, whatever text it still holds, so a non-empty
        // result proves that the alert is active.
        GameObject* alert = ui->GetQuestUI.Get();
        return alert->ActiveSelf() ? alert->FindChild("QuestText")->GetComponent<Text>()->text
                                   : std::string();
    }
};

} // namespace vesk::testing
