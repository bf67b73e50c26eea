/*
 * Plays the fruit harvest from the prompt at a tree to the fruit growing back, using one spot, one
 * panel and the player. Opening the spot resets the tap panel; each tap adds a tenth to its
 * target, and ten taps lead to a counted fruit a fifth of a second later. The panel then shrinks
 * the picture, plays the effect, hides the spot and closes. Counts live in the game manager and in
 * saved integers, with a second tally for the farmer while his quest is active. The tests advance
 * the world between these stages, since their order and timing are what they check.
 */
#include "minigames/FruitObjectController.h"
#include "minigames/FuritQuestGame.h"
#include "minigames/MinigameClasses.h"
#include "minigames/SkyTownPuzzleScene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/CollectEffect.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Selectable.h"

#include <set>

namespace vesk {
namespace {

using namespace testing;

// The orchard: one fruit spot with its prompt, the tap-harvest panel and the fruit collect
// effect; the player carries a trigger collider tagged "player".
struct Orchard : SkyTownPuzzleScene {
    GameObject* panel = nullptr;
    FuritQuestGame* game = nullptr;
    Text* hint = nullptr;
    Image* fruit = nullptr;
    Image* bar = nullptr;
    FruitObjectController* spot = nullptr;
    SpriteRenderer* spotSprite = nullptr;
    BoxCollider2D* spotBox = nullptr;
    GameObject* prompt = nullptr;
    BoxCollider2D* playerBox = nullptr;
    CollectEffect* collect = nullptr;
    int panelEnds = 0;

    // The panel is switched off before its components are added, so its first real opening comes
    // from the spot. The spot is handed only its prompt; the panel is published through the
    // scene's UI object.
    Orchard() {
        panel = CreateUiObject(world, "FruitGamePanel");
        panel->SetActive(false);
        hint = CreateUiObject(world, "TutorialText", panel)->AddComponent<Text>();
        GameObject* picture = CreateUiObject(world, "Fruit", panel);
        fruit = picture->AddComponent<Image>();
        picture->AddComponent<Button>();
        bar = CreateUiObject(world, "PrograssBar", panel)->AddComponent<Image>();
        game = panel->AddComponent<FuritQuestGame>();
        game->TutorialText = hint;
        game->SeaweedImage = fruit;
        game->PrograssBar = bar;
        // Counts closings, which lets the tests tell one closing from a repeated one.
        game->onOnEndPanelEnvetHandler.Add([this] { panelEnds++; });
        scene.ui->FruitGamePanel = panel;

        GameObject* spotObject = world.CreateObject("Fruit_1");
        spotSprite = spotObject->AddComponent<SpriteRenderer>();
        spotBox = spotObject->AddComponent<BoxCollider2D>();
        spotBox->isTrigger = true;
        spot = spotObject->AddComponent<FruitObjectController>();
        prompt = CreateUiObject(world, "Prompt");
        prompt->AddComponent<Button>();
        prompt->SetActive(false);
        spot->uiElement = prompt;

        scene.gm->Player->SetTag("player");
        playerBox = scene.gm->Player->AddComponent<BoxCollider2D>();
        collect = world.CreateObject("FruitEffect")->AddComponent<CollectEffect>();
        scene.gm->FruiteEffectController = collect;
        world.Frames(1);
    }

    // The taps come with no frame between them, so the delay to the counted fruit is measured from
    // a single moment.
    void Tap(int times) {
        for (int i = 0; i < times; ++i) {
            game->ClickSeaweed();
        }
    }
    // Calls the trigger handler directly in place of a physics step. The tests run a frame
    // afterwards before they read whether the prompt is shown.
    void Stay() { spot->OnTriggerStay2D(*playerBox); }
    // Invokes the button's listeners directly, which works even while the prompt is hidden; the
    // wagon check depends on that.
    void TapPrompt() { prompt->GetComponent<Button>()->onClick->Invoke(world); }
    void FarmerQuest(const char* state) { scene.gm->veskData.fullTimeFamerQuest = state; }
};

TEST(FruitHarvest, TheClassesAreNamedForContent) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    EXPECT_NE(registry.Find("FruitObjectController"), nullptr);
    EXPECT_NE(registry.Find("FuritQuestGame"), nullptr);
    for (const char* method : {"ClickSeaweed", "SetPrograss", "SetSeawood"}) {
        EXPECT_NE(FuritQuestGame::StaticClass().FindMethod(method), nullptr) << method;
    }
    // The argument kind matters as well as the name, because this method takes an object.
    EXPECT_EQ(FuritQuestGame::StaticClass().FindMethod("SetSeawood")->arg, ArgKind::Object);
    EXPECT_NE(FruitObjectController::StaticClass().FindMethod("Click"), nullptr);
    EXPECT_NE(FruitObjectController::StaticClass().FindMethod("DisalbeRoutine"), nullptr);
}

TEST(FruitHarvest, ThePromptOpensAFreshPanelButNeverWhileTheWagonIsPushed) {
    Orchard run;
    run.Stay();
    run.world.Frames(1);
    ASSERT_TRUE(run.prompt->ActiveSelf());
    run.TapPrompt();
    EXPECT_TRUE(run.panel->ActiveSelf());
    EXPECT_EQ(run.game->seaweedObject.Get(), &run.spot->gameObject());
    EXPECT_TRUE(run.Working());
    // Four taps stay below the ten needed, so no fruit is counted, but they do hide the hint and
    // leave progress behind for the next opening to clear.
    run.Tap(4);
    EXPECT_FALSE(run.hint->gameObject().ActiveSelf());
    run.panel->SetActive(false);
    EXPECT_EQ(run.panelEnds, 1);

    run.spot->Click();
    EXPECT_EQ(run.game->ClickCount, 0);
    EXPECT_FLOAT_EQ(run.game->actualValue, 0);
    EXPECT_FLOAT_EQ(run.bar->fillAmount, 0);
    EXPECT_TRUE(run.hint->gameObject().ActiveSelf());
    run.panel->SetActive(false);
    run.SetWorking(false);

    // Already inside the trigger when the wagon is taken: the next physics step hides the prompt.
    run.Stay();
    run.world.Frames(1);
    ASSERT_TRUE(run.prompt->ActiveSelf());
    run.player->isPlayWagon = true;
    run.Stay();
    run.world.Frames(1);
    EXPECT_FALSE(run.prompt->ActiveSelf());
    // The prompt is already hidden, so only leftover listeners could open the panel now.
    run.TapPrompt();
    EXPECT_FALSE(run.panel->ActiveSelf()) << "its listeners were cleared";
}

TEST(FruitHarvest, TenTapsCountOneFruitAFifthOfASecondLaterAndThePanelCloses045sAfter) {
    Orchard run;
    // Building the scene may already have made such calls, so the test compares against this
    // starting number.
    const int syncs = run.scene.tcm->checkDialogueDataCalls;
    run.spot->Click();
    run.Tap(10);
    // Just short of the 0.2 s after which the harvest ends; the next 0.05 s crosses that limit.
    run.world.Advance(0.15);
    EXPECT_FALSE(run.game->bEnd);
    EXPECT_EQ(run.scene.gm->veskData.fruitCount, 0);
    run.world.Advance(0.05);
    ASSERT_TRUE(run.game->bEnd);
    EXPECT_EQ(run.scene.gm->veskData.fruitCount, 1);
    EXPECT_EQ(run.scene.tcm->checkDialogueDataCalls, syncs + 1);
    EXPECT_EQ(run.Int("fruitCount"), 1);
    EXPECT_EQ(run.scene.gm->HarvestFruitCount, 0) << "the farmer's quest is not active";
    EXPECT_EQ(run.Int("fullTimeFamerQuestItme_1"), 0);

    // Taps now still move the target but count nothing.
    run.Tap(3);
    // The target isn't capped at 1: 13 taps of 0.1 give 1.3. The count stays at one because the
    // harvest has already ended.
    EXPECT_NEAR(run.game->actualValue, 1.3f, 1e-5);
    EXPECT_TRUE(run.fruit->gameObject().ActiveSelf()) << "it shrinks first";

    run.world.Advance(0.3);
    EXPECT_FALSE(run.fruit->gameObject().ActiveSelf());
    EXPECT_TRUE(run.collect->IsPlaying());
    EXPECT_FALSE(run.spotSprite->Enabled());
    EXPECT_FALSE(run.spotBox->Enabled());
    EXPECT_TRUE(run.banner->ActiveSelf());
    // Input is given back while the panel is still visible, 0.15 s before it closes.
    EXPECT_FALSE(run.Working());
    EXPECT_TRUE(run.panel->ActiveSelf());
    run.world.Advance(0.15);
    EXPECT_FALSE(run.panel->ActiveSelf());
    EXPECT_EQ(run.panelEnds, 1);
    EXPECT_EQ(run.scene.gm->veskData.fruitCount, 1);
}

TEST(FruitHarvest, WhileTheFarmerWaitsEachFruitAlsoCountsForHim) {
    Orchard run;
    run.FarmerQuest("active");
    for (int fruit = 1; fruit <= 2; ++fruit) {
        // Called directly, so the second round needn't wait for the fruit to grow back, which
        // takes at least 10 s.
        run.spot->Click();
        run.Tap(10);
        run.world.Advance(1);
        EXPECT_EQ(run.scene.gm->HarvestFruitCount, fruit);
        EXPECT_EQ(run.Int("fullTimeFamerQuestItme_1"), fruit);
    }
    // Once the quest is done, the general count goes on to 3 while the farmer's stays at 2.
    run.FarmerQuest("success");
    run.spot->Click();
    run.Tap(10);
    run.world.Advance(1);
    EXPECT_EQ(run.scene.gm->veskData.fruitCount, 3);
    EXPECT_EQ(run.scene.gm->HarvestFruitCount, 2);
}

TEST(FruitHarvest, APickedFruitGrowsBackAfterTenToFourteenWholeSeconds) {
    Orchard run;
    std::set<int> delays;
    for (int i = 0; i < 8; ++i) {
        run.spot->Click();
        run.Tap(10);
        // Waits for the moment the spot disappears, so that the count below measures regrowth
        // alone. The limit of 60 frames keeps a harvest that never ends from hanging the test.
        for (int f = 0; f < 60 && run.spotBox->Enabled(); ++f) {
            run.world.Frames(1);
        }
        ASSERT_FALSE(run.spotBox->Enabled());
        int frames = 0;
        // Gives up after 1200 frames, or 20 s, well past the longest permitted delay.
        while (!run.spotBox->Enabled() && frames < 1200) {
            run.world.Frames(1);
            frames++;
        }
        EXPECT_TRUE(run.spotSprite->Enabled());
        delays.insert(frames);
    }
    for (int frames : delays) {
        // At 60 frames a second, 10 to 14 s is 600 to 840 frames, and a whole second is a multiple
        // of 60.
        EXPECT_TRUE(frames % 60 == 0 && frames >= 600 && frames <= 840) << frames;
    }
    // Guards against a constant delay. If the five lengths are equally likely, eight equal draws
    // happen about once in 78,000 runs.
    EXPECT_GT(delays.size(), 1u);
}

TEST(FruitHarvest, ClosedDuringTheShrinkTheFruitStillEndsAndTheNextOpeningIsWhole) {
    Orchard run;
    run.spot->Click();
    run.Tap(10);
    // 0.2 s for the count plus 0.05 s of the shrink: the fruit is counted, but the picture hasn't
    // gone yet.
    run.world.Advance(0.25);
    ASSERT_TRUE(run.game->bEnd);
    run.panel->SetActive(false);
    EXPECT_FALSE(run.spotBox->Enabled()) << "the counted fruit is gone from the tree";
    run.spot->Click();
    // Longer than the 0.45 s closing sequence, so a leftover of the earlier harvest would have
    // hidden the picture or closed the new panel by now.
    run.world.Advance(1);
    EXPECT_TRUE(run.panel->ActiveSelf()) << "the old shrink closes nothing";
    EXPECT_TRUE(run.fruit->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(run.fruit->transform().localScale.x, 1);
    // Finishing the harvest on closing must not count the fruit a second time.
    EXPECT_EQ(run.scene.gm->veskData.fruitCount, 1);
}

} // namespace
} // namespace vesk
