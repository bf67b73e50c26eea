/*
 * Builds a small playable world for tests of doors and the bed, then offers short calls to drive
 * and read it. The constructor loads the dialogue data, seeds the save store, creates its objects
 * between BeginBuild and EndBuild, runs one frame, then swaps in predictable texts and clears the
 * sound recorder. A test adds interactables with Place, moves the player with WalkTo or lets time
 * pass with Step, and compares what the readers return. State lives in the World passed in, so
 * that world must outlive the scene.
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
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "presentation/ChangeSceneController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/UiTargetManager.h"
#include "presentation/languageController.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace vesk::testing {

// The refusal talks of the doors and the bed's question. In "checkBed" the first answer ends the
// day ("isBed" false), the second does not; "Elsewhere" asks the same in another conversation.
inline const char* kDoorDatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko"]},
  "actors": [{"name": "Player", "player": true}, {"name": "Npc"}],
  "quests": [{"name": "part1MainQuest", "State": "unassigned"}],
  "variables": [
    {"name": "oldManIndex", "type": "int", "initial": 2},
    {"name": "isBed", "type": "bool", "initial": true},
    {"name": "isRoomDoor", "type": "bool", "initial": true},
    {"name": "isShelf", "type": "bool", "initial": false},
    {"name": "Part5_1EventCount", "type": "int", "initial": 0},
    {"name": "Part5_2EventCount", "type": "int", "initial": 0}
  ],
  "conversations": [
    {"title": "CanNotUsed", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]},
    {"title": "DoorLock", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]},
    {"title": "FireMonologue", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]},
    {"title": "MainFactorydoor", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]},
    {"title": "NeedDroneBook", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]},
    {"title": "NeedDroneBook_noraml", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]},
    {"title": "emptyConversation", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]},
    {"title": "checkBed", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "Sleep?"}, "links": [1, 2]},
                 {"id": 1, "speaker": "Player", "text": {"ko": "yes"}, "script": "Variable['isBed'] = false"},
                 {"id": 2, "speaker": "Player", "text": {"ko": "no"}}]},
    {"title": "Elsewhere", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "Sleep?"}, "links": [1, 2]},
                 {"id": 1, "speaker": "Player", "text": {"ko": "yes"}, "script": "Variable['isBed'] = false"},
                 {"id": 2, "speaker": "Player", "text": {"ko": "no"}}]}
  ]
})";

// The main scene as the doors use it: the managers with every checkpoint point, the fade overlay,
// the HUD alert, the shared door button over a camera, the sound manager with one source per
// effect, the language table (row r reads "row r") and the player outside every door.
struct DoorScene {
    World& w;
    // These pointers are set by the constructor and borrowed from the world; the struct frees none
    // of them.
    GameManager* gm = nullptr;
    TestCodeManager* tcm = nullptr;
    UIManager* ui = nullptr;
    languageController* language = nullptr;
    SoundsManager* sounds = nullptr;
    Ref<GameObject> player;
    Ref<GameObject> doorButton;
    Ref<GameObject> alert;

    explicit DoorScene(World& world) : w(world) {
        // EXPECT_TRUE records a failed load and carries on, and the ASSERT macros can't be used in
        // a constructor, so a broken database shows up here first and then as later dialogue
        // failures.
        EXPECT_TRUE(w.Context<DialogueSystem>().LoadDatabase({{"doors.json", kDoorDatabase}}, {false}).ok);
        SaveManager::Store(w).SetInt("GameIndex", 46); // no checkpoint restored at start-up
        AudioSystem& audio = w.Context<AudioSystem>();
        w.BeginBuild();
        GameObject* managers = w.CreateObject("Managers");
        tcm = managers->AddComponent<TestCodeManager>();
        managers->AddComponent<SaveManager>();

        GameObject* cam = w.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();

        GameObject* canvas = CreateUiObject(w, "Canvas");
        canvas->AddComponent<Canvas>();
        ui = w.CreateObject("UI")->AddComponent<UIManager>();
        GameObject* view = CreateUiObject(w, "ScenesChangeView", canvas);
        view->AddComponent<Image>();
        view->AddComponent<ChangeSceneController>();
        // The inner call makes "Image" under the view and the outer one makes "Text" under that,
        // which gives the path "Image/Text" that Caption() looks up.
        CreateUiObject(w, "Text", CreateUiObject(w, "Image", view))->AddComponent<Text>();
        // Starts hidden, because Fading() takes the active flag of this object as its answer.
        view->SetActive(false);
        ui->ScenesChangeView = view;
        ui->TempBG = w.CreateObject("TempBG");
        ui->SaveUI = w.CreateObject("SaveUI");
        ui->SaveUI->SetActive(false);
        GameObject* questUi = CreateUiObject(w, "GetQuestUI", canvas);
        CreateUiObject(w, "QuestText", questUi)->AddComponent<Text>();
        questUi->SetActive(false);
        ui->GetQuestUI = questUi;
        // The same object as the UI manager's GetQuestUI, kept here so that AlertText() can read
        // it.
        alert = questUi;

        GameObject* prompt = CreateUiObject(w, "DoorObject_event", canvas);
        prompt->AddComponent<Image>();
        prompt->AddComponent<Button>();
        // The rectangle must come from the canvas the prompt is parented to, here the only one in
        // the scene.
        prompt->AddComponent<UiTargetManager>()->CanvasRect = canvas->GetComponent<RectTransform>();
        CreateUiObject(w, "Text", prompt)->AddComponent<Text>();
        prompt->SetActive(false);
        ui->DoorObject_event = prompt;
        doorButton = prompt;
        // Walks over pointers to members, so each of the two fields gets its own object with a
        // sprite; another companion needs just one more entry in the list.
        for (Ref<GameObject> UIManager::*companion :
             {&UIManager::Part5_1FarmFriend, &UIManager::Part5_2Hardware}) {
            GameObject* o = w.CreateObject("Companion");
            o->AddComponent<SpriteRenderer>();
            ui->*companion = o;
        }
        ui->BoomTimer = w.CreateObject("BoomTimer");
        ui->ScratchGamePanel = w.CreateObject("ScratchGamePanel");
        ui->ScratchGamePanel->SetActive(false);

        language = w.CreateObject("Language")->AddComponent<languageController>();

        GameObject* soundRoot = w.CreateObject("SoundsManager");
        sounds = soundRoot->AddComponent<SoundsManager>();
        FillSoundSources(w, audio, *sounds, *soundRoot);

        PlaceSpawnPoints(w, *tcm, Vector3{100, 1, 0}, 10);
        tcm->RoomOldMan = w.CreateObject("RoomOldMan");
        tcm->SeaWorkManager = w.CreateObject("SeaWorkManager");

        // Added last to the Managers object, after the UI, the sounds and the spawn points are in
        // place; its own fields are still filled before EndBuild.
        gm = managers->AddComponent<GameManager>();
        GameObject* p = w.CreateObject("Player");
        p->SetTag("player");
        p->transform().SetPosition({-20, 0, 0});
        // Kinematic, so gravity does not pull the player away from where a test puts it.
        p->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        p->AddComponent<BoxCollider2D>();
        p->AddComponent<SpriteRenderer>();
        player = p;
        gm->Player = p;
        gm->warehouseManager = w.CreateObject("WarehouseManager");
        // Appends "Part0" to "Part8" in order, nine objects in all.
        for (int part = 0; part < 9; ++part) {
            gm->PartList.emplace_back(w.CreateObject("Part" + std::to_string(part)));
        }
        w.EndBuild();
        // This frame runs before the texts are replaced, so whatever the language list holds by
        // then is dropped and the rows below stay in force.
        Step(1);
        language->LanguageList.clear();
        // Each text names its own index, so a wrong lookup is easy to see: index 37 gives "row
        // 37". Valid indices are 0 to 499.
        for (int r = 0; r < 500; ++r) {
            language->LanguageList.push_back("row " + std::to_string(r));
        }
        // Comes last so that Played() leaves out sounds recorded during set-up.
        audio.recorder().Clear();
    }

    // Advances in fixed steps of 1/60 second, so Step(60) is about one second of game time; zero
    // or a negative count does nothing.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            w.Step(1.f / 60.f);
        }
    }

    // An interactable at `at` with a 2 x 2 trigger.
    template <typename T>
    T* Place(const std::string& name, Vector3 at = {2, 0, 0}) {
        // The collider is set up before T is added, so T finds it on its object. At the default
        // spot the trigger spans x 1 to 3, far from the player's start at x -20.
        GameObject* o = w.CreateObject(name);
        o->transform().SetPosition(at);
        auto* area = o->AddComponent<BoxCollider2D>();
        area->isTrigger = true;
        area->size = {2, 2};
        return o->AddComponent<T>();
    }
    // Two frames hold at least one physics step.
    void WalkTo(Vector3 p) {
        // The player jumps straight to the point, so triggers lying between the old and new
        // positions are not crossed on the way.
        player->transform().SetPosition(p);
        Step(2);
    }

    DialogueSystem& dialogue() { return w.Context<DialogueSystem>(); }
    bool Fading() const { return ui->ScenesChangeView->ActiveSelf(); }
    // Reads the label whether or not the overlay is active, so check Fading() too when it matters
    // that the text is on screen.
    std::string Caption() const {
        return ui->ScenesChangeView->FindChild("Image/Text")->GetComponent<Text>()->text;
    }
    // The expected text for a caption, taken from the same language table, for comparison with
    // Caption().
    std::string CaptionOf(languageController::SceneTextType caption) const {
        return language->GetSecenChangeText(caption);
    }
    // A hidden alert gives an empty string, even if its label still holds an earlier text.
    std::string AlertText() const {
        return alert->ActiveSelf() ? alert->FindChild("QuestText")->GetComponent<Text>()->text
                                   : std::string();
    }
    std::string AlertOf(languageController::ObjectName name) const { return language->setAlert(name); }
    // Counts by source name since the recorder was last cleared, which the constructor does at its
    // end.
    size_t Played(const char* source) { return w.Context<AudioSystem>().recorder().Count(source); }
    bool PromptShown() const { return doorButton->ActiveSelf(); }
    // One button serves every door, so a test that places several must check which of them it
    // currently stands for, for example by PromptLabel().
    Button& PromptButton() { return *doorButton->GetComponent<Button>(); }
    UiTargetManager& PromptTarget() { return *doorButton->GetComponent<UiTargetManager>(); }
    std::string PromptLabel() { return doorButton->FindChild("Text")->GetComponent<Text>()->text; }
    // Checkpoint `id` ran: its id was set, or it has no row yet and said so.
    bool Entered(int id) const {
        // The words around the number keep ids apart: for id 5 the text "Checkpoint 15 has no row
        // yet" does not match. The first test sees only the current index, so ask before another
        // checkpoint replaces it.
        return gm->GameIndex == id ||
               w.log().Contains("Checkpoint " + std::to_string(id) + " has no row yet");
    }
};

} // namespace vesk::testing
