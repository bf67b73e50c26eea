/*
 * Tests the radio repair board, where fifteen numbered parts are dealt onto fifteen slots and
 * dragged back to their own. RadioRun builds the board and binds the kit's drop notification to
 * the game, so a Drop in a test runs the same check as a player's drag. On the first opening the
 * game shuffles once the parts have reported to the kit, which is why Open runs a frame. A solving
 * drop starts a shake of 0.5 s, the repair is recorded when it ends, and the panel closes 0.7 s
 * after that.
 */
#include "minigames/DragLineGameController.h"
#include "minigames/LampTownPuzzleScene.h"
#include "minigames/MinigameClasses.h"
#include "minigames/RandomDrag.h"
#include "platform/render/SpriteEffects.h"
#include "platform/ui/DragDrop.h"

#include <algorithm>
#include <numeric>

namespace vesk {
namespace {

using namespace testing;
using Name = languageController::ObjectName;

// The repair board as the scene lays it out: the kit's board with the fifteen slots "panel" n and
// the parts "object" n (kit item, RandomDrag and stone effect each), the background, and the kit's
// drop notification bound to CheckComplete.
struct RadioRun : LampTownPuzzleScene {
    GameObject* panel = nullptr;
    GameObject* bg = nullptr;
    DragLineGameController* game = nullptr;
    DragDropManager* kit = nullptr;
    std::vector<GameObject*> parts;

    // A smaller part count leaves slots empty; the slots are always built in full.
    explicit RadioRun(int partCount = DragLineGameController::kSlots) {
        panel = CreateUiObject(world, "RadioGame");
        panel->SetActive(false);
        bg = CreateUiObject(world, "BG", panel);
        GameObject* board = CreateUiObject(world, "Board", panel);
        kit = board->AddComponent<DragDropManager>();
        game = panel->AddComponent<DragLineGameController>();
        game->BG = bg;
        for (int n = 1; n <= DragLineGameController::kSlots; ++n) {
            GameObject* slot = CreateUiObject(world, "Slot" + std::to_string(n), board);
            // Slot ids and part names count from 1 while the lists count from 0. OnSlot and Drop
            // build the same strings, so the naming has to stay in step.
            slot->AddComponent<DragDropSlot>()->id = "panel" + std::to_string(n);
            game->PanelList.emplace_back(slot);
        }
        for (int n = 1; n <= partCount; ++n) {
            GameObject* part = CreateUiObject(world, "object" + std::to_string(n), board);
            part->AddComponent<Image>();
            part->AddComponent<DragDropItem>();
            part->AddComponent<RandomDrag>();
            part->AddComponent<StoneEffect>();
            parts.push_back(part);
            game->objectList.emplace_back(part);
        }
        // Without this binding a drop would move the part, but the game would neither update the
        // stones nor notice a solved board.
        kit->onDrop->AddListener(game, &DragLineGameController::CheckComplete);
        scene.ui->RadioGame = panel;
    }

    void Open() {
        panel->SetActive(true);
        world.Frames(1); // the parts report to the kit when they start
    }
    std::string OnSlot(int n) const { return kit->ObjectOnSlot("panel" + std::to_string(n)); }
    bool Stone(int part) const {
        return parts[static_cast<size_t>(part - 1)]->GetComponent<StoneEffect>()->Enabled();
    }
    // A player's drop of part `part` on slot `slot`, as a drag ends.
    void Drop(int part, int slot) {
        ASSERT_TRUE(kit->DropObject("object" + std::to_string(part), "panel" + std::to_string(slot)));
    }
    void PutAllInPlace() {
        for (int n = 1; n <= static_cast<int>(parts.size()); ++n) {
            Drop(n, n);
        }
    }
    void ExpectStonesMatchTheBoard() const {
        // Looks only at parts that exist: part n must show stone exactly when slot n holds
        // something else or nothing.
        for (int n = 1; n <= static_cast<int>(parts.size()); ++n) {
            EXPECT_EQ(Stone(n), OnSlot(n) != "object" + std::to_string(n)) << "part " << n;
        }
    }
    int Repairs() { return scene.gm->veskData.ManagerQuestItem_Radio; }
};

TEST(RadioDrag, TheClassesAreNamedForContent) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    for (const char* name : {"DragLineGameController", "RandomDrag"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    for (const char* method :
         {"CheckComplete", "MakeRandom", "CheckEffect", "DragLineGameController_OnGetDDMEventHandler"}) {
        EXPECT_NE(DragLineGameController::StaticClass().FindMethod(method), nullptr) << method;
    }
    // The argument kind is checked as well, because a call by name has to pass a string.
    const MethodInfo* set = RandomDrag::StaticClass().FindMethod("SetRandom");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->arg, ArgKind::String);
}

TEST(RadioDrag, TheFirstOpeningShufflesOnceEveryPartHasReportedAndLaterOnesAtOnce) {
    RadioRun run;
    run.panel->SetActive(true);
    EXPECT_TRUE(run.game->cubeList.empty()) << "no part has reported yet";
    run.world.Frames(1);
    EXPECT_EQ(run.game->ddmCount, 15);
    // Sorted, the draw must be exactly 0 to 14, which shows that no slot was drawn twice and none
    // was left out.
    std::vector<int> sorted = run.game->cubeList;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(15);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
    for (size_t i = 0; i < run.parts.size(); ++i) {
        // Part i goes to slot cubeList[i] + 1: a first entry of 4 puts object1 on panel5.
        EXPECT_EQ(run.OnSlot(run.game->cubeList[i] + 1), run.parts[i]->name());
    }
    // Parts the shuffle happens to leave in place show without the stone.
    run.ExpectStonesMatchTheBoard();
    // Already true after the shuffle, so it does not stand for a solved board; that is read
    // through Repaired.
    EXPECT_TRUE(run.game->bComplete);

    const std::vector<int> first = run.game->cubeList;
    run.panel->SetActive(false);
    run.panel->SetActive(true); // no frame: the parts reported long ago
    EXPECT_EQ(run.game->ddmCount, 15);
    // If every order is equally likely, two equal shuffles in a row have a chance of one in 15!,
    // about 1.3 trillion.
    EXPECT_NE(run.game->cubeList, first);
    for (size_t i = 0; i < run.parts.size(); ++i) {
        EXPECT_EQ(run.OnSlot(run.game->cubeList[i] + 1), run.parts[i]->name());
    }
    run.ExpectStonesMatchTheBoard();
}

TEST(RadioDrag, EveryDropRegreysTheBoardAtOnce) {
    RadioRun run;
    run.Open();
    const int slotOfPart3 = run.game->cubeList[2] + 1;
    // Never part 3's own slot, and not the one it was dealt to: if it started on 5, slot 6 is used
    // instead.
    const int wrong = slotOfPart3 == 5 ? 6 : 5;
    run.Drop(3, 3);
    EXPECT_FALSE(run.Stone(3));
    run.ExpectStonesMatchTheBoard();
    run.Drop(3, wrong);
    EXPECT_TRUE(run.Stone(3));
    run.ExpectStonesMatchTheBoard();
    EXPECT_TRUE(run.panel->ActiveSelf());
}

TEST(RadioDrag, TheRepairedRadioShakesThenIsRecordedOnceAndThePanelClosesAfterwards) {
    RadioRun run;
    run.Open();
    run.PutAllInPlace(); // the last drop puts a part on the slot it already has
    for (int n = 1; n <= 15; ++n) {
        EXPECT_FALSE(run.Stone(n));
    }
    EXPECT_TRUE(run.game->Repaired());
    // With fourteen parts home the fifteenth is home too, so the last drop checks a board that is
    // already solved. The sound must still have played once.
    EXPECT_EQ(run.Played("Radio"), 1u);
    EXPECT_EQ(run.Repairs(), 0) << "recorded when the shake ends";

    // One frame short of the 30 that the shake takes.
    run.world.Frames(29);
    EXPECT_EQ(run.Repairs(), 0);
    EXPECT_EQ(run.Events("Part_2_Radio"), 0u);
    run.Drop(7, 7);      // dropped back on its own slot during the shake
    run.world.Frames(1); // 0.5 s
    EXPECT_EQ(run.Repairs(), 1);
    EXPECT_EQ(run.scene.dialogue().GetVariableInt("ManagerQuestItem_Radio"), 1);
    EXPECT_TRUE(run.Shown(Name::Radio));
    EXPECT_EQ(run.Events("Part_2_Radio"), 1u);
    Vector3 scale = run.bg->transform().localScale;
    EXPECT_FLOAT_EQ(scale.x, 1.f);
    EXPECT_FLOAT_EQ(scale.y, 1.f);

    // The close comes 42 frames after the shake has ended, so after 41 the panel is still open.
    run.world.Frames(41);
    EXPECT_TRUE(run.panel->ActiveSelf());
    run.world.Frames(1); // 0.7 s later
    EXPECT_FALSE(run.panel->ActiveSelf());
    // Time enough for a second shake and record, had the extra drop on slot 7 started one.
    run.world.Advance(2);
    EXPECT_EQ(run.Events("Part_2_Radio"), 1u);
    EXPECT_EQ(run.Played("Radio"), 1u);
}

TEST(RadioDrag, AShuffleThatSolvesTheBoardDoesNotRepairTheRadioButTheNextDropDoes) {
    // One part on fifteen slots: a fifteenth of the shuffles put it home at once.
    RadioRun run(1);
    run.Open();
    int openings = 1;
    // With a chance of one in fifteen per shuffle, 300 openings without a hit would happen about
    // once in a billion runs. The limit keeps the loop from running forever.
    while (run.OnSlot(1) != "object1" && openings < 300) {
        run.panel->SetActive(false);
        run.panel->SetActive(true);
        openings++;
    }
    ASSERT_EQ(run.OnSlot(1), "object1") << "no shuffle put the part home";
    EXPECT_FALSE(run.Stone(1));
    // Twice the length of the shake, so a repair started by the shuffle would have been recorded
    // by now.
    run.world.Advance(1);
    EXPECT_FALSE(run.game->Repaired());
    EXPECT_EQ(run.Events("Part_2_Radio"), 0u);

    // Fewer parts than slots: the player's very first drop is checked.
    run.Drop(1, 1);
    EXPECT_TRUE(run.game->Repaired());
    run.world.Advance(0.5);
    EXPECT_EQ(run.Repairs(), 1);
}

TEST(RadioDrag, ClosedDuringTheShakeTheRadioStillCountsAndTheNextOpeningStaysOpen) {
    RadioRun run;
    run.Open();
    run.PutAllInPlace();
    // A third of the way through the shake, so the record is still to come when the panel closes.
    run.world.Frames(10);
    run.panel->SetActive(false);
    run.world.Advance(0.5);
    EXPECT_EQ(run.Repairs(), 1);
    EXPECT_EQ(run.Events("Part_2_Radio"), 1u);

    run.Open();
    EXPECT_FALSE(run.game->Repaired());
    // The first solve's close would have come 72 frames after it, and about 41 have passed, so it
    // would fall within these 2 s and shut the new opening if it were still pending.
    run.world.Advance(2);
    EXPECT_TRUE(run.panel->ActiveSelf());
}

TEST(RadioDrag, AClosedBoardNoLongerCountsReports) {
    RadioRun run;
    run.Open();
    run.panel->SetActive(false);
    // A late report from a part must not raise the count above 15 while the panel is closed.
    run.parts[0]->GetComponent<DragDropItem>()->onReported.Raise();
    EXPECT_EQ(run.game->ddmCount, 15);
}

TEST(RadioDrag, ShufflingFromAnOffsetRangeEnds) {
    RadioRun run;
    // The upper bound is excluded: 3 to 8 gives the five values 3, 4, 5, 6 and 7. The draw has to
    // finish although the range does not start at 0.
    run.game->CreateUnDuplicateRandom(3, 8);
    std::vector<int> drawn = run.game->cubeList;
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{3, 4, 5, 6, 7}));
    run.game->CreateUnDuplicateRandom(0, 15); // only an empty list is filled
    EXPECT_EQ(run.game->cubeList.size(), 5u);
}

} // namespace
} // namespace vesk
