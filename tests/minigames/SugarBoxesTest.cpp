#include "minigames/LampTownPuzzleScene.h"
#include "minigames/MinigameClasses.h"
#include "minigames/SugarFindController.h"
#include "minigames/SugarGameManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Sensor2D.h"
#include "platform/render/Renderers.h"

namespace vesk {
namespace {

using namespace testing;

constexpr int kSlotLayer = 9;

// The warehouse board in board units: three columns (x -100, 0, 100) of two slots (y 50, -50),
// each slot an 80 x 80 collider on the slot layer. The left and right columns are the puzzle's;
// the middle one is room to shuffle. Each box's rays reach 100, so they meet the neighbouring slot
// and nothing beyond it. The boxes start "0", "1" on the left and "1", "0" on the right.
struct SugarRun : LampTownPuzzleScene {
    GameObject* panel = nullptr;
    SugarGameManager* game = nullptr;
    GameObject* tutorial = nullptr;
    GameObject* manager = nullptr;
    SpriteRenderer* managerSprite = nullptr;
    BoxCollider2D* managerBox = nullptr;
    GameObject* slots[3][2] = {};          // [column][row]
    SugarFindController* boxes[2][2] = {}; // the starting [column (left, right)][row]

    SugarRun() {
        panel = CreateUiObject(world, "SugarFindGame");
        panel->SetActive(false);
        tutorial = CreateUiObject(world, "Tutorial", panel);
        game = panel->AddComponent<SugarGameManager>();
        game->Tutorial = tutorial;
        manager = world.CreateObject("WarehouseManager");
        managerSprite = manager->AddComponent<SpriteRenderer>();
        managerBox = manager->AddComponent<BoxCollider2D>();
        game->WarehouseManager = manager;
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 2; ++r) {
                GameObject* s = CreateUiObject(world, "Slot" + std::to_string(c) + std::to_string(r), panel);
                s->GetComponent<RectTransform>()->SetAnchoredPosition(
                    {-100.f + 100.f * static_cast<float>(c), r == 0 ? 50.f : -50.f});
                s->SetLayer(kSlotLayer);
                auto* box = s->AddComponent<BoxCollider2D>();
                box->size = {80, 80};
                box->space = ColliderSpace::UI;
                slots[c][r] = s;
            }
        }
        const char* kinds[2][2] = {{"0", "1"}, {"1", "0"}};
        for (int side = 0; side < 2; ++side) {
            for (int r = 0; r < 2; ++r) {
                boxes[side][r] = Box(kinds[side][r], slots[side * 2][r]);
                (side == 0 ? game->LeftObjectList : game->RightObjectList)
                    .emplace_back(&boxes[side][r]->gameObject());
                (side == 0 ? game->LeftPosList : game->RightPosList).emplace_back(slots[side * 2][r]);
            }
        }
        scene.ui->SugarFindGame = panel;
    }

    SugarFindController* Box(const char* kind, GameObject* slot) {
        GameObject* o = CreateUiObject(world, kind, slot);
        o->AddComponent<Image>();
        auto ray = [&](Vector2 dir) {
            auto* s = o->AddComponent<RaySensor2D>();
            s->direction = dir;
            s->length = 100;
            s->layers = 1 << kSlotLayer;
            s->space = ColliderSpace::UI;
            s->pulseMode = SensorPulse::Manual;
            return s;
        };
        auto* box = o->AddComponent<SugarFindController>();
        box->SugarGame = game;
        box->Sensor_Left = ray({-1, 0});
        box->Sensor_Right = ray({1, 0});
        box->Sensor_Up = ray({0, 1});
        box->Sensor_Down = ray({0, -1});
        return box;
    }

    // What the warehouse manager does at the end of his talk.
    void Open() {
        panel->SetActive(true);
        managerSprite->SetEnabled(false);
        managerBox->SetEnabled(false);
        SetWorking(true);
        world.Frames(1);
    }
    // A slide through the name the box's control is bound to, then the 0.2 s it takes.
    void Slide(SugarFindController* box, const char* dir, bool wait = true) {
        ASSERT_TRUE(world.CallMethod(*box, dir));
        if (wait) {
            world.Advance(SugarFindController::kSlideTime);
        }
    }
    GameObject* SlotOf(SugarFindController* box) const { return box->gameObject().parent(); }
    bool ManagerBack() const { return managerSprite->Enabled() && managerBox->Enabled(); }
    size_t Sorts() { return Events("Part_2_SugarFind"); }
};

TEST(SugarBoxes, TheClassesAreNamedForContent) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    for (const char* name : {"SugarGameManager", "SugarFindController"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    for (const char* method : {"Left", "Right", "Up", "Down", "setSensor"}) {
        EXPECT_NE(SugarFindController::StaticClass().FindMethod(method), nullptr) << method;
    }
    EXPECT_NE(SugarGameManager::StaticClass().FindMethod("CheckGame"), nullptr);
}

TEST(SugarBoxes, ABoxSlidesOnlyIntoAnEmptyNeighbourAndOnlyWhileNoOtherSlides) {
    SugarRun run;
    run.Open();
    SugarFindController* top = run.boxes[0][0];
    SugarFindController* bottom = run.boxes[0][1];
    run.Slide(top, "Down"); // occupied
    run.Slide(top, "Left"); // no slot
    run.Slide(top, "Up");   // no slot
    EXPECT_EQ(run.SlotOf(top), run.slots[0][0]);
    EXPECT_EQ(run.Played("BoxSlide"), 0u);
    EXPECT_TRUE(run.tutorial->ActiveSelf()) << "nothing was checked yet";

    run.Slide(top, "Right", false);
    EXPECT_EQ(run.SlotOf(top), run.slots[1][0]) << "in its new slot as the slide begins";
    EXPECT_EQ(run.Played("BoxSlide"), 1u);
    EXPECT_FALSE(run.tutorial->ActiveSelf());
    EXPECT_FALSE(run.game->isMove);
    run.Slide(bottom, "Right", false); // while the other slides
    EXPECT_EQ(run.SlotOf(bottom), run.slots[0][1]);
    run.world.Frames(11);
    EXPECT_FALSE(run.game->isMove);
    EXPECT_NE(top->transform().localPosition.x, 0.f);
    run.world.Frames(1); // 0.2 s
    EXPECT_TRUE(run.game->isMove);
    EXPECT_FLOAT_EQ(top->transform().localPosition.x, 0.f);
    EXPECT_FLOAT_EQ(top->transform().localPosition.y, 0.f);

    // Its old slot is free again; its own slot is not in its way.
    run.Slide(bottom, "Up");
    EXPECT_EQ(run.SlotOf(bottom), run.slots[0][0]);
    run.Slide(top, "Left"); // occupied now
    EXPECT_EQ(run.SlotOf(top), run.slots[1][0]);
    run.Slide(top, "Down");
    EXPECT_EQ(run.SlotOf(top), run.slots[1][1]);
    EXPECT_EQ(run.Played("BoxSlide"), 3u);
}

TEST(SugarBoxes, SortingTheBoxesBringsTheManagerBackAndHeTalksHalfASecondLater) {
    SugarRun run;
    run.Open();
    SugarFindController* zero = run.boxes[0][0]; // "0" in the left column
    SugarFindController* one = run.boxes[1][0];  // "1" in the right column
    run.Slide(zero, "Right");
    run.Slide(zero, "Down");
    run.Slide(one, "Left");
    run.Slide(one, "Left");
    run.Slide(zero, "Up");
    EXPECT_EQ(run.Sorts(), 0u);
    EXPECT_FALSE(run.ManagerBack());
    EXPECT_TRUE(run.Working());

    run.Slide(zero, "Right", false); // counted as it begins
    EXPECT_EQ(run.Sorts(), 1u);
    EXPECT_TRUE(run.ManagerBack());
    EXPECT_FALSE(run.Working());
    run.world.Advance(0.2); // the slide's end passes the test again
    EXPECT_EQ(run.Sorts(), 1u);
    run.Slide(one, "Down", false); // the board is done with
    EXPECT_EQ(run.SlotOf(one), run.slots[0][0]);

    run.world.Frames(17);
    EXPECT_TRUE(run.panel->ActiveSelf());
    EXPECT_FALSE(run.scene.dialogue().IsConversationActive());
    run.world.Frames(1); // 0.5 s after the sort
    EXPECT_TRUE(run.Talking("lamptown_Sugar"));
    EXPECT_FALSE(run.panel->ActiveSelf());
    EXPECT_TRUE(run.ManagerBack());
    EXPECT_EQ(run.Sorts(), 1u);
}

TEST(SugarBoxes, TheTestComparesTheColumnsSlotBySlot) {
    // The boxes placed by hand: what each of the four puzzle slots holds.
    struct Case {
        const char* what;
        const char* left[2];
        const char* right[2];
        bool sorted;
    };
    const Case cases[] = {
        {"sorted", {"1", "1"}, {"0", "0"}, true},
        {"a zero on the left", {"0", "1"}, {"0", "1"}, false},
        {"a one on the right", {"1", "1"}, {"0", "1"}, false},
        {"the right slot beside a good left one empty", {"1", "1"}, {"0", nullptr}, false},
        {"a left slot empty", {nullptr, "1"}, {"0", "0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SugarRun run;
        run.Open();
        // The four boxes, renamed to the kinds asked for; a box not needed waits in the middle.
        std::vector<GameObject*> pool;
        for (auto& side : run.boxes) {
            for (SugarFindController* b : side) {
                pool.push_back(&b->gameObject());
            }
        }
        int spare = 0;
        auto place = [&](const char* kind, GameObject* slot) {
            GameObject* box = pool.back();
            pool.pop_back();
            if (kind) {
                box->SetName(kind);
                box->SetParent(slot, false);
            } else {
                box->SetParent(run.slots[1][spare++], false);
            }
        };
        for (int r = 0; r < 2; ++r) {
            place(c.left[r], run.slots[0][r]);
            place(c.right[r], run.slots[2][r]);
        }
        EXPECT_EQ(run.game->Sorted(), c.sorted);
        run.game->CheckGame();
        EXPECT_EQ(run.Sorts(), c.sorted ? 1u : 0u);
    }
}

TEST(SugarBoxes, EachOpeningDealsTheBoxesBackToTheirStartingSlots) {
    SugarRun run;
    run.Open();
    SugarFindController* zero = run.boxes[0][0];
    run.Slide(zero, "Right");
    run.Slide(zero, "Down", false); // closed mid-slide
    run.panel->SetActive(false);
    run.world.Advance(1);

    run.Open();
    EXPECT_TRUE(run.tutorial->ActiveSelf());
    EXPECT_TRUE(run.game->isMove);
    for (int side = 0; side < 2; ++side) {
        for (int r = 0; r < 2; ++r) {
            SugarFindController* b = run.boxes[side][r];
            EXPECT_EQ(run.SlotOf(b), run.slots[side * 2][r]);
            EXPECT_FLOAT_EQ(b->transform().localPosition.x, 0.f);
            EXPECT_FLOAT_EQ(b->transform().localPosition.y, 0.f);
        }
    }
    // The sensors ignore the slot the box is back in, not the one it left.
    run.Slide(zero, "Right");
    EXPECT_EQ(run.SlotOf(zero), run.slots[1][0]);
}

TEST(SugarBoxes, ClosedUnsortedTheManagerIsShownAgainAndThePoseEnds) {
    SugarRun run;
    run.Open();
    run.Slide(run.boxes[0][0], "Right");
    run.panel->SetActive(false);
    EXPECT_TRUE(run.ManagerBack());
    EXPECT_FALSE(run.Working());
    run.world.Advance(1);
    EXPECT_FALSE(run.scene.dialogue().IsConversationActive());
    EXPECT_EQ(run.Sorts(), 0u);
}

} // namespace
} // namespace vesk
