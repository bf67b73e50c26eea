/*
 * Drives a scratch card and a drag-and-drop board through simulated pointer input and through
 * direct calls, then checks the resulting state and the callbacks fired. Both fixtures build on
 * the one-canvas UI scene, where canvas units equal screen pixels, so expected positions can be
 * worked out by hand. Callbacks registered in the constructors add to fixture counters that run on
 * through a test, so later expectations include earlier events unless the test resets them. The
 * board tests run one frame first, because parts report to the kit when they start.
 */
#include "UiFixture.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/ScratchCard.h"

namespace vesk::testing {
namespace {

class UiScratchCard : public UiTest {
protected:
    UiScratchCard() {
        // 400 x 400 over a 10 x 10 grid: cells of 40, centres at 20, 60, ... from the card's corner.
        GameObject* o = Box(&root(), "Card", {700, 500}, {400, 400});
        o->AddComponent<Image>();
        card = o->AddComponent<ScratchCard>();
        card->gridWidth = card->gridHeight = 10;
        card->brushRadius = 25;
        // A fraction of the grid: 0.75 of 100 cells is 75 cleared cells.
        card->completeThreshold = 0.75f;
        card->onProgress.Add([this](float p) { progress.push_back(p); });
        card->onThreshold.Add([this] { thresholds++; });
    }
    ScratchCard* card = nullptr;
    std::vector<float> progress;
    int thresholds = 0;
};

// The neighbouring centre is 40 away, beyond the radius of 25, so the first tap clears 1 of 100
// cells and reports 0.01.
TEST_F(UiScratchCard, RubbingClearsCellsUnderTheBrushAndReportsTheFraction) {
    // Corner (500, 300). A dab on a cell centre with radius 25 takes that cell only.
    events().Tap({520, 320});
    EXPECT_TRUE(card->IsCleared(0, 0));
    EXPECT_FALSE(card->IsCleared(1, 0));
    EXPECT_EQ(progress, (std::vector<float>{0.01f}));
    events().Tap({520, 320}); // nothing new: no report
    EXPECT_EQ(progress.size(), 1u);

    // A stroke along the bottom row: every cell centre lies on the line.
    events().Drag({520, 320}, {880, 320}, 3);
    // The first cell was already clear and isn't counted twice: 10 distinct cells out of 100 give
    // 0.1.
    EXPECT_FLOAT_EQ(card->Progress(), 0.1f);
    for (int x = 0; x < 10; ++x) {
        EXPECT_TRUE(card->IsCleared(x, 0)) << x;
    }
    // The next row's centres are at y 360, 40 above the stroke and out of the brush's reach.
    EXPECT_FALSE(card->IsCleared(0, 1));
    EXPECT_EQ(thresholds, 0);
}

TEST_F(UiScratchCard, ThresholdFiresOnceAndTheCardCanBeResetForTheNextOpening) {
    // Rows 0 to 6 have their centres at y 320 to 560, so seven strokes clear 70 cells. The dabs
    // below go on in row 7, at y 600.
    for (int row = 0; row < 7; ++row) {
        card->ScratchLine({520, 320.f + 40 * row}, {880, 320.f + 40 * row});
    }
    EXPECT_FLOAT_EQ(card->Progress(), 0.7f);
    EXPECT_EQ(thresholds, 0);
    card->ScratchAt({520, 600});
    card->ScratchAt({560, 600});
    card->ScratchAt({600, 600});
    card->ScratchAt({640, 600});
    EXPECT_EQ(thresholds, 0); // 0.74
    // The 75th cell makes progress equal to the threshold, and reaching it is enough to fire.
    card->ScratchAt({680, 600});
    EXPECT_EQ(thresholds, 1); // 0.75
    // Filling the rest reports full progress but doesn't fire the threshold a second time.
    card->FillInstantly();
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    EXPECT_EQ(thresholds, 1);

    // After both resets progress is back at zero and the threshold can fire again, which the
    // second fill shows.
    card->ResetCard();
    card->ResetProgress();
    EXPECT_FLOAT_EQ(card->Progress(), 0.f);
    card->FillInstantly();
    EXPECT_EQ(thresholds, 2);
}

// A board of three slots with one part each, parts reporting to the kit when they start.
class UiDragDrop : public UiTest {
protected:
    UiDragDrop() {
        GameObject* board = Box(&root(), "Radio", {960, 540}, {1200, 400});
        board->AddComponent<Image>();
        kit = board->AddComponent<DragDropManager>();
        kit->onDrop->AddListener([this] { drops++; });
        for (int i = 1; i <= 3; ++i) {
            GameObject* slot = Box(board, "panel" + std::to_string(i), {300.f * i, 200}, {200, 200});
            slot->AddComponent<Image>();
            slot->AddComponent<DragDropSlot>()->id = "panel" + std::to_string(i);
        }
        // Parts are created after the slots, so as later siblings they lie on top and a tap at a
        // slot's centre hits the part there.
        for (int i = 1; i <= 3; ++i) {
            GameObject* part = Box(board, "object" + std::to_string(i), {300.f * i, 200}, {150, 150});
            part->AddComponent<Image>();
            auto* item = part->AddComponent<DragDropItem>();
            item->onReported.Add([this] { reports++; });
        }
    }
    // Board corner (360, 340): slot i sits at screen (360 + 300 i, 540).
    static Vector2 SlotAt(int i) { return {360.f + 300 * i, 540}; }
    DragDropManager* kit = nullptr;
    int drops = 0;
    int reports = 0;
};

TEST_F(UiDragDrop, PartsReportWhenTheyStartAndCodeDropsSwapAndNotify) {
    EXPECT_EQ(reports, 0);
    // Creating the parts reports nothing; the first frame starts them.
    w.Frames(1);
    EXPECT_EQ(reports, 3);
    EXPECT_EQ(kit->ReportedCount(), 3);

    // Reverses the order: object1 goes to panel3, object2 to panel2 and object3 to panel1.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(kit->DropObject("object" + std::to_string(i), "panel" + std::to_string(4 - i)));
    }
    EXPECT_EQ(drops, 3);
    EXPECT_EQ(kit->ObjectOnSlot("panel1"), "object3");
    EXPECT_EQ(kit->ObjectOnSlot("panel2"), "object2");
    EXPECT_EQ(kit->ObjectOnSlot("panel3"), "object1");
    // A drop on a taken slot swaps the two parts.
    EXPECT_TRUE(kit->DropObject("object1", "panel1"));
    EXPECT_EQ(kit->ObjectOnSlot("panel1"), "object1");
    EXPECT_EQ(kit->ObjectOnSlot("panel3"), "object3");
    EXPECT_EQ(events().Tap(SlotAt(3)), &kit->FindItem("object3")->gameObject());

    // An unknown part or slot makes the call return false without a notification, so the count
    // stays at three drops plus the one swap.
    EXPECT_FALSE(kit->DropObject("object9", "panel1"));
    EXPECT_FALSE(kit->DropObject("object1", "panel9"));
    EXPECT_EQ(drops, 4);
    EXPECT_EQ(kit->ObjectOnSlot("panel9"), "");
}

TEST_F(UiDragDrop, DraggingAPartOntoASlotDropsItAndReleasingElsewhereSendsItBack) {
    w.Frames(1);
    for (int i = 1; i <= 3; ++i) {
        kit->DropObject("object" + std::to_string(i), "panel" + std::to_string(i));
    }
    // Seating the parts by code also raised onDrop, so the count restarts before the drags.
    drops = 0;
    GameObject* part1 = &kit->FindItem("object1")->gameObject();

    // The release point (990, 560) is off centre but well inside the slot, which reaches 100 from
    // its centre on each axis.
    events().Drag(SlotAt(1), SlotAt(2) + Vector2{30, 20});
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(kit->ObjectOnSlot("panel2"), "object1");
    EXPECT_EQ(kit->ObjectOnSlot("panel1"), "object2");
    EXPECT_EQ(events().Tap(SlotAt(2)), part1); // centred on its new slot

    events().Drag(SlotAt(2), {960, 1000}); // off the board
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(events().Tap(SlotAt(2)), part1);

    // With swapping off, a drop on the taken slot 3 is refused: the part returns to slot 2 and no
    // drop is notified.
    kit->swapItems = false;
    events().Drag(SlotAt(2), SlotAt(3));
    EXPECT_EQ(kit->ObjectOnSlot("panel2"), "object1");
    EXPECT_EQ(events().Tap(SlotAt(2)), part1);
    EXPECT_EQ(drops, 1);
}

} // namespace
} // namespace vesk::testing
