/*
 * Checks how a puzzle panel's lock shares the single gameStatus field with other locks. Each case
 * sets a status, opens the panel, may change the status from outside, runs two frames and closes
 * the panel again. The lock turns NOTING into DO_QUEST while the panel is open and undoes only
 * that.
 */
#include "minigames/PuzzlePanelLock.h"
#include "minigames/MinigameClasses.h"
#include "minigames/PrisonPuzzleScene.h"

#include <optional>

namespace vesk {
namespace {

using namespace testing;
using Status = GameManager::GameStatus;

TEST(PuzzlePanelLock, HoldsFreeInputWhileOpenAndLeavesOtherLocksAlone) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    EXPECT_NE(registry.Find("PuzzlePanelLock"), nullptr);

    struct Case {
        const char* what;
        Status before;                 // when the panel opens
        std::optional<Status> changed; // set by something else while it is open, then a step runs
        Status open;                   // while the panel is open, after that step
        Status after;                  // once it has closed
    };
    // In the third case CONVERSATION is left alone at the opening, the outside change to NOTING is
    // turned into DO_QUEST within the frames, and the close gives NOTING back.
    const Case cases[] = {
        {"free input is locked and given back", Status::NOTING, std::nullopt, Status::DO_QUEST,
         Status::NOTING},
        {"a story lock is neither taken nor released", Status::DO_FORCE, std::nullopt, Status::DO_FORCE,
         Status::DO_FORCE},
        {"input freed while open is taken at the next step", Status::CONVERSATION, Status::NOTING,
         Status::DO_QUEST, Status::NOTING},
        {"a lock the win sets survives the close", Status::NOTING, Status::DO_FORCE, Status::DO_FORCE,
         Status::DO_FORCE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrisonPuzzleScene run;
        GameObject* panel = CreateUiObject(run.world, "Panel");
        // Closed before the lock is added, so the lock first becomes active after the case's
        // starting status has been written.
        panel->SetActive(false);
        panel->AddComponent<PuzzlePanelLock>();
        GameManager& gm = *run.scene.gm;
        gm.gameStatus = c.before;
        panel->SetActive(true);
        if (c.changed) {
            gm.gameStatus = *c.changed;
        }
        run.world.Frames(2);
        EXPECT_EQ(gm.gameStatus, c.open);
        panel->SetActive(false);
        EXPECT_EQ(gm.gameStatus, c.after);
    }
}

} // namespace
} // namespace vesk
