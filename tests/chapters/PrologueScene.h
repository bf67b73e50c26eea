/*
 * Builds the prologue's ship in a test world: it points the game resources at the data folder,
 * loads the talk, and creates managers, crew member, gunman, ladders and weld spot in one build.
 * The crew member is the hub: the gunman and the sea ladder both point back to him, and the two
 * ladders share one pair of water objects. BuildCrew therefore has to run before BuildLadders.
 * Tests move the player onto a trigger with MovePlayerTo, run the frames themselves, and use
 * FinishConversation to play the talk to its end.
 */
#pragma once

#include "support/SceneFixtures.h"

#include "presentation/GameResources.h"

#include "chapters/early/ChangeSceneNpc.h"
#include "chapters/early/ShipEnmey.h"
#include "chapters/early/welding.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/TestConversationView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/CameraFilters.h"
#include "platform/render/SpriteEffects.h"
#include "platform/render/VirtualCamera.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "presentation/CameraEffectController.h"
#include "presentation/ChangeSceneController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/UiTargetManager.h"
#include "presentation/languageController.h"
#include "publisher/services/FirebaseNotificationContorller.h"
#include "support/TestWorld.h"
#include "world/ladder.h"
#include "world/ladderWater.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace vesk::testing {

// Being inline, it can be defined in a header that several test sources include. A file that
// cannot be opened yields an empty string, so the failure shows up only in what the caller does
// with the text.
inline std::string ReadChapterFixture(const std::string& name) {
    std::ifstream in(std::string(VESK_TEST_FIXTURES) + "/chapters/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The ship of the prologue: the managers, the scene-change overlay, the crew member who carries
// the prologue (with the gunman, the bubble and the anchor), the deck and sea ladders, and the
// weld spot, each far enough from the others that only the player's moves make them meet.
struct PrologueScene {
    // These pointers are borrowed from the world and filled in by the constructor. The scene keeps
    // no reference to the world itself, so helpers that need it take it as an argument, and it
    // must be the same one.
    GameManager* gm = nullptr;
    TestCodeManager* tcm = nullptr;
    UIManager* ui = nullptr;
    SoundsManager* sounds = nullptr;
    languageController* lang = nullptr;
    CameraEffectController* effects = nullptr;
    VirtualCamera* lens = nullptr;
    ChangeSceneNpc* crew = nullptr;
    GameObject* enemy = nullptr;
    GameObject* bubble = nullptr;
    GameObject* player = nullptr;
    ladder* deckLadder = nullptr;
    ladderWater* seaLadder = nullptr;
    welding* weld = nullptr;
    DissolveEffect* hull = nullptr;
    Text* progress = nullptr;
    // Shared with the dialogue system, so Continue() here moves the running talk on.
    std::shared_ptr<TestConversationView> view;

    // Half of the gun state's one-second length, so the shot falls in the middle of the clip.
    static constexpr float kDrawToShot = 0.5f; // the gunman's draw animation fires the shot

    explicit PrologueScene(World& w) {
        // The game's own tables, wherever the test runs from.
        w.Context<GameResources>().SetDataRoot(VESK_DATA_DIR);
        DialogueSystem& dialogue = w.Context<DialogueSystem>();
        EXPECT_TRUE(
            dialogue.LoadDatabase({{"prologue.json", ReadChapterFixture("prologue.json")}}, {false}).ok);
        view = std::make_shared<TestConversationView>(dialogue);
        dialogue.SetView(view);
        // Done before the build, so the names given to Animators below are already registered.
        RegisterAnimators(w);

        w.BeginBuild();
        GameObject* managers = w.CreateObject("Managers");
        tcm = managers->AddComponent<TestCodeManager>();
        managers->AddComponent<SaveManager>();
        w.CreateObject("Analytics")->AddComponent<FirebaseNotificationContorller>();
        lang = w.CreateObject("Language")->AddComponent<languageController>();
        // Indices 0 to 469, each row naming itself: row 12 reads "row 12". A comparison then shows
        // which row was looked up.
        for (int i = 0; i < 470; ++i) {
            lang->LanguageList.push_back("row " + std::to_string(i));
        }
        sounds = w.CreateObject("Sounds")->AddComponent<SoundsManager>();

        GameObject* canvas = CreateUiObject(w, "Canvas");
        canvas->AddComponent<Canvas>();
        ui = w.CreateObject("UI")->AddComponent<UIManager>();
        GameObject* overlay = CreateUiObject(w, "ScenesChangeView", canvas);
        overlay->AddComponent<Image>();
        overlay->AddComponent<ChangeSceneController>();
        CreateUiObject(w, "Text", CreateUiObject(w, "Image", overlay))->AddComponent<Text>();
        overlay->SetActive(false);
        ui->ScenesChangeView = overlay;
        ui->TempBG = w.CreateObject("TempBG");
        ui->SaveUI = Hidden(w, "SaveUI");
        ui->OpeningPanel = Hidden(w, "OpeningPanel");
        // The menu starts shown while the opening and memory panels start hidden, so a test can
        // see each of them change.
        ui->MenuPanel = w.CreateObject("MenuPanel");
        ui->MemoryUI = Hidden(w, "MemoryUI");
        tcm->RoomOldMan = w.CreateObject("RoomOldMan");
        tcm->SeaWorkManager = w.CreateObject("SeaWorkManager");
        PlaceSpawnPoints(w, *tcm, Vector3{1000, 0, 0}, 100);

        GameObject* camera = w.CreateObject("MainCamera");
        effects = camera->AddComponent<CameraEffectController>();
        effects->wideScreenH = camera->AddComponent<WideScreenFilter>();
        // Starts off, so a test that finds it on knows a script enabled it.
        effects->wideScreenH->SetEnabled(false);
        lens = w.CreateObject("Rig")->AddComponent<VirtualCamera>();

        gm = managers->AddComponent<GameManager>();
        gm->cameraEffectController = effects;
        gm->virtualCamera = lens;
        player = w.CreateObject("Player");
        player->SetTag("player");
        // Kinematic, so gravity does not pull the player away from where MovePlayerTo puts it.
        player->AddComponent<Rigidbody2D>()->SetKinematic(true);
        player->AddComponent<BoxCollider2D>();
        gm->Player = player;
        gm->warehouseManager = w.CreateObject("WarehouseManager");
        for (int part = 0; part < 9; ++part) {
            gm->PartList.emplace_back(w.CreateObject("Part" + std::to_string(part)));
        }

        // This order is required: BuildLadders reads crew and his evnetPlayerPos, and crew is
        // still null until BuildCrew has run.
        BuildCrew(w, canvas);
        BuildLadders(w);
        BuildWeld(w);
        // No frame is run here. A test that relies on start-up code having finished must step the
        // world first.
        w.EndBuild();
    }

    // Plays the running conversation to its end.
    void FinishConversation(World& w) {
        // At most 20 lines are played, so a talk that never ends fails the expectation below
        // instead of hanging. It only continues and never picks an answer, so it suits talks
        // without menus.
        for (int i = 0; i < 20 && w.Context<DialogueSystem>().IsConversationActive(); ++i) {
            view->Continue();
            static_cast<TestWorld&>(w).Frames(1);
        }
        EXPECT_FALSE(w.Context<DialogueSystem>().IsConversationActive());
    }

    // Only sets the position. Triggers notice the player once the caller runs frames.
    void MovePlayerTo(Vector3 at) { player->transform().SetPosition(at); }

private:
    // The optional parent lets a hidden object sit under another, as the gunman's effect and the
    // canvas bubble do.
    static GameObject* Hidden(World& w, const char* name, GameObject* parent = nullptr) {
        GameObject* o = w.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }

    static void RegisterAnimators(World& w) {
        // Every state starts as a one-second loop without events; the gun state below changes that
        // for itself.
        auto state = [](const char* name) {
            AnimatorStateDesc d;
            d.name = name;
            d.length = 1;
            d.loop = true;
            return d;
        };
        AnimatorController crewAnim;
        crewAnim.name = "Crew";
        // The crew member and the five other members all use this controller, so a state removed
        // here is gone for all six.
        for (const char* s : {"idle", "walking", "remote", "event", "dead_idle", "dead_motion"}) {
            crewAnim.states.push_back(state(s));
        }
        AnimatorController gunman;
        gunman.name = "Gunman";
        gunman.states = {state("idle")};
        AnimatorStateDesc gun = state("gun");
        // Without looping, one play of the clip raises Shot once, at 0.5 s, rather than again
        // every second.
        gun.loop = false;
        gun.events = {{kDrawToShot, "Shot", {}}};
        gunman.states.push_back(gun);
        AnimatorController simple;
        simple.name = "Simple";
        // The anchor and both warning lights share these four states.
        for (const char* s : {"idle", "start", "on", "off"}) {
            simple.states.push_back(state(s));
        }
        for (const AnimatorController& c : {crewAnim, gunman, simple}) {
            w.Context<AnimatorControllers>().Register(c);
        }
    }

    void BuildCrew(World& w, GameObject* canvas) {
        GameObject* crewObject = w.CreateObject("CrewMember");
        crewObject->AddComponent<Animator>()->controller = "Crew";
        crewObject->AddComponent<BoxCollider2D>();
        // The crew group is spread along negative x: deck spawn at -40, the crew member at -50,
        // the others from -60 to -64 and the remote at -70. The ladders and the weld spot are on
        // the positive side.
        crewObject->transform().localPosition = {-50, 0, 0};
        enemy = Hidden(w, "Gunman");
        enemy->AddComponent<Animator>()->controller = "Gunman";
        // Hidden separately from its parent, so showing the gunman does not show the effect as
        // well.
        Hidden(w, "effect", enemy);
        bubble = Hidden(w, "Bubble", canvas);
        bubble->AddComponent<UiTargetManager>();
        w.CreateObject("Text", bubble)->AddComponent<Text>();
        GameObject* anchor = w.CreateObject("Anchor");
        anchor->AddComponent<Animator>()->controller = "Simple";
        auto light = [&](const char* name) {
            Animator* a = w.CreateObject(name)->AddComponent<Animator>();
            a->controller = "Simple";
            return a;
        };

        crew = crewObject->AddComponent<ChangeSceneNpc>();
        crew->AnchorObject = anchor;
        crew->UIElement = bubble;
        // Members 0 to 4 stand one unit apart, so member 3 is at x = -63. Their order in the list
        // follows their index.
        for (int i = 0; i < 5; ++i) {
            GameObject* member = w.CreateObject("Member" + std::to_string(i));
            member->AddComponent<Animator>()->controller = "Crew";
            member->transform().localPosition = {-60.f - static_cast<float>(i), 0, 0};
            crew->ShipMembers.emplace_back(member);
        }
        // Stores the address of the object's own transform, so it is valid only as long as that
        // object exists. The sea ladder is later given the same pointer, and moving this point
        // moves it for both.
        crew->evnetPlayerPos = &w.CreateObject("DeckSpawn")->transform();
        crew->evnetPlayerPos->localPosition = {-40, 0, 0};
        crew->Enemy = enemy;
        crew->CameraPos = w.CreateObject("CameraPos");
        crew->Blood = Hidden(w, "Blood");
        crew->WarningLIght1 = light("Light1");
        crew->WarningLIght2 = light("Light2");
        crew->RemotePos = w.CreateObject("Remote");
        crew->RemotePos->transform().localPosition = {-70, 0, 0};
        // Comes last because it needs crew to exist. The component is added while the gunman is
        // still hidden.
        enemy->AddComponent<ShipEnmey>()->sceneNpc = crew;
    }

    void BuildLadders(World& w) {
        // The ship's water starts shown and the underwater scenery hidden. Both ladders get these
        // same two objects, so a change made by one is seen by the other.
        GameObject* water = w.CreateObject("ShipWater");
        GameObject* under = Hidden(w, "UnderWaterScenery");
        GameObject* deck = w.CreateObject("DeckLadder");
        deck->transform().localPosition = {200, 0, 0};
        deck->AddComponent<BoxCollider2D>()->isTrigger = true;
        deckLadder = deck->AddComponent<ladder>();
        deckLadder->movePosition = &w.CreateObject("SeaSpawn")->transform();
        // This point at x = 300 lies between the ladders at 200 and 400, so a player put here is
        // on neither of them.
        deckLadder->movePosition->localPosition = {300, 0, 0};
        deckLadder->ShipWater = water;
        deckLadder->UnderWater = under;
        GameObject* sea = w.CreateObject("SeaLadder");
        sea->transform().localPosition = {400, 0, 0};
        sea->AddComponent<BoxCollider2D>()->isTrigger = true;
        seaLadder = sea->AddComponent<ladderWater>();
        seaLadder->ShipWater = water;
        seaLadder->UnderWater = under;
        // Reuses the deck point made in BuildCrew instead of creating a second one.
        seaLadder->evnetPlayerPos = crew->evnetPlayerPos;
        seaLadder->sceneNpc = crew;
    }

    void BuildWeld(World& w) {
        GameObject* spot = w.CreateObject("WeldSpot");
        spot->transform().localPosition = {500, 0, 0};
        spot->AddComponent<BoxCollider2D>()->isTrigger = true;
        // The hull and the progress text are objects of their own, so tests can read them through
        // the scene without going through the weld spot.
        hull = w.CreateObject("Hull")->AddComponent<DissolveEffect>();
        progress = w.CreateObject("Progress")->AddComponent<Text>();
        weld = spot->AddComponent<welding>();
        weld->hullDissolveEffect = hull;
        weld->Prograss = progress;
    }
};

} // namespace vesk::testing
