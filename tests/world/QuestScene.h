/*
 * Builds the world that the quest tests run in: the dialogue database, the managers, and helpers
 * that put together a list entry, a detail window or a bag panel with the child names expected of
 * them. QuestRun is the way in. It writes the saved story point, builds the scene on that world,
 * steps one frame and only then fills the language rows. Tests add their own objects afterwards,
 * inside another build bracket. The scene keeps plain pointers into the world and frees nothing,
 * so the world has to outlive it.
 */
#pragma once

#include "support/SceneFixtures.h"

#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/TestConversationView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "presentation/CameraEffectController.h"
#include "presentation/ChangeSceneController.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"
#include "support/TestWorld.h"
#include "world/InventoryController.h"
#include "world/InventoryInfoPanel.h"
#include "world/InventoryItem.h"
#include "world/QuestButtonChecker.h"
#include "world/QuestCheckerController.h"
#include "world/QuestUpdate.h"
#include "world/TimerContorller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vesk::testing {

// The quests and variables the quest views read, the warehouse manager's quest that the timer
// watches, and one conversation to pause.
inline const char* kQuestDatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko"]},
  "actors": [{"name": "Player", "player": true}, {"name": "OldMan"}],
  "quests": [
    {"name": "Part0Quest", "State": "unassigned"},
    {"name": "part1MainQuest", "State": "unassigned"},
    {"name": "warehouseManagerQuest", "State": "unassigned"}
  ],
  "variables": [
    {"name": "leverQuestItem_1", "type": "int", "initial": 0},
    {"name": "leverQuestItem_2", "type": "int", "initial": 0},
    {"name": "leverQuestItem_3", "type": "int", "initial": 0},
    {"name": "fullTimeFamerQuestItme_1", "type": "int", "initial": 0},
    {"name": "fullTimeFamerQuestItme_2", "type": "int", "initial": 0},
    {"name": "fullTimeFamerQuestItme_3", "type": "int", "initial": 0},
    {"name": "fullTimeFamerQuestItme_4", "type": "int", "initial": 0},
    {"name": "seaweedCount", "type": "int", "initial": 0},
    {"name": "warehouseManagerIndex", "type": "int", "initial": 0}
  ],
  "conversations": [{"title": "Talk", "actor": "OldMan", "conversant": "Player", "entries": [
    {"id": 0, "links": [1]},
    {"id": 1, "speaker": "OldMan", "text": {"ko": "line one"}, "links": [2]},
    {"id": 2, "speaker": "OldMan", "text": {"ko": "line two"}}]}]
})";

// The managers the quest views and the bag reach through their singletons: the game manager, the
// checkpoint engine with its spawn points and the fade overlay, the UI manager, the localization
// with rows that read "row N", and the camera effects.
struct QuestScene {
    // Set once by the constructor. `view` is a shared pointer because it is also handed to the
    // dialogue system.
    GameManager* gm = nullptr;
    TestCodeManager* tcm = nullptr;
    UIManager* ui = nullptr;
    languageController* lang = nullptr;
    CameraEffectController* effects = nullptr;
    GameObject* canvas = nullptr;
    std::shared_ptr<TestConversationView> view;

    // Prepares the dialogue and animator contexts first, then creates the objects inside one build
    // bracket. A failed load is recorded and the build goes on, since the fatal gtest assertions
    // cannot be used in a constructor.
    explicit QuestScene(World& w) {
        auto loaded = w.Context<DialogueSystem>().LoadDatabase({{"quests.json", kQuestDatabase}},
                                                               DialogueSystem::LoadOptions{false});
        EXPECT_TRUE(loaded.ok);
        view = std::make_shared<TestConversationView>(w.Context<DialogueSystem>());
        w.Context<DialogueSystem>().SetView(view);
        AnimatorController banner;
        banner.name = "QuestBanner";
        // "Idle" loops, so it stays current however long a test waits, and leaving it takes a
        // deliberate change to "QuestUpdateBack". The banner tests compare the animator's current
        // state with these two names.
        AnimatorStateDesc idle;
        idle.name = "Idle";
        idle.length = 0.5f;
        idle.loop = true;
        AnimatorStateDesc back;
        back.name = "QuestUpdateBack";
        back.length = 0.5f;
        banner.states = {idle, back};
        w.Context<AnimatorControllers>().Register(banner);

        w.BeginBuild();
        GameObject* managers = w.CreateObject("Managers");
        tcm = managers->AddComponent<TestCodeManager>();
        managers->AddComponent<SaveManager>();
        canvas = CreateUiObject(w, "Canvas");
        canvas->AddComponent<Canvas>();
        ui = w.CreateObject("UI", canvas)->AddComponent<UIManager>();
        // The fade overlay is put together in full and then switched off. Finding it active later
        // means that a scene change has begun, which is how the timer tests notice a reset.
        GameObject* fade = CreateUiObject(w, "ScenesChangeView", canvas);
        fade->AddComponent<Image>();
        fade->AddComponent<ChangeSceneController>();
        // Reads from the inside out: "Image" is made under the overlay, then "Text" under that
        // image.
        CreateUiObject(w, "Text", CreateUiObject(w, "Image", fade))->AddComponent<Text>();
        fade->SetActive(false);
        ui->ScenesChangeView = fade;
        ui->TempBG = w.CreateObject("TempBG");
        ui->SaveUI = Hidden(w, "SaveUI");
        // Kept as the parent for list entries, so it has to exist before MakeEntry is called.
        ui->PQuest = CreateUiObject(w, "PQuest", canvas);
        ui->QuestTutorial = w.CreateObject("QuestTutorialMarker", canvas);
        ui->BagTutorial = w.CreateObject("BagTutorialMarker", canvas);
        ui->BlockEmpty = w.CreateObject("BlockEmpty", canvas);
        lang = w.CreateObject("Language")->AddComponent<languageController>();
        // Takes the checkpoint component by reference, so that component has to be created earlier
        // in this bracket.
        PlaceSpawnPoints(w, *tcm, Vector3{10, 1, 0}, 10);
        gm = managers->AddComponent<GameManager>();
        gm->Player = w.CreateObject("Player");
        gm->warehouseManager = w.CreateObject("WarehouseManager");
        // Nine parts, "Part0" to "Part8", added in order, so an index into PartList equals the
        // number in the object's name.
        for (int part = 0; part < 9; ++part) {
            gm->PartList.emplace_back(w.CreateObject("Part" + std::to_string(part)));
        }
        effects = w.CreateObject("MainCamera")->AddComponent<CameraEffectController>();
        gm->cameraEffectController = effects;
        w.EndBuild();
    }

    // Gives each row number a text of its own, so a test can tell one name from another: number 12
    // reads "row 12". The bound is inclusive, which makes kLastRow + 1 entries. The list is
    // cleared first, so a second call replaces the rows and does not append to them.
    void FillLanguageRows() {
        lang->LanguageList.clear();
        for (int i = 0; i <= languageController::kLastRow; ++i) {
            lang->LanguageList.push_back("row " + std::to_string(i));
        }
    }

    // The object is switched off before the caller adds components to it, so whatever those do on
    // activation waits until a test shows it.
    static GameObject* Hidden(World& w, const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = CreateUiObject(w, name, parent);
        o->SetActive(false);
        return o;
    }
    // Returns null for a null object, a missing child or a child without a Text. Tests that read
    // the text straight from the result rely on the child being there.
    static Text* TextOf(GameObject* o, const char* child = "Text") {
        GameObject* c = o ? o->FindChild(child) : nullptr;
        return c ? c->GetComponent<Text>() : nullptr;
    }
    // A missing object or child reads as not shown, so a false result alone does not prove that
    // the child exists.
    static bool Shown(GameObject* o, const char* child) {
        GameObject* c = o ? o->FindChild(child) : nullptr;
        return c && c->ActiveSelf();
    }

    // A quest list entry as the scene holds it: rows "Info1" to "Info7", each an image with the
    // children "Text" and "Complete", and the two "Dummy" children; built hidden.
    QuestButtonChecker* MakeEntry(World& w, const std::string& key) {
        // Placed under PQuest, which the constructor has already filled in. The caller supplies
        // the build bracket.
        GameObject* entry = Hidden(w, "QuestEntry", ui->PQuest.Get());
        for (int i = 1; i <= 7; ++i) {
            GameObject* row = CreateUiObject(w, "Info" + std::to_string(i), entry);
            row->AddComponent<Image>();
            CreateUiObject(w, "Text", row)->AddComponent<Text>();
            Hidden(w, "Complete", row);
        }
        CreateUiObject(w, "Dummy", entry);
        CreateUiObject(w, "Dummy (1)", entry);
        // The checker joins an entry that already has all its rows and is still hidden, so the key
        // is in place before the first activation reads it.
        auto* checker = entry->AddComponent<QuestButtonChecker>();
        checker->InfoType = key;
        return checker;
    }

    // The quest detail window with its rows ("Text", "Image", "Line"), panels and plan lines,
    // the last of three siblings; built hidden.
    QuestCheckerController* MakeWindow(World& w) {
        GameObject* parent = CreateUiObject(w, "Windows", canvas);
        GameObject* window = Hidden(w, "QuestWindow", parent);
        CreateUiObject(w, "OtherWindow", parent);
        CreateUiObject(w, "ThirdWindow", parent);
        auto* c = window->AddComponent<QuestCheckerController>();
        c->TItleText = CreateUiObject(w, "Title", window)->AddComponent<Text>();
        c->InfoText = CreateUiObject(w, "Info", window)->AddComponent<Text>();
        // Pointers to the four fields let one loop build the rows and bind them: i = 0 makes
        // "Item1" and stores it in c->Item1. The rows themselves start shown; only their "Line"
        // child is hidden.
        Ref<GameObject>* rows[] = {&c->Item1, &c->Item2, &c->Item3, &c->Item4};
        for (int i = 0; i < 4; ++i) {
            GameObject* row = CreateUiObject(w, "Item" + std::to_string(i + 1), window);
            CreateUiObject(w, "Text", row)->AddComponent<Text>();
            CreateUiObject(w, "Image", row)->AddComponent<Image>();
            Hidden(w, "Line", row);
            *rows[i] = row;
        }
        c->JuiceRecipe = Hidden(w, "JuiceRecipe", window);
        c->SteelDoorPassword = Hidden(w, "SteelDoorPassword", window);
        c->EscapeQuest = Hidden(w, "EscapeQuest", window);
        // Has to follow the assignment of EscapeQuest, under which the plan lines are made. Unlike
        // the item rows, each plan line starts hidden, and so does its own "Line" child.
        Ref<GameObject>* lines[] = {&c->Escape1, &c->Escape2, &c->Escape3};
        for (int i = 0; i < 3; ++i) {
            GameObject* line = Hidden(w, "Escape" + std::to_string(i + 1), c->EscapeQuest.Get());
            Hidden(w, "Line", line);
            *lines[i] = line;
        }
        return c;
    }
};

// The bag panel with `slots` slots (background image, name, icon and the four panels a tap
// opens), the empty view and the description panel with the bag's close button.
struct Bag {
    InventoryController* bag = nullptr;
    // The same slots as in the bag's own list and in the same order, so slots[2] is the object
    // named "Slot2".
    std::vector<InventoryItem*> slots;
    InventoryInfoPanel* info = nullptr;
    GameObject* close = nullptr;
    GameObject* map = nullptr;
    GameObject* droneBook = nullptr;
    GameObject* pillRecipe = nullptr;

    // Opens no build bracket of its own, unlike the scene's constructor, so that is left to the
    // caller. A slotCount of zero gives a panel with no slots.
    Bag(World& w, GameObject* canvas, int slotCount) {
        GameObject* parent = CreateUiObject(w, "Panels", canvas);
        GameObject* panel = QuestScene::Hidden(w, "InventoryPanel", parent);
        CreateUiObject(w, "MenuPanel", parent);
        close = CreateUiObject(w, "PClose", panel);
        GameObject* infoObject = QuestScene::Hidden(w, "InfoPanel", panel);
        info = infoObject->AddComponent<InventoryInfoPanel>();
        // The close button belongs to the bag panel; the description panel only refers to it.
        info->PClose = close;
        info->TopText = CreateUiObject(w, "TopText", infoObject)->AddComponent<Text>();
        info->BottomText = CreateUiObject(w, "BottomText", infoObject)->AddComponent<Text>();
        map = QuestScene::Hidden(w, "MapPanel", panel);
        droneBook = QuestScene::Hidden(w, "DroneBookPanel", panel);
        pillRecipe = QuestScene::Hidden(w, "PillRecipePanel", panel);
        bag = panel->AddComponent<InventoryController>();
        bag->InventoryNoting = QuestScene::Hidden(w, "InventoryNoting", panel);
        // The last component is the alpha: the text of the empty view starts light grey and fully
        // transparent.
        CreateUiObject(w, "Text", bag->InventoryNoting.Get())->AddComponent<Text>()->color = {0.78f, 0.78f,
                                                                                              0.78f, 0};
        for (int i = 0; i < slotCount; ++i) {
            GameObject* slotObject = CreateUiObject(w, "Slot" + std::to_string(i), panel);
            slotObject->AddComponent<Image>();
            auto* slot = slotObject->AddComponent<InventoryItem>();
            slot->InventoryText = CreateUiObject(w, "Name", slotObject)->AddComponent<Text>();
            slot->InventoryImage = CreateUiObject(w, "Icon", slotObject)->AddComponent<Image>();
            // The slots share one set of panels, so whichever slot opens the map opens the same
            // object that the tests hold in `map`.
            slot->InfoPanel = infoObject;
            slot->MapPanel = map;
            slot->DroneBook = droneBook;
            slot->PillRecipeObject = pillRecipe;
            bag->InventoryItems.emplace_back(slot);
            slots.push_back(slot);
        }
    }
    GameObject& panel() const { return bag->gameObject(); }
};

// One run: the scene (on a save that restores nothing) stepped once, so that every start has run, with the
// language rows filled.
struct QuestRun {
    // A saved story point no checkpoint has, so the start-up restore leaves the scene as built.
    static constexpr int kNoCheckpoint = 46;

    // The order of these two members matters. The world is constructed before the scene that is
    // built on it, and destroyed after it.
    TestWorld world;
    QuestScene scene;
    // Prepare runs inside the initialiser, so the saved index is stored before any manager exists
    // and before the first frame runs the start-up restore. The language rows come last and
    // replace whatever the list holds after that frame.
    QuestRun() : scene(Prepare(world)) {
        world.Frames(1);
        scene.FillLanguageRows();
    }
    // Static because it is called while the run is still being constructed. It returns its
    // argument so that the write can be slipped in ahead of the scene's constructor.
    static World& Prepare(World& w) {
        SaveManager::Store(w).SetInt("GameIndex", kNoCheckpoint);
        return w;
    }
    DialogueSystem& Dialogue() { return world.Context<DialogueSystem>(); }
    GameManager& gm() { return *scene.gm; }
    SaveStore& Store() { return SaveManager::Store(world); }
};

} // namespace vesk::testing
