/*
 * Drives the UI manager's speech bubbles through simulated frames and checks which pooled bubble
 * is used, what it shows and when it hides. BubbleRun puts a template in the scene before the
 * first frame, and that frame clones it into the ten bubbles the tests read by index.
 * setDialogue() hands the bubbles out in turn, so the expected slots and times follow from
 * counting calls and frames. The last test covers Typing(), which needs no bubble.
 */
#include "UiManagerScene.h"
#include "platform/tween/TweenAnimation.h"
#include "presentation/UiTargetManager.h"

namespace vesk::testing {
namespace {

// A scene whose bubble template is a hidden panel with a text, a target follower and an opening
// tween, built before the UI manager starts so that the pool is cloned from it.
struct BubbleRun {
    TestWorld world;
    UiManagerScene scene;
    GameObject* templ = nullptr;
    GameObject* speaker = nullptr;

    BubbleRun() : scene(world) {
        GameObject* layer = world.CreateObject("Bubbles");
        templ = world.CreateObject("DialogueUITemp", layer);
        // Half size here shows that the clones are set to scale 1 and do not inherit this value.
        templ->transform().localScale = {0.5f, 0.5f, 0.5f};
        world.CreateObject("Text", templ)->AddComponent<Text>();
        templ->AddComponent<UiTargetManager>();
        auto* opening = templ->AddComponent<TweenAnimation>();
        opening->animationType = TweenAnimationType::Scale;
        opening->endValueV3 = {1, 1, 1};
        opening->duration = 0.2f;
        // Closing plays this same tween backwards, so it has to survive the end of its forward
        // run.
        opening->autoKill = false;
        templ->SetActive(false);
        scene.ui->DialogueUITemp = templ;
        speaker = world.CreateObject("Speaker");
        // Start-up runs in this frame and clones the template, so the template must be complete
        // and assigned before it.
        world.Frames(1);
    }
    GameObject& Bubble(size_t i) { return *scene.ui->DialogueList.at(i); }
    std::string TextOf(size_t i) { return Bubble(i).FindChild("Text")->GetComponent<Text>()->text; }
};

TEST(UiManagerBubbles, StartUpClonesTenBubblesBesideTheTemplate) {
    BubbleRun run;
    const auto& pool = run.scene.ui->DialogueList;
    ASSERT_EQ(pool.size(), 10u);
    for (const Ref<GameObject>& bubble : pool) {
        EXPECT_NE(bubble.Get(), run.templ);
        EXPECT_EQ(bubble->parent(), run.templ->parent());
        EXPECT_EQ(bubble->transform().localScale, (Vector3{1, 1, 1}));
        EXPECT_FALSE(bubble->ActiveSelf());
    }
}

TEST(UiManagerBubbles, ElevenBubblesReuseTheFirstAndEachHidesAfterItsOwnTime) {
    BubbleRun run;
    UIManager& ui = *run.scene.ui;
    // Bubble i lasts 1 + i/10 s; the eleventh lasts 3 s on bubble 0, whose first use lasted 1 s.
    for (int i = 0; i < 10; ++i) {
        ui.setDialogue(run.speaker, "line " + std::to_string(i), 100 + static_cast<float>(i), 1 + i / 10.f);
    }
    ui.setDialogue(run.speaker, "eleventh", 80, 3);
    // Ten calls use slots 0 to 9 and wrap the index to 0; the eleventh takes slot 0 and leaves 1
    // as the next.
    EXPECT_EQ(ui.dialogueIndex, 1);
    EXPECT_EQ(run.TextOf(0), "eleventh");
    EXPECT_EQ(run.TextOf(1), "line 1");
    auto* follow = run.Bubble(0).GetComponent<UiTargetManager>();
    EXPECT_EQ(follow->WorldObject.Get(), run.speaker);
    EXPECT_FLOAT_EQ(follow->y_Margin, 80);
    EXPECT_FLOAT_EQ(run.Bubble(9).GetComponent<UiTargetManager>()->y_Margin, 109);

    // Each hides 0.5 s after its closing animation starts, 90 + 6i frames after the call.
    const int64_t start = run.world.time().frameCount;
    // Takes an absolute frame, which must not lie behind the current one. For i = 1 the loop steps
    // to frame 95 and then 96, which is 1.1 s + 0.5 s at 60 frames a second.
    auto stepTo = [&](int64_t frame) {
        run.world.Frames(static_cast<int>(frame - run.world.time().frameCount));
    };
    for (int i = 1; i < 10; ++i) {
        SCOPED_TRACE(i);
        auto& bubble = run.Bubble(static_cast<size_t>(i));
        stepTo(start + 89 + 6 * i);
        EXPECT_TRUE(bubble.ActiveSelf());
        run.world.Frames(1);
        EXPECT_FALSE(bubble.ActiveSelf());
    }
    // Bubble 0 outlives the timer of its first use and hides 3.5 s after its second.
    EXPECT_TRUE(run.Bubble(0).ActiveSelf());
    stepTo(start + 209);
    EXPECT_TRUE(run.Bubble(0).ActiveSelf());
    run.world.Frames(1);
    EXPECT_FALSE(run.Bubble(0).ActiveSelf());
}

TEST(UiManagerBubbles, ABubbleReusedWhileClosingOpensAgain) {
    BubbleRun run;
    UIManager& ui = *run.scene.ui;
    ui.setDialogue(run.speaker, "first", 0, 0.5f);
    // Nine long-lived bubbles fill slots 1 to 9, so the next call comes round to slot 0.
    for (int i = 1; i < 10; ++i) {
        ui.setDialogue(run.speaker, "other", 0, 10);
    }
    run.world.Advance(0.75); // bubble 0 is closing
    auto* opening = run.Bubble(0).GetComponent<TweenAnimation>();
    ASSERT_TRUE(opening->tween().IsBackwards());
    ui.setDialogue(run.speaker, "again", 0, 2);
    EXPECT_FALSE(opening->tween().IsBackwards());
    // Ends 1.75 s after the first call, past the 1.0 s at which the first use would have hidden
    // the bubble.
    run.world.Advance(1);
    EXPECT_TRUE(run.Bubble(0).ActiveSelf());
    EXPECT_EQ(run.TextOf(0), "again");
}

TEST(UiManagerBubbles, TypingShowsOneCodePointMoreEachStep) {
    BubbleRun run;
    UIManager& ui = *run.scene.ui;
    auto* text = run.world.CreateObject("Typed")->AddComponent<Text>();
    ui.bEndSetDialogueRoutine = true;
    ui.Typing(text, "가나다", 0.1f);
    // The first character appears inside the call. These characters take three bytes each in
    // UTF-8, so stepping by byte would show broken text.
    EXPECT_EQ(text->text, "가");
    run.world.Advance(0.1);
    EXPECT_EQ(text->text, "가나");
    run.world.Advance(0.1);
    EXPECT_EQ(text->text, "가나다");
    EXPECT_TRUE(ui.bEndSetDialogueRoutine);
    // The full text stands at 0.2 s, but the flag clears one step later, at 0.3 s.
    run.world.Advance(0.1);
    EXPECT_FALSE(ui.bEndSetDialogueRoutine);
    EXPECT_EQ(run.scene.Plays(run.world, "typing"), 3u);

    ui.bEndSetDialogueRoutine = true;
    ui.Typing(text, "", 0.1f);
    EXPECT_FALSE(ui.bEndSetDialogueRoutine);
}

} // namespace
} // namespace vesk::testing
