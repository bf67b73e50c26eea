/*
 * Builds tween sequences on a test world's clock and checks where their tweens and callbacks fall
 * on the timeline. Tweens are placed first, by appending, joining, inserting or prepending;
 * advancing the world then starts the sequence, after which it accepts no more. From placement on,
 * the sequence controls the life of its tweens, and the tests follow that through kills and a
 * destroyed target. The last test waits for tweens from coroutines. Expected frame numbers rest on
 * 60 frames to the second.
 */
#include "TweenTargets.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

Transform& Box(World& w) {
    return w.CreateObject("box")->transform();
}

TEST(TweenSequences, AppendJoinInsertAndCallbacksRunInTimelineOrder) {
    TestWorld w;
    Transform& t = Box(w);
    std::vector<std::string> log;
    auto note = [&](std::string what) {
        // Stamps each entry with the frame it ran in, so the log shows order and timing together.
        // The text is copied because the callback outlives the call to note.
        return [&log, &w, what] { log.push_back(what + "@" + std::to_string(w.time().frameCount)); };
    };
    TweenSequence s = tween::NewSequence(w);
    s.Append(tween::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).OnComplete(note("x done"))) // 0 .. 1
        .Join(tween::LocalMoveY(t, 4, 1).SetEase(Ease::Linear))                            // 0 .. 1
        .AppendCallback(note("after x"))                                                   // 1
        .Append(tween::LocalMoveX(t, 20, 0.5f).SetEase(Ease::Linear)) // 1 .. 1.5, from 10
        .Insert(0.25f, tween::Scale(t, 2, 0.5f).SetEase(Ease::Linear).OnStart(note("scale starts")))
        .InsertCallback(0.5f, note("half"))
        .PrependInterval(0.5f); // all of it half a second later
    s.OnComplete(note("done"));
    // The two moves take 1 + 0.5 seconds and the prepended interval adds 0.5.
    EXPECT_FLOAT_EQ(s.Duration(), 2);

    w.Advance(0.5);
    EXPECT_NEAR(t.localPosition.x, 0, 1e-5);
    w.Advance(0.5);
    // One second in is 0.5 on the unshifted timeline: both moves are halfway, and the scale, begun
    // at 0.25, is halfway from 1 to 2.
    EXPECT_FLOAT_EQ(t.localPosition.x, 5);
    EXPECT_FLOAT_EQ(t.localPosition.y, 2);
    EXPECT_FLOAT_EQ(t.localScale.x, 1.5f);
    w.Advance(0.5);
    EXPECT_NEAR(t.localPosition.x, 10, 1e-5); // the last move starts here
    EXPECT_EQ(t.localPosition.y, 4);
    EXPECT_EQ(t.localScale, Vector3(2, 2, 2));
    w.Advance(0.25);
    EXPECT_FLOAT_EQ(t.localPosition.x, 15);
    w.Advance(0.25);
    EXPECT_EQ(t.localPosition, Vector3(20, 4));
    EXPECT_FALSE(s.IsActive());
    w.Advance(1);
    // Frames are shifted times multiplied by 60: the scale starts at (0.25 + 0.5) * 60 = 45. At
    // frame 90 the tween's own completion runs before the callback appended after it.
    EXPECT_EQ(
        log, (std::vector<std::string>{"scale starts@45", "half@60", "x done@90", "after x@90", "done@120"}));
}

TEST(TweenSequences, LoopsReplayTheTimelineAndItsCallbacks) {
    {
        TestWorld w;
        Transform& t = Box(w);
        int atStart = 0, atEnd = 0, steps = 0;
        TweenSequence s = tween::NewSequence(w);
        s.AppendCallback([&] { atStart++; })
            .Append(tween::LocalMoveX(t, 10, 1).SetEase(Ease::Linear))
            .AppendCallback([&] { atEnd++; });
        s.SetLoops(2).OnStepComplete([&] { steps++; });
        w.Advance(0.5);
        EXPECT_FLOAT_EQ(t.localPosition.x, 5);
        EXPECT_EQ(atStart, 1);
        // 1.25 seconds is a quarter into the second pass: x has gone back to 0 and climbed to 2.5,
        // and the start callback has run again.
        w.Advance(0.75);
        EXPECT_NEAR(t.localPosition.x, 2.5f, 1e-5);
        EXPECT_EQ(atStart, 2);
        EXPECT_EQ(atEnd, 1);
        w.Advance(0.75);
        EXPECT_EQ(t.localPosition.x, 10);
        EXPECT_EQ(atEnd, 2);
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(s.IsActive());
    }
    {
        TestWorld w;
        Transform& t = Box(w);
        TweenSequence s = tween::NewSequence(w);
        s.Append(tween::LocalMoveX(t, 10, 1).SetEase(Ease::Linear));
        s.SetLoops(2, LoopType::Yoyo);
        // Half of the way back from 10 gives 5; the second pass ends on the start value, not on
        // 10.
        w.Advance(1.5);
        EXPECT_NEAR(t.localPosition.x, 5, 1e-5);
        w.Advance(0.5);
        EXPECT_EQ(t.localPosition.x, 0);
    }
}

TEST(TweenSequences, PlacedTweensGoWithTheSequenceAndAStartedSequenceIsClosed) {
    TestWorld w;
    Transform& t = Box(w);
    Tween child = tween::LocalMoveX(t, 10, 1).SetEase(Ease::Linear);
    TweenSequence s = tween::NewSequence(w);
    s.Append(child);
    s.Append(child); // already placed
    EXPECT_TRUE(w.log().Contains("not placed"));
    // Killing a placed tween through its own handle has no effect, so x still reaches 5.
    child.Kill(); // the sequence owns it now
    w.Advance(0.5);
    EXPECT_FLOAT_EQ(t.localPosition.x, 5);
    s.Append(tween::Scale(t, 2, 1));
    EXPECT_TRUE(w.log().Contains("has started"));
    EXPECT_FLOAT_EQ(s.Duration(), 1);

    s.Kill();
    EXPECT_FALSE(child.IsActive());
    w.Advance(0.5);
    EXPECT_FLOAT_EQ(t.localPosition.x, 5);

    // A sequence whose tween loses its target dies, callbacks and all.
    Transform& u = Box(w);
    int calls = 0;
    TweenSequence s2 = tween::NewSequence(w);
    s2.Append(tween::LocalMoveX(u, 10, 1)).AppendCallback([&] { calls++; }).OnComplete([&] { calls++; });
    w.Advance(0.5);
    // Neither the appended callback nor the completion callback may run once the target is gone.
    w.Destroy(&u.gameObject());
    w.Advance(1);
    EXPECT_FALSE(s2.IsActive());
    EXPECT_EQ(calls, 0);
}

TEST(TweenSequences, JoinTakesTheStartOfTheLastThingAddedAndPrependPushesAllLater) {
    TestWorld w;
    Transform& t = Box(w);
    TweenSequence s = tween::NewSequence(w);
    s.Insert(1, tween::LocalMoveX(t, 10, 0.5f).SetEase(Ease::Linear)) // 1 .. 1.5
        .Join(tween::LocalMoveY(t, 10, 0.5f).SetEase(Ease::Linear))   // 1 .. 1.5
        .AppendInterval(1)                                            // 1.5 .. 2.5
        .Join(tween::Scale(t, 3, 0.5f).SetEase(Ease::Linear))         // 1.5 .. 2
        .Prepend(tween::LocalRotate(t, {0, 0, 90}, 0.5f).SetEase(Ease::Linear));
    // The interval ends at 2.5, and the prepended half-second turn moves everything after it to
    // end at 3.
    EXPECT_FLOAT_EQ(s.Duration(), 3);
    w.Advance(0.25);
    EXPECT_NEAR(t.localEulerAngles.z, 45, 1e-3);
    w.Advance(1.5); // 1.75
    EXPECT_NEAR(t.localPosition.x, 5, 1e-4);
    EXPECT_NEAR(t.localPosition.y, 5, 1e-4);
    EXPECT_EQ(t.localScale.x, 1);
    // The scale joined the interval's start, 1.5, now shifted to 2. At 2.25 it is halfway from 1
    // to 3.
    w.Advance(0.5); // 2.25
    EXPECT_NEAR(t.localScale.x, 2, 1e-4);
    w.Advance(0.75);
    EXPECT_EQ(t.localScale, Vector3(3, 3, 3));
    EXPECT_FALSE(s.IsActive());
}

// Takes the tween handle by value so the suspended coroutine holds its own copy. The frame pointer
// is written only on resuming and must still be valid then.
Sequence AwaitTween(Tween t, World* w, int64_t* frame) {
    co_await t.WaitForCompletion();
    *frame = w->time().frameCount;
}

TEST(TweenSequences, WaitForCompletionResumesACoroutineTheFrameAfterTheEndOrKill) {
    TestWorld w;
    auto* host = w.CreateObject("host")->AddComponent<TweenHost>();
    Transform& t = Box(w);
    int64_t moved = -1, killed = -1;
    Tween move = tween::LocalMoveX(t, 1, 1);
    host->StartSequence(AwaitTween(move, &w, &moved));
    TweenSequence pause = tween::NewSequence(w);
    pause.AppendInterval(5);
    host->StartSequence(AwaitTween(pause, &w, &killed));
    w.Frames(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(t.localPosition.x, 1);
    // The move ended in frame 60, but its waiter resumes one frame later; -1 means not resumed
    // yet.
    EXPECT_EQ(moved, -1);
    w.Frames(1);
    EXPECT_EQ(moved, 61);
    // A kill releases the waiter as well, long before the five-second interval would have ended.
    pause.Kill();
    w.Frames(1);
    EXPECT_EQ(killed, 62);
}

} // namespace
} // namespace vesk::testing
