/*
 * Checks the helpers that the minigames share: the once-per-opening guard, opening and closing a
 * panel, reporting results, hints and their assists, and the analytics names. Most of the helpers
 * take no scene, so each test that needs one builds a MiniGameScene first and reads the effects
 * back from its game manager, popup, alert, event log and sounds. A change in these defaults
 * reaches the games that rely on them.
 */
#include "minigames/MiniGame.h"
#include "minigames/MiniGameScene.h"
#include "platform/render/Animator.h"

#include "world/PlayerController.h"
#include <nlohmann/json.hpp>

namespace vesk {
namespace {

using namespace testing;
using Status = GameManager::GameStatus;
using Hint = GameManager::HintType;
using Name = languageController::ObjectName;

// Begin both asks and records: it returns true once and marks the opening done, so a game can use
// its result to guard its reward. Refused calls change nothing, and only Reset lets the next
// success through.
TEST(MiniGameContract, OncePerOpeningLetsTheFirstSuccessThroughUntilTheNextOpening) {
    minigame::OncePerOpening once;
    EXPECT_FALSE(once.Done());
    EXPECT_TRUE(once.Begin());
    EXPECT_TRUE(once.Done());
    EXPECT_FALSE(once.Begin());
    EXPECT_FALSE(once.Begin());
    once.Reset();
    EXPECT_FALSE(once.Done());
    EXPECT_TRUE(once.Begin());
}

TEST(MiniGameContract, OpeningShowsThePanelLocksInputAndTakesTheWorkingPose) {
    TestWorld world;
    MiniGameScene scene(world);
    EXPECT_TRUE(world.Context<AnimatorControllers>()
                    .LoadControllers(nlohmann::json::parse(R"({"controllers": [{"name": "Player",
                        "defaultState": "idle", "parameters": [{"name": "isworking", "type": "bool"}],
                        "states": [{"name": "idle", "length": 1, "loop": true}]}]})"),
                                     "player")
                    .empty());
    auto* animator = scene.gm->Player->AddComponent<Animator>();
    animator->controller = "Player";
    auto* player = scene.gm->Player->AddComponent<PlayerController>();
    player->animator = animator;
    // Open is given only the panel, so it can reach the animator just through the game manager's
    // player controller. Without this link the pose checks below would have nothing to read.
    scene.gm->playerController = player;
    GameObject* panel = world.CreateObject("Panel");
    panel->SetActive(false);

    // With no further arguments Open sets the quest status and the working pose, and Close undoes
    // both.
    minigame::Open(panel);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(scene.gm->gameStatus, Status::DO_QUEST);
    EXPECT_TRUE(animator->GetBool("isworking"));

    minigame::Close(panel);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(scene.gm->gameStatus, Status::NOTING);
    EXPECT_FALSE(animator->GetBool("isworking"));

    // A story opener with its own lock, and a close that leaves both to the subscriber.
    minigame::Open(panel, Status::DO_SOMETHING, false);
    // The given status replaces the default, and false leaves the pose alone, so the animator
    // still shows the value from the earlier Close.
    EXPECT_EQ(scene.gm->gameStatus, Status::DO_SOMETHING);
    EXPECT_FALSE(animator->GetBool("isworking"));
    // Passing false keeps the current status. A caller that does so has to release the lock
    // itself, or the game stays in DO_SOMETHING.
    minigame::Close(panel, false);
    EXPECT_EQ(scene.gm->gameStatus, Status::DO_SOMETHING);
}

TEST(MiniGameContract, ReportsReachThePopupTheAlertAndTheAnalytics) {
    TestWorld world;
    MiniGameScene scene(world);
    minigame::ShowResult(Name::Coin);
    EXPECT_TRUE(scene.ResultShown(Name::Coin));
    minigame::Alert();
    // Compared with the text the language controller returns for the same name, so the test does
    // not depend on the wording. Alert without an argument stands for Error.
    EXPECT_EQ(scene.AlertText(), scene.language->setAlert(Name::Error));
    minigame::Alert(Name::juiceError);
    EXPECT_EQ(scene.AlertText(), scene.language->setAlert(Name::juiceError));
    minigame::LogEvent(world, minigame::events::kCabinetComplete);
    EXPECT_EQ(scene.Events("Part_3_CabinetComplete"), 1u);
    minigame::Sound(SoundsManager::SoundsType::Cabinet);
    EXPECT_EQ(scene.Played("Cabinet"), 1u);
}

TEST(MiniGameContract, AHintOpensThePanelAndRevealingItTurnsItsAssistOn) {
    TestWorld world;
    MiniGameScene scene(world);
    GameObject* offer = world.CreateObject("Offer");
    offer->SetActive(false);
    scene.hints->AdsObejct = offer;
    for (Hint assist : {Hint::outerwall, Hint::Kitchen, Hint::Gun}) {
        SCOPED_TRACE(static_cast<int>(assist));
        // Must be off although earlier rounds have turned other assists on, so each assist is
        // switched separately.
        EXPECT_FALSE(minigame::AssistOn(assist));
        // Opening a hint only records its type and shows the offer. The assist comes on with
        // ShowHint, which works on the type recorded here.
        minigame::OpenHint(assist);
        EXPECT_EQ(scene.gm->hintType, assist);
        EXPECT_TRUE(offer->ActiveSelf());
        scene.hints->ShowHint();
        EXPECT_TRUE(minigame::AssistOn(assist));
        EXPECT_TRUE(minigame::HintUnlocked(assist));
    }
    // The assists last only while the game runs: a pause clears them.
    world.GoToBackground();
    world.ReturnToForeground();
    // Runs the scene on after the return to the foreground, before the flags are read.
    scene.Step(1);
    for (Hint assist : {Hint::outerwall, Hint::Kitchen, Hint::Gun}) {
        EXPECT_FALSE(minigame::AssistOn(assist)) << static_cast<int>(assist);
    }
}

TEST(MiniGameContract, TheAnalyticsNamesAreThoseOfTheParts) {
    namespace e = minigame::events;
    // A new event constant is covered only once it is added to this list.
    for (std::string_view name : {e::kLeverComplete,
                                  e::kGetSpoon,
                                  e::kBrokenparts,
                                  e::kDrone,
                                  e::kRadio,
                                  e::kCoinQuestComplete,
                                  e::kSteelDoorComplete,
                                  e::kCabinetComplete,
                                  e::kCodeGameComplete,
                                  e::kGateHardware,
                                  e::kGateHeadmaster,
                                  e::kChessFind,
                                  e::kSugarFind,
                                  e::kFarmManagerKey,
                                  e::kFarmerBarItem,
                                  e::kFactoryManagerGame,
                                  e::kGetDrug260,
                                  e::kDrugFarmerFriend,
                                  e::kEmergencyLockKey,
                                  e::kCctvSecret,
                                  e::kCctvShadow}) {
        // Puzzle_Drone is the one accepted name without the Part_ prefix.
        EXPECT_TRUE(name.starts_with("Part_") || name == "Puzzle_Drone") << name;
    }
    // The text is pinned as spelled, Laver included, because events are counted by exact name and
    // the lever tests look for this one.
    EXPECT_EQ(e::kLeverComplete, "Part_1_LaverComplete");
    EXPECT_EQ(e::kGetDrug260, "Part_4_GetDrug_260");
}

} // namespace
} // namespace vesk
