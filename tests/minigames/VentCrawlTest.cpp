/*
 * Exercises a crawling game that shows L or R and accepts only the matching button. A matching
 * press moves the player and draws the next letter, while a wrong one must leave everything as it
 * was. `CrawlRun` leaves the panel closed, so each scene test opens it first, and then presses by
 * comparing with the letter on show.
 */
#include "minigames/MinigameClasses.h"
#include "minigames/PrisonPuzzleScene.h"
#include "minigames/VentCrawlGameController.h"

namespace vesk {
namespace {

using namespace testing;

// The duct's panel: the letter and the game; the player crawls through the test scene's
// player controller.
struct CrawlRun : PrisonPuzzleScene {
    GameObject* panel = nullptr;
    VentCrawlGameController* game = nullptr;
    Text* letter = nullptr;

    CrawlRun() {
        panel = CreateUiObject(world, "VentCrawlGameUI");
        panel->SetActive(false);
        letter = CreateUiObject(world, "NodeText", panel)->AddComponent<Text>();
        game = panel->AddComponent<VentCrawlGameController>();
        game->NodeText = letter;
        scene.ui->VentCrawlGameUI = panel;
    }
    PlayerController* Player() { return scene.gm->playerController.Get(); }
    float X() { return Player()->transform().position().x; }
    // The button that matches the letter shown, or the other one.
    void Press(bool matching) {
        // With "R" shown and `matching` false, both sides are false, so `left` is true and the
        // wrong button is pressed.
        const bool left = (letter->text == "L") == matching;
        left ? game->LeftButton() : game->RightButton();
    }
};

TEST(VentCrawl, TheClassAndItsButtonsAreNamedForContent) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    EXPECT_NE(registry.Find("VentCrawlGameController"), nullptr);
    for (const char* method : {"LeftButton", "RightButton", "MakeRand", "movePlyaer"}) {
        EXPECT_NE(VentCrawlGameController::StaticClass().FindMethod(method), nullptr) << method;
    }
}

TEST(VentCrawl, OpeningShowsALetterThatMatchesTheButtonItWants) {
    CrawlRun run;
    run.panel->SetActive(true);
    ASSERT_TRUE(run.letter->text == "L" || run.letter->text == "R") << run.letter->text;
    EXPECT_EQ(run.game->LeftIsNext(), run.letter->text == "L");
}

TEST(VentCrawl, OnlyTheMatchingButtonCrawlsAStepAndDrawsTheNextLetter) {
    CrawlRun run;
    run.panel->SetActive(true);
    ASSERT_NE(run.Player(), nullptr);
    int seen[2] = {0, 0};
    for (int step = 0; step < 40; ++step) {
        const std::string before = run.letter->text;
        // A copy of the generator. A redraw could give the same letter again and go unseen, so the
        // next number of both generators is compared too. The check draws from a second copy,
        // which leaves the world's own sequence untouched.
        Random untouched = run.world.random();
        run.Press(false);
        EXPECT_EQ(run.letter->text, before) << "a wrong press changes nothing";
        EXPECT_EQ(Random(run.world.random()).NextUInt(), untouched.NextUInt()) << "and draws no letter";
        const float x = run.X();
        // Gives a wrongly started crawl time to show in the position.
        run.world.Advance(0.1);
        EXPECT_FLOAT_EQ(run.X(), x) << "nor moves the player";

        run.Press(true);
        run.world.Advance(0.1);
        EXPECT_GT(run.X(), x) << "a matching press crawls";
        ++seen[run.letter->text == "L" ? 0 : 1];
        run.Player()->EndCrawl(); // the crawl animation's end
    }
    // An even draw would give about 20 of each letter in 40 steps. More than 5 leaves wide room
    // for chance but still catches a letter that hardly ever changes.
    EXPECT_GT(seen[0], 5);
    EXPECT_GT(seen[1], 5);
}

} // namespace
} // namespace vesk
