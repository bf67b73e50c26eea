/*
 * Builds a small world around the steel door and gives tests short calls to act in it and read the
 * result. The constructor loads the talks and the lift's content, creates the managers, UI and
 * player as one batch, then adds the lift prefab and runs a frame. A test typically places an
 * interactable, walks the player into its trigger, taps the shared prompt and enters digits on the
 * keypad, then reads the status, the checkpoint or the lift's animators. The world is borrowed, so
 * it must outlive the scene, and it must really be a TestWorld because Step casts to it.
 */
#pragma once

#include "support/SceneFixtures.h"

#include "chapters/ChapterClasses.h"
#include "chapters/early/CopperOn.h"
#include "chapters/early/HardwareStoreFindChess.h"
#include "chapters/early/Part2SteelDoorSelect.h"
#include "chapters/early/SteelDoor.h"
#include "chapters/early/SteelDoorController.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "core/TestCodeManager.h"
#include "minigames/SelectWordNumberGame.h"
#include "platform/PlatformClasses.h"
#include "platform/audio/AudioSystem.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Renderers.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/ContentLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "presentation/ChangeSceneController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/UiTargetManager.h"
#include "presentation/languageController.h"
#include "publisher/services/FirebaseNotificationContorller.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace vesk::testing {

// Marked inline so that several test files can include this header without defining the variable
// twice at link time.
inline const char* kSteelDoorDatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko"]},
  "actors": [{"name": "Player", "player": true}, {"name": "Npc"}],
  "variables": [{"name": "oldManIndex", "type": "int", "initial": 2}],
  "conversations": [
    {"title": "getMatser", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]},
    {"title": "DisableSteelDoor", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]}
  ]
})";

// The end of lamp town as the steel door uses it: the managers with every checkpoint point, the
// fade overlay, one shared prompt button, the real steel-door keypad, the lift panel built from
// the game's own prefab and animator files, the picture-strip panel and the player outside every
// trigger.
struct SteelDoorScene {
    World& w;
    GameManager* gm = nullptr;
    TestCodeManager* tcm = nullptr;
    UIManager* ui = nullptr;
    languageController* language = nullptr;
    Ref<GameObject> player;
    Ref<GameObject> prompt;
    Ref<GameObject> keypadPanel;
    Ref<SelectWordNumberGame> keypad;
    Ref<GameObject> lift;
    Ref<SteelDoorController> liftController;
    Ref<GameObject> chessGame;

    explicit SteelDoorScene(World& world) : w(world) {
        RegisterPlatformClasses(w.classes());
        RegisterChapterClasses(w.classes());
        LoadLiftContent();
        EXPECT_TRUE(
            w.Context<DialogueSystem>().LoadDatabase({{"steeldoor.json", kSteelDoorDatabase}}, {false}).ok);
        // Written before the managers exist, so the value is already stored when they start.
        SaveManager::Store(w).SetInt("GameIndex", 46); // no checkpoint restored at start-up
        AudioSystem& audio = w.Context<AudioSystem>();
        // Objects up to EndBuild are made as one batch, so references assigned after AddComponent
        // are filled in by the time the batch is closed.
        w.BeginBuild();
        GameObject* managers = w.CreateObject("Managers");
        tcm = managers->AddComponent<TestCodeManager>();
        managers->AddComponent<SaveManager>();
        w.CreateObject("Firebase")->AddComponent<FirebaseNotificationContorller>();

        GameObject* canvas = CreateUiObject(w, "Canvas");
        canvas->AddComponent<Canvas>();
        ui = w.CreateObject("UI")->AddComponent<UIManager>();
        GameObject* view = CreateUiObject(w, "ScenesChangeView", canvas);
        view->AddComponent<Image>();
        view->AddComponent<ChangeSceneController>();
        // The inner call runs first and its result is the parent, which gives the path
        // ScenesChangeView/Image/Text.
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

        GameObject* button = CreateUiObject(w, "ObjectButton", canvas);
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        button->AddComponent<UiTargetManager>()->CanvasRect = canvas->GetComponent<RectTransform>();
        // PromptLabel finds this child by the name Text, so the two must stay in step.
        CreateUiObject(w, "Text", button)->AddComponent<Text>();
        button->SetActive(false);
        prompt = button;

        // Must come after ui is created, because BuildKeypad stores the panel in it.
        BuildKeypad(canvas);
        chessGame = CreateUiObject(w, "ChessFindGame", canvas);
        chessGame->SetActive(false);
        ui->ChessFindGame = chessGame;

        language = w.CreateObject("Language")->AddComponent<languageController>();
        GameObject* soundRoot = w.CreateObject("SoundsManager");
        FillSoundSources(w, audio, *soundRoot->AddComponent<SoundsManager>(), *soundRoot);

        PlaceSpawnPoints(w, *tcm, Vector3{100, 1, 0}, 10);
        tcm->RoomOldMan = w.CreateObject("RoomOldMan");
        tcm->SeaWorkManager = w.CreateObject("SeaWorkManager");

        gm = managers->AddComponent<GameManager>();
        GameObject* p = w.CreateObject("Player");
        p->SetTag("player");
        // A trigger from Place at its default spot spans x 1 to 3, so the player starts well
        // outside it.
        p->transform().SetPosition({-20, 0, 0});
        // A kinematic body is not pulled by gravity or pushed by forces, so the player stays where
        // WalkTo puts it.
        p->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        p->AddComponent<BoxCollider2D>();
        p->AddComponent<SpriteRenderer>();
        player = p;
        gm->Player = p;
        gm->warehouseManager = w.CreateObject("WarehouseManager");
        for (int part = 0; part < 9; ++part) {
            gm->PartList.emplace_back(w.CreateObject("Part" + std::to_string(part)));
        }
        w.EndBuild();

        // Placed as the main scene places it: under the canvas, switched off.
        GameObject* placed = w.InstantiatePrefab("SteelDoorLift", canvas);
        // EXPECT records a missing prefab without stopping, so the check below keeps the
        // constructor from using a null pointer.
        EXPECT_NE(placed, nullptr);
        if (placed) {
            placed->SetActive(false);
            lift = placed;
            liftController = placed->GetComponent<SteelDoorController>();
            ui->SteerDoorTopPanel = placed;
        }
        Step(1);
        // Filled after the first frame, so whatever start-up put in the list is replaced. Each row
        // names its own index, so a label reading "row 42" tells a test that row 42 was used.
        language->LanguageList.clear();
        for (int r = 0; r < 500; ++r) {
            language->LanguageList.push_back("row " + std::to_string(r));
        }
        // Set last, so a status left by the start-up frame does not carry over into the test.
        gm->gameStatus = GameManager::GameStatus::NOTING;
    }

    // The cast is unchecked: passing a World that is not a TestWorld would be undefined behaviour.
    void Step(int frames) { static_cast<TestWorld&>(w).Frames(frames); }

    // An interactable at `at` with a 2 x 2 trigger, its prompt the shared button.
    template <typename T>
    T* Place(const std::string& name, Vector3 at = {2, 0, 0}) {
        GameObject* o = w.CreateObject(name);
        o->transform().SetPosition(at);
        auto* area = o->AddComponent<BoxCollider2D>();
        area->isTrigger = true;
        area->size = {2, 2};
        T* thing = o->AddComponent<T>();
        // T needs a uiElement field that accepts a GameObject pointer. It is set after
        // AddComponent returns, so T cannot use it while being added.
        thing->uiElement = prompt.Get();
        return thing;
    }
    // Two frames hold at least one physics step.
    void WalkTo(Vector3 p) {
        // The player jumps straight to the point and does not cross triggers lying in between.
        player->transform().SetPosition(p);
        Step(2);
    }
    // Fires the click handlers directly without looking at whether the button is active, so check
    // PromptShown first where that matters.
    void Tap() { prompt->GetComponent<Button>()->onClick->Invoke(w); }
    bool PromptShown() const { return prompt->ActiveSelf(); }
    std::string PromptLabel() const { return prompt->FindChild("Text")->GetComponent<Text>()->text; }
    float PromptY() const { return prompt->GetComponent<UiTargetManager>()->y_Margin; }

    // Expects only the characters 0 to 9: "46" selects 4, then 6, then confirms, while a letter
    // such as 'a' would select 49. An empty string just confirms.
    void Enter(const std::string& digits) {
        for (char c : digits) {
            keypad->SelectNumber(c - '0');
        }
        keypad->SelectNumber(SelectWordNumberGame::kConfirm);
    }

    // The lift's parts, found the way the prefab names them.
    GameObject* Choice() const { return lift->FindChild("Select"); }
    // Neither lookup is checked for null, so the name must be a child of Select that carries a
    // Button.
    Button& ChoiceButton(const char* name) const {
        return *Choice()->FindChild(name)->GetComponent<Button>();
    }
    Animator& Door() const { return *lift->FindChild("Lift/Door")->GetComponent<Animator>(); }
    // This animator is on the lift's root object, while Door returns the one on the door inside
    // it.
    Animator& Panel() const { return *lift->GetComponent<Animator>(); }
    // Reads the player's picture inside the lift panel, not the player object that walks in the
    // world.
    float PlayerAlpha() const { return lift->FindChild("Lift/Player")->GetComponent<Image>()->color.a; }

    DialogueSystem& dialogue() { return w.Context<DialogueSystem>(); }
    GameManager::GameStatus Status() const { return gm->gameStatus; }
    // Checkpoint `id` ran: its id was set, or it has no row yet and said so.
    bool Entered(int id) const {
        // Relies on the exact wording of the log message. The words after the number keep id 4
        // from matching a message about checkpoint 47.
        return gm->GameIndex == id ||
               w.log().Contains("Checkpoint " + std::to_string(id) + " has no row yet");
    }

private:
    // A file that cannot be opened gives an empty string instead of an error, so the caller has to
    // check for that.
    static std::string DataFile(const std::string& relative) {
        std::ifstream in(std::string(VESK_DATA_DIR) + "/" + relative);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void LoadLiftContent() {
        const std::string animators = DataFile("animators/SteelDoorLift.json");
        // Parsing empty text would throw, so a missing file is caught first. ASSERT leaves only
        // this function; the constructor carries on and then reports the lift if it cannot be
        // built.
        ASSERT_FALSE(animators.empty());
        EXPECT_TRUE(w.Context<AnimatorControllers>()
                        .LoadControllers(nlohmann::json::parse(animators), "SteelDoorLift.json")
                        .empty());
        ContentErrors errors;
        EXPECT_TRUE(RegisterPrefabFile(
            w, "SteelDoorLift",
            {std::string(VESK_DATA_DIR) + "/prefabs/SteelDoorLift.json", "prefabs/SteelDoorLift.json"},
            errors));
        // Reports each collected error as its own failure, so the output gives the causes and not
        // just that registering failed.
        for (const auto& e : errors) {
            ADD_FAILURE() << e.ToString();
        }
    }

    void BuildKeypad(GameObject* canvas) {
        GameObject* panel = CreateUiObject(w, "SteelDoorPassword", canvas);
        // Switched off before the game component is added, so the keypad starts closed.
        panel->SetActive(false);
        for (const char* child : {"SelectNumber", "GridNumber", "FindUI", "Exit"}) {
            CreateUiObject(w, child, panel);
        }
        auto* game = panel->AddComponent<SelectWordNumberGame>();
        // Selects the steel door's variant of the shared number game.
        game->password = SelectWordNumberGame::passwordType::steeldoor;
        game->PassWordText = CreateUiObject(w, "PassWordText", panel)->AddComponent<Text>();
        keypadPanel = panel;
        keypad = game;
        ui->SteelDoorPassword = panel;
    }
};

} // namespace vesk::testing
