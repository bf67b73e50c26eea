/*
 * Checks when coroutine sequences started on a Probe resume, and what ends them. A helper sequence
 * runs inside StartSequence up to its first co_await, then continues as w.Frames or w.Advance
 * moves the world's clock. On the way it pushes numbers into the Marks in the world's context, and
 * the test compares that list afterwards. Marks pushed before a first co_await are therefore
 * counted without a frame having passed, and a pushed -1 stands for a resume that must not happen.
 */
#include "Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

struct Marks {
    std::vector<int64_t> frames; // frame numbers at which a step ran
};

Sequence WaitThenMark(World* w, double seconds) {
    co_await Wait(seconds);
    w->Context<Marks>().frames.push_back(w->time().frameCount);
}

Probe* Host(World& w, const std::string& name = "host") {
    auto* p = w.CreateObject(name)->AddComponent<Probe>();
    p->quiet = true;
    return p;
}

TEST(Sequences, WaitCostsWholeFramesOnTheSteppedClock) {
    struct Row {
        double seconds;
        int64_t framesLater;
    };
    // A frame lasts 1/60 s and a wait ends on the first frame that reaches its time: 0.02 s lies
    // between one frame (0.0167) and two (0.0333), so it takes 2, and 1.5 s takes 90. Even a wait
    // of 0 costs one frame.
    for (Row row : {Row{0, 1}, Row{0.01, 1}, Row{1.0 / 60, 1}, Row{0.02, 2}, Row{1.5, 90}}) {
        TestWorld w;
        w.Frames(1);
        Probe* h = Host(w);
        int64_t start = w.time().frameCount;
        h->StartSequence(WaitThenMark(&w, row.seconds));
        w.Frames(100);
        ASSERT_EQ(w.Context<Marks>().frames.size(), 1u) << row.seconds;
        EXPECT_EQ(w.Context<Marks>().frames[0] - start, row.framesLater) << row.seconds;
    }
}

TEST(Sequences, RealtimeWaitIgnoresTimeScaleAndScaledWaitStops) {
    TestWorld w;
    Probe* h = Host(w);
    w.time().timeScale = 0;
    h->StartSequence(WaitThenMark(&w, 0.5));
    w.Advance(2);
    EXPECT_TRUE(w.Context<Marks>().frames.empty());

    // A flag of its own, because the first sequence is still waiting and would share Marks.
    struct Done {
        bool done = false;
    };
    auto realtime = [](World* world) -> Sequence {
        co_await WaitRealtime(0.5);
        world->Context<Done>().done = true;
    };
    h->StartSequence(realtime(&w));
    w.Advance(0.5);
    EXPECT_TRUE(w.Context<Done>().done);
}

// Marks once on start and once per frame after that, so n frames give n + 1 marks.
Sequence Forever(World* w) {
    for (;;) {
        w->Context<Marks>().frames.push_back(w->time().frameCount);
        co_await NextFrame();
    }
}

TEST(Sequences, DeactivatingTheHostStopsForGoodButDisablingTheComponentDoesNot) {
    TestWorld w;
    Probe* h = Host(w);
    h->StartSequence(Forever(&w));
    w.Frames(3);
    EXPECT_EQ(w.Context<Marks>().frames.size(), 4u);

    // Only the component is disabled, so two more frames raise the count from 4 to 6.
    h->SetEnabled(false);
    w.Frames(2);
    EXPECT_EQ(w.Context<Marks>().frames.size(), 6u);

    h->gameObject().SetActive(false);
    w.Frames(2);
    h->gameObject().SetActive(true);
    w.Frames(2);
    EXPECT_EQ(w.Context<Marks>().frames.size(), 6u);
    EXPECT_EQ(w.sequences().Count(), 0u);
}

TEST(Sequences, DeactivatingAParentStopsSequencesOfChildren) {
    TestWorld w;
    Probe* parent = Host(w, "parent");
    auto* child = w.CreateObject("child", &parent->gameObject())->AddComponent<Probe>();
    child->StartSequence(Forever(&w));
    parent->gameObject().SetActive(false);
    parent->gameObject().SetActive(true);
    w.Frames(3);
    // The one mark comes from the start itself; the parent was off and on again before a frame
    // ran.
    EXPECT_EQ(w.Context<Marks>().frames.size(), 1u);
}

Sequence DestroyOwnHost(Probe* host, World* w) {
    co_await NextFrame();
    w->DestroyImmediate(&host->gameObject());
    // Destroying the host does not cut the body short: it runs on to its next co_await, so this
    // mark is still made.
    w->Context<Marks>().frames.push_back(w->time().frameCount);
    co_await NextFrame();
    w->Context<Marks>().frames.push_back(-1);
}

TEST(Sequences, ASequenceThatDestroysItsOwnHostIsSafeAndNeverResumes) {
    TestWorld w;
    Probe* h = Host(w);
    h->StartSequence(DestroyOwnHost(h, &w));
    w.Frames(5);
    EXPECT_EQ(w.Context<Marks>().frames.size(), 1u);
    EXPECT_EQ(w.sequences().Count(), 0u);
}

// Takes a pointer to the handle because the body starts before StartSequence has returned it; the
// first wait gives the caller time to store it.
Sequence StopSelf(Probe* host, SequenceHandle* handle, World* w) {
    co_await NextFrame();
    host->StopSequence(*handle);
    w->Context<Marks>().frames.push_back(1);
    co_await NextFrame();
    w->Context<Marks>().frames.push_back(-1);
}

TEST(Sequences, StoppingByHandleEvenFromInsideOnlyMarksAndStaleHandlesStopNothing) {
    TestWorld w;
    Probe* h = Host(w);
    SequenceHandle handle;
    handle = h->StartSequence(StopSelf(h, &handle, &w));
    w.Frames(4);
    EXPECT_EQ(w.Context<Marks>().frames, (std::vector<int64_t>{1}));

    SequenceHandle other = h->StartSequence(Forever(&w));
    h->StopSequence(handle); // stale
    w.Frames(2);
    // One mark from StopSelf, one from the start of Forever and two from its frames; a stale
    // handle that hit the new sequence would leave fewer.
    EXPECT_EQ(w.Context<Marks>().frames.size(), 4u);
    h->StopSequence(other);
    w.Frames(2);
    EXPECT_EQ(w.Context<Marks>().frames.size(), 4u);
}

Sequence Child(World* w, int tag) {
    w->Context<Marks>().frames.push_back(tag);
    co_await NextFrame();
    w->Context<Marks>().frames.push_back(tag + 1);
}

Sequence Parent(World* w) {
    co_await Child(w, 10);
    co_await Child(w, 20);
    w->Context<Marks>().frames.push_back(99);
}

TEST(Sequences, AwaitingASequenceRunsItAsAChild) {
    TestWorld w;
    Probe* h = Host(w);
    h->StartSequence(Parent(&w));
    EXPECT_EQ(w.Context<Marks>().frames, (std::vector<int64_t>{10}));
    w.Frames(3);
    EXPECT_EQ(w.Context<Marks>().frames, (std::vector<int64_t>{10, 11, 20, 21, 99}));
}

TEST(Sequences, StartingOnAnInactiveObjectDoesNothingAndLogs) {
    TestWorld w;
    Probe* h = Host(w);
    h->gameObject().SetActive(false);
    SequenceHandle handle = h->StartSequence(Forever(&w));
    EXPECT_FALSE(handle);
    // Forever marks before its first wait, so an empty list shows that the body never ran.
    EXPECT_TRUE(w.Context<Marks>().frames.empty());
    EXPECT_TRUE(w.log().Contains("StartSequence on inactive object host"));
}

Sequence UntilFlag(World* w, bool* flag) {
    // The pointer is captured, so each check reads the caller's current value; flag has to outlive
    // the sequence.
    co_await WaitUntil([flag] { return *flag; });
    w->Context<Marks>().frames.push_back(w->time().frameCount);
}

TEST(Sequences, WaitUntilChecksEachFrame) {
    TestWorld w;
    Probe* h = Host(w);
    bool flag = true;
    h->StartSequence(UntilFlag(&w, &flag)); // true already: still resumes on a later frame
    EXPECT_TRUE(w.Context<Marks>().frames.empty());
    w.Frames(1);
    EXPECT_EQ(w.Context<Marks>().frames.size(), 1u);

    flag = false;
    h->StartSequence(UntilFlag(&w, &flag));
    w.Frames(5);
    EXPECT_EQ(w.Context<Marks>().frames.size(), 1u);
    flag = true;
    w.Frames(1);
    EXPECT_EQ(w.Context<Marks>().frames.size(), 2u);
}

Sequence Fixed(World* w) {
    co_await NextFixedStep();
    w->Context<Marks>().frames.push_back(w->time().fixedStepCount);
}

TEST(Sequences, NextFixedStepWaitsForAFixedStep) {
    TestWorld w;
    Probe* h = Host(w);
    h->StartSequence(Fixed(&w));
    w.Frames(1); // 1/60 s: no fixed step yet
    EXPECT_TRUE(w.Context<Marks>().frames.empty());
    w.Frames(1);
    // Two frames make 1/30 s, enough for the first fixed step; the mark is the step count, not a
    // frame number.
    EXPECT_EQ(w.Context<Marks>().frames, (std::vector<int64_t>{1}));
}

Sequence Throws(World* w) {
    co_await NextFrame();
    w->Context<Marks>().frames.push_back(1);
    throw std::runtime_error("sequence failed");
}

TEST(Sequences, AnExceptionEndsTheSequenceAndIsLogged) {
    TestWorld w;
    w.ExpectExceptions(true);
    Probe* h = Host(w);
    h->StartSequence(Throws(&w));
    w.Frames(3);
    // The throw falls in the first frame; the remaining two add no second exception.
    EXPECT_EQ(w.CaughtExceptions(), 1);
    EXPECT_TRUE(w.log().Contains("sequence failed"));
    EXPECT_EQ(w.sequences().Count(), 0u);
}

} // namespace
} // namespace vesk::testing
