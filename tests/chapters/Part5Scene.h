/*
 * Builds chapter 5's puzzle panels and the two kitchen guards in code on top of TownScene, so
 * tests can play the minigames without the full game scene. The base constructor is given Panels,
 * which creates the objects and hangs them on ui; the constructor here then looks the game
 * components up through ui. That order has to stay, as the lookups dereference the panels. Tap and
 * Type play the camera word on the letter tiles, while ResultShownFor and Events read back what
 * the game reported.
 */
#pragma once

#include "chapters/LampTownScene.h"

#include "minigames/CliffGame.h"
#include "minigames/KitchenDetector.h"
#include "minigames/OutwallGameController.h"
#include "minigames/Part5CctvGame.h"
#include "minigames/PartroomDrugGame.h"
#include "platform/physics/Sensor2D.h"
#include "platform/render/AnimatorController.h"
#include "presentation/UiTargetManager.h"
#include "publisher/framework/FrameworkContext.h"

namespace vesk::testing {

// Chapter 5's puzzles on their panels, at a checkpoint of route A (701) unless told otherwise:
// the outer wall, the cliff bar, the camera word with six letter tiles, the drug glass with six
// ingredients, and the kitchen's route-A detector.
struct Part5Scene : TownScene {
    // Plain pointers to components that belong to the scene's objects. They own nothing and are of
    // use only while those objects exist.
    OutwallGameController* outwall = nullptr;
    CliffGame* cliff = nullptr;
    Part5CctvGame* cctv = nullptr;
    PartroomDrugGame* drug = nullptr;
    KitchenDetector* kitchen = nullptr;
    std::vector<Ref<GameObject>> tiles; // the letter objects, each under its background image

    explicit Part5Scene(World& world, int gameIndex = 701)
        : TownScene(world, {{"part5.json", Fixture("part5.json")}}, Panels, gameIndex) {
        outwall = ui->OutwallGameUI->GetComponent<OutwallGameController>();
        cliff = ui->CliffGameUI->GetComponent<CliffGame>();
        cctv = ui->CCTVUI->GetComponent<Part5CctvGame>();
        drug = ui->PartyRoomDrugGame->GetComponent<PartroomDrugGame>();
        kitchen = ui->kitchenDetector->GetComponent<KitchenDetector>();
        // Keeps the order of ImageList, on which the counting in Tap and Type rests: s, e, c, r,
        // e, t puts the two "e" tiles at positions 1 and 4.
        for (const Ref<Image>& image : cctv->ImageList) {
            tiles.emplace_back(image->gameObject().FindChild("Letter"));
        }
    }

    // The enum value serves as the index into QuestCoinList. A list too short to hold it counts as
    // not shown, so the test fails on its expectation and not on a bad access.
    bool ResultShownFor(languageController::ObjectName name) const {
        const auto i = static_cast<size_t>(name);
        return i < gm->QuestCoinList.size() && gm->QuestCoinList[i] == 1;
    }
    size_t Events(std::string_view name) { return FrameworkContext::Of(w).device().Analytics().Count(name); }

    // Taps the `nth` tile showing `letter`.
    void Tap(const std::string& letter, int nth = 0) {
        for (const Ref<GameObject>& t : tiles) {
            // nth counts from 0 and goes down only on a matching letter, because && skips the
            // decrement otherwise. For "e" and 1, the tile at position 1 lowers it to 0 and the
            // tile at position 4 is selected.
            if (t->GetComponent<Text>()->text == letter && nth-- == 0) {
                cctv->SelectNumber(t->GetComponent<Text>());
                return;
            }
        }
        // Reached when the letter has fewer than nth + 1 tiles. The failure is recorded and the
        // test goes on.
        ADD_FAILURE() << "no tile " << letter;
    }
    // Spells the letters, each on the first tile of that letter not yet selected.
    void Type(const std::vector<std::string>& letters) {
        for (const std::string& l : letters) {
            int nth = 0;
            for (const Ref<GameObject>& t : tiles) {
                if (t->GetComponent<Text>()->text != l) {
                    continue;
                }
                // A background without blue marks a selected tile. When "e" is typed a second
                // time, the first "e" is passed over, nth becomes 1 and the other tile is tapped.
                // With both used, nth ends at 2 and Tap reports the failure.
                if (t->parent()->GetComponent<Image>()->color.b != 0) {
                    break;
                }
                ++nth;
            }
            Tap(l, nth);
        }
    }

    // Static because it runs inside the base constructor, before this struct's own members are
    // initialised. It may work only on the TownScene it is given; the pointers above are filled
    // afterwards.
    static void Panels(TownScene& s) {
        World& w = s.w;
        AnimatorController panel;
        panel.name = "Part5Panel";
        // One controller serves the panels and several test characters, so it gathers the states
        // of them all; the pool test, for instance, reads "dead" from the guard's body. A state
        // that a new test relies on has to be added here.
        for (const char* state : {"idle", "OutWallOff", "cctvOff", "partyroomDrugOff", "DeleteButtonOn",
                                  "DeleteButtonOff", "dead", "GunshootpoolOff", "GetsubmarinKeyOff"}) {
            AnimatorStateDesc d;
            d.name = state;
            d.length = 1;
            d.loop = true;
            panel.states.push_back(d);
        }
        // Registered before the panels are built, since their animators refer to it by name.
        w.Context<AnimatorControllers>().Register(panel);

        GameObject* wall = s.Hidden("OutwallGameUI");
        wall->AddComponent<Animator>()->controller = "Part5Panel";
        auto* ow = wall->AddComponent<OutwallGameController>();
        ow->Line = w.CreateObject("Line", wall);
        ow->Target = w.CreateObject("Target", wall);
        ow->Target2 = w.CreateObject("Target2", wall);
        ow->Circle = w.CreateObject("Circle", wall);
        ow->CircleAds = w.CreateObject("CircleAds", wall);
        // Sits on the Line object itself, so moving or hiding Line affects this component's object
        // too.
        ow->outwallLine = ow->Line->AddComponent<OutwallLine>();
        s.ui->OutwallGameUI = wall;

        GameObject* bar = s.Hidden("CliffGameUI");
        bar->AddComponent<CliffGame>()->Fill = w.CreateObject("Fill", bar)->AddComponent<Image>();
        s.ui->CliffGameUI = bar;

        GameObject* camera = s.Hidden("CCTVUI");
        camera->AddComponent<Animator>()->controller = "Part5Panel";
        auto* game = camera->AddComponent<Part5CctvGame>();
        game->ResultText = w.CreateObject("Result", camera)->AddComponent<Text>();
        game->CCtvText = w.CreateObject("Stamp", camera)->AddComponent<Text>();
        game->FillImage = w.CreateObject("Bar", camera)->AddComponent<Image>();
        game->CCTVObject = w.CreateObject("Picture", camera);
        GameObject* button = w.CreateObject("Delete", camera);
        button->AddComponent<Animator>()->controller = "Part5Panel";
        game->DeleteButton = button;
        // The letter "e" comes twice, which gives tests a repeated letter to select. Both of its
        // tiles are named "Tile_e", so they must be reached through the list and not by name.
        for (const char* letter : {"s", "e", "c", "r", "e", "t"}) {
            GameObject* tile = w.CreateObject(std::string("Tile_") + letter, camera);
            auto* background = tile->AddComponent<Image>();
            // The child has to be called "Letter", the name by which the constructor finds it.
            w.CreateObject("Letter", tile)->AddComponent<Text>()->text = letter;
            game->ImageList.emplace_back(background);
        }
        s.ui->CCTVUI = camera;

        GameObject* glass = s.Hidden("PartyRoomDrugGame");
        glass->AddComponent<Animator>()->controller = "Part5Panel";
        auto* mix = glass->AddComponent<PartroomDrugGame>();
        mix->DrugImage = w.CreateObject("Drug", glass)->AddComponent<Image>();
        mix->PercentText = w.CreateObject("Percent", glass)->AddComponent<Text>();
        mix->Game = w.CreateObject("Game", glass);
        mix->CircularGame = w.CreateObject("Circular", glass);
        // Six different opaque colours, so that no two ingredients look alike to a test.
        const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                 {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
        mix->color1 = colours[0];
        mix->color2 = colours[1];
        mix->color3 = colours[2];
        mix->color4 = colours[3];
        mix->color5 = colours[4];
        mix->color6 = colours[5];
        // The two lists run in parallel: entry i of each belongs to ingredient i. Both sets hang
        // under Game and are hidden with it.
        for (int i = 0; i < PartroomDrugGame::kIngredients; ++i) {
            mix->SelectObjectList.emplace_back(
                w.CreateObject("Pick" + std::to_string(i), mix->Game.Get())->AddComponent<Image>());
            mix->SelectImageList.emplace_back(
                w.CreateObject("Icon" + std::to_string(i), mix->Game.Get())->AddComponent<Image>());
        }
        s.ui->PartyRoomDrugGame = glass;

        // An empty panel is enough here, as the kitchen test only watches whether it becomes
        // active.
        s.ui->SitGameUI = s.Hidden("SitGameUI");
        s.ui->FIndEffect = s.Hidden("FIndEffect");
        s.ui->FIndEffect->AddComponent<UiTargetManager>();
        // Unlike the panels, this object is not created hidden, so the detector is present from
        // the start of every scene.
        GameObject* detector = w.CreateObject("kitchenDetector");
        s.ui->kitchenDetector = detector;
        auto* coordinator = detector->AddComponent<KitchenDetector>();
        // Two guards either side of the player, looking away from him until a test turns them.
        for (float x : {5.f, -5.f}) {
            GameObject* g = w.CreateObject(x > 0 ? "GuardRight" : "GuardLeft");
            g->transform().SetPosition({x, 0, 0});
            g->transform().localScale = {4, 4, 4};
            auto* guard = g->AddComponent<SearchNPC_part5>();
            guard->StartPos = &s.Marker(g->name() + "Start", {x, 0, 0})->transform();
            // The end lies 3 further out than the start: the right guard has 5 and 8, the left one
            // -5 and -8, so neither range crosses the middle.
            guard->EndPos = &s.Marker(g->name() + "End", {x + (x > 0 ? 3.f : -3.f), 0, 0})->transform();
            auto* ray = g->AddComponent<RaySensor2D>();
            ray->direction = {x > 0 ? 1.f : -1.f, 0};
            ray->worldSpace = true;
            ray->length = 10;
            // Trigger colliders are left out, so the ray is not stopped by areas that are only
            // there to be entered.
            ray->detectTriggers = false;
            guard->raySensor2D = ray;
            guard->Light = w.CreateObject("SensorLight 0", g);
            // The right guard is added first, so he is entry 0 and the left one entry 1.
            coordinator->NPCList.emplace_back(g);
        }
    }
};

} // namespace vesk::testing
