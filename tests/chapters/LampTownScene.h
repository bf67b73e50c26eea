/*
 * Builds a whole town in a test world and offers helpers to walk time forward, add characters,
 * talk to them and read what is on screen or was played. The constructor registers classes and
 * animators, loads the dialogue, assembles the managers, canvas, camera and player inside one
 * build, runs a frame and then sets the checkpoint. A town supplies its conversations and a
 * callback for its panels. Tests then add people with Character(), speak through TalkTo() and
 * check the game manager, bubbles, animator states, log and sound recorder.
 */
#pragma once

#include "support/SceneFixtures.h"

#include "chapters/ChapterClasses.h"
#include "core/CoreClasses.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "core/TestCodeManager.h"
#include "platform/PlatformClasses.h"
#include "platform/audio/AudioSystem.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/TestConversationView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Renderers.h"
#include "platform/render/VirtualCamera.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "presentation/CameraEffectController.h"
#include "presentation/ChangeSceneController.h"
#include "presentation/QuestGetConroller.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/UiTargetManager.h"
#include "presentation/languageController.h"
#include "publisher/services/FirebaseNotificationContorller.h"
#include "support/TestWorld.h"
#include "world/NPCController.h"
#include "world/PlayerController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vesk::testing {

// A town as its characters and props use it: the managers with every checkpoint point, the fade
// overlay, the item popup, the camera rig, the player, a pool of speech bubbles, one shared prompt
// button, and the game's own quests and variables with the town's conversations. Each town adds
// the panels its people open; characters are added by the tests with Character().
struct TownScene {
    // Held by reference, so the world must outlive the scene. It must also really be a TestWorld,
    // because Step() and Advance() cast it to one without a check.
    World& w;
    GameManager* gm = nullptr;
    TestCodeManager* tcm = nullptr;
    UIManager* ui = nullptr;
    SoundsManager* sounds = nullptr;
    languageController* language = nullptr;
    CameraEffectController* effects = nullptr;
    VirtualCamera* rig = nullptr;
    PlayerController* pc = nullptr;
    Ref<GameObject> player;
    Ref<GameObject> talkButton;
    std::vector<Ref<GameObject>> bubbles;
    std::shared_ptr<TestConversationView> view;
    bool chooseFirst = false; // Finish answers a menu with its first response

    // `talks`: the town's conversations; `panels` adds the panels its people open (inside the build);
    // the game then stands at checkpoint `gameIndex`.
    TownScene(World& world, const std::vector<DatabaseFile>& talks,
              const std::function<void(TownScene&)>& panels, int gameIndex)
        : w(world) {
        // The classes are registered before the database is loaded, since the load checks the
        // methods that the conversations call.
        RegisterPlatformClasses(w.classes());
        RegisterChapterClasses(w.classes());
        // The towns' talks call checkpoints and milestones by name.
        RegisterCoreClasses(w.classes());
        // Characters and the player name their animator controller by string, so "Npc" and
        // "Player" are registered before any of them is created.
        RegisterAnimators();
        DialogueSystem& talk = w.Context<DialogueSystem>();
        // Method checks on: every call of the fixture must name a bound method.
        std::vector<DatabaseFile> files = {Game("settings.json"), Game("actors.json"), Game("quests.json"),
                                           Game("variables.json")};
        // The town's files are added to the game's own settings, actors, quests and variables, and
        // the five or more files are loaded in a single call.
        files.insert(files.end(), talks.begin(), talks.end());
        const auto loaded = talk.LoadDatabase(files);
        EXPECT_TRUE(loaded.ok) << (loaded.errors.empty() ? "" : loaded.errors.front());
        // The scene keeps its own pointer to the view because Finish() drives the conversation
        // through it.
        view = std::make_shared<TestConversationView>(talk);
        talk.SetView(view);
        SaveManager::Store(w).SetInt("GameIndex", 9999); // no checkpoint restored at start-up
        AudioSystem& audio = w.Context<AudioSystem>();

        // Everything down to EndBuild() belongs to one build. Many fields are assigned after their
        // component is added, and closing the build last means that they are set by then.
        w.BeginBuild();
        GameObject* managers = w.CreateObject("Managers");
        tcm = managers->AddComponent<TestCodeManager>();
        managers->AddComponent<SaveManager>();
        w.CreateObject("Firebase")->AddComponent<FirebaseNotificationContorller>();
        language = w.CreateObject("Language")->AddComponent<languageController>();
        GameObject* soundRoot = w.CreateObject("SoundsManager");
        sounds = soundRoot->AddComponent<SoundsManager>();
        FillSoundSources(w, audio, *sounds, *soundRoot);

        GameObject* canvas = CreateUiObject(w, "Canvas");
        canvas->AddComponent<Canvas>();
        ui = w.CreateObject("UI")->AddComponent<UIManager>();
        GameObject* overlay = CreateUiObject(w, "ScenesChangeView", canvas);
        overlay->AddComponent<Image>();
        overlay->AddComponent<ChangeSceneController>();
        // The inner call creates "Image" under the overlay, and the outer one puts "Text" under
        // that image.
        CreateUiObject(w, "Text", CreateUiObject(w, "Image", overlay))->AddComponent<Text>();
        overlay->SetActive(false);
        ui->ScenesChangeView = overlay;
        ui->TempBG = w.CreateObject("TempBG");
        ui->SaveUI = Hidden("SaveUI");
        GameObject* alert = CreateUiObject(w, "GetQuestUI", canvas);
        CreateUiObject(w, "QuestText", alert)->AddComponent<Text>();
        alert->SetActive(false);
        ui->GetQuestUI = alert;
        // The scene is only half built when the callback runs. It can use w, ui, tcm, sounds,
        // language and Hidden(), but effects, rig, gm, pc, player and talkButton are still unset
        // and the bubble pool is empty.
        panels(*this);
        for (int i = 0; i < 6; ++i) {
            GameObject* bubble = CreateUiObject(w, "Bubble" + std::to_string(i), canvas);
            // BubblesOver() looks this child up by the name "Text", so the name must stay the same
            // in both places.
            CreateUiObject(w, "Text", bubble)->AddComponent<Text>();
            bubble->AddComponent<UiTargetManager>()->CanvasRect = canvas->GetComponent<RectTransform>();
            bubble->SetActive(false);
            // Each bubble goes into the UI's pool and into the scene's own list, so the tests look
            // at the same six objects that the game hands out.
            ui->DialogueList.emplace_back(bubble);
            bubbles.emplace_back(bubble);
        }
        GameObject* button = CreateUiObject(w, "TalkButton", canvas);
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        button->AddComponent<UiTargetManager>()->CanvasRect = canvas->GetComponent<RectTransform>();
        CreateUiObject(w, "Text", button)->AddComponent<Text>();
        button->SetActive(false);
        // Character() gives this one button to each person it creates, so it has to exist before
        // the first call.
        talkButton = button;

        GameObject* camera = w.CreateObject("MainCamera");
        effects = camera->AddComponent<CameraEffectController>();
        effects->questGetConroller = Hidden("QuestGetConroller")->AddComponent<QuestGetConroller>();
        effects->CompleteGameUI = Hidden("CompleteGameUI");
        rig = w.CreateObject("Rig")->AddComponent<VirtualCamera>();

        PlaceSpawnPoints(w, *tcm, Vector3{100, 0, 0}, 10);
        tcm->RoomOldMan = w.CreateObject("RoomOldMan");
        tcm->SeaWorkManager = w.CreateObject("SeaWorkManager");

        // Added once the UI, camera effects, rig and checkpoint points exist, on the same object
        // as the TestCodeManager and the SaveManager.
        gm = managers->AddComponent<GameManager>();
        gm->cameraEffectController = effects;
        gm->virtualCamera = rig;
        GameObject* p = w.CreateObject("Player");
        p->SetTag("player");
        p->transform().SetPosition({0, 0, 0});
        p->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        p->AddComponent<BoxCollider2D>();
        p->AddComponent<Animator>()->controller = "Player";
        pc = p->AddComponent<PlayerController>();
        player = p;
        gm->Player = p;
        gm->playerController = pc;
        for (int part = 0; part < 9; ++part) {
            gm->PartList.emplace_back(w.CreateObject("Part" + std::to_string(part)));
        }
        rig->follow = &p->transform();
        w.EndBuild();
        // The first frame runs before the language rows, the status and the checkpoint are
        // written, so nothing done at start-up can overwrite them.
        Step(1);
        language->LanguageList.clear();
        // Replaces the table with 500 rows, 0 to 499, that carry their own number: a text of "row
        // 42" shows that index 42 was read.
        for (int r = 0; r < 500; ++r) {
            language->LanguageList.push_back("row " + std::to_string(r));
        }
        // The state and checkpoint number are assigned here directly; the constructor does not
        // call any routine that enters the checkpoint.
        gm->gameStatus = GameManager::GameStatus::NOTING;
        gm->GameIndex = gameIndex;
    }

    void Step(int frames) { static_cast<TestWorld&>(w).Frames(frames); }
    void Advance(double seconds) { static_cast<TestWorld&>(w).Advance(seconds); }
    // Frames stepped until `done` holds (0 when it holds at once); -1 when `limit` frames pass.
    int FramesUntil(const std::function<bool()>& done, int limit = 1200) {
        // The condition is tested before each step, so one that becomes true during the third
        // frame returns 3. Since 0 is a valid result, callers must compare with -1 to detect a
        // timeout.
        for (int n = 0; n <= limit; ++n) {
            if (done()) {
                return n;
            }
            Step(1);
        }
        return -1;
    }

    // A character as the main scene builds one: sprite, animator, scale 4, and the talk trigger
    // child "NPCController" whose conversation is `talk`. `T` is his script.
    template <typename T>
    T* Character(const std::string& name, Vector3 at, const std::string& talk = {}) {
        GameObject* o = w.CreateObject(name);
        o->transform().SetPosition(at);
        o->transform().localScale = {4, 4, 4};
        o->AddComponent<SpriteRenderer>();
        o->AddComponent<Animator>()->controller = "Npc";
        // TalkTo() and Talkable() find the child by this name, so a character built in another way
        // needs a child of the same name with the same components.
        GameObject* child = w.CreateObject("NPCController", o);
        auto* area = child->AddComponent<BoxCollider2D>();
        area->isTrigger = true;
        child->AddComponent<NPCController>()->uiElement = talkButton.Get();
        // Without a talk argument the conversation takes the character's own name, so the object
        // name and the conversation title must then match.
        child->AddComponent<ConversationTrigger>()->conversation = talk.empty() ? name : talk;
        // The script is added last, when the sprite, the animator and the talk child are already
        // there for it to find.
        return o->AddComponent<T>();
    }
    GameObject* Marker(const std::string& name, Vector3 at) {
        GameObject* o = w.CreateObject(name);
        o->transform().SetPosition(at);
        return o;
    }
    // Makes an inactive object without a parent. The caller may still add components to it, as the
    // constructor does for the quest popup.
    GameObject* Hidden(const std::string& name) {
        GameObject* o = w.CreateObject(name);
        o->SetActive(false);
        return o;
    }

    DialogueSystem& dialogue() { return w.Context<DialogueSystem>(); }
    // Reads the running conversation to its end without a frame passing.
    void Finish() {
        // Ten rounds is the limit, so a conversation that loops fails the check below and does not
        // hang the test. A longer talk would need a higher limit. With chooseFirst off, a menu
        // gets Continue() like any other line.
        for (int i = 0; i < 10 && dialogue().IsConversationActive(); ++i) {
            if (chooseFirst && !view->Responses().empty()) {
                view->Choose(size_t{0});
            } else {
                view->Continue();
            }
        }
        EXPECT_FALSE(dialogue().IsConversationActive());
    }
    bool TalkTo(GameObject& character) {
        auto* trigger = character.FindChild("NPCController")->GetComponent<ConversationTrigger>();
        // Returns false when the trigger refuses to start, and nothing is read in that case. A
        // true result means that Finish() has run, so the calls made by the lines can be checked
        // without stepping a frame.
        if (!trigger->StartConversation(&character.transform())) {
            return false;
        }
        Finish();
        return true;
    }
    static bool Talkable(GameObject& character) {
        // A character counts as talkable while the collider of the talk child is enabled; the
        // state of the prompt button is not looked at.
        return character.FindChild("NPCController")->GetComponent<BoxCollider2D>()->Enabled();
    }
    static std::string State(GameObject& character) {
        return character.GetComponent<Animator>()->CurrentState();
    }

    GameManager::GameStatus Status() const { return gm->gameStatus; }
    bool Entered(int id) const {
        // Either sign is enough: the checkpoint number now stored, or the log line for that
        // number. For id 14 the text searched for is "Checkpoint 14 has no row yet", so a
        // checkpoint without a row still counts as entered.
        return gm->GameIndex == id ||
               w.log().Contains("Checkpoint " + std::to_string(id) + " has no row yet");
    }
    // Counts by clip name in the audio recorder. To test one action, take the count before and
    // after it, since start-up sounds may be included.
    size_t Plays(const char* clip) { return w.Context<AudioSystem>().recorder().Count(clip); }
    float CameraX() const { return rig->transform().position().x; }
    // The text of every bubble showing over `over`.
    std::vector<std::string> BubblesOver(const GameObject* over) const {
        std::vector<std::string> out;
        // Goes through the pool in its fixed order, so the texts come back by bubble number and
        // not by the time they appeared. A hidden bubble is skipped even if it still points at the
        // character, and no match gives an empty list.
        for (const Ref<GameObject>& b : bubbles) {
            if (b->ActiveSelf() && b->GetComponent<UiTargetManager>()->WorldObject.Get() == over) {
                out.push_back(b->FindChild("Text")->GetComponent<Text>()->text);
            }
        }
        return out;
    }

    // A file of the game's conversation database, and a chapter fixture.
    static DatabaseFile Game(const std::string& name) {
        // The data directory is a macro set by the build, so these tests run on the game's real
        // dialogue files. The plain file name, without the folders, becomes the name of the
        // database file.
        return {name, Read(std::filesystem::path(VESK_DATA_DIR) / "dialogue" / name)};
    }
    static std::string Fixture(const std::string& name) {
        return Read(std::filesystem::path(VESK_TEST_FIXTURES) / "chapters" / name);
    }

private:
    static std::string Read(const std::filesystem::path& path) {
        // A path that cannot be opened gives an empty string and raises no error here, so a
        // missing file has to show up when its text is used.
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void RegisterAnimators() {
        // Each state has length 1 and loops. The tests care about which state is current, not
        // about the animation itself.
        auto state = [](const char* name) {
            AnimatorStateDesc d;
            d.name = name;
            d.length = 1;
            d.loop = true;
            return d;
        };
        AnimatorController npc;
        npc.name = "Npc";
        // State() returns one of these names, so a script that plays a new state needs it added
        // here.
        npc.states = {state("idle"), state("walking"), state("attack"), state("drunk"), state("drinking")};
        AnimatorController hero;
        hero.name = "Player";
        // The player has a single state, but the three parameters are declared so that they exist
        // when code sets them.
        hero.parameters = {{"speed", AnimatorParameterType::Float},
                           {"isRun", AnimatorParameterType::Bool},
                           {"isworking", AnimatorParameterType::Bool}};
        hero.states = {state("idle")};
        for (const AnimatorController& c : {npc, hero}) {
            w.Context<AnimatorControllers>().Register(c);
        }
    }
};

// Part 2: lamp town with the panels its people open, at checkpoint 13.
struct LampTownScene : TownScene {
    // Adds lamp town's conversations to the shared files and starts at 13. The base constructor
    // calls Panels while this object is still being built, which is why it is a static function
    // that receives the base scene.
    explicit LampTownScene(World& world)
        : TownScene(world, {{"lamptown.json", Fixture("lamptown.json")}}, Panels, 13) {}

    static void Panels(TownScene& s) {
        // The five panels start hidden, so a test that finds one active knows that something
        // opened it. They are bare objects without the scripts of the mini-games.
        s.ui->SugarFindGame = s.Hidden("SugarFindGame");
        s.ui->JuiceGamePanel = s.Hidden("JuiceGamePanel");
        s.ui->RadioGame = s.Hidden("RadioGame");
        s.ui->SelectNumberGame = s.Hidden("SelectNumberGame");
        s.ui->flashLightUI = s.Hidden("flashLightUI");
    }
};

} // namespace vesk::testing
