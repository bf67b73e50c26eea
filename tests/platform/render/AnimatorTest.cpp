/*
 * Runs Animator in a simulated world, frame by frame, and compares what happened with exact frame
 * numbers. A controller parsed from JSON supplies states, events and transitions. When an event
 * comes due, the animator calls a RenderProbe method by name on the same object, the probe appends
 * a line to the world's CallLog, and the tests compare those lines. There are 60 frames to the
 * second, so an event at 0.3 s is due 18 frames after the play. Tests that loop over cases build a
 * fresh world for each one, so the frame count and the log start again from nothing.
 */
#include "platform/render/Animator.h"
#include "RenderProbe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace vesk::testing {
namespace {

// In shout the event at 0.3 s is listed before the one at 0 s, yet Begin is expected first, so
// events must fire by time and not by list order. The transition to attack has no source state,
// while the others name theirs. Clip lengths and event times determine the frame numbers expected
// below: moving Mark from 0.3 s to 0.4 s would shift it from frame 18 to frame 24.
constexpr const char* kNpc = R"({"controllers": [{
  "name": "Npc", "defaultState": "idle",
  "parameters": [
    {"name": "speed", "type": "float"},
    {"name": "isWorking", "type": "bool"},
    {"name": "hits", "type": "int", "default": 2},
    {"name": "attack", "type": "trigger"}],
  "states": [
    {"name": "idle", "length": 1, "loop": true},
    {"name": "walk", "length": 1, "loop": true, "events": [{"time": 0.3, "method": "Step"}]},
    {"name": "shout", "length": 1,
     "events": [{"time": 0.3, "method": "Mark", "arg": "hey"}, {"time": 0, "method": "Begin"}]},
    {"name": "attack", "length": 0.5, "events": [{"time": 0.3, "method": "Missing"}]},
    {"name": "vanish", "length": 0.5, "hideAtEnd": true},
    {"name": "chain", "length": 1,
     "events": [{"time": 0.1, "method": "Switch", "arg": "walk"}, {"time": 0.2, "method": "Mark", "arg": "late"}]},
    {"name": "work", "length": 1, "loop": true},
    {"name": "run", "length": 1, "loop": true}],
  "transitions": [
    {"from": "idle", "to": "run", "conditions": [{"parameter": "speed", "mode": "greater", "threshold": 0.1}]},
    {"from": "run", "to": "idle", "conditions": [{"parameter": "speed", "mode": "less", "threshold": 0.1}]},
    {"to": "attack", "conditions": [{"parameter": "attack", "mode": "if"}]},
    {"from": "attack", "to": "idle", "exitTime": 1},
    {"from": "idle", "to": "work", "conditions": [{"parameter": "isWorking", "mode": "if"}]}]
}]})";

// Plays a state from Update or LateUpdate of one frame.
class Starter : public Component {
    VESK_COMPONENT(Starter, Component)
public:
    // The default matches no frame, because the count is 0 before the first frame and rises from
    // there.
    int64_t frame = -1;
    bool late = false;
    std::string state;
    void Update() override {
        if (!late && world().time().frameCount == frame) {
            // The Animator must be on the same object as the Starter.
            GetComponent<Animator>()->Play(state);
        }
    }
    // A state started here gets its first events one frame later: played in frame 5, the event at
    // 0 s is expected in frame 6.
    void LateUpdate() override {
        if (late && world().time().frameCount == frame) {
            GetComponent<Animator>()->Play(state);
        }
    }
};
VESK_DEFINE_COMPONENT(Starter, "Starter")

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The errors are kept in a variable so that the first one can be printed. The message is
        // evaluated when the assertion fails, and then the list is not empty. A fatal failure in
        // SetUp also makes gtest skip the test body.
        auto errors =
            w.Context<AnimatorControllers>().LoadControllers(nlohmann::json::parse(kNpc), "npc.json");
        ASSERT_TRUE(errors.empty()) << errors.front();
    }

    // A woken object with a probe and an animator of the Npc controller.
    Animator* Make(const std::string& name = "Npc", bool keepState = false) {
        // The fields are filled in before EndBuild, so the animator already has its controller
        // name and keep flag when it wakes.
        w.BeginBuild();
        GameObject* o = w.CreateObject(name);
        o->AddComponent<RenderProbe>();
        auto* a = o->AddComponent<Animator>();
        a->controller = "Npc";
        a->keepStateOnDisable = keepState;
        w.EndBuild();
        return a;
    }

    const std::vector<std::string>& Calls() { return w.Context<CallLog>().lines; }
    // Compares the whole line, frame number included; CallLog::Count matches by prefix and can
    // leave the frame out.
    bool Called(const std::string& line) {
        return std::find(Calls().begin(), Calls().end(), line) != Calls().end();
    }

    TestWorld w;
};

TEST_F(AnimatorTest, EventsFireOnceAtTheirTimeCountedFromThePlay) {
    struct Case {
        const char* when;
        int64_t frame; // -1: played between frames, before the first
        bool late;
        const char* begin;
        const char* mark;
    };
    // A play before the first frame puts 0.3 s at frame 18. A play in frame 5 puts it at 5 + 18 =
    // 23, from Update and LateUpdate alike, because the frame of the play counts as time 0 in
    // both. The two differ in when the event at 0 s is delivered: in frame 5 itself or in frame 6.
    const Case cases[] = {
        {"before the first frame", -1, false, "Npc.Begin@1", "Npc.Mark:hey@18"},
        {"in Update", 5, false, "Npc.Begin@5", "Npc.Mark:hey@23"},
        {"in LateUpdate", 5, true, "Npc.Begin@6", "Npc.Mark:hey@23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        TestWorld world;
        ASSERT_TRUE(
            world.Context<AnimatorControllers>().LoadControllers(nlohmann::json::parse(kNpc)).empty());
        GameObject* o = world.CreateObject("Npc");
        o->AddComponent<RenderProbe>();
        auto* a = o->AddComponent<Animator>();
        a->SetController("Npc");
        auto* s = o->AddComponent<Starter>();
        s->state = "shout";
        s->frame = c.frame;
        s->late = c.late;
        if (c.frame < 0) {
            a->Play("shout");
        }
        // Twice the length of the clip or nearly so, which leaves room for a wrongly repeated
        // event to show up in the log.
        world.Frames(120);
        EXPECT_EQ(world.Context<CallLog>().lines, (std::vector<std::string>{c.begin, c.mark}));
    }
}

TEST_F(AnimatorTest, PlayOfTheRunningStateKeepsItsTimeAndLoopsFireEachCycle) {
    Animator* a = Make();
    int moves = 0;
    std::string moved;
    // The move callback is expected once per frame with that frame's step, so the 180 frames below
    // give 180 calls.
    a->onAnimatorMove.Add([&](const std::string& state, float dt) {
        moves++;
        moved = state;
        EXPECT_FLOAT_EQ(dt, TestWorld::kFrame);
    });
    a->Play("walk");
    w.Frames(30);
    a->Play("walk");
    EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-4);
    w.Frames(150); // 3 s of a 1 s loop: the event at 0.3 s of each cycle
    // The event comes 18 frames into each cycle of 60: 18, 78 and 138. Had the second Play
    // restarted the clip at frame 30, the second Step would have moved to frame 108.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Npc.Step@18", "Npc.Step@78", "Npc.Step@138"}));
    // Normalized time keeps counting whole cycles in a loop: 180 frames of a 60-frame clip read 3,
    // not 0.
    EXPECT_NEAR(a->NormalizedTime(), 3.0f, 1e-4);
    EXPECT_EQ(moves, 180);
    EXPECT_EQ(moved, "walk");

    // A finished clip stays finished; a normalized time restarts it.
    a->Play("shout");
    w.Frames(70);
    a->Play("shout");
    w.Frames(70);
    EXPECT_EQ(w.Context<CallLog>().Count("Npc.Mark:hey"), 1u);
    a->Play("shout", 0);
    w.Frames(70);
    EXPECT_EQ(w.Context<CallLog>().Count("Npc.Mark:hey"), 2u);
    // The restart came after 180 + 70 + 70 = 320 frames, and the mark follows 18 frames later.
    EXPECT_TRUE(Called("Npc.Mark:hey@338"));
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndIgnored) {
    Animator* a = Make();
    a->Play("attack");
    // The clip lasts 30 frames, so 40 frames cover both the event at 0.3 s and the exit back to
    // idle.
    w.Frames(40);
    EXPECT_EQ(w.log().Count("No component of Npc has method Missing"), 1u);
    EXPECT_EQ(a->CurrentState(), "idle"); // the clip ran on to its exit at 0.5 s

    a->Play("nope");
    EXPECT_TRUE(w.log().Contains("Animator of Npc: no state 'nope' in controller 'Npc'"));
    EXPECT_EQ(a->CurrentState(), "idle");

    a->SetController("Ghost");
    EXPECT_TRUE(w.log().Contains("Animator of Npc: no controller 'Ghost'"));
    a->Play("idle");
    // With an unknown controller there is no current state, and Play does not bring one back.
    EXPECT_EQ(a->CurrentState(), "");
    w.Frames(2);

    // Registered later, the controller is picked up.
    AnimatorController ghost;
    ghost.name = "Ghost";
    // This is the controller's one state and no default is named here, yet it is the state
    // expected after the next frame.
    ghost.states.push_back({"float", 1, true, 1, false, {}});
    ASSERT_TRUE(w.Context<AnimatorControllers>().Register(ghost));
    w.Frames(1);
    EXPECT_EQ(a->CurrentState(), "float");
}

TEST_F(AnimatorTest, HideAtEndHidesWhenTheClipEndsAndWakingStartsOver) {
    Animator* a = Make();
    std::vector<std::string> ends;
    a->onClipEnd.Add(
        [&](const std::string& s) { ends.push_back(s + "@" + std::to_string(w.time().frameCount)); });
    // Moves the parameter away from its default of 2, so that the check after waking can tell a
    // reset from a value left alone.
    a->SetInteger("hits", 5);
    a->Play("vanish");
    // The clip is 0.5 s, or 30 frames, long: the object must still be shown after 29 frames and
    // hidden after one more.
    w.Frames(29);
    EXPECT_TRUE(a->gameObject().ActiveSelf());
    w.Frames(1);
    EXPECT_FALSE(a->gameObject().ActiveSelf());
    EXPECT_EQ(ends, (std::vector<std::string>{"vanish@30"}));

    a->gameObject().SetActive(true);
    EXPECT_EQ(a->CurrentState(), "idle");
    EXPECT_EQ(a->StateTime(), 0.0);
    EXPECT_EQ(a->GetInteger("hits"), 2);
    // A full second of idle, twice the length of vanish, shows that the old clip does not go on
    // and hide the object again.
    w.Frames(60);
    EXPECT_TRUE(a->gameObject().ActiveSelf());
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPoseAndEnablingStartsOverUnlessKept) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "started over");
        TestWorld world;
        ASSERT_TRUE(
            world.Context<AnimatorControllers>().LoadControllers(nlohmann::json::parse(kNpc)).empty());
        GameObject* o = world.CreateObject("Npc");
        o->AddComponent<RenderProbe>();
        auto* a = o->AddComponent<Animator>();
        a->keepStateOnDisable = keep;
        a->SetController("Npc");
        a->Play("walk");
        world.Frames(10);
        a->SetEnabled(false);
        world.Frames(30);
        // The 30 disabled frames add nothing to the state time, which stays at the 10 frames
        // played before.
        EXPECT_NEAR(a->StateTime(), 10 * TestWorld::kFrame, 1e-6);
        EXPECT_TRUE(world.Context<CallLog>().lines.empty());
        a->SetEnabled(true);
        EXPECT_EQ(a->CurrentState(), keep ? "walk" : "idle");
        world.Frames(8);
        // When kept, walk resumes at 10 frames and needs 8 more to reach 0.3 s; the world is then
        // at 10 + 30 + 8 = 48. When started over, the object is in idle, which has no events.
        EXPECT_EQ(world.Context<CallLog>().lines,
                  keep ? std::vector<std::string>{"Npc.Step@48"} : std::vector<std::string>{});
    }
}

TEST_F(AnimatorTest, ParametersAndTriggersDriveTransitions) {
    Animator* a = Make();
    EXPECT_EQ(a->GetInteger("hits"), 2);
    a->SetFloat("speed", 1);
    w.Frames(1);
    EXPECT_EQ(a->CurrentState(), "run");
    a->SetFloat("speed", 0);
    w.Frames(1);
    EXPECT_EQ(a->CurrentState(), "idle");

    // A trigger reset before the next frame must leave no trace, since transitions are evaluated
    // while a frame runs.
    a->SetTrigger("attack");
    a->ResetTrigger("attack");
    w.Frames(1);
    EXPECT_EQ(a->CurrentState(), "idle");
    a->SetTrigger("attack");
    EXPECT_TRUE(a->GetTrigger("attack"));
    w.Frames(1);
    EXPECT_EQ(a->CurrentState(), "attack");
    EXPECT_FALSE(a->GetTrigger("attack")); // taken by the transition
    // The frame that took the transition counts as time 0 of attack, so 29 more frames stay inside
    // the 30-frame clip and the next one reaches the exit.
    w.Frames(29);
    EXPECT_EQ(a->CurrentState(), "attack");
    w.Frames(1);
    EXPECT_EQ(a->CurrentState(), "idle"); // the exit at the clip's end

    // The previous check left the animator in idle, the source state of this transition.
    a->SetBool("isWorking", true);
    w.Frames(1);
    EXPECT_EQ(a->CurrentState(), "work");

    // Wrong names and types are logged once and change nothing.
    a->SetFloat("nope", 1);
    a->SetFloat("nope", 2);
    EXPECT_EQ(a->GetFloat("nope"), 0);
    EXPECT_EQ(w.log().Count("no parameter 'nope'"), 1u);
    // Gives speed a value other than 0, so that a SetBool that wrote to it would be noticed.
    a->SetFloat("speed", 0.5f);
    a->SetBool("speed", true);
    EXPECT_TRUE(w.log().Contains("SetBool on the float parameter 'speed'"));
    EXPECT_EQ(a->GetFloat("speed"), 0.5f);
}

TEST_F(AnimatorTest, PlaybackSpeedAndTimeScale) {
    struct Case {
        float speed;
        float timeScale;
        bool unscaled;
        const char* mark; // nullptr: never within a second
    };
    // The frame of the mark is 18 / (speed * timeScale): double speed gives 9 and half time scale
    // gives 36. A zero in either holds the clip at its start, unless unscaled time makes it ignore
    // the time scale.
    const Case cases[] = {
        {1, 1, false, "Npc.Mark:hey@18"}, {2, 1, false, "Npc.Mark:hey@9"},
        {0, 1, false, nullptr},           {1, 0, false, nullptr},
        {1, 0, true, "Npc.Mark:hey@18"},  {1, 0.5f, false, "Npc.Mark:hey@36"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " timeScale " << c.timeScale);
        TestWorld world;
        ASSERT_TRUE(
            world.Context<AnimatorControllers>().LoadControllers(nlohmann::json::parse(kNpc)).empty());
        GameObject* o = world.CreateObject("Npc");
        o->AddComponent<RenderProbe>();
        auto* a = o->AddComponent<Animator>();
        a->SetController("Npc");
        a->speed = c.speed;
        a->unscaledTime = c.unscaled;
        world.time().timeScale = c.timeScale;
        a->Play("shout");
        world.Frames(60);
        std::vector<std::string> marks;
        for (const auto& l : world.Context<CallLog>().lines) {
            // Keeps lines that start with the prefix, which drops the Begin call that shout also
            // makes.
            if (l.rfind("Npc.Mark", 0) == 0) {
                marks.push_back(l);
            }
        }
        EXPECT_EQ(marks, c.mark ? std::vector<std::string>{c.mark} : std::vector<std::string>{});
    }
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheClipItCameFrom) {
    Animator* a = Make();
    a->Play("chain");
    w.Frames(60);
    // Switch fires at 0.1 s, frame 6, and walk starts from zero there, so Step follows at 6 + 18 =
    // 24. The event "late" would have been due at frame 12, but it belongs to the clip that was
    // left.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Npc.Switch:walk@6", "Npc.Step@24"}));
    EXPECT_EQ(a->CurrentState(), "walk");
}

} // namespace
} // namespace vesk::testing
