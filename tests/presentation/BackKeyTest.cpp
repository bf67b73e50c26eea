#include "UiManagerScene.h"
#include "platform/input/Input.h"
#include "platform/ui/Selectable.h"
#include "presentation/EscapeController.h"

namespace vesk::testing {
namespace {

// The UI manager with an escape panel (its "EscapeOff" clip hides it) and closable panels whose
// close buttons hide them.
struct BackKeyRun {
    UiRun run;
    UIManager& ui;
    GameObject* escape = nullptr;

    BackKeyRun() : run(), ui(*run.scene.ui) {
        AnimatorStateDesc idle;
        idle.name = "Idle";
        idle.length = 0.5f;
        idle.loop = true;
        AnimatorStateDesc off;
        off.name = "EscapeOff";
        off.length = 0.1f;
        off.hideAtEnd = true;
        AnimatorController controller;
        controller.name = "Escape";
        controller.states = {idle, off};
        run.world.Context<AnimatorControllers>().Register(controller);
        escape = run.world.CreateObject("EscapePanel");
        escape->SetActive(false);
        escape->AddComponent<Animator>()->controller = "Escape";
        ui.EscapePanel = escape;
        run.world.Frames(1);
    }

    GameObject* Panel(const char* name) {
        GameObject* panel = run.world.CreateObject(name);
        panel->SetActive(false);
        auto* button = panel->AddComponent<Button>();
        button->onClick->AddListener([panel] { panel->SetActive(false); });
        panel->AddComponent<EscapeController>();
        return panel;
    }

    Input& Keys() { return run.world.Context<Input>(); }
    void Press() { Keys().PressKey(KeyCode::Escape); }
    void Release() { Keys().ReleaseKey(KeyCode::Escape); }
    bool EscapeShown() const { return escape->ActiveSelf(); }
    std::string EscapeState() const { return escape->GetComponent<Animator>()->CurrentState(); }
    int64_t Steps() { return run.world.time().fixedStepCount; }
    // Steps past a frame that runs no physics step; at 60 frames a second the next frame runs one
    // and the sixth one after it runs none again.
    void PastAFrameWithoutAStep() {
        for (int i = 0; i < 12; ++i) {
            const int64_t before = Steps();
            run.world.Frames(1);
            if (Steps() == before) {
                return;
            }
        }
        ADD_FAILURE() << "every frame ran a physics step";
    }
};

TEST(BackKey, WithNoClosablePanelThePressTogglesTheEscapePanelAtMostEveryFifthOfASecond) {
    BackKeyRun r;
    r.Press();
    r.run.world.Frames(2); // the first frame may run no physics step
    EXPECT_TRUE(r.EscapeShown());
    EXPECT_TRUE(r.ui.isEsacapeKey);
    // Still held: nothing more until the block ends.
    r.run.world.Advance(0.15);
    EXPECT_TRUE(r.EscapeShown());
    EXPECT_EQ(r.EscapeState(), "Idle");
    r.Release();
    r.run.world.Advance(0.1);
    EXPECT_FALSE(r.ui.isEsacapeKey);
    EXPECT_TRUE(r.EscapeShown());

    r.Press();
    r.run.world.Frames(2);
    r.Release();
    EXPECT_EQ(r.EscapeState(), "EscapeOff");
    r.run.world.Advance(0.2);
    EXPECT_FALSE(r.EscapeShown()); // the clip hid it
}

TEST(BackKey, TheBlockEndsExactlyTwelveFramesAfterTheToggle) {
    BackKeyRun r;
    r.PastAFrameWithoutAStep();
    r.Keys().TapKey(KeyCode::Escape);
    r.run.world.Frames(1);
    ASSERT_TRUE(r.EscapeShown());
    r.run.world.Frames(11);
    EXPECT_TRUE(r.ui.isEsacapeKey);
    r.run.world.Frames(1);
    EXPECT_FALSE(r.ui.isEsacapeKey);
}

TEST(BackKey, APressClosesTheTopPanelAndTheEscapePanelWaitsAFifthOfASecondAfterIt) {
    BackKeyRun r;
    GameObject* panel = r.Panel("Bag");
    panel->SetActive(true);
    EXPECT_EQ(r.ui.EscapeCount, 1);
    ASSERT_EQ(r.ui.PanelList.size(), 1u);

    r.PastAFrameWithoutAStep();
    r.Press();
    r.run.world.Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(r.ui.EscapeCount, 0);
    EXPECT_TRUE(r.ui.PanelList.empty());
    // Held on: the escape panel stays closed for 0.2 s, then the held key opens it.
    r.run.world.Frames(12);
    EXPECT_FALSE(r.EscapeShown());
    r.run.world.Frames(2);
    EXPECT_TRUE(r.EscapeShown());
}

TEST(BackKey, ALongPressClosesStackedPanelsOnConsecutivePhysicsSteps) {
    BackKeyRun r;
    GameObject* lower = r.Panel("Quest");
    GameObject* upper = r.Panel("Detail");
    lower->SetActive(true);
    upper->SetActive(true);
    int64_t upperClosed = -1, lowerClosed = -1;
    r.Press();
    for (int i = 0; i < 6 && lowerClosed < 0; ++i) {
        r.run.world.Frames(1);
        if (upperClosed < 0 && !upper->ActiveSelf()) {
            upperClosed = r.Steps();
        }
        if (!lower->ActiveSelf()) {
            lowerClosed = r.Steps();
        }
    }
    EXPECT_GE(upperClosed, 0);
    EXPECT_EQ(lowerClosed, upperClosed + 1);
    EXPECT_EQ(r.ui.EscapeCount, 0);
    EXPECT_FALSE(r.EscapeShown());
}

TEST(BackKey, APanelClosedUnderAnotherLeavesTheOtherOnTop) {
    BackKeyRun r;
    GameObject* lower = r.Panel("Quest");
    GameObject* upper = r.Panel("Detail");
    lower->SetActive(true);
    upper->SetActive(true);
    lower->SetActive(false); // closed by code
    ASSERT_EQ(r.ui.PanelList.size(), 1u);
    EXPECT_TRUE(r.ui.GetLast(upper));
    EXPECT_EQ(r.ui.EscapeCount, 1);

    r.Keys().TapKey(KeyCode::Escape);
    r.run.world.Frames(3);
    EXPECT_FALSE(upper->ActiveSelf());
    EXPECT_TRUE(r.ui.PanelList.empty());
}

TEST(BackKey, TheStackOperations) {
    BackKeyRun r;
    GameObject* a = r.run.world.CreateObject("a");
    GameObject* b = r.run.world.CreateObject("b");
    EXPECT_FALSE(r.ui.GetLast(a));
    // An empty stack: only the block.
    r.ui.RemovePanel();
    EXPECT_TRUE(r.ui.isEsacapeKey);
    r.run.world.Advance(0.2);
    EXPECT_FALSE(r.ui.isEsacapeKey);

    r.ui.AddPanel(a);
    r.ui.AddPanel(b);
    EXPECT_TRUE(r.ui.GetLast(b));
    EXPECT_FALSE(r.ui.GetLast(a));
    r.ui.RemovePanel(); // the top, whoever asks
    EXPECT_TRUE(r.ui.GetLast(a));
    r.ui.RemovePanel(b); // not on the stack: nothing removed
    EXPECT_TRUE(r.ui.GetLast(a));

    // The block stays while a closable panel is still counted.
    r.ui.EscapeCount = 1;
    r.ui.RemovePanel(a);
    EXPECT_TRUE(r.ui.PanelList.empty());
    r.run.world.Advance(0.5);
    EXPECT_TRUE(r.ui.isEsacapeKey);
}

TEST(BackKey, AOneFramePressInAFrameWithoutAPhysicsStepStillActs) {
    BackKeyRun r;
    GameObject* panel = r.Panel("Bag");
    panel->SetActive(true);
    // Tap the key for a frame that runs no physics step.
    r.PastAFrameWithoutAStep();
    r.run.world.Frames(5);
    const int64_t before = r.Steps();
    r.Keys().TapKey(KeyCode::Escape);
    r.run.world.Frames(1);
    ASSERT_EQ(r.Steps(), before);
    EXPECT_TRUE(panel->ActiveSelf());
    r.run.world.Frames(1); // released now; the next step takes the press
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST(BackKey, PanelsHiddenWhileTheUiManagerIsInactiveChangeNothing) {
    BackKeyRun r;
    GameObject* panel = r.Panel("Bag");
    panel->SetActive(true);
    r.ui.gameObject().SetActive(false);
    panel->SetActive(false);
    EXPECT_EQ(r.ui.EscapeCount, 1);
    EXPECT_EQ(r.ui.PanelList.size(), 1u);
}

} // namespace
} // namespace vesk::testing
