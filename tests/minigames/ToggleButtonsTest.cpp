/*
 * Exercises a grid in which pressing a button turns its two linked buttons red, or white again,
 * and which is solved when all are red. `KeyBox` builds the grid, fires click events and counts
 * how often the manager reports a solution. When the manager draws the links itself, a press may
 * also whiten other red buttons at random. Tests that need exact colours therefore set the links
 * themselves or use a single button, and the random part is checked as a share of many draws.
 */
#include "minigames/ButtonGameController.h"
#include "minigames/ButtonGameManger.h"
#include "minigames/MinigameClasses.h"
#include "minigames/SkyTownPuzzleScene.h"
#include "platform/ui/Selectable.h"

namespace vesk {
namespace {

using namespace testing;

// Passed to `Events` to count how often a solved grid raised this event, separately from the
// manager's own handler.
constexpr std::string_view kSolved = "Part_3_FamerManagerKey";

// The key-box grid: `count` buttons under one manager. With `sceneLinks` every button's links are
// set in the scene (i -> i and i+1, the last wrapping to 0), so the manager draws none and no
// press re-whitens anything.
struct KeyBox : SkyTownPuzzleScene {
    GameObject* panel = nullptr;
    ButtonGameManger* manager = nullptr;
    std::vector<ButtonGameController*> buttons;
    int solved = 0;

    explicit KeyBox(int count, bool sceneLinks = false) {
        panel = CreateUiObject(world, "ButtonGame");
        manager = panel->AddComponent<ButtonGameManger>();
        for (int i = 0; i < count; ++i) {
            GameObject* b = CreateUiObject(world, "Button" + std::to_string(i), panel);
            b->AddComponent<Image>();
            b->AddComponent<Button>();
            buttons.push_back(b->AddComponent<ButtonGameController>());
            manager->buttonGameControllers.emplace_back(buttons.back());
        }
        // Done before the first frame below, because that is when the manager looks for links and
        // draws its own if there are none.
        if (sceneLinks) {
            for (int i = 0; i < count; ++i) {
                buttons[i]->DisablebuttonGameControllers = {buttons[i], buttons[(i + 1) % count]};
            }
        }
        // The handler captures `this`, so a `KeyBox` must stay where it was built and not be
        // copied or moved.
        manager->OnFindEventHandler.Add([this] { solved++; });
        world.Frames(1);
    }

    // Goes through the click event instead of calling the controller, so the listener wiring is
    // tested as well.
    void Press(int i) { buttons[i]->GetComponent<Button>()->onClick->Invoke(world); }
    bool Red(int i) const { return buttons[i]->bFind; }
    Color Colour(int i) const { return buttons[i]->GetComponent<Image>()->color; }
    int RedCount() const {
        int n = 0;
        for (auto* b : buttons) {
            n += b->bFind ? 1 : 0;
        }
        return n;
    }
};

TEST(ToggleButtons, TheClassesAreNamedForContent) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    EXPECT_NE(registry.Find("ButtonGameController"), nullptr);
    EXPECT_NE(registry.Find("ButtonGameManger"), nullptr);
    for (const char* method : {"SelectButton", "DisableObject", "EnableObject", "EnableAll"}) {
        EXPECT_NE(ButtonGameController::StaticClass().FindMethod(method), nullptr) << method;
    }
    EXPECT_NE(ButtonGameManger::StaticClass().FindMethod("ResetButton"), nullptr);
}

TEST(ToggleButtons, EveryButtonIsLinkedToItselfAndOnePartnerOfTheGrid) {
    KeyBox box(6);
    bool someoneElse = false;
    for (size_t i = 0; i < box.buttons.size(); ++i) {
        ButtonGameController* b = box.buttons[i];
        ASSERT_EQ(b->DisablebuttonGameControllers.size(), 2u);
        EXPECT_EQ(b->DisablebuttonGameControllers[0].Get(), b);
        ButtonGameController* partner = b->DisablebuttonGameControllers[1].Get();
        EXPECT_NE(std::find(box.buttons.begin(), box.buttons.end(), partner), box.buttons.end());
        // A button may draw itself as its partner, so the test asks only that at least one of the
        // six is linked to another.
        someoneElse = someoneElse || partner != b;
        EXPECT_TRUE(b->bDisable);
        EXPECT_FALSE(b->bFind);
        EXPECT_EQ(box.Colour(static_cast<int>(i)), Color::white());
    }
    EXPECT_TRUE(someoneElse);
}

TEST(ToggleButtons, APressTurnsItsLinksRedAndASecondPressWhiteAgain) {
    // Five buttons keep this grid unsolved: button 4 is linked from buttons 3 and 4, and neither
    // is pressed. Pressing 0 and 2 reddens 0 to 3, then pressing 1 whitens 1 and 2, leaving 0 and
    // 3 red.
    KeyBox box(5, true);
    box.Press(0);
    EXPECT_TRUE(box.Red(0));
    EXPECT_TRUE(box.Red(1));
    EXPECT_EQ(box.Colour(1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(box.RedCount(), 2);

    // Button 1 was turned red by button 0: its own press now whitens itself and button 2.
    box.Press(2);
    EXPECT_EQ(box.RedCount(), 4) << "2 and 3 join 0 and 1";
    box.Press(1);
    EXPECT_FALSE(box.Red(1));
    EXPECT_FALSE(box.Red(2)) << "the partner goes white although button 2 turned it red";
    EXPECT_EQ(box.Colour(2), Color::white());
    EXPECT_EQ(box.solved, 0);
    EXPECT_EQ(box.Events(kSolved), 0u);
}

TEST(ToggleButtons, AllRedReportsOncePerOpeningAndTheGridStaysShown) {
    // With four buttons two presses are enough: 0 reddens 0 and 1, and 2 reddens 2 and 3.
    KeyBox box(4, true);
    box.Press(0);
    box.Press(2);
    ASSERT_EQ(box.RedCount(), 4);
    EXPECT_EQ(box.solved, 1);
    EXPECT_EQ(box.Events(kSolved), 1u);
    EXPECT_FALSE(box.manager->bComplete);
    // `bEnd` is set by the solution while `bComplete` stays false, so the two flags must not be
    // treated as one.
    EXPECT_TRUE(box.manager->bEnd);
    EXPECT_TRUE(box.panel->ActiveSelf()) << "closing is the key box's business";

    // Whitened and red again in the same opening: no second key.
    box.Press(0);
    box.Press(0);
    ASSERT_EQ(box.RedCount(), 4);
    EXPECT_EQ(box.solved, 1);

    // A new opening starts all white and may report again.
    box.panel->SetActive(false);
    box.panel->SetActive(true);
    EXPECT_EQ(box.RedCount(), 0);
    EXPECT_EQ(box.Colour(3), Color::white());
    // The wrapped link matters here: 1 reddens 1 and 2, and 3 reddens 3 and 0.
    box.Press(1);
    box.Press(3);
    EXPECT_EQ(box.solved, 2);
    EXPECT_EQ(box.Events(kSolved), 2u);

    // Resetting whitens the grid and clears `bEnd` without closing the panel.
    box.manager->ResetButton();
    EXPECT_EQ(box.RedCount(), 0);
    EXPECT_FALSE(box.manager->bEnd);
}

TEST(ToggleButtons, ASelfLinkedButtonSolvesOnItsFirstLinkAndReportsOnce) {
    // In a grid of one, the only partner to draw is the button itself. No other red button exists
    // either, so random whitening cannot disturb the result.
    KeyBox box(1);
    ASSERT_EQ(box.buttons[0]->DisablebuttonGameControllers[1].Get(), box.buttons[0]);
    int passes = 0;
    // Starts at -1 so that a solution never reported differs from one reported before the first
    // pass.
    int solvedAtPass = -1;
    box.buttons[0]->OnSomeDIsableEventHandler.Add([&](GameObject* pressed) {
        EXPECT_EQ(pressed, &box.buttons[0]->gameObject());
        passes++;
    });
    box.manager->OnFindEventHandler.Add([&] { solvedAtPass = passes; });
    box.Press(0);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(solvedAtPass, 1) << "solved by the first link, before the second pass";
    EXPECT_EQ(box.solved, 1);
    // Both passes paint the same way. If each pass toggled the button, the second would turn it
    // white again.
    EXPECT_TRUE(box.Red(0));
}

TEST(ToggleButtons, APressReWhitensOtherRedButtonsTwoTimesInThree) {
    // Each pass of a press draws once for every other red button; 0 or 1 of 0..2 whitens it.
    int draws = 0;
    int whitened = 0;
    for (uint32_t seed = 0; seed < 30; ++seed) {
        // Built without scene links so that random whitening is on. The links are replaced only
        // afterwards, which leaves it on.
        KeyBox box(2);
        // Button 0 links only to itself, so only the passes can change button 1.
        box.buttons[0]->DisablebuttonGameControllers = {box.buttons[0], box.buttons[0]};
        bool wasRed = false;
        box.buttons[0]->OnSomeDIsableEventHandler.Add([&](GameObject*) {
            // A pass counts as a draw only if button 1 was still red before it. Each round
            // therefore gives one draw, and a second only when the first left the button red:
            // about 1.33 per round, or 400 over the 300 rounds.
            if (wasRed) {
                draws++;
                whitened += box.Red(1) ? 0 : 1;
            }
            wasRed = box.Red(1);
        });
        // Fixed seeds give the same sample on every run, so the limits below cannot fail by chance
        // from one run to the next.
        box.world.random().SetSeed(seed);
        for (int round = 0; round < 10; ++round) {
            // The names run against the colours: `EnableObject` makes a button white and
            // `DisableObject` makes it red. Button 0 must start white so that its press turns it
            // red.
            box.buttons[0]->EnableObject();
            box.buttons[1]->DisableObject();
            wasRed = true;
            box.Press(0);
            EXPECT_TRUE(box.Red(0)) << "the pressed button is never re-whitened";
        }
    }
    ASSERT_GT(draws, 300);
    const double share = static_cast<double>(whitened) / draws;
    // The expected share is 2/3, about 0.667. The limits lie 0.11 to either side, roughly four
    // standard deviations for 300 draws.
    EXPECT_GT(share, 0.56);
    EXPECT_LT(share, 0.78);
}

} // namespace
} // namespace vesk
