/*
 * Steps the clock of a small test world and compares tweened values, tween handles and recorded
 * callbacks with numbers worked out by hand. The tests make objects, start tweens on them, advance
 * the world by seconds or by frames, and then check. Values move as the world's frames run, except
 * where a call such as From, Goto, Restart, Complete or Kill(true) writes one at once. A frame
 * lasts a sixtieth of a second, so steps of 29 frames and then 1 separate the last moment before
 * an end from the end itself.
 */
#include "TweenTargets.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

Transform& Box(World& w, Vector3 at = {}) {
    auto* o = w.CreateObject("box");
    o->transform().localPosition = at;
    return o->transform();
}

TEST(Tweens, OneSecondLinearMoveIsHalfwayAtHalfASecondAndExactAtTheEnd) {
    // Made between frames or inside a frame, a tween counts its time from the call.
    for (bool insideFrame : {false, true}) {
        SCOPED_TRACE(insideFrame ? "made inside a frame" : "made between frames");
        TestWorld w;
        w.Frames(3);
        Transform& t = Box(w);
        TweenCalls calls;
        Tween move;
        auto make = [&] {
            move = tween::LocalMove(t, {10, -4}, 1).SetEase(Ease::Linear).OnComplete(calls.Note("complete"));
        };
        if (insideFrame) {
            // The callback makes the tween before the tween phase of that same frame, yet the
            // position must still be zero afterwards: the frame a tween is made in adds no time to
            // it. Both variants therefore reach the halfway check with exactly 0.5 s behind them.
            DuringNextFrame(w, make);
            w.Frames(1);
            ASSERT_TRUE(move.IsActive());
            EXPECT_EQ(t.localPosition, Vector3(0, 0));
        } else {
            make();
        }
        w.Advance(0.5);
        EXPECT_EQ(t.localPosition, Vector3(5, -2));
        // Frame 59 of 60 leaves x at about 9.83 with the tween still active. The next frame must
        // land on the end value exactly, hence the strict comparison there.
        w.Frames(29);
        EXPECT_TRUE(move.IsActive());
        EXPECT_LT(t.localPosition.x, 10);
        w.Frames(1);
        EXPECT_EQ(t.localPosition, Vector3(10, -4));
        EXPECT_EQ(calls.Count("complete"), 1u);
        EXPECT_FALSE(move.IsActive()); // killed on completion
        // Another second after the end shows that a finished tween neither writes again nor
        // repeats its callback.
        w.Advance(1);
        EXPECT_EQ(t.localPosition, Vector3(10, -4));
        EXPECT_EQ(calls.Count("complete"), 1u);
    }
}

TEST(Tweens, EasesGiveKnownValuesOnTheSteppedClock) {
    struct Row {
        Ease ease;
        double at;
        float expected;
    };
    // Each tween goes from 0 to 1 in one second, so the value read is the eased fraction itself.
    // InQuad at 0.5 is 0.5 squared, 0.25; InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625; OutExpo at
    // 0.5 is 1 - 2^-5 = 0.96875. OutBack at 0.5 is above 1 because that curve overshoots before it
    // settles.
    const Row rows[] = {
        {Ease::Linear, 0.25, 0.25f},       {Ease::InQuad, 0.5, 0.25f},
        {Ease::OutQuad, 0.5, 0.75f},       {Ease::InOutCubic, 0.25, 0.0625f},
        {Ease::OutExpo, 0.5, 0.96875f},    {Ease::InOutSine, 0.5, 0.5f},
        {Ease::InCirc, 0.5, 0.1339746f},   {Ease::OutBack, 0.25, 0.8174097f},
        {Ease::OutBack, 0.5, 1.0876975f},  {Ease::OutBounce, 0.25, 0.47265625f},
        {Ease::OutBounce, 0.5, 0.765625f}, {Ease::OutBounce, 0.75, 0.97265625f},
        {Ease::InOutBack, 0.5, 0.5f},      {Ease::InFlash, 0.5, 0.25f},
        {Ease::OutFlash, 0.5, 0.75f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(EnumName(row.ease)) + " at " + std::to_string(row.at));
        TestWorld w;
        auto* owner = w.CreateObject("owner");
        float value = 0;
        tween::To(
            *owner, [&] { return value; }, [&](float v) { value = v; }, 1.f, 1)
            .SetEase(row.ease);
        w.Advance(row.at);
        EXPECT_NEAR(value, row.expected, 1e-5);
        // The rest of the second must end on exactly 1, with no tolerance, whatever the curve did
        // on the way.
        w.Advance(1 - row.at);
        EXPECT_EQ(value, 1);
    }
    // Walks the whole enum by its count, so an ease added later is held to the same rule: exactly
    // 0 at the start and exactly 1 at the end with default parameters.
    for (size_t i = 0; i < EnumCount<Ease>(); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(EaseValue(e, 0), 0) << EnumName(e);
        EXPECT_EQ(EaseValue(e, 1), 1) << EnumName(e);
    }
    // Three flashes: at the end at a fifth, back at the start at two fifths.
    EaseParams three;
    three.flashes = 3;
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.2f, three), 1, 1e-5);
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.4f, three), 0, 1e-5);
}

TEST(Tweens, DelayHoldsTheTweenAndItsStartValueIsReadWhenTheDelayEnds) {
    TestWorld w;
    Transform& t = Box(w);
    TweenCalls calls;
    Tween move =
        tween::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(calls.Note("start"));
    w.Advance(0.25);
    EXPECT_TRUE(move.IsPlaying());
    EXPECT_TRUE(calls.lines.empty());
    t.localPosition.x = 2; // moved by something else while the tween waits
    // The delay runs out in the last of these frames. The start callback fires there, but no tween
    // time has passed yet, so x still holds the 2 written from outside.
    w.Advance(0.25);
    EXPECT_EQ(calls.Count("start"), 1u);
    EXPECT_FLOAT_EQ(t.localPosition.x, 2);
    // Halfway from 2 to 10 is 6. A start value read when the tween was made would give 5 instead.
    w.Advance(0.5);
    EXPECT_NEAR(t.localPosition.x, 6, 1e-5);
    w.Advance(0.5);
    EXPECT_EQ(t.localPosition.x, 10);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(calls.Count("start"), 1u);
}

TEST(Tweens, LoopsRestartYoyoIncrementalAndForever) {
    struct Sample {
        double at;
        float x;
    };
    struct Row {
        const char* name;
        int loops;
        LoopType type;
        std::vector<Sample> samples;
        bool completes;
    };
    // A yoyo's second loop runs back, so at 1.25 s it is a quarter of the way down from 10, at
    // 7.5, and it finishes at 0. An incremental loop starts where the last one ended, so its
    // second covers 10 to 20. A restarting tween still finishes on 10, since no further loop takes
    // it back to the start.
    const Row rows[] = {
        {"restart", 2, LoopType::Restart, {{0.5, 5}, {1.25, 2.5}, {2.0, 10}}, true},
        {"yoyo", 2, LoopType::Yoyo, {{0.5, 5}, {1.25, 7.5}, {2.0, 0}}, true},
        {"incremental", 2, LoopType::Incremental, {{0.5, 5}, {1.5, 15}, {2.0, 20}}, true},
        {"forever", -1, LoopType::Restart, {{0.5, 5}, {1.25, 2.5}, {2.5, 5}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestWorld w;
        Transform& t = Box(w);
        int steps = 0;
        int completes = 0;
        Tween tw = tween::LocalMoveX(t, 10, 1)
                       .SetEase(Ease::Linear)
                       .SetLoops(row.loops, row.type)
                       .OnStepComplete([&] { steps++; })
                       .OnComplete([&] { completes++; });
        double now = 0;
        for (const Sample& s : row.samples) {
            // Sample times count from the start of the tween, so the world moves only by the
            // difference from the previous sample.
            w.Advance(s.at - now);
            now = s.at;
            EXPECT_NEAR(t.localPosition.x, s.x, 1e-4) << "at " << s.at;
        }
        // Every row is brought to 2.5 s. Loop ends have then passed at 1 s and 2 s, which gives
        // two steps for the endless row as well; its third would come at 3 s.
        w.Advance(2.5 - now);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, row.completes ? 1 : 0);
        EXPECT_EQ(tw.IsActive(), !row.completes);
    }
}

TEST(Tweens, FromJumpsToTheGivenValueAtOnceAndPlaysBackToTheCurrentOne) {
    TestWorld w;
    Transform& t = Box(w);
    t.localScale = {2, 2, 2};
    // From swaps the ends: the given 3 becomes the start and the current 2 the end, so halfway is
    // 2.5. The jump to 3 happens inside the call, so the old scale isn't seen for a frame first.
    tween::Scale(t, 3, 1).SetEase(Ease::Linear).From();
    EXPECT_EQ(t.localScale, Vector3(3, 3, 3)); // before any frame
    w.Advance(0.5);
    EXPECT_EQ(t.localScale, Vector3(2.5f, 2.5f, 2.5f));
    w.Advance(0.5);
    EXPECT_EQ(t.localScale, Vector3(2, 2, 2));

    // Relative: from the current value plus the given one.
    Transform& u = Box(w, {1, 1});
    tween::LocalMove(u, {0, 2}, 0.5f).From(true);
    EXPECT_EQ(u.localPosition, Vector3(1, 3));
    w.Advance(0.5);
    EXPECT_EQ(u.localPosition, Vector3(1, 1));

    // A colour flash played from a start value, three times over.
    auto* text = w.CreateObject("text")->AddComponent<TintProbe>();
    text->color = {0, 0, 0, 1};
    tween::ColorTo(*text, Color{1, 1, 1, 0.2f}, 0.5f).From().SetLoops(3).SetEase(Ease::Linear);
    EXPECT_EQ(text->color, Color(1, 1, 1, 0.2f));
    w.Advance(0.25);
    EXPECT_NEAR(text->color.r, 0.5f, 1e-5);
    EXPECT_NEAR(text->color.a, 0.6f, 1e-5);
    // Now 0.75 s in, the middle of the second loop. Getting 0.5 again shows that each loop starts
    // from the flash colour and not from where the last one ended.
    w.Advance(0.5);
    EXPECT_NEAR(text->color.r, 0.5f, 1e-5);
    w.Advance(0.75);
    EXPECT_EQ(text->color, Color(0, 0, 0, 1));
}

TEST(Tweens, RelativeEndIsAnOffsetFromTheValueAtTheStartAndMoveIsInWorldSpace) {
    TestWorld w;
    Transform& t = Box(w, {1, 1});
    tween::LocalMove(t, {2, -1}, 1).SetRelative().SetEase(Ease::Linear).SetDelay(0.5f);
    w.Advance(0.25);
    t.localPosition = {4, 0}; // before the tween starts
    // Brings the clock to 1.5 s, the delay plus the duration. The offset is added to the value
    // found when the delay ended: {4, 0} + {2, -1} = {6, -1}.
    w.Advance(1.25);
    EXPECT_EQ(t.localPosition, Vector3(6, -1));

    auto* parent = w.CreateObject("parent");
    parent->transform().localPosition = {10, 0};
    auto* child = w.CreateObject("child", parent);
    // The target is a world position. With the parent at x = 10, the child reaches world x = 12
    // with a local x of 2.
    tween::Move(child->transform(), {12, 3}, 1);
    w.Advance(1);
    EXPECT_EQ(child->transform().localPosition, Vector3(2, 3));
}

TEST(Tweens, KillWithoutCompletingStopsWhereItIsAndWithCompletingEndsIt) {
    TestWorld w;
    Transform& a = Box(w);
    Transform& b = Box(w);
    TweenCalls calls;
    Tween ta = tween::LocalMoveX(a, 10, 1)
                   .SetEase(Ease::Linear)
                   .OnComplete(calls.Note("a complete"))
                   .OnKill(calls.Note("a kill"));
    Tween tb = tween::LocalMoveX(b, 10, 1)
                   .SetEase(Ease::Linear)
                   .OnComplete(calls.Note("b complete"))
                   .OnKill(calls.Note("b kill"));
    w.Advance(0.5);
    // A plain kill leaves x at 5 and fires only the kill callback. Kill(true) first writes the end
    // value and fires complete, then kill, all within the call and without a frame.
    ta.Kill();
    tb.Kill(true);
    EXPECT_EQ(a.localPosition.x, 5);
    EXPECT_EQ(b.localPosition.x, 10);
    ta.Kill(true); // gone already: nothing happens
    tb.Kill();
    w.Advance(1);
    EXPECT_EQ(a.localPosition.x, 5);
    EXPECT_EQ(calls.lines, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
}

TEST(Tweens, KillByTargetIdOrObjectTakesOnlyThoseTweens) {
    TestWorld w;
    Transform& a = Box(w);
    Transform& b = Box(w);
    auto* owner = w.CreateObject("owner");
    float value = 0;
    // Both tweens have the transform of a as their target without being told so, which is how the
    // kill by target finds them.
    Tween a1 = tween::LocalMoveX(a, 10, 1);
    Tween a2 = tween::Scale(a, 2, 1);
    // The owner object only ties this tween to a lifetime. SetTarget is what makes Kill(a) find
    // it, and so the count below is 3 and not 2.
    Tween linked = tween::To(
                       *owner, [&] { return value; }, [&](float v) { value = v; }, 1.f, 1)
                       .SetTarget(&a);
    Tween b1 = tween::LocalMoveX(b, 10, 1).SetId("b-move");
    Tween b2 = tween::Scale(b, 2, 1).SetId("b-scale");
    TweenSequence s = tween::NewSequence(w);
    s.Append(tween::LocalMoveY(a, 3, 1)); // goes with its sequence, not with its target

    EXPECT_EQ(tween::Kill(a), 3);
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_TRUE(s.IsActive());
    EXPECT_FALSE(tween::IsTweening(a));
    EXPECT_EQ(tween::KillById(w, "b-move"), 1);
    EXPECT_FALSE(b1.IsActive());
    EXPECT_TRUE(b2.IsActive());
    EXPECT_EQ(tween::KillOnObject(b.gameObject()), 1); // the transform's tweens
    EXPECT_EQ(tween::KillAll(w), 1);                   // the sequence
    EXPECT_EQ(w.Context<TweenManager>().ActiveCount(), 0u);
    // One more frame shows that the move appended to the sequence died with it: y would otherwise
    // leave 0.
    w.Frames(1);
    EXPECT_EQ(a.localPosition, Vector3(0, 0));
}

TEST(Tweens, TweensRunOnInactiveObjectsAndDieSilentlyWithTheirTargetOrOwner) {
    TestWorld w;
    Transform& t = Box(w);
    auto* owner = w.CreateObject("owner");
    TweenCalls calls;
    int sets = 0;
    float value = 0;
    Tween move = tween::LocalMoveX(t, 10, 1)
                     .SetEase(Ease::Linear)
                     .OnComplete(calls.Note("move complete"))
                     .OnKill(calls.Note("move kill"));
    Tween accessor = tween::To(
                         *owner, [&] { return value; },
                         [&](float v) {
                             value = v;
                             sets++;
                         },
                         1.f, 1)
                         .OnComplete(calls.Note("accessor complete"))
                         .OnKill(calls.Note("accessor kill"));
    // Deactivating the object must not pause its tween, so the move still gets halfway.
    t.gameObject().SetActive(false);
    w.Advance(0.5);
    EXPECT_EQ(t.localPosition.x, 5);

    w.Destroy(&t.gameObject());
    w.Destroy(owner);
    w.Frames(1); // still there during this frame's tweens; gone at its end
    // Taken after the frame in which the objects go, because the accessor may still be called
    // during that frame. From here on the count must stand still: a later call would run for an
    // owner that no longer exists.
    const int setsBefore = sets;
    w.Advance(1);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(accessor.IsActive());
    // Neither complete nor kill is reported when a target or owner is destroyed, unlike an
    // explicit Kill.
    EXPECT_TRUE(calls.lines.empty());
}

TEST(Tweens, TweensOnOnePropertyAllRunInCreationOrder) {
    TestWorld w;
    Transform& t = Box(w);
    std::vector<std::string> order;
    Tween up = tween::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).OnUpdate([&] { order.push_back("up"); });
    Tween down =
        tween::LocalMoveX(t, -10, 1).SetEase(Ease::Linear).OnUpdate([&] { order.push_back("down"); });
    w.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"up", "down"}));
    // Both start in frame 1, in order: the second reads what the first wrote, and writes last.
    const float start = 10.f / 60;
    // Thirty frames are halfway for both tweens. The one going down started from 10/60, about
    // 0.167, so it stands at 0.167 - 10.167 / 2, about -4.917. Because it writes last, its value
    // is the one that stays.
    w.Frames(29);
    EXPECT_NEAR(t.localPosition.x, start + (-10 - start) / 2, 1e-4);
    EXPECT_TRUE(up.IsActive());
    // With the last writer gone, the other tween's value shows again. It kept its own start and
    // end all along, so it still finishes on 10.
    down.Kill();
    w.Advance(0.5);
    EXPECT_EQ(t.localPosition.x, 10);
}

TEST(Tweens, PausePlayBackwardsGotoRestartRewindAndComplete) {
    TestWorld w;
    Transform& t = Box(w);
    TweenCalls calls;
    Tween m = tween::LocalMoveX(t, 10, 1)
                  .SetEase(Ease::Linear)
                  .SetAutoKill(false)
                  .OnComplete(calls.Note("complete"))
                  .OnRewind(calls.Note("rewind"));
    // A reference, so each check below reads the live position.
    float& x = t.localPosition.x;
    w.Advance(0.5);
    m.Pause();
    EXPECT_FALSE(m.IsPlaying());
    w.Advance(1);
    EXPECT_EQ(x, 5);
    m.Play();
    w.Advance(0.5);
    EXPECT_EQ(x, 10);
    EXPECT_TRUE(m.IsComplete());
    EXPECT_TRUE(m.IsActive()); // kept: no auto-kill
    m.Play();                  // complete: nothing to play
    w.Advance(0.25);
    EXPECT_EQ(x, 10);

    // Playing back from the end takes as long as playing forward: 0.25 s brings 10 down to 7.5.
    // Reaching the start stops the tween and fires rewind, not complete.
    m.PlayBackwards();
    w.Advance(0.25);
    EXPECT_FLOAT_EQ(x, 7.5f);
    w.Advance(0.75);
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(m.IsPlaying());
    EXPECT_EQ(calls.lines, (std::vector<std::string>{"complete", "rewind"}));

    // Goto writes the value at once and leaves the tween stopped, as it was before the call.
    m.Goto(0.25f);
    EXPECT_EQ(x, 2.5f);
    w.Advance(0.5);
    EXPECT_EQ(x, 2.5f); // paused there

    m.Restart();
    EXPECT_EQ(x, 0);
    w.Advance(1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(calls.Count("complete"), 2u);

    // Rewind jumps to the start and stops there. It fires the same callback as reaching the start
    // by playing backwards, hence the second count.
    m.Rewind();
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(m.IsPlaying());
    EXPECT_EQ(calls.Count("rewind"), 2u);
    m.PlayForward();
    w.Advance(0.5);
    EXPECT_EQ(x, 5);
    m.Complete();
    EXPECT_EQ(x, 10);
    EXPECT_EQ(calls.Count("complete"), 3u);
}

TEST(Tweens, UnscaledTweensIgnoreTheTimeScale) {
    TestWorld w;
    Transform& scaled = Box(w);
    Transform& unscaled = Box(w);
    tween::LocalMoveX(scaled, 10, 1).SetEase(Ease::Linear);
    tween::LocalMoveX(unscaled, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
    w.time().timeScale = 0;
    w.Advance(0.5);
    EXPECT_EQ(scaled.localPosition.x, 0);
    EXPECT_EQ(unscaled.localPosition.x, 5);
    // At double speed 0.25 s of real time is 0.5 s for the scaled tween, which has stood at 0
    // until now, so it gets to 5. The unscaled one has 0.75 s behind it.
    w.time().timeScale = 2;
    w.Advance(0.25);
    EXPECT_FLOAT_EQ(scaled.localPosition.x, 5);
    EXPECT_FLOAT_EQ(unscaled.localPosition.x, 7.5f);
}

TEST(Tweens, CallbacksMayKillAndThrowWithoutHurtingOtherTweens) {
    TestWorld w;
    w.ExpectExceptions(true);
    Transform& a = Box(w);
    Transform& b = Box(w);
    // Declared before the tween is made so that the callback can capture the handle and kill the
    // tween from inside its own update.
    Tween self;
    int updates = 0;
    self = tween::LocalMoveX(a, 10, 1).OnUpdate([&] {
        if (++updates == 3) {
            self.Kill();
        }
    });
    int completes = 0;
    tween::LocalMoveX(b, 10, 1).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] {
        completes++;
    });
    w.Advance(1);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(b.localPosition.x, 10);
    // One throw for each of the 60 frames, the last included: a throwing update neither stops its
    // tween nor keeps complete from firing.
    EXPECT_EQ(w.CaughtExceptions(), 60);
    EXPECT_TRUE(w.log().Contains("boom"));
}

} // namespace
} // namespace vesk::testing
