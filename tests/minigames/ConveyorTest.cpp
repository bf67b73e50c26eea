/*
 * Plays the factory belt game through a simulated world and checks its rules frame by frame. The
 * shared fixture builds a hidden panel with a belt, four box templates and two trigger areas, and
 * a test then opens the panel, which spawns the first box. Boxes move left into the selection
 * area, which sets the controller's SelectIndex and SelectObject; a button press of the matching
 * kind knocks the selected box off and raises SelectCount. A box that reaches the end area ends
 * the round instead. Timing is counted in frames at 60 per second, so the tests depend on the
 * order of presses and frames.
 */
#include "minigames/BoxMove.h"
#include "minigames/BoxTrigger.h"
#include "minigames/FactoryMachineGameController.h"
#include "minigames/FactoryPuzzleScene.h"
#include "minigames/MachineTriiger.h"
#include "minigames/MinigameClasses.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vesk::testing {
namespace {

using Name = languageController::ObjectName;

// The belt in belt units: boxes (20 wide) appear at x 200 and run left; the selection zone is 40
// wide at x 0 and the belt end a 20-wide area at x -200. At speed 100 a box enters the zone
// 1.7 s after it appears and reaches the end after 3.8 s.
struct ConveyorRun : FactoryPuzzleScene {
    GameObject* panel = nullptr;
    FactoryMachineGameController* game = nullptr;
    GameObject* belt = nullptr;

    // The panel is switched off before anything is hung below it, so no box appears while the belt
    // is being built; the round begins when the panel is opened.
    ConveyorRun() {
        panel = world.CreateObject("FactoryGamePanel");
        panel->SetActive(false);
        game = panel->AddComponent<FactoryMachineGameController>();
        belt = world.CreateObject("Belt", panel);
        // The templates are named "0" to "3", and the name is the box's kind: it is the number a
        // press has to match. They stay inactive because the belt runs copies of them, which come
        // up active under the same parent.
        for (int kind = 0; kind < 4; ++kind) {
            GameObject* box = world.CreateObject(std::to_string(kind), belt);
            box->AddComponent<BoxCollider2D>()->size = {20, 20};
            box->AddComponent<Rigidbody2D>()->SetKinematic(true);
            box->AddComponent<BoxMove>();
            box->SetActive(false);
            game->BoxList.emplace_back(box);
        }
        // The areas meet a box edge to edge, so half widths count. The zone's right edge is 20 and
        // a box reaches 10 ahead of its centre, giving contact at x 30, or 170 units from the
        // start. The end area's edge is -190, giving contact at x -180 after 380 units.
        game->boxTrigger = Area("SelectZone", 0, 40, false);
        game->ExitTrigger = Area("BeltEnd", -200, 20, true);
        scene.gm->veskData.FactoryManagerQuest = "active";
    }

    // Areas sit at y 25, the height at which boxes run, and are 100 tall, so they span y -25 to
    // 75. The isExit flag decides whether a box touching the area ends the round or becomes
    // selectable.
    BoxTrigger* Area(const char* name, float x, float width, bool isExit) {
        GameObject* o = world.CreateObject(name, belt);
        o->transform().localPosition = Vector3{x, 25, 0};
        auto* area = o->AddComponent<BoxCollider2D>();
        area->size = {width, 100};
        area->isTrigger = true;
        auto* trigger = o->AddComponent<BoxTrigger>();
        trigger->isExit = isExit;
        return trigger;
    }

    void Start() { Open(panel); }
    // Calls the handler by its name rather than directly, so the lookup is tested too. A failed
    // ASSERT here leaves just this helper; the calling test carries on.
    void Press(int index) { ASSERT_TRUE(world.CallMethod(*game, "ButtonClick", index)); }
    // TempList can still hold boxes whose destruction is under way until a frame has run. They are
    // skipped here, so this count can be lower than TempList.size().
    std::vector<GameObject*> Boxes() const {
        std::vector<GameObject*> out;
        for (const Ref<GameObject>& ref : game->TempList) {
            if (GameObject* b = ref.Get(); b && !b->IsPendingDestroy()) {
                out.push_back(b);
            }
        }
        return out;
    }
    // Frames until a box is selected, at most `limit`.
    bool WaitForBox(int limit = 300) {
        for (int i = 0; i < limit && game->SelectIndex == -1; ++i) {
            world.Frames(1);
        }
        return game->SelectIndex != -1;
    }
    size_t Wins() { return Events("Part_4_FactoryManagerGame"); }
};

TEST(Conveyor, TheClassesAreNamedForContent) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    // These strings must match the registered names letter for letter, odd spellings included.
    // Renaming a class, method or field without keeping its registered name fails here.
    for (const char* name : {"MachineTriiger", "FactoryMachineGameController", "BoxMove", "BoxTrigger"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    EXPECT_NE(FactoryMachineGameController::StaticClass().FindMethod("ButtonClick"), nullptr);
    EXPECT_NE(MachineTriiger::StaticClass().FindMethod("Click"), nullptr);
    for (const char* field : {"uiElement", "GamePanel", "Arrow", "myboxColiider"}) {
        EXPECT_NE(MachineTriiger::StaticClass().FindField(field), nullptr) << field;
    }
}

TEST(Conveyor, BoxesComeEverFasterAndCloserTogether) {
    ConveyorRun run;
    // The loop below runs for 8.25 s, while the first box would reach the end after 3.8 s and stop
    // the round. With the end area off, spawning goes on undisturbed.
    run.game->ExitTrigger->gameObject().SetActive(false); // an endless belt
    run.Start();
    ASSERT_EQ(run.Boxes().size(), 1u) << "the first box comes with the opening";
    GameObject* first = run.Boxes().front();
    EXPECT_EQ(first->parent(), run.belt);
    EXPECT_EQ(first->transform().localPosition, (Vector3{200, 25, 0}));
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FLOAT_EQ(first->GetComponent<BoxMove>()->Speed, 100.f);
    int kind = -1;
    EXPECT_TRUE(BoxTrigger::KindOf(*first, kind));

    // Gaps of 0.95, 0.90, ... 0.50 s and speeds 110, 120, ... 200, then 0.5 s and 200 for good.
    float gap = 0.95f;
    for (int box = 2; box <= 13; ++box) {
        // Rounding matters because 0.95f * 60 may fall just under 57 and a plain cast would then
        // give 56. For box 2 the list must still hold one box after 56 frames and two after the
        // 57th.
        const int frames = static_cast<int>(std::lround(gap * 60));
        run.world.Frames(frames - 1);
        EXPECT_EQ(run.game->TempList.size(), static_cast<size_t>(box - 1)) << box;
        run.world.Frames(1);
        ASSERT_EQ(run.game->TempList.size(), static_cast<size_t>(box)) << box;
        // Box 2 runs at 110 and box 11 at 200; boxes 12 and 13 show that the speed stays capped.
        // The gap likewise stops shrinking at 0.5 s.
        const float speed = std::min(100.f + 10.f * static_cast<float>(box - 1), 200.f);
        EXPECT_FLOAT_EQ(run.game->TempList.back()->GetComponent<BoxMove>()->Speed, speed) << box;
        gap = std::max(gap - 0.05f, 0.5f);
    }
}

TEST(Conveyor, TwentyRightPressesWinAtOnceAndRunTheCheckpoint) {
    ConveyorRun run;
    run.Start();
    for (int press = 1; press <= 20; ++press) {
        ASSERT_TRUE(run.WaitForBox()) << press;
        // The pointer is taken before the right press, since that press clears the selection. It
        // stays usable below because no frame runs before its name is read.
        GameObject* box = run.game->SelectObject.Get();
        // Adding one modulo 4 gives a valid kind that differs from the selected one, for example 3
        // becomes 0.
        run.Press((run.game->SelectIndex + 1) % 4); // the wrong kind costs nothing
        EXPECT_EQ(run.game->SelectCount, press - 1);
        EXPECT_EQ(run.game->SelectObject.Get(), box);
        if (press == 20) {
            EXPECT_GT(run.Boxes().size(), 1u) << "boxes still on the belt";
        }
        run.Press(run.game->SelectIndex);
        EXPECT_EQ(run.game->SelectCount, press);
        if (press < 20) {
            EXPECT_EQ(run.game->SelectIndex, -1) << "one box counts once";
            // Presses the kind of the box just knocked off. Nothing is selected any more, so the
            // count must not rise. The last round skips this because the twentieth hit has already
            // closed the panel.
            run.Press(box->name()[0] - '0');
            EXPECT_EQ(run.game->SelectCount, press);
        }
    }
    // No frame has run since the twentieth press, so the win event, the closing, the new quest
    // state and the save must all happen inside that press. SavedQuests reads the store, which
    // shows that the state was written and not just changed in memory.
    EXPECT_EQ(run.Wins(), 1u);
    EXPECT_FALSE(run.panel->ActiveSelf());
    EXPECT_FALSE(run.Working());
    EXPECT_EQ(run.scene.gm->veskData.FactoryManagerQuest, "returnToNPC");
    EXPECT_EQ(run.SavedQuests().FactoryManagerQuest, "returnToNPC");
    EXPECT_TRUE(run.Shown(Name::box));
    // Destroyed boxes are cleared from the list by the next frame, hence one frame before looking
    // at the belt.
    run.world.Frames(1);
    EXPECT_TRUE(run.Boxes().empty()) << "closing clears the belt";
    EXPECT_TRUE(run.game->TempList.empty());
}

TEST(Conveyor, AKnockedBoxJumpsShrinksAndIsGone) {
    ConveyorRun run;
    run.Start();
    ASSERT_TRUE(run.WaitForBox());
    GameObject* box = run.game->SelectObject.Get();
    const Vector3 at = box->transform().localPosition;
    run.Press(run.game->SelectIndex);
    EXPECT_FALSE(box->GetComponent<BoxCollider2D>()->Enabled());
    EXPECT_FLOAT_EQ(box->GetComponent<BoxMove>()->Speed, 0.f);
    // At 0.3 s the 30-unit jump is finished but the shrinking is not, so the box still has a
    // positive scale. Its x has not moved because the hit set its speed to 0.
    run.world.Advance(0.3);
    EXPECT_NEAR(box->transform().localPosition.x, at.x, 0.01f);
    EXPECT_NEAR(box->transform().localPosition.y, at.y + 30, 0.01f);
    EXPECT_GT(box->transform().localScale.x, 0.f) << "shrinks from 0.1 s to 0.4 s";
    // A Ref turns null once its object is destroyed, while the raw pointer would dangle and must
    // not be used after the next two lines.
    Ref<GameObject> gone = box;
    run.world.Advance(0.1);
    run.world.Frames(1);
    EXPECT_EQ(gone.Get(), nullptr);
}

TEST(Conveyor, OnlyTheNewestBoxInTheZoneCanBeKnockedOff) {
    ConveyorRun run;
    run.Start();
    ASSERT_TRUE(run.WaitForBox());
    GameObject* older = run.game->SelectObject.Get();
    older->GetComponent<BoxMove>()->Speed = 0; // held in the zone
    // Spawned kinds may happen to be equal, and then a press could not tell the two boxes apart.
    // Fixed names make the older box kind 0 and the newer kind 1. The second box exists by now, as
    // it appears at 0.95 s and the first is selected at about 1.7 s.
    older->SetName("0");
    GameObject* newer = run.game->TempList[1].Get();
    newer->SetName("1");
    for (int i = 0; i < 120 && run.game->SelectObject.Get() != newer; ++i) {
        run.world.Frames(1);
    }
    ASSERT_EQ(run.game->SelectObject.Get(), newer);
    run.Press(0);
    EXPECT_EQ(run.game->SelectCount, 0);
    // The older box leaves first: the newer stays selected.
    older->transform().localPosition.x = -100;
    // At x -100 the older box is clear of the zone, which it leaves at -30, and short of the belt
    // end, which it would touch at -180. Its departure must not clear a selection that belongs to
    // the newer box.
    run.world.Frames(2);
    EXPECT_EQ(run.game->SelectIndex, 1);
    EXPECT_EQ(run.game->SelectObject.Get(), newer);
    run.Press(1);
    EXPECT_EQ(run.game->SelectCount, 1);
}

TEST(Conveyor, ABoxAtTheBeltEndLosesTheRoundAndThePanelShakesShut) {
    ConveyorRun run;
    run.Start();
    // The limit of 400 frames is about 6.7 s, beyond the 3.8 s the first box needs to reach the
    // end.
    for (int i = 0; i < 400 && !run.game->bEnd; ++i) {
        run.world.Frames(1);
        EXPECT_EQ(run.game->SelectCount, 0);
    }
    ASSERT_TRUE(run.game->bEnd);
    run.world.Frames(1);
    EXPECT_TRUE(run.Boxes().empty());
    EXPECT_TRUE(run.game->TempList.empty());
    EXPECT_EQ(run.game->SelectIndex, -1);
    run.Press(0);
    run.Press(1);
    EXPECT_EQ(run.game->SelectCount, 0) << "no presses while the panel shakes";
    EXPECT_TRUE(run.panel->ActiveSelf());
    EXPECT_TRUE(run.Working());
    // With the frame above this makes 58 frames since the loss, two short of the 1 s delay, so the
    // panel must still be open. It is also longer than the spawn gap, so a belt still running
    // would have added a box.
    run.world.Frames(57);
    EXPECT_TRUE(run.game->TempList.empty()) << "no more boxes";
    EXPECT_TRUE(run.panel->ActiveSelf());
    run.world.Frames(2); // 1 s after the loss
    EXPECT_FALSE(run.panel->ActiveSelf());
    EXPECT_FALSE(run.Working());
    EXPECT_EQ(run.Wins(), 0u);
    EXPECT_EQ(run.scene.gm->veskData.FactoryManagerQuest, "active");
    // The same panel object is opened again below, so the shake has to leave its scale as it was.
    EXPECT_EQ(run.panel->transform().localScale, (Vector3{1, 1, 1}));

    // Opened again from the machine: a fresh round.
    run.Start();
    EXPECT_FALSE(run.game->bEnd);
    EXPECT_EQ(run.game->SelectCount, 0);
    ASSERT_EQ(run.Boxes().size(), 1u);
    EXPECT_FLOAT_EQ(run.Boxes().front()->GetComponent<BoxMove>()->Speed, 100.f);
    // The shortened gap of the lost round must be reset along with the speed: 56 frames bring
    // nothing and the 57th brings the second box.
    run.world.Frames(56);
    EXPECT_EQ(run.game->TempList.size(), 1u);
    run.world.Frames(1);
    EXPECT_EQ(run.game->TempList.size(), 2u) << "0.95 s after the first box";
}

TEST(Conveyor, TheMachineWorksOnlyDuringTheFactoryManagersQuest) {
    ConveyorRun run;
    GameObject* machine = run.world.CreateObject("Machine");
    auto* area = machine->AddComponent<BoxCollider2D>();
    area->isTrigger = true;
    auto* trigger = machine->AddComponent<MachineTriiger>();
    GameObject* arrow = run.world.CreateObject("Arrow");
    trigger->Arrow = arrow;
    trigger->myboxColiider = area;
    trigger->GamePanel = run.panel;
    // The fixture starts with the quest active, so it is set back first to see the machine closed.
    run.scene.gm->veskData.FactoryManagerQuest = "unassigned";
    run.world.Frames(2);
    EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_FALSE(area->Enabled());
    // The record is changed by plain assignment, with no call to the machine, so the machine has
    // to notice the new state itself while frames run.
    run.scene.gm->veskData.FactoryManagerQuest = "active";
    run.world.Frames(2);
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_TRUE(area->Enabled());

    // Here the machine opens the panel instead of the fixture's Open, so the working pose and the
    // first box must both result from the click.
    ASSERT_TRUE(run.world.CallMethod(*trigger, "Click"));
    EXPECT_TRUE(run.panel->ActiveSelf());
    EXPECT_TRUE(run.Working());
    EXPECT_EQ(run.Boxes().size(), 1u);
}

} // namespace
} // namespace vesk::testing
