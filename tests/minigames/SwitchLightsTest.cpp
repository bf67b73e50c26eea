/*
 * Exercises a puzzle whose switches each add a set number of lamps to a shared row of ten, one
 * lamp per time step. Most tests build a `Lamps` scene, flip switches by calling `SelectOnOff`
 * directly, advance the world's clock and compare the row as a string. Because lamps follow a flip
 * over time, the clock must run long enough before a settled row is read. The last test reaches a
 * switch the way a player does, through its trigger area and on-screen button.
 */
#include "minigames/LightOnGameManager.h"
#include "minigames/MinigameClasses.h"
#include "minigames/PrisonPuzzleScene.h"
#include "minigames/SwitchController.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Selectable.h"

#include <initializer_list>

namespace vesk {
namespace {

using namespace testing;

// Ten lamps in a row, a warning lamp and switches of the given sizes, all under one puzzle.
struct Lamps : PrisonPuzzleScene {
    GameObject* puzzle = nullptr;
    LightOnGameManager* game = nullptr;
    GameObject* warning = nullptr;
    std::vector<SwitchController*> switches;

    explicit Lamps(std::initializer_list<int> sizes) {
        puzzle = run().world.CreateObject("SwitchLights");
        // Kept inactive while it is built, so the game does not start before its lamps, warning
        // lamp and switches are assigned.
        puzzle->SetActive(false);
        game = puzzle->AddComponent<LightOnGameManager>();
        for (int i = 0; i < 10; ++i) {
            GameObject* lamp = world.CreateObject("Lamp" + std::to_string(i), puzzle);
            game->Lights.emplace_back(lamp);
        }
        warning = world.CreateObject("Warning", puzzle);
        warning->SetActive(false);
        game->errerLight = warning;
        for (int size : sizes) {
            auto* s = world.CreateObject("Switch", puzzle)->AddComponent<SwitchController>();
            s->lightCount = size;
            switches.push_back(s);
            game->switchControllers.emplace_back(s);
        }
        puzzle->SetActive(true);
        world.Frames(1); // the puzzle subscribes to its switches when it starts
    }
    Lamps& run() { return *this; }
    // Which lamps are lit, as a string of 0 and 1 from lamp 0.
    std::string Row() const {
        std::string row;
        for (const Ref<GameObject>& lamp : game->Lights) {
            row += lamp->ActiveSelf() ? '1' : '0';
        }
        return row;
    }
};

TEST(SwitchLights, TheClassesAreNamedForContent) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    for (const char* name : {"LightOnGameManager", "SwitchController"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    EXPECT_NE(SwitchController::StaticClass().FindMethod("SelectOnOff"), nullptr);
}

TEST(SwitchLights, ThreeSwitchesLightAllTenOneLampEveryStepAndLogTheSuccess) {
    Lamps lamps({3, 4, 3});
    lamps.switches[1]->SelectOnOff();
    EXPECT_EQ(lamps.Row(), "1000000000") << "the first lamp at once";
    // Switch 1 asks for four lamps: one at the press, then one per step. The full second below
    // outlasts the remaining steps and shows that the row stops at four.
    lamps.world.Advance(LightOnGameManager::kStepSeconds);
    EXPECT_EQ(lamps.Row(), "1100000000");
    lamps.world.Advance(1);
    EXPECT_EQ(lamps.Row(), "1111000000");
    lamps.switches[0]->SelectOnOff();
    lamps.switches[2]->SelectOnOff(); // both sequences run at the same time
    // Each switch wants three lamps: one came on at the press, so two steps remain. The extra 0.01
    // s keeps rounding from leaving the clock just short of the last step. The total is 4 + 3 + 3
    // = 10.
    lamps.world.Advance(2 * LightOnGameManager::kStepSeconds + 0.01);
    EXPECT_EQ(lamps.Row(), "1111111111") << "two switches, two lamps a step";
    EXPECT_EQ(lamps.game->Count(), 10);
    EXPECT_TRUE(lamps.world.log().Contains("스위치 성공!!"));
}

TEST(SwitchLights, PassingTenIsRefusedWithTheAlertAndTheWarningLamp) {
    // The first two switches make 4 + 3 = 7. The third would make 11, one more than the row holds,
    // so the whole flip is refused and no part of it is lit.
    Lamps lamps({4, 3, 4});
    lamps.switches[0]->SelectOnOff();
    lamps.switches[1]->SelectOnOff();
    lamps.world.Advance(2);
    ASSERT_EQ(lamps.Row(), "1111111000");
    lamps.switches[2]->SelectOnOff();
    EXPECT_FALSE(lamps.switches[2]->bOn) << "set back to off";
    EXPECT_EQ(lamps.game->Count(), 7);
    EXPECT_NE(lamps.scene.AlertText(), "");
    EXPECT_TRUE(lamps.warning->ActiveSelf());
    // The two advances look 0.05 s before and 0.05 s after the end of the warning, so both a short
    // and a long warning would fail.
    lamps.world.Advance(LightOnGameManager::kWarningSeconds - 0.05);
    EXPECT_TRUE(lamps.warning->ActiveSelf());
    lamps.world.Advance(0.1);
    EXPECT_FALSE(lamps.warning->ActiveSelf());
    EXPECT_EQ(lamps.Row(), "1111111000");
}

// The lamps always come to rest as 0 to count - 1, however the switches' sequences overlap:
// turning a switch off while another's lamps are still coming on puts out the highest lamps.
TEST(SwitchLights, LampsComeToRestAsThePrefixOfTheCount) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> flips; // switch index, then seconds to run
        std::string row;
    };
    // Switch 0 is worth 2 lamps and switch 1 is worth 3. The last row, for example, takes the
    // count through 2, 5, 3, 5 and 2, so two lamps must be lit at the end. The final wait in each
    // row is the long one, which gives overlapping sequences time to settle.
    const Case cases[] = {
        {"off with five lit puts out the top three", {{0, 1}, {1, 1}, {1, 1}}, "1100000000"},
        {"off while another still lights", {{0, 0.05}, {1, 0.05}, {0, 2}}, "1110000000"},
        {"on and off at once", {{1, 0}, {1, 2}}, "0000000000"},
        {"off, on, off in quick turns", {{0, 0.2}, {1, 0.2}, {0, 0.2}, {0, 0.2}, {1, 2}}, "1100000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lamps lamps({2, 3});
        for (auto [index, seconds] : c.flips) {
            lamps.switches[static_cast<size_t>(index)]->SelectOnOff();
            lamps.world.Advance(seconds);
        }
        EXPECT_EQ(lamps.Row(), c.row);
        // The count changes with the flip while the lamps catch up later, so the two numbers are
        // compared only once the row is at rest.
        EXPECT_EQ(lamps.game->LitLamps(), lamps.game->Count());
    }
}

TEST(SwitchLights, TheButtonFollowsThePlayerAndTheInputLock) {
    Lamps lamps({3});
    SwitchController* s = lamps.switches[0];
    GameObject* button = CreateUiObject(lamps.world, "Button");
    CreateUiObject(lamps.world, "Text", button)->AddComponent<Text>();
    button->AddComponent<Button>();
    button->SetActive(false);
    s->uiElement = button;
    auto* area = s->gameObject().AddComponent<BoxCollider2D>();
    area->isTrigger = true;
    auto* player = lamps.scene.gm->Player.Get();
    player->SetTag("player");
    auto* body = player->AddComponent<BoxCollider2D>();

    // The trigger callbacks are called by hand, so the test needs no player movement to enter or
    // leave the area.
    s->OnTriggerEnter2D(*body);
    EXPECT_TRUE(button->ActiveSelf());
    // The label names what the next press will do, not the present state: "On" while the switch is
    // off, "Off" once it is on.
    EXPECT_EQ(button->FindChild("Text")->GetComponent<Text>()->text, "On");
    button->GetComponent<Button>()->onClick->Invoke(lamps.world);
    EXPECT_TRUE(s->bOn);
    EXPECT_EQ(button->FindChild("Text")->GetComponent<Text>()->text, "Off");

    // The player stays in the area throughout, so the button has to come back when the status
    // changes, without a second enter callback.
    lamps.scene.gm->gameStatus = GameManager::GameStatus::CONVERSATION;
    lamps.world.Frames(2);
    EXPECT_FALSE(button->ActiveSelf()) << "hidden while input is taken";
    lamps.scene.gm->gameStatus = GameManager::GameStatus::NOTING;
    lamps.world.Frames(2);
    EXPECT_TRUE(button->ActiveSelf());

    s->OnTriggerExit2D(*body);
    EXPECT_FALSE(button->ActiveSelf());
    // Invoking the event works even though the button is hidden. A listener left behind would flip
    // the switch off here, so `bOn` staying true shows that it was removed.
    button->GetComponent<Button>()->onClick->Invoke(lamps.world);
    EXPECT_TRUE(s->bOn) << "the listener went with the player";
}

} // namespace
} // namespace vesk
