/*
 * Runs the chapel's coin safe from keypad to reward. Showing the keypad panel shows the safe too;
 * the right code makes the keypad open the box, two coin taps start the box's dissolve, and its
 * end raises OnCompleteHandler. The keypad listens to that event while it is open and then calls
 * the chapel master, sets the checkpoint, shows the popup and closes itself. The reward is tied to
 * an opening, so the tests also close the keypad early and complete the box twice.
 */
#include "minigames/MiniGameScene.h"
#include "minigames/SafeBox.h"
#include "minigames/SelectWordNumberGame.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteEffects.h"
#include "platform/ui/Selectable.h"

namespace vesk {
namespace {

using namespace testing;
constexpr int kConfirm = SelectWordNumberGame::kConfirm;

// The chapel's coin safe: the keypad of type normal with its box game on its own panel, the chapel
// master (a spy for its setEnableBox) and the spot's collider.
struct CoinSafe {
    // Declared ahead of the scene because the scene is constructed from it.
    TestWorld world;
    MiniGameScene scene{world};
    GameObject* keypadPanel = nullptr;
    SelectWordNumberGame* keypad = nullptr;
    SafeBox* box = nullptr;
    DissolveEffect* closedDissolve = nullptr;
    DissolveEffect* openDissolve = nullptr;
    GameObject* coin = nullptr;
    GameObject* coin2 = nullptr;
    CallSpy* master = nullptr;
    BoxCollider2D* spot = nullptr;
    int completes = 0;

    CoinSafe() {
        GameObject* boxPanel = CreateUiObject(world, "SafeBox");
        boxPanel->SetActive(false);
        box = boxPanel->AddComponent<SafeBox>();
        // A listener of the fixture's own, so completions are counted apart from what the keypad
        // makes of them.
        box->OnCompleteHandler.Add([this] { completes++; });
        GameObject* closed = CreateUiObject(world, "NoramlBox", boxPanel);
        closedDissolve = closed->AddComponent<DissolveEffect>();
        GameObject* open = CreateUiObject(world, "OpenBox", boxPanel);
        open->AddComponent<Animator>();
        openDissolve = open->AddComponent<DissolveEffect>();
        coin = CreateUiObject(world, "Coin", open);
        coin2 = CreateUiObject(world, "Coin2", open);
        for (GameObject* c : {coin, coin2}) {
            // A faded colour, as if left by an earlier run; the first test expects opening to
            // bring it back to white.
            c->AddComponent<Image>()->color = Color{1, 1, 1, 0.3f};
            c->AddComponent<Button>();
        }
        GameObject* gamePanel = CreateUiObject(world, "GamePanel", boxPanel);
        gamePanel->AddComponent<Animator>();
        gamePanel->SetActive(false);
        box->NoramlBox = closed;
        box->OpenBox = open;
        box->GamePanel = gamePanel;

        GameObject* chapelMaster = world.CreateObject("ChapelMaster");
        master = chapelMaster->AddComponent<CallSpy>();
        spot = chapelMaster->AddComponent<BoxCollider2D>();
        // Disabled at first, so finding it enabled later shows that closing the keypad turned it
        // on.
        spot->SetEnabled(false);

        keypadPanel = CreateUiObject(world, "SelectNumberGame");
        keypadPanel->SetActive(false);
        keypad = keypadPanel->AddComponent<SelectWordNumberGame>();
        keypad->password = SelectWordNumberGame::passwordType::normal;
        keypad->PassWordText = CreateUiObject(world, "PassWordText", keypadPanel)->AddComponent<Text>();
        keypad->safeBox = box;
        keypad->masterController = chapelMaster;
        keypad->NoramlPassword = spot;
        // Activated after all fields are set, since showing the keypad also shows and resets the
        // box.
        keypadPanel->SetActive(true);
        scene.Step(1);
    }

    // Adds to whatever is already typed and lets no time pass, so it expects an empty entry, and
    // callers advance the world themselves.
    void Enter(const std::string& digits) {
        for (char c : digits) {
            keypad->SelectNumber(c - '0');
        }
        keypad->SelectNumber(kConfirm);
    }
    bool Shown(const Ref<GameObject>& o) const { return o->ActiveSelf(); }
};

TEST(CoinSafe, TheBoxOpensOnTheCodeAndTwoCoinsGiveTheCoinsOnce) {
    CoinSafe safe;
    SafeBox& box = *safe.box;
    EXPECT_TRUE(box.gameObject().ActiveSelf()) << "the keypad shows the safe";
    EXPECT_TRUE(safe.Shown(box.NoramlBox));
    EXPECT_FALSE(safe.Shown(box.OpenBox));
    EXPECT_EQ(safe.coin->GetComponent<Image>()->color, Color::white());

    // The closed box dissolves in about a second and shows the keypad part.
    box.Open();
    // Checks the dissolve midway: it has begun, but the keypad part must wait until the amount has
    // reached 1.
    safe.world.Advance(0.5);
    EXPECT_GT(safe.closedDissolve->amount, 0);
    EXPECT_FALSE(safe.Shown(box.GamePanel));
    safe.world.Advance(1.5);
    EXPECT_EQ(safe.closedDissolve->amount, 1);
    EXPECT_TRUE(safe.Shown(box.GamePanel));

    safe.Enter("93822");
    EXPECT_EQ(safe.scene.Events("Part_2_CoinQuestComplete"), 1u);
    EXPECT_EQ(safe.scene.Played("OpenBox"), 1u);
    // The panel's animator is off while the panel goes away and back on 0.3 s later, ready for the
    // next opening.
    EXPECT_FALSE(box.GamePanel->GetComponent<Animator>()->Enabled());
    safe.world.Advance(0.3);
    EXPECT_FALSE(safe.Shown(box.GamePanel));
    EXPECT_TRUE(safe.Shown(box.OpenBox));
    EXPECT_FALSE(safe.Shown(box.NoramlBox));
    EXPECT_TRUE(box.GamePanel->GetComponent<Animator>()->Enabled());

    // The same coin twice counts twice; a third tap changes nothing more.
    box.Click(safe.coin);
    EXPECT_EQ(safe.scene.Played("Coin"), 1u);
    EXPECT_TRUE(safe.coin->GetComponent<Button>()->interactable);
    box.Click(safe.coin);
    box.Click(safe.coin2);
    // The third tap is still counted, but the ending began at two and must not begin again;
    // completes staying at 1 further down confirms it.
    EXPECT_EQ(box.coinCount, 3);
    // A hundred steps of 0.01 s, each a frame at least.
    safe.world.Advance(1.5);
    // At sixty frames a second a hundred one-frame steps take about 1.67 s, so the dissolve is
    // unfinished at 1.5 s and done by 1.8 s.
    EXPECT_LT(safe.openDissolve->amount, 1);
    EXPECT_EQ(safe.completes, 0);
    safe.world.Advance(0.3);
    EXPECT_EQ(safe.openDissolve->amount, 1);
    EXPECT_EQ(safe.completes, 1);
    EXPECT_EQ(safe.coin->transform().localPosition.y, 100);
    EXPECT_EQ(safe.coin->GetComponent<Image>()->color.a, 0);

    // The keypad's end: the chapel master back, the coin checkpoint in place, the popup, closed.
    EXPECT_EQ(safe.master->enableBox, 1);
    EXPECT_NE(safe.scene.gm->GameIndex, 22);
    safe.world.Advance(0.5);
    EXPECT_EQ(safe.master->enableBox, 1);
    EXPECT_EQ(safe.scene.gm->GameIndex, 22);
    EXPECT_EQ(safe.scene.gm->veskData.strCoinQuest, "success");
    EXPECT_EQ(safe.scene.gm->roomPosition, GameManager::RoomPosition::Chapel);
    EXPECT_FALSE(safe.scene.ui->ScenesChangeView->ActiveSelf()) << "no scene change";
    EXPECT_TRUE(safe.scene.ResultShown(languageController::ObjectName::Coin));
    EXPECT_FALSE(safe.keypadPanel->ActiveSelf());
    EXPECT_TRUE(safe.spot->Enabled());
}

TEST(CoinSafe, ClosingTheKeypadAtAnyStepLetsTheChapelMasterTalkAgain) {
    CoinSafe safe;
    safe.keypad->SelectNumber(9);
    safe.keypadPanel->SetActive(false);
    EXPECT_TRUE(safe.spot->Enabled());
    // Closing early frees the spot's collider but does not call setEnableBox, which belongs to the
    // reward.
    EXPECT_EQ(safe.master->enableBox, 0);
    // The box's completion no longer reaches a closed keypad.
    safe.box->OnCompleteHandler.Raise();
    safe.world.Advance(1);
    EXPECT_NE(safe.scene.gm->GameIndex, 22);

    // Opened again: a closed safe and an empty entry.
    safe.keypadPanel->SetActive(true);
    // Five dashes, one for each digit of the code, so the 9 typed before closing is gone.
    EXPECT_EQ(safe.keypad->PassWordText->text, "-----");
    EXPECT_TRUE(safe.box->NoramlBox->ActiveSelf());
    EXPECT_EQ(safe.box->coinCount, 0);
}

TEST(CoinSafe, TheRewardComesOncePerOpeningEvenIfTheBoxCompletesTwice) {
    CoinSafe safe;
    // Raised twice in a row before any time passes, so the second call arrives while the first
    // reward is still pending; the master must be called just once.
    safe.box->OnCompleteHandler.Raise();
    safe.box->OnCompleteHandler.Raise();
    safe.world.Advance(1);
    EXPECT_EQ(safe.master->enableBox, 1);
    EXPECT_EQ(safe.scene.gm->GameIndex, 22);
}

} // namespace
} // namespace vesk
