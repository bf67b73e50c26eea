/*
 * Exercises the scratch search, where rubbing a card uncovers a picture and clearing more than
 * three quarters of it finds the object. ScratchRun wires the panel, and its Open selects the
 * object the way the game's openers do. Rub raises the card's progress event with a chosen
 * fraction, so thresholds can be hit exactly without simulating strokes. The find sets quest data,
 * shows a popup, pops the picture and closes the panel after a delay; closing resets the panel for
 * its next opening.
 */
#include "minigames/MinigameClasses.h"
#include "minigames/PrisonPuzzleScene.h"
#include "minigames/ScratchCardGameManager.h"
#include "platform/ui/ScratchCard.h"

namespace vesk {
namespace {

using namespace testing;
using Card = ScratchCardGameManager::CardObject;
using Name = languageController::ObjectName;

// A scratch panel as the scene lays it out: the hint, the hidden picture, the card and the
// percentage, registered as both of the UI manager's scratch panels.
struct ScratchRun : PrisonPuzzleScene {
    GameObject* panel = nullptr;
    ScratchCardGameManager* game = nullptr;
    ScratchCard* card = nullptr;
    Image* picture = nullptr;
    Text* percent = nullptr;
    GameObject* hint = nullptr;

    ScratchRun() {
        panel = CreateUiObject(world, "ScratchGamePanel");
        // Inactive until Open, so the game does not start before the references below are set.
        panel->SetActive(false);
        hint = CreateUiObject(world, "SearchImage", panel);
        picture = CreateUiObject(world, "FindObjectImage", panel)->AddComponent<Image>();
        // A scale other than 1 shows that the pop adds to the picture's own scale and returns to
        // it: 0.5 + 1.2 = 1.7, then back to 0.5.
        picture->transform().localScale = Vector3{0.5f, 0.5f, 1};
        card = CreateUiObject(world, "Card", panel)->AddComponent<ScratchCard>();
        card->gridWidth = card->gridHeight = 10;
        percent = CreateUiObject(world, "PercentText", panel)->AddComponent<Text>();
        game = panel->AddComponent<ScratchCardGameManager>();
        game->SearchImage = hint;
        // The order has to match the card indices: Spoons shows the first sprite and BrokenPart
        // the second.
        game->ImageList = {"spoon", "brokenparts"};
        game->FindObjectImage = picture;
        game->eraseProgress = card;
        game->cardManager = card;
        game->PercentText = percent;
        scene.ui->ScratchGamePanel = panel;
        scene.ui->ScratchBrokenPartGamePanel = panel;
    }

    // What the openers do: show the panel, then name the card by its index.
    void Open(Card which) {
        panel->SetActive(true);
        // A failed ASSERT leaves only this helper, so the test itself would go on with a game that
        // has not started.
        ASSERT_TRUE(world.SendMessage(*panel, "SetBackgroundImage", ArgValue{static_cast<int>(which)}));
        world.Frames(1); // the game subscribes to the card when it starts
    }
    // The surface reporting a cleared fraction.
    void Rub(float fraction) { card->onProgress.Raise(fraction); }
    // Asks whether the source is sounding now rather than how often it was started, so it also
    // shows that the find stops it.
    bool Wiping() { return SoundsManager::Instance()->Part1_Wiping->isPlaying(); }
};

TEST(ScratchSearch, TheClassIsNamedForContentAndTheOpenersPickTheCard) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    EXPECT_NE(registry.Find("ScratchCardGameManager"), nullptr);
    const MethodInfo* set = ScratchCardGameManager::StaticClass().FindMethod("SetBackgroundImage");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->arg, ArgKind::Int);

    ScratchRun run;
    run.Open(Card::BrokenPart);
    EXPECT_EQ(run.game->cardObject, Card::BrokenPart);
    EXPECT_EQ(run.picture->sprite, "brokenparts");
    // Called directly this time, to show that the card can be changed while the panel is open.
    run.game->SetBackgroundImage(Card::Spoons);
    EXPECT_EQ(run.picture->sprite, "spoon");
    // An index outside the enumeration changes nothing.
    run.world.SendMessage(*run.panel, "SetBackgroundImage", ArgValue{7});
    EXPECT_EQ(run.game->cardObject, Card::Spoons);
    EXPECT_EQ(run.picture->sprite, "spoon");
}

TEST(ScratchSearch, RubbingShowsThePercentageAndPlaysTheWipeAboveOnePercent) {
    ScratchRun run;
    run.Open(Card::Spoons);
    // The opening text has no decimal, while reported fractions are shown with one.
    EXPECT_EQ(run.percent->text, "0 %");
    EXPECT_TRUE(run.hint->ActiveSelf());

    run.Rub(0.01f);
    EXPECT_EQ(run.percent->text, "1.0 %");
    EXPECT_FALSE(run.hint->ActiveSelf());
    EXPECT_FALSE(run.Wiping()) << "1 % is not above 1 %";
    run.Rub(0.333f);
    EXPECT_EQ(run.percent->text, "33.3 %");
    EXPECT_TRUE(run.Wiping());
    run.Rub(0.75f);
    EXPECT_EQ(run.percent->text, "75.0 %");
    EXPECT_FALSE(run.game->bEnd) << "exactly three quarters is not yet found";
    EXPECT_EQ(run.Int("leverQuestItem_1"), 0);
    EXPECT_TRUE(run.panel->ActiveSelf());
}

TEST(ScratchSearch, PastThreeQuartersTheObjectIsFoundOnceAndReported) {
    // The two cards share one sequence and differ only in these targets; item points to the
    // counter in the saved data that the find raises.
    struct Case {
        Card card;
        const char* variable;
        const char* event;
        int GameManager::Data::*item;
        Name popup;
    };
    const Case cases[] = {
        {Card::Spoons, "leverQuestItem_1", "Part_1_GetSpoon", &GameManager::Data::spoon, Name::Spoon},
        {Card::BrokenPart, "leverQuestItem_3", "Part_1_Brokenparts", &GameManager::Data::Brokenparts,
         Name::Brokenparts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.card));
        // A new scene for each card keeps the event counts and variables of one case out of the
        // other.
        ScratchRun run;
        run.Open(c.card);
        // Starts the wipe sound first, so its silence after the find means that it was stopped.
        run.Rub(0.5f);
        run.Rub(0.7501f);
        EXPECT_TRUE(run.game->bEnd);
        // Rub left the card itself untouched, so a progress of 1 comes from the game filling it.
        // That fill is reported too, hence the text of 100.0 %, and this second report must not
        // find the object again.
        EXPECT_FLOAT_EQ(run.card->Progress(), 1.f) << "the whole card is cleared at once";
        EXPECT_EQ(run.percent->text, "100.0 %");
        EXPECT_FALSE(run.Wiping());
        EXPECT_EQ(run.Int(c.variable), 1);
        EXPECT_EQ(run.Bool("isBed"), c.card != Card::Spoons);
        EXPECT_EQ(run.Events(c.event), 1u);
        EXPECT_EQ(run.scene.gm->data.*c.item, 1);
        EXPECT_TRUE(run.Shown(c.popup));
        // Only the found object is reported.
        EXPECT_EQ(run.Events(c.card == Card::Spoons ? "Part_1_Brokenparts" : "Part_1_GetSpoon"), 0u);

        // Later reports update the text only.
        run.Rub(0.9f);
        EXPECT_EQ(run.percent->text, "90.0 %");
        // 90 % is well above the 1 % threshold, so the silence here comes from the find having
        // ended the game.
        EXPECT_FALSE(run.Wiping());
        EXPECT_EQ(run.Events(c.event), 1u);
    }
}

TEST(ScratchSearch, ThePicturePopsAndThePanelClosesHalfASecondLater) {
    ScratchRun run;
    run.Open(Card::Spoons);
    run.Rub(0.8f);
    // The picture jumps to its scale plus 1.2 and bounces back in 0.45 s.
    EXPECT_FLOAT_EQ(run.picture->transform().localScale.x, 1.7f);
    // 0.45 s is 27 frames. With the 29 below that makes 56, and the panel closes on the 57th,
    // which is 0.95 s.
    run.world.Advance(0.45);
    EXPECT_FLOAT_EQ(run.picture->transform().localScale.x, 0.5f);
    EXPECT_TRUE(run.panel->ActiveSelf());
    run.world.Frames(29);
    EXPECT_TRUE(run.panel->ActiveSelf());
    run.world.Frames(1); // 0.95 s after the find
    EXPECT_FALSE(run.panel->ActiveSelf());
}

TEST(ScratchSearch, ClosingDiscardsTheRubbingAndTheNextOpeningStartsDirty) {
    ScratchRun run;
    run.Open(Card::Spoons);
    run.card->FillInstantly(); // as if rubbed clean but for the report
    run.panel->SetActive(false);
    EXPECT_FLOAT_EQ(run.card->Progress(), 0.f);

    run.Open(Card::Spoons);
    EXPECT_EQ(run.percent->text, "0 %");
    EXPECT_TRUE(run.hint->ActiveSelf());
    EXPECT_FALSE(run.game->bEnd);
    // The card reports again from nothing, so the find can happen in this opening.
    run.card->FillInstantly();
    EXPECT_TRUE(run.game->bEnd);
    // The event count spans both openings, and the first fill was reported as a find too, so the
    // total is two.
    EXPECT_EQ(run.Events("Part_1_GetSpoon"), 2u);
}

TEST(ScratchSearch, ACloseDuringThePopNeitherClosesTheNextOpeningNorKeepsThePictureLarge) {
    ScratchRun run;
    run.Open(Card::Spoons);
    run.Rub(0.8f);
    // Less than half of the 0.45 s pop has run, so the scale tween and the delayed close are both
    // still pending.
    run.world.Advance(0.2);
    run.panel->SetActive(false);
    EXPECT_FLOAT_EQ(run.picture->transform().localScale.x, 0.5f);

    run.Open(Card::BrokenPart);
    // Longer than the 0.75 s that remained of the first opening's close, so a leftover timer would
    // have shut this panel by now.
    run.world.Advance(2);
    EXPECT_TRUE(run.panel->ActiveSelf());
    run.Rub(0.8f);
    // Again 0.5 + 1.2: the base scale was not taken from a picture still enlarged by the
    // interrupted pop.
    EXPECT_FLOAT_EQ(run.picture->transform().localScale.x, 1.7f);
}

} // namespace
} // namespace vesk
