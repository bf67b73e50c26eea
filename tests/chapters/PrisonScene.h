/*
 * Builds, inside a test's world, the managers, UI, player, old man and worker that the prison
 * scripts work with, and gives tests short helpers to drive and read them. The constructor
 * registers classes, animators and the dialogue database first, creates the objects between
 * BeginBuild and EndBuild, runs one frame, and only then sets the game state tests start from. A
 * test then adds its prop with Place, moves the player with WalkTo, presses the prompt with Tap
 * and runs the talk with FinishConversation. Props share the dialogue variables, the quest states,
 * the GameManager fields and the single prompt button, so what one prop leaves there is visible to
 * the next.
 */
#pragma once

#include "support/SceneFixtures.h"

#include "chapters/ChapterClasses.h"
#include "chapters/early/OldmanPrision.h"
#include "chapters/early/PensObject.h"
#include "chapters/early/Shelf.h"
#include "chapters/early/VentObject.h"
#include "chapters/early/seaWorkManager.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "core/TestCodeManager.h"
#include "platform/PlatformClasses.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/TestConversationView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Renderers.h"
#include "platform/render/UIEffects.h"
#include "platform/render/VirtualCamera.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PageCurlBook.h"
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
#include "world/PlayerController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vesk::testing {

// The prison island of Part 1 as its scripts use it: the managers with every checkpoint point,
// the fade overlay, the item popup, the camera rig, the player (with a pose animator), the old man
// with his repair animation and its two events, the sea-work manager, one shared prompt button,
// every panel the props open, the prison clock and the sea-work calendar.
struct PrisonScene {
    // The repair clip: two hammer blows, then the end event.
    static constexpr float kFirstBlow = 0.5f;
    // Both blows raise the same event, so one full run of the clip raises it twice, at 0.5 s and
    // at 1.0 s.
    static constexpr float kSecondBlow = 1.0f;
    // The end event is placed at exactly this time, so changing the length moves the event with
    // it.
    static constexpr float kRepairLength = 2.0f;

    // Kept by reference, so the world must outlive the scene. It must really be a TestWorld,
    // because Step and Advance downcast it without a check.
    World& w;
    // The raw pointers below are borrowed from objects created in the world; the scene deletes
    // none of them.
    GameManager* gm = nullptr;
    TestCodeManager* tcm = nullptr;
    UIManager* ui = nullptr;
    SoundsManager* sounds = nullptr;
    languageController* language = nullptr;
    CameraEffectController* effects = nullptr;
    VirtualCamera* rig = nullptr;
    PlayerController* pc = nullptr;
    OldmanPrision* oldMan = nullptr;
    seaWorkManager* worker = nullptr;
    Ref<GameObject> player;
    Ref<GameObject> prompt;
    Ref<GameObject> repairSpot;
    Ref<GameObject> calendar; // the book's parent
    // The dialogue system is handed this same view, so answers chosen here act on the running
    // conversation.
    std::shared_ptr<TestConversationView> view;

    explicit PrisonScene(World& world) : w(world) {
        RegisterPlatformClasses(w.classes());
        RegisterChapterClasses(w.classes());
        // Controllers are registered before any Animator is given one by name further down.
        RegisterAnimators();
        DialogueSystem& talk = w.Context<DialogueSystem>();
        // Method checks on: every call the fixture makes must name a bound method.
        const auto loaded = talk.LoadDatabase({{"prison.json", ReadFixture("prison.json")}});
        // EXPECT is used because gtest's fatal ASSERT macros return from the function, which a
        // constructor does not allow. The empty() test keeps front() from being called on an empty
        // list.
        EXPECT_TRUE(loaded.ok) << (loaded.errors.empty() ? "" : loaded.errors.front());
        view = std::make_shared<TestConversationView>(talk);
        talk.SetView(view);
        SaveManager::Store(w).SetInt("GameIndex", 9999); // no checkpoint restored at start-up
        AudioSystem& audio = w.Context<AudioSystem>();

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
        // The inner call creates the Image object first, so the Text ends up two levels down:
        // ScenesChangeView, Image, Text.
        CreateUiObject(w, "Text", CreateUiObject(w, "Image", overlay))->AddComponent<Text>();
        overlay->SetActive(false);
        ui->ScenesChangeView = overlay;
        ui->TempBG = w.CreateObject("TempBG");
        ui->SaveUI = Hidden("SaveUI");
        GameObject* alert = CreateUiObject(w, "GetQuestUI", canvas);
        // Alert() looks this child up by name, so the name must change in both places or in
        // neither.
        CreateUiObject(w, "QuestText", alert)->AddComponent<Text>();
        alert->SetActive(false);
        ui->GetQuestUI = alert;
        ui->TimeUI = Hidden("TimeUI");
        ui->TimerObject = w.CreateObject("TimerObject"); // the quest guide's refresh hides it
        // Indices 0 to 4, all starting disabled, so LitArrows() is empty until a script lights
        // one.
        for (int i = 0; i < 5; ++i) {
            auto* arrow =
                w.CreateObject("TutorialArrow" + std::to_string(i))->AddComponent<ShinyReflectEffect>();
            arrow->SetEnabled(false);
            ui->TutorialArrowList.emplace_back(arrow);
        }
        ui->makeDronePanel = Hidden("makeDronePanel");
        ui->leverGamePanel = Hidden("leverGamePanel");
        ui->SlideGeGamePanel = Hidden("SlideGeGamePanel");
        ui->GrandfatherBook = Hidden("GrandfatherBook");
        ui->ScratchBrokenPartGamePanel = Hidden("ScratchBrokenPartGamePanel");
        // Only this parent is switched off. The book created under it is left on, so tests follow
        // the parent's state to see whether the calendar is open.
        calendar = Hidden("CalendarUI");
        calendar->AddComponent<Animator>()->controller = "Calendar";
        ui->weaworkCalenderbook =
            w.CreateObject("weaworkCalenderbook", calendar.Get())->AddComponent<PageCurlBook>();

        // One button serves every prop: Place hands this same object to each as its uiElement. The
        // label and margin read from it are therefore those of whichever prop wrote them last.
        GameObject* button = CreateUiObject(w, "ObjectButton", canvas);
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        button->AddComponent<UiTargetManager>()->CanvasRect = canvas->GetComponent<RectTransform>();
        CreateUiObject(w, "Text", button)->AddComponent<Text>();
        button->SetActive(false);
        prompt = button;

        GameObject* camera = w.CreateObject("MainCamera");
        effects = camera->AddComponent<CameraEffectController>();
        GameObject* popup = Hidden("QuestGetConroller");
        effects->questGetConroller = popup->AddComponent<QuestGetConroller>();
        effects->CompleteGameUI = Hidden("CompleteGameUI"); // the banner of repaired machines
        rig = w.CreateObject("Rig")->AddComponent<VirtualCamera>();

        PlaceSpawnPoints(w, *tcm, Vector3{100, 0, 0}, 10);
        tcm->RoomOldMan = w.CreateObject("RoomOldMan");
        tcm->SeaWorkManager = w.CreateObject("SeaWorkManager");

        // The references set from here to EndBuild include WorkerManager, which BuildWorker fills
        // in, so gm must be assigned before that call.
        gm = managers->AddComponent<GameManager>();
        gm->cameraEffectController = effects;
        gm->virtualCamera = rig;
        GameObject* p = w.CreateObject("Player");
        p->SetTag("player");
        // The player starts away from the old man at x = 0, the worker at x = 8 and Place's
        // default spot at (2, 50), so a test decides when they meet.
        p->transform().SetPosition({-20, 0, 0});
        // A kinematic body is not moved by gravity or pushed by contacts, so the player stays
        // where WalkTo puts it.
        p->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        p->AddComponent<BoxCollider2D>();
        p->AddComponent<Animator>()->controller = "Player";
        pc = p->AddComponent<PlayerController>();
        player = p;
        gm->Player = p;
        gm->playerController = pc;
        gm->warehouseManager = w.CreateObject("WarehouseManager");
        for (int part = 0; part < 9; ++part) {
            gm->PartList.emplace_back(w.CreateObject("Part" + std::to_string(part)));
        }
        rig->follow = &p->transform();

        BuildOldMan();
        BuildWorker();
        w.EndBuild();
        // This frame lets start-up code run before the values below are written, so they replace
        // whatever it left behind.
        Step(1);
        // Each of the 500 rows spells out its own index: row 42 reads "row 42". A wrong lookup
        // then shows up by number in a failed comparison, and two different rows never compare
        // equal.
        language->LanguageList.clear();
        for (int r = 0; r < 500; ++r) {
            language->LanguageList.push_back("row " + std::to_string(r));
        }
        gm->gameStatus = GameManager::GameStatus::NOTING;
        // The checkpoint and the old man's progress are two separate values, one a GameManager
        // field and one a dialogue variable. Both start at 7, and a test that needs another moment
        // must set each of them.
        gm->GameIndex = 7;
        SetIndex(7); // past the opening rooms, so prompts show
    }

    // Step counts frames, for scripts that react on their next update; Advance counts seconds, for
    // clips, fades and camera moves.
    void Step(int frames) { static_cast<TestWorld&>(w).Frames(frames); }
    void Advance(double seconds) { static_cast<TestWorld&>(w).Advance(seconds); }

    // An interactable at `at` with a 2 x 2 trigger, its prompt the shared button.
    template <typename T>
    T* Place(const std::string& name, Vector3 at = {2, 50, 0}) {
        // The default spot is 50 units above the row where the old man and the worker stand. Two
        // props placed without a position land on top of each other and compete for the prompt, so
        // give the second one its own place.
        GameObject* o = w.CreateObject(name);
        o->transform().SetPosition(at);
        auto* area = o->AddComponent<BoxCollider2D>();
        area->isTrigger = true;
        area->size = {2, 2};
        T* thing = o->AddComponent<T>();
        // Set before the frame below, so the prop's first update already finds its prompt. Code
        // that runs inside AddComponent itself comes too early to see it.
        thing->uiElement = prompt.Get();
        Step(1);
        return thing;
    }
    // Two frames hold at least one physics step.
    void WalkTo(Vector3 p) {
        // This is a jump, not a walk: nothing between the old and the new place is touched.
        // Leaving one trigger and entering another are both noticed in the frames that follow.
        player->transform().SetPosition(p);
        Step(2);
    }
    // Fires the click list directly, whether or not the button is shown. A test that cares must
    // check PromptShown() first.
    void Tap() { prompt->GetComponent<Button>()->onClick->Invoke(w); }
    bool PromptShown() const { return prompt->ActiveSelf(); }
    // The text is returned even while the prompt is hidden, so it may be left over from an earlier
    // prop.
    std::string PromptLabel() const { return prompt->FindChild("Text")->GetComponent<Text>()->text; }
    float PromptY() const { return prompt->GetComponent<UiTargetManager>()->y_Margin; }
    // An empty string stands for no alert on screen. Text left in a hidden panel is not reported,
    // which is why a test can hide the panel and then check that no new alert came.
    std::string Alert() const {
        return ui->GetQuestUI->ActiveSelf()
                   ? ui->GetQuestUI->FindChild("QuestText")->GetComponent<Text>()->text
                   : std::string();
    }

    DialogueSystem& dialogue() { return w.Context<DialogueSystem>(); }
    // Writes the dialogue variable only; gm->GameIndex keeps its value.
    void SetIndex(int oldManIndex) { dialogue().SetVariable("oldManIndex", ScriptValue(oldManIndex)); }
    void SetMainQuest(const char* state) { dialogue().SetQuestState("part1MainQuest", state); }
    // Plays the running conversation to its end, taking the first answer of every menu.
    void FinishConversation() {
        // The limit of 20 rounds turns a conversation that never ends into a failed expectation
        // instead of a hung test. Each line and each menu costs one round, so three lines and a
        // menu use four.
        for (int i = 0; i < 20 && dialogue().IsConversationActive(); ++i) {
            if (!view->Responses().empty()) {
                // The typed size_t selects the overload that takes a position; the other one takes
                // the answer's text.
                view->Choose(size_t{0});
            } else {
                view->Continue();
            }
            // A frame follows every answer, including the last, so scripts get an update after the
            // talk has ended and before the helper returns.
            Step(1);
        }
        EXPECT_FALSE(dialogue().IsConversationActive());
    }

    GameManager::GameStatus Status() const { return gm->gameStatus; }
    // Either sign is enough: the game index already equals the id, or the log says that checkpoint
    // has no row. The whole log is searched, so an earlier entry still counts. The text after the
    // number keeps ids apart: Entered(1) looks for "Checkpoint 1 has", which "Checkpoint 10 has"
    // does not contain.
    bool Entered(int id) const {
        return gm->GameIndex == id ||
               w.log().Contains("Checkpoint " + std::to_string(id) + " has no row yet");
    }
    // A source that is not set counts as silent; it is tested before the call.
    bool Playing(const Ref<AudioSource>& source) const { return source && source->isPlaying(); }
    Animator& OldManAnim() const { return *oldMan->GetComponent<Animator>(); }
    // Read from his collider, the trigger area the player has to stand in.
    bool OldManTalkable() const { return oldMan->GetComponent<BoxCollider2D>()->Enabled(); }
    bool OldManDrawn() const { return oldMan->GetComponent<SpriteRenderer>()->Enabled(); }
    // The tutorial highlights that are lit, by index.
    std::vector<int> LitArrows() const {
        // Indices come out in rising order, so tests can compare with a plain list such as {0, 2}.
        std::vector<int> lit;
        for (size_t i = 0; i < ui->TutorialArrowList.size(); ++i) {
            if (ui->TutorialArrowList[i]->Enabled()) {
                lit.push_back(static_cast<int>(i));
            }
        }
        return lit;
    }
    // Reads the pose parameter, which must stay declared in the Player controller below.
    bool PlayerWorking() const { return player->GetComponent<Animator>()->GetBool("isworking"); }

private:
    static std::string ReadFixture(const std::string& name) {
        // A file that cannot be opened gives an empty string and no failure here.
        std::ifstream in(std::string(VESK_TEST_FIXTURES) + "/chapters/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Starting switched off lets a test read ActiveSelf() later as proof that a script opened the
    // panel.
    GameObject* Hidden(const char* name) {
        GameObject* o = w.CreateObject(name);
        o->SetActive(false);
        return o;
    }

    void RegisterAnimators() {
        // Lengths are in seconds. Events stay empty unless the caller adds them, as the repair
        // state does.
        auto state = [](const char* name, float length, bool loop) {
            AnimatorStateDesc d;
            d.name = name;
            d.length = length;
            d.loop = loop;
            return d;
        };
        AnimatorController man;
        man.name = "OldMan";
        man.parameters = {{"speed", AnimatorParameterType::Float}};
        man.states = {state("idle", 1, true), state("walking", 1, true)};
        AnimatorStateDesc repair = state("repair", kRepairLength, false);
        // Events are named by string, so the compiler will not notice a spelling that no longer
        // matches the script's method.
        repair.events = {{kFirstBlow, "RepariSound", {}},
                         {kSecondBlow, "RepariSound", {}},
                         {kRepairLength, "RepairEnd", {}}};
        man.states.push_back(repair);
        AnimatorController hero;
        hero.name = "Player";
        hero.parameters = {{"speed", AnimatorParameterType::Float},
                           {"isRun", AnimatorParameterType::Bool},
                           {"isworking", AnimatorParameterType::Bool}};
        hero.states = {state("idle", 1, true)};
        AnimatorController book;
        book.name = "Calendar";
        book.states = {state("bookUIOn", 1, false), state("bookUIOff", 0.5f, false)};
        // Animators find these by name, so "OldMan", "Player" and "Calendar" must match the
        // controller strings used on the objects.
        for (const AnimatorController& c : {man, hero, book}) {
            w.Context<AnimatorControllers>().Register(c);
        }
    }

    // The old man stands at the origin; the lever machine is 3 units to his right. His talk end
    // reaches him the way the scene wires it: his trigger's end list names EndConversation.
    void BuildOldMan() {
        GameObject* o = w.CreateObject("OldMan");
        o->AddComponent<SpriteRenderer>();
        auto* area = o->AddComponent<BoxCollider2D>();
        area->isTrigger = true;
        o->AddComponent<Animator>()->controller = "OldMan";
        auto* trigger = o->AddComponent<ConversationTrigger>();
        trigger->conversation = "OldMan";
        // Added before the end list is filled, since the entry there refers to this component.
        oldMan = o->AddComponent<OldmanPrision>();
        trigger->onConversationEnd->AddAuthored({Ref<Component>(oldMan), "EndConversation", {}});
        repairSpot = w.CreateObject("RepairPosition");
        repairSpot->transform().SetPosition({3, 0, 0});
        oldMan->repairPosition = repairSpot.Get();
    }

    void BuildWorker() {
        GameObject* o = w.CreateObject("SeaWorker");
        o->transform().SetPosition({8, 0, 0});
        // Only a conversation name is set here; the hand-wired end call belongs to the old man's
        // trigger alone.
        o->AddComponent<ConversationTrigger>()->conversation = "SeaWorkManager";
        worker = o->AddComponent<seaWorkManager>();
        gm->WorkerManager = o;
    }
};

} // namespace vesk::testing
