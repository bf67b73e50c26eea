/*
 * Builds in code a small scene that tests of the UI manager, the camera effects and related parts
 * can run against. UiManagerScene first loads the dialogue data and the animator controllers, then
 * creates the objects and wires their fields between BeginBuild and EndBuild, and keeps raw
 * pointers to the parts that tests touch. UiRun joins such a scene to its own test world, points
 * the save folder elsewhere when asked, and runs the first frame. The helpers pass names to one
 * another as plain strings (controller names, clip names, child names), so a name changed in one
 * place must be changed where it is looked up too.
 */
#pragma once

#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/TestConversationView.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/save/SaveStore.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Graphic.h"
#include "presentation/CameraEffectController.h"
#include "presentation/QuestCompleteController.h"
#include "presentation/QuestGetConroller.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vesk::testing {

// Every quest the quest list reads, and one conversation to pause.
inline std::string UiDialogueDatabase() {
    // Joined by hand into the body of a JSON array: the first item gets no comma and each later
    // one gets a comma in front, giving {"name": "CCTV_Part5_2", "State": "unassigned"},{"name":
    // "MoveGuard", ... with no trailing comma, which JSON does not allow.
    std::string quests;
    for (const char* q : {"CCTV_Part5_2",
                          "MoveGuard",
                          "PartyroomQuest5_2",
                          "MoveDoor",
                          "DroneCheck",
                          "CCTVQuest",
                          "DeadManMoveQuest",
                          "PartyroomQuest",
                          "FactoryGetPill",
                          "FactorySelectMemeber",
                          "FactoryDrug",
                          "FactoryEscapeQuest",
                          "Part0Quest",
                          "FireQuest",
                          "seaweed",
                          "part1MainQuest",
                          "warehouseManagerQuest",
                          "PupOwnerQuest",
                          "SpeacialSeaweedQuest",
                          "Oldmanchess",
                          "Copperwire",
                          "steeldoorPasswordQuest"}) {
        quests +=
            std::string(quests.empty() ? "" : ",") + R"({"name": ")" + q + R"(", "State": "unassigned"})";
    }
    // The conversation is a straight chain: entry 0 has no text and links to 1, entry 1 says "line
    // one" and links to 2, and entry 2 says "line two" and has no links, so the talk ends there.
    // Texts exist for "ko" alone, which is also the default language.
    return R"({
      "settings": {"defaultLanguage": "ko", "languages": ["ko"]},
      "actors": [{"name": "Player", "player": true}, {"name": "OldMan"}],
      "quests": [)" +
           quests + R"(],
      "variables": [{"name": "EscapeSubQuestNumber", "type": "int", "initial": 0}],
      "conversations": [{"title": "Talk", "actor": "OldMan", "conversant": "Player", "entries": [
        {"id": 0, "links": [1]},
        {"id": 1, "speaker": "OldMan", "text": {"ko": "line one"}, "links": [2]},
        {"id": 2, "speaker": "OldMan", "text": {"ko": "line two"}}]}]
    })";
}

// A temporary save folder, removed after the test.
struct UiTempDir {
    // Belongs to this object and goes when it does. A UiRun that saves here should be declared
    // after it, since locals are destroyed in reverse order and the world then ends before its
    // folder is removed.
    std::filesystem::path path;
    UiTempDir() {
        std::random_device rd;
        // The random suffix keeps tests that run at the same time from sharing a folder, and so
        // from reading each other's saves.
        path = std::filesystem::temp_directory_path() / ("vesk-uimgr-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    // Removes the folder with everything in it, so a test need not delete the files it wrote.
    ~UiTempDir() { std::filesystem::remove_all(path); }
};

// The main scene's managers with the HUD parts the UI manager and the camera effects drive: the
// game manager first (its start loads the save file), the localization with numbered rows, the
// sound manager with the few sources these parts play (recorded by clip name), the camera with
// the item popup and the quest-complete banner.
struct UiManagerScene {
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
    languageController* lang = nullptr;
    SoundsManager* sounds = nullptr;
    GameObject* camera = nullptr;
    CameraEffectController* effects = nullptr;
    QuestGetConroller* popup = nullptr;
    GameObject* banner = nullptr;
    // Shared with the dialogue system through SetView; holding it here lets a test look at the
    // view that the system is driving.
    std::shared_ptr<TestConversationView> view;

    // The one length given to each clip that BuildSounds registers, so a test can measure its
    // waits against it.
    static constexpr float kEffectLength = 0.1f;

    // The order matters. LoadContent registers the controllers that the animators name later, ui
    // has to exist before BuildHud fills its fields, and BuildHud and BuildCamera both need the
    // canvas as a parent.
    explicit UiManagerScene(World& w) {
        LoadContent(w);
        w.BeginBuild();
        gm = w.CreateObject("GameManager")->AddComponent<GameManager>();
        gm->Player = w.CreateObject("Player");
        lang = w.CreateObject("Language")->AddComponent<languageController>();
        BuildSounds(w);
        GameObject* canvas = w.CreateObject("Canvas");
        ui = w.CreateObject("UI", canvas)->AddComponent<UIManager>();
        BuildHud(w, canvas);
        BuildCamera(w, canvas);
        // Has to follow BuildCamera, which sets effects; before that call the pointer is still
        // null.
        gm->cameraEffectController = effects;
        w.EndBuild();
    }

    // Rows read "row N", so every text names the row it came from.
    void FillLanguageRows() {
        // Clearing first makes the row number equal to the index whatever the list held before:
        // entry 7 reads "row 7". The last row is 469.
        lang->LanguageList.clear();
        for (int i = 0; i < 470; ++i) {
            lang->LanguageList.push_back("row " + std::to_string(i));
        }
    }

    // Counts by clip name, which BuildSounds also uses as the object name, so Plays(w, "GetQuest")
    // counts the source held in sounds->GetQuest.
    size_t Plays(World& w, const std::string& clip) const {
        return w.Context<AudioSystem>().recorder().Count(clip);
    }
    DialogueSystem& Dialogue(World& w) const { return w.Context<DialogueSystem>(); }
    // Looks the text up by child name, so "QuestText" must stay the name that BuildHud gives it.
    std::string QuestText() const {
        return ui->GetQuestUI->FindChild("QuestText")->GetComponent<Text>()->text;
    }
    std::string BannerText() const {
        return banner->GetComponent<QuestCompleteController>()->MissionText->text;
    }
    // Gives one of the state names registered for "Banner" in LoadContent, such as "Idle" or
    // "QuestCompleteAnim".
    std::string BannerState() const { return banner->GetComponent<Animator>()->CurrentState(); }

private:
    static GameObject* Hidden(World& w, const char* name, GameObject* parent) {
        GameObject* o = w.CreateObject(name, parent);
        // Switched off at once, so components that the callers add afterwards join an object that
        // is already inactive.
        o->SetActive(false);
        return o;
    }

    static Text* AddText(World& w, const char* name, GameObject* parent) {
        return w.CreateObject(name, parent)->AddComponent<Text>();
    }

    void LoadContent(World& w) {
        auto result = w.Context<DialogueSystem>().LoadDatabase({{"ui.json", UiDialogueDatabase()}}, {false});
        // A failed expectation is recorded but does not stop the build, so a broken database shows
        // up here first and perhaps again as later failures in the same test.
        EXPECT_TRUE(result.ok);
        view = std::make_shared<TestConversationView>(w.Context<DialogueSystem>());
        w.Context<DialogueSystem>().SetView(view);
        // Each state lasts 0.5. Idle loops, while the other states play once and can therefore
        // come to an end.
        auto state = [](const char* name, bool loop) {
            AnimatorStateDesc d;
            d.name = name;
            d.length = 0.5f;
            d.loop = loop;
            return d;
        };
        AnimatorController banner;
        // BuildCamera assigns this name to the banner's animator, and BuildHud assigns "Timer" to
        // the one on TimeUI; the strings have to match.
        banner.name = "Banner";
        banner.states = {state("Idle", true), state("QuestCompleteAnim", false),
                         state("QuestCompleteAnimBack", false)};
        AnimatorController timer;
        timer.name = "Timer";
        timer.states = {state("Idle", true), state("TimerBackAnimation", false)};
        w.Context<AnimatorControllers>().Register(banner);
        w.Context<AnimatorControllers>().Register(timer);
    }

    void BuildSounds(World& w) {
        GameObject* root = w.CreateObject("Sounds");
        sounds = root->AddComponent<SoundsManager>();
        AudioSystem& audio = w.Context<AudioSystem>();
        // Makes one child source per clip and registers a sound under the same name. The name is
        // the link between the source, the sound entry and the count that Plays returns.
        auto source = [&](const char* clip) {
            auto* s = w.CreateObject(clip, root)->AddComponent<AudioSource>();
            s->clip = clip;
            // Without this a source could start by itself when the scene wakes, and Plays would
            // count a sound that no tested code asked for.
            s->playOnAwake = false;
            audio.sounds().Add({clip, kEffectLength, false});
            return Ref<AudioSource>(s);
        };
        sounds->Part1_Watch = source("Part1_Watch");
        sounds->Part1_Mouse = source("Part1_Mouse");
        sounds->GetQuest = source("GetQuest");
        sounds->CompleteQuest = source("CompleteQuest");
        sounds->SubmarineEngine = source("SubmarineEngine");
        // A list with a single source, so whichever entry is picked, the clip recorded is
        // "typing".
        sounds->typingAudios = {source("typing")};
    }

    void BuildHud(World& w, GameObject* canvas) {
        // The alert starts hidden, but its text child is made without being switched off itself,
        // so showing the alert is enough to show the text.
        GameObject* alert = Hidden(w, "GetQuestUI", canvas);
        AddText(w, "QuestText", alert);
        ui->GetQuestUI = alert;
        ui->PositionText = AddText(w, "PositionText", canvas);
        ui->CoinText = AddText(w, "CoinText", canvas);
        ui->InfinityUI = Hidden(w, "InfinityUI", canvas);
        ui->ScenesChangeView = Hidden(w, "ScenesChangeView", canvas);
        ui->TimerObject = Hidden(w, "TimerObject", canvas);
        ui->TopObejct = w.CreateObject("TopObejct", canvas);
        GameObject* timeUi = Hidden(w, "TimeUI", canvas);
        timeUi->AddComponent<Animator>()->controller = "Timer";
        ui->TimeUI = timeUi;
        // Made before the loop because it is the parent of the quest entries. It is left switched
        // on, so whether an entry shows depends on that entry's own flag.
        ui->PQuest = w.CreateObject("PQuest", canvas);
        for (auto [entry, name] : QuestEntries()) {
            // Writes through a pointer to member: the first pass sets ui->QuestCCTV_5_2 to a
            // hidden object named "QuestCCTV_5_2". Starting hidden means that an entry found
            // active was switched on by the code under test.
            ui->*entry = Hidden(w, name, ui->PQuest.Get());
        }
        // Wired by hand because it is not in QuestEntries, so a test that loops over that list
        // does not cover it.
        ui->QuestOldFamer = Hidden(w, "QuestOldFamer", ui->PQuest.Get());
    }

    void BuildCamera(World& w, GameObject* canvas) {
        camera = w.CreateObject("MainCamera");
        effects = camera->AddComponent<CameraEffectController>();
        // The popup and the banner hang under the canvas, not the camera; the effects component
        // reaches them through the references set here.
        GameObject* popupObject = Hidden(w, "QuestGetConroller", canvas);
        popup = popupObject->AddComponent<QuestGetConroller>();
        popup->ItemName = AddText(w, "ItemName", popupObject);
        popup->ItemIcon = w.CreateObject("ItemIcon", popupObject)->AddComponent<Image>();
        effects->questGetConroller = popup;
        banner = Hidden(w, "CompleteGameUI", canvas);
        banner->AddComponent<Animator>()->controller = "Banner";
        // BannerText reads through this component, so MissionText must be set before a test asks
        // for the banner's text.
        auto* contents = banner->AddComponent<QuestCompleteController>();
        contents->MissionText = AddText(w, "MissionText", banner);
        contents->Icon = w.CreateObject("Icon", banner)->AddComponent<Image>();
        effects->CompleteGameUI = banner;
    }

public:
    struct Entry {
        // Names a field rather than an object, so the list can be built without a scene. Apply it
        // to a UIManager with ui->*member to get that manager's object.
        Ref<GameObject> UIManager::*member;
        const char* name;
    };
    // The 33 entries of the quest list refresh.
    static std::vector<Entry> QuestEntries() {
        using U = UIManager;
        // BuildHud creates the objects from this table, so adding a row is enough to have a new
        // field wired and hidden in the scene.
        return {
            {&U::QuestCCTV_5_2, "QuestCCTV_5_2"},
            {&U::QuestMoveGuard, "QuestMoveGuard"},
            {&U::QuestSleeping, "QuestSleeping"},
            {&U::QusetMoveDoor, "QusetMoveDoor"},
            {&U::QuestDroneCheck, "QuestDroneCheck"},
            {&U::QuestCCTV, "QuestCCTV"},
            {&U::QuestDeadMan, "QuestDeadMan"},
            {&U::QuestPartyRoomDrug, "QuestPartyRoomDrug"},
            {&U::QuestGetPill, "QuestGetPill"},
            {&U::QuestSelectMember, "QuestSelectMember"},
            {&U::QuestFactoryDrug, "QuestFactoryDrug"},
            {&U::QuestFactoryEscape, "QuestFactoryEscape"},
            {&U::QuestGuidePart0, "QuestGuidePart0"},
            {&U::QuestGuideFire, "QuestGuideFire"},
            {&U::QuestGuidePart3AccessCard, "QuestGuidePart3AccessCard"},
            {&U::QuestGuildeDoctor, "QuestGuildeDoctor"},
            {&U::QuestGuideComputer, "QuestGuideComputer"},
            {&U::QuestGuideEspcae_Ship, "QuestGuideEspcae_Ship"},
            {&U::QuestGuideFactoryManager, "QuestGuideFactoryManager"},
            {&U::QuestGuideSeaweed, "QuestGuideSeaweed"},
            {&U::QuestGuideOldman, "QuestGuideOldman"},
            {&U::QuestGuideLampTownManager, "QuestGuideLampTownManager"},
            {&U::QuestGuidePopOwner, "QuestGuidePopOwner"},
            {&U::QuestGuidePopOwnerSeaWeed, "QuestGuidePopOwnerSeaWeed"},
            {&U::QuestGuideOldmanchess, "QuestGuideOldmanchess"},
            {&U::QuestGuideCopperWIre, "QuestGuideCopperWIre"},
            {&U::QuestGuideSteelDoorPassword, "QuestGuideSteelDoorPassword"},
            {&U::QuestBuideCoinQuest, "QuestBuideCoinQuest"},
            {&U::QuestGuidePassword, "QuestGuidePassword"},
            {&U::QuestGuideFurit, "QuestGuideFurit"},
            {&U::QuestGuideFullTimeFamer, "QuestGuideFullTimeFamer"},
            {&U::QuestGuideDeliveryMan, "QuestGuideDeliveryMan"},
            {&U::QuestGuideAccessCard, "QuestGuideAccessCard"},
        };
    }
};

// A test world with the scene above, its save file in `dir` when given, stepped once so that
// every start has run.
struct UiRun {
    // Declared before scene because members are built in this order, and the scene's constructor
    // already works on the world.
    TestWorld world;
    UiManagerScene scene;
    // Prepare runs inside the initializer so that the save folder is set before the scene's first
    // object exists.
    explicit UiRun(const std::filesystem::path* dir = nullptr) : scene(Prepare(world, dir)) {
        world.Frames(1);
        // Filled after the first frame, so the numbered rows replace whatever the list holds once
        // the starts have run.
        scene.FillLanguageRows();
    }
    static World& Prepare(World& w, const std::filesystem::path* dir) {
        // A null dir leaves the storage options as the test world set them up.
        if (dir) {
            w.Context<StorageOptions>().dataDirectory = *dir;
        }
        return w;
    }
    SaveStore& Store() { return SaveManager::Store(world); }
};

} // namespace vesk::testing
