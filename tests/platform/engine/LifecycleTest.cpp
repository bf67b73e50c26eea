/*
 * Pins down the order in which a World wakes, starts, updates, disables and destroys components,
 * and how frames, scene loads and quitting fit around that. Callbacks append lines to the world's
 * Trace context; a typical test clears them after its setup, runs Frames or Step, and compares the
 * whole list, so an extra or misplaced callback fails too. Small component classes between the
 * tests supply behaviour that Probe is not used for. Destruction, scene loads and quitting wait
 * for the end of a frame, which is why a frame is run before their effects are checked.
 */
#include "Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace vesk::testing {
namespace {

// Returns the trace itself, not a copy, so Lines(w).clear() lets the next expectation start from
// nothing.
std::vector<std::string>& Lines(World& w) {
    return w.Context<Trace>().lines;
}

// quiet is set after AddComponent returns, when Awake and OnEnable have already been logged. A
// quiet probe still logs Start, enable, disable and destroy, but not its per-frame callbacks.
Probe* MakeProbe(World& w, const std::string& name, GameObject* parent = nullptr, bool quiet = true) {
    GameObject* o = w.CreateObject(name, parent);
    auto* p = o->AddComponent<Probe>();
    p->quiet = quiet;
    return p;
}

TEST(Lifecycle, SceneLoadWakesInCreationOrderAndStartsNextFrame) {
    TestWorld w;
    w.RegisterScene("S", [](World& world) {
        GameObject* a = world.CreateObject("a");
        a->AddComponent<Probe>()->quiet = true;
        GameObject* hidden = world.CreateObject("hidden");
        hidden->SetActive(false);
        hidden->AddComponent<Probe>()->quiet = true;
        GameObject* b = world.CreateObject("b", a);
        auto* off = b->AddComponent<Probe>();
        off->quiet = true;
        // Waking is held back while a scene is being built, so b can be disabled here before its
        // Awake. It then logs b.Awake but neither OnEnable nor OnDisable, while hidden, being
        // inactive, logs nothing.
        off->SetEnabled(false);
        world.CreateObject("c")->AddComponent<Probe>()->quiet = true;
    });
    w.LoadScene("S");
    w.Frames(1); // loads at the end of this frame
    EXPECT_EQ(Lines(w),
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "c.Awake", "c.OnEnable"}));
    Lines(w).clear();
    w.Frames(1);
    EXPECT_EQ(Lines(w), (std::vector<std::string>{"a.Start", "c.Start"}));

    // The inactive object wakes at its first activation; the disabled component never starts.
    Lines(w).clear();
    w.FindObject("hidden", true)->SetActive(true);
    EXPECT_EQ(Lines(w), (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
    w.Frames(3);
    EXPECT_EQ(w.Context<Trace>().Count("b.Start"), 0u);
    EXPECT_EQ(w.Context<Trace>().Count("hidden.Start"), 1u);
}

TEST(Lifecycle, AddComponentWakesAtOnceAndStartsBeforeFirstUpdate) {
    TestWorld w;
    Probe* p = MakeProbe(w, "p", nullptr, false);
    EXPECT_EQ(Lines(w), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    Lines(w).clear();
    w.Step(0.02f); // one fixed step and one frame
    EXPECT_EQ(Lines(w), (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    (void)p;
}

// Enables another probe from its FixedUpdate once.
class Enabler : public Component {
    VESK_COMPONENT(Enabler, Component)
public:
    Ref<Probe> target;
    void FixedUpdate() override {
        // The null test covers a target that has been destroyed. Testing Enabled makes this act in
        // the first fixed step and do nothing in the second.
        if (Probe* t = target.Get(); t && !t->Enabled()) {
            t->SetEnabled(true);
        }
    }
};
VESK_DEFINE_COMPONENT(Enabler, "Enabler")

TEST(Lifecycle, StartRunsBeforeTheFirstFixedUpdateOfAComponentEnabledDuringFixedSteps) {
    TestWorld w;
    GameObject* o = w.CreateObject("o");
    auto* en = o->AddComponent<Enabler>();
    Probe* late = MakeProbe(w, "late", nullptr, false);
    // No frame has run yet, so late has woken but not started. Clearing the trace below removes
    // its first OnEnable, and IndexOf then finds the one caused by en.
    late->SetEnabled(false);
    en->target = late;
    Lines(w).clear();
    // In the first step en enables late, which does not join the pass already running. Start comes
    // before the second step, and that step gives late its single FixedUpdate.
    w.Step(0.04f); // two fixed steps in one frame
    auto& t = w.Context<Trace>();
    ASSERT_EQ(t.Count("late.Start"), 1u);
    EXPECT_LT(t.IndexOf("late.OnEnable"), t.IndexOf("late.Start"));
    EXPECT_LT(t.IndexOf("late.Start"), t.IndexOf("late.FixedUpdate"));
    EXPECT_EQ(t.Count("late.FixedUpdate"), 1u); // only the second step
}

TEST(Lifecycle, SetActiveRunsDisableAndEnableAtOnceOnTheWholeSubtree) {
    TestWorld w;
    Probe* root = MakeProbe(w, "root");
    Probe* child = MakeProbe(w, "child", &root->gameObject());
    Probe* grand = MakeProbe(w, "grand", &child->gameObject());
    Probe* sleeping = MakeProbe(w, "sleeping", &root->gameObject());
    sleeping->gameObject().SetActive(false);
    Probe* disabled = MakeProbe(w, "disabled", &root->gameObject());
    disabled->SetEnabled(false);
    w.Frames(1);
    Lines(w).clear();

    root->gameObject().SetActive(false);
    EXPECT_EQ(Lines(w), (std::vector<std::string>{"root.OnDisable", "child.OnDisable", "grand.OnDisable"}));
    // Switching root changes what grand inherits, not its own flag, so restoring root brings grand
    // back without touching it.
    EXPECT_FALSE(grand->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(grand->gameObject().ActiveSelf());

    Lines(w).clear();
    w.Frames(2); // nothing runs on an inactive subtree
    EXPECT_TRUE(Lines(w).empty());

    root->gameObject().SetActive(true);
    EXPECT_EQ(Lines(w), (std::vector<std::string>{"root.OnEnable", "child.OnEnable", "grand.OnEnable"}));
    EXPECT_FALSE(sleeping->gameObject().ActiveInHierarchy());
}

TEST(Lifecycle, EnableEventsFollowOnEnableAndOnDisableOnly) {
    TestWorld w;
    Probe* root = MakeProbe(w, "root");
    Probe* child = MakeProbe(w, "child", &root->gameObject());
    Probe* off = MakeProbe(w, "off", &root->gameObject());
    off->SetEnabled(false);
    w.Frames(1);
    std::vector<std::string> seen;
    EventToken token = w.componentEnabledChanged.Add([&](Component& c, bool on) {
        if (auto* p = dynamic_cast<Probe*>(&c)) {
            // After the callback: the component's own line is already there.
            EXPECT_EQ(Lines(w).back(), p->gameObject().name() + (on ? ".OnEnable" : ".OnDisable"));
            seen.push_back(p->gameObject().name() + (on ? " on" : " off"));
        }
    });
    root->gameObject().SetActive(false);
    root->gameObject().SetActive(false); // no change, no event
    root->gameObject().SetActive(true);
    child->SetEnabled(false);
    off->SetEnabled(true);
    // child is already disabled at this point, so tearing the tree down reports root and off but
    // not child. The frame that follows is needed because Destroy is deferred.
    w.Destroy(&root->gameObject());
    w.Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"root off", "child off", "root on", "child on", "child off",
                                              "off on", "root off", "off off"}));
    // seen is declared after w and dies first; without this the world's event would still hold a
    // lambda with a reference to the dead vector.
    w.componentEnabledChanged.Remove(token);
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
    TestWorld w;
    Probe* p = MakeProbe(w, "p");
    MakeProbe(w, "kid", &p->gameObject());
    Ref<GameObject> ref(&p->gameObject());
    Ref<Probe> pref(p);
    w.Frames(1);
    Lines(w).clear();
    w.Destroy(&p->gameObject());
    EXPECT_TRUE(ref); // still there until the frame ends
    w.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    // The whole tree is disabled, parent first, before OnDestroy reaches any part of it, so p's
    // OnDestroy runs when kid is already disabled.
    EXPECT_EQ(Lines(w),
              (std::vector<std::string>{"p.OnDisable", "kid.OnDisable", "p.OnDestroy", "kid.OnDestroy"}));
    EXPECT_EQ(w.FindObject("kid", true), nullptr);

    Probe* q = MakeProbe(w, "q");
    Ref<Probe> qref(q);
    w.Destroy(&q->gameObject(), 0.5f);
    w.Advance(0.45);
    EXPECT_TRUE(qref);
    w.Advance(0.05);
    EXPECT_FALSE(qref);
}

// A singleton manager in the game's style.
class Manager : public Component {
    VESK_COMPONENT(Manager, Component)
public:
    // A static outlives the world and its scenes, so OnDestroy has to empty it; a stale pointer
    // would make the next Manager log "other".
    static inline Manager* Instance = nullptr;
    void Awake() override {
        if (!Instance) {
            Instance = this;
        }
        world().Context<Trace>().Add("Manager.Awake(instance " +
                                     std::string(Instance == this ? "me" : "other") + ")");
    }
    void OnDestroy() override {
        // Just the holder clears the pointer. A second Manager being destroyed must leave the
        // first one's registration in place.
        if (Instance == this) {
            Instance = nullptr;
        }
        world().Context<Trace>().Add("Manager.OnDestroy");
    }
};
VESK_DEFINE_COMPONENT(Manager, "Manager")

TEST(Lifecycle, SceneLoadTearsDownTheOldSceneBeforeTheNewOneWakes) {
    TestWorld w;
    // Both scenes use this builder, so B brings a new Manager and a new thing under the same
    // names. The line "instance me" shows that the old Manager had cleared Instance before the new
    // one woke.
    auto build = [](World& world) {
        world.CreateObject("mgr")->AddComponent<Manager>();
        world.CreateObject("thing")->AddComponent<Probe>()->quiet = true;
    };
    w.RegisterScene("A", build);
    w.RegisterScene("B", build);
    GameObject* keeper = w.CreateObject("keeper");
    keeper->AddComponent<Probe>()->quiet = true;
    // keeper has a Probe too, yet it is absent from the lines expected below: loading B neither
    // disables nor wakes it again.
    w.DontDestroyOnLoad(keeper);
    w.LoadScene("A");
    w.Frames(2);
    Manager* first = Manager::Instance;
    ASSERT_NE(first, nullptr);
    Lines(w).clear();

    w.LoadScene("B");
    w.Frames(1);
    EXPECT_EQ(Lines(w),
              (std::vector<std::string>{"thing.OnDisable", "Manager.OnDestroy", "thing.OnDestroy",
                                        "Manager.Awake(instance me)", "thing.Awake", "thing.OnEnable"}));
    EXPECT_NE(Manager::Instance, nullptr);
    EXPECT_NE(w.FindObject("keeper"), nullptr);
    EXPECT_EQ(w.ActiveScene(), "B");
}

TEST(Lifecycle, AsyncLoadReportsProgressAndCompletesOnALaterFrame) {
    TestWorld w;
    w.RegisterScene("S", [](World& world) { world.CreateObject("loaded"); });
    auto op = w.LoadSceneAsync("S");
    EXPECT_FALSE(op->isDone);
    float last = op->progress;
    int frames = 0;
    // The cap of 20 frames turns a load that never finishes into a failed check instead of a hang.
    // frames must also end above 1, so finishing within the first frame fails.
    while (!op->isDone && frames < 20) {
        w.Frames(1);
        frames++;
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_GT(frames, 1);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_NE(w.FindObject("loaded"), nullptr);
}

TEST(Lifecycle, ApplicationNoticesArriveInTheirOrder) {
    TestWorld w;
    MakeProbe(w, "p");
    w.Frames(1);
    Lines(w).clear();
    // These two act at once, without a frame. Coming back mirrors leaving: paused then focus lost,
    // focus regained then pause lifted.
    w.GoToBackground();
    w.ReturnToForeground();
    EXPECT_EQ(Lines(w), (std::vector<std::string>{"p.Pause(true)", "p.Focus(false)", "p.Focus(true)",
                                                  "p.Pause(false)"}));

    Lines(w).clear();
    bool flushed = false;
    w.onQuit.Add([&] { flushed = true; });
    GameObject* keeper = w.CreateObject("keeper");
    w.DontDestroyOnLoad(keeper);
    w.Quit();
    EXPECT_TRUE(Lines(w).empty()); // at the end of the frame
    w.Frames(1);
    EXPECT_EQ(Lines(w), (std::vector<std::string>{"p.Pause(true)", "p.Quit", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_TRUE(flushed);
    EXPECT_TRUE(w.HasQuit());
    EXPECT_EQ(w.ObjectCount(), 0u);
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
    struct Row {
        float timeScale;
        int frames;
        int64_t steps;
    };
    // The rows fit 60 frames to the second and a fixed step of 0.02. Three frames make 0.05, which
    // holds two whole steps with 0.01 left over; half scale turns 60 frames into 0.5, so 25 steps;
    // scale 0 gives none. A new world per row keeps leftover time from leaking into the next.
    for (Row row : {Row{1, 60, 50}, Row{1, 3, 2}, Row{0.5f, 60, 25}, Row{0, 60, 0}}) {
        TestWorld w;
        w.time().timeScale = row.timeScale;
        w.Frames(row.frames);
        EXPECT_EQ(w.time().fixedStepCount, row.steps) << "scale " << row.timeScale;
    }
}

// Records the frame phase its callbacks run in, and reads deltaTime in the fixed step.
class PhaseProbe : public Component {
    VESK_COMPONENT(PhaseProbe, Component)
public:
    float fixedDelta = 0;
    void FixedUpdate() override {
        fixedDelta = world().time().deltaTime;
        world().Context<Trace>().Add("FixedUpdate");
    }
    void Update() override { world().Context<Trace>().Add("Update"); }
    void LateUpdate() override { world().Context<Trace>().Add("LateUpdate"); }
};
VESK_DEFINE_COMPONENT(PhaseProbe, "PhaseProbe")

Sequence PhaseSequence(World* w) {
    // The first wait ends after Update and before the tweens, the second after the camera system
    // and before http. A bare World pointer is held across both waits, so the world must outlive
    // the sequence.
    co_await NextFrame();
    w->Context<Trace>().Add("sequence");
    co_await EndOfFrame();
    w->Context<Trace>().Add("end of frame");
}

TEST(Lifecycle, FrameOrder) {
    TestWorld w;
    GameObject* o = w.CreateObject("o");
    auto* probe = o->AddComponent<PhaseProbe>();
    w.Frames(1);
    for (auto [phase, name] :
         {std::pair{FramePhase::Input, "input"}, std::pair{FramePhase::Physics, "physics"},
          std::pair{FramePhase::UI, "ui"}, std::pair{FramePhase::Tweens, "tweens"},
          std::pair{FramePhase::Animators, "animators"}, std::pair{FramePhase::AfterLateUpdate, "camera"},
          std::pair{FramePhase::Http, "http"}}) {
        std::string label = name;
        w.AddSystem(phase, [&w, label] { w.Context<Trace>().Add(label); });
    }
    probe->StartSequence(PhaseSequence(&w));
    Lines(w).clear();
    w.Step(0.02f);
    EXPECT_EQ(Lines(w), (std::vector<std::string>{"input", "FixedUpdate", "physics", "ui", "Update",
                                                  "sequence", "tweens", "animators", "LateUpdate", "camera",
                                                  "end of frame", "http"}));
    EXPECT_FLOAT_EQ(probe->fixedDelta, 0.02f);
}

class Thrower : public Component {
    VESK_COMPONENT(Thrower, Component)
public:
    void Update() override { throw std::runtime_error("boom"); }
};
VESK_DEFINE_COMPONENT(Thrower, "Thrower")

TEST(Lifecycle, AnEscapedExceptionIsLoggedWithObjectAndCallbackAndTheFrameGoesOn) {
    TestWorld w;
    w.ExpectExceptions(true);
    w.CreateObject("bad")->AddComponent<Thrower>();
    MakeProbe(w, "good", nullptr, false);
    w.Frames(1);
    EXPECT_EQ(w.CaughtExceptions(), 1);
    EXPECT_TRUE(w.log().Contains("Exception in bad (Thrower).Update: boom"));
    // good was added after bad, and LateUpdate belongs to a later pass than the one that threw:
    // the exception ends that one callback, not the frame.
    EXPECT_EQ(w.Context<Trace>().Count("good.LateUpdate"), 1u);
}

TEST(Lifecycle, HierarchyQueries) {
    TestWorld w;
    GameObject* bg = w.CreateObject("BG");
    GameObject* panel = w.CreateObject("Panel", bg);
    GameObject* part = w.CreateObject("Part6_1", panel);
    GameObject* other = w.CreateObject("Other", bg);
    EXPECT_EQ(bg->FindChild("Panel/Part6_1"), part);
    EXPECT_EQ(w.FindObject("BG/Panel/Part6_1"), part);
    EXPECT_EQ(bg->FindChild("Panel/Nope"), nullptr);
    EXPECT_EQ(part->Path(), "BG/Panel/Part6_1");

    other->SetSiblingIndex(0);
    EXPECT_EQ(bg->children().front(), other);
    EXPECT_EQ(panel->SiblingIndex(), 1);

    bg->transform().localPosition = {10, 0, 0};
    bg->transform().localScale = {2, 2, 1};
    part->transform().localPosition = {1, 1, 0};
    // x is 10 + 2 * 1 = 12 and y is 0 + 2 * 1 = 2: BG's scale applies to the local offset, then
    // its position is added. Panel contributes nothing.
    EXPECT_EQ(part->transform().position(), (Vector3{12, 2, 0}));
    // true keeps the place in the world, so BG's scale of 2 moves into the part's own localScale.
    // The later call with false keeps the local values instead, and the world place may change.
    part->SetParent(nullptr, true);
    EXPECT_EQ(part->transform().position(), (Vector3{12, 2, 0}));
    EXPECT_EQ(part->transform().localScale, (Vector3{2, 2, 1}));
    part->SetParent(other, false);
    EXPECT_EQ(part->transform().localPosition, (Vector3{12, 2, 0}));

    bg->transform().localEulerAngles = {0, 0, -90};
    EXPECT_FLOAT_EQ(bg->transform().eulerAngles().z, 270.f);
}

// Frame callbacks reach every class that declares them, however it declares them.
class PrivateStepper : public Component {
    VESK_COMPONENT(PrivateStepper, Component)
public:
    int steps = 0;

private:
    void Update() override { ++steps; }
};
VESK_DEFINE_COMPONENT(PrivateStepper, "PrivateStepper")

// No info of its own: the class info is its base's, which declares no Update.
class Unregistered : public PrivateStepper {
public:
    int late = 0;
    // The inherited info lists kUpdate alone, so going by it would leave late at 0; the test wants
    // 3 after three frames.
    void LateUpdate() override { ++late; }
};

class Idle : public Component {
    VESK_COMPONENT(Idle, Component)
};
VESK_DEFINE_COMPONENT(Idle, "Idle")

TEST(Lifecycle, FrameCallbacksReachPrivateOverridesAndClassesWithoutTheirOwnInfo) {
    EXPECT_EQ(Idle::StaticClass().frameCallbacks, 0);
    EXPECT_EQ(PrivateStepper::StaticClass().frameCallbacks, ClassInfo::kUpdate);
    TestWorld w;
    GameObject* o = w.CreateObject("o");
    auto* stepper = o->AddComponent<PrivateStepper>();
    auto* other = o->AddComponent<Unregistered>();
    o->AddComponent<Idle>();
    w.Frames(3);
    EXPECT_EQ(stepper->steps, 3);
    EXPECT_EQ(other->steps, 3);
    EXPECT_EQ(other->late, 3);
}

// GetComponent finds a component by every class it is: through the binding tables where a class has
// its own, through the language where it has none or is an interface (first base here, so the
// component sits at an offset inside the object).
struct Marker {
    virtual ~Marker() = default;
};

class MarkedStepper : public Marker, public PrivateStepper {
    VESK_COMPONENT(MarkedStepper, PrivateStepper)
};
VESK_DEFINE_COMPONENT(MarkedStepper, "MarkedStepper")

TEST(Lifecycle, GetComponentFindsAComponentByEveryClassItIs) {
    TestWorld w;
    GameObject* o = w.CreateObject("o");
    auto* idle = o->AddComponent<Idle>();
    auto* plain = o->AddComponent<Unregistered>();
    auto* marked = o->AddComponent<MarkedStepper>();
    EXPECT_EQ(o->GetComponent<Idle>(), idle);
    EXPECT_EQ(o->GetComponent<PrivateStepper>(), plain);
    EXPECT_EQ(o->GetComponent<Unregistered>(), plain);
    EXPECT_EQ(o->GetComponent<MarkedStepper>(), marked);
    // The cast moves the pointer to the Marker part of the object. Handing out the component's
    // address unchanged as a Marker would point at the wrong place.
    EXPECT_EQ(o->GetComponent<Marker>(), static_cast<Marker*>(marked));
    EXPECT_EQ(o->GetComponents<PrivateStepper>(), (std::vector<PrivateStepper*>{plain, marked}));
    EXPECT_EQ(o->GetComponent<Transform>(), &o->transform());
    Component* asComponent = marked;
    EXPECT_EQ(ComponentCast<MarkedStepper>(asComponent), marked);
    // Unregistered shares PrivateStepper's class info, and marked derives from PrivateStepper, so
    // comparing class info alone would wrongly accept this cast.
    EXPECT_EQ(ComponentCast<Unregistered>(asComponent), nullptr);
    EXPECT_EQ(ComponentCast<Idle>(asComponent), nullptr);
    EXPECT_EQ(ComponentCast<const PrivateStepper>(static_cast<const Component*>(plain)), plain);
    EXPECT_EQ(ComponentCast<Idle>(static_cast<Component*>(nullptr)), nullptr);
    // A destroyed one is no longer found.
    w.DestroyImmediate(marked);
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
}

// Each per-frame callback runs over the components that declare it in the order they were
// enabled; one enabled again goes to the back, and one enabled during the pass waits for the next.
class Updater : public Component {
    VESK_COMPONENT(Updater, Component)
public:
    std::function<void()> once;
    void Update() override {
        world().Context<Trace>().Add(name() + ".U");
        // once is emptied before the call, so a stored function runs one time, and it may store a
        // new one without being destroyed while it is running.
        if (auto f = std::exchange(once, nullptr)) {
            f();
        }
    }
};
VESK_DEFINE_COMPONENT(Updater, "Updater")

class LateOnly : public Component {
    VESK_COMPONENT(LateOnly, Component)
public:
    void LateUpdate() override { world().Context<Trace>().Add(name() + ".L"); }
};
VESK_DEFINE_COMPONENT(LateOnly, "LateOnly")

TEST(Lifecycle, FrameCallbacksRunInEnableOrderAndLateComersWaitForTheNextFrame) {
    TestWorld w;
    auto* a = w.CreateObject("a")->AddComponent<Updater>();
    w.CreateObject("b")->AddComponent<LateOnly>();
    MakeProbe(w, "c", nullptr, false);
    auto* d = w.CreateObject("d")->AddComponent<Updater>();
    w.Step(0.02f);
    // Off and on again between frames puts a behind d: the update order goes from a, c, d to c, d,
    // a. b has no Update and shows up in the late pass alone.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Lines(w).clear();
    w.Step(0.02f);
    EXPECT_EQ(Lines(w),
              (std::vector<std::string>{"c.FixedUpdate", "c.Update", "d.U", "a.U", "b.L", "c.LateUpdate"}));

    // This runs inside the Update pass. a has not had its turn when it moves to the back, and
    // still it is skipped this frame, as is the new e; the next frame runs c, d, a, e.
    d->once = [&] {
        a->SetEnabled(false);
        a->SetEnabled(true);
        w.CreateObject("e")->AddComponent<Updater>();
    };
    Lines(w).clear();
    w.Step(0.02f);
    EXPECT_EQ(Lines(w),
              (std::vector<std::string>{"c.FixedUpdate", "c.Update", "d.U", "b.L", "c.LateUpdate"}));
    Lines(w).clear();
    w.Step(0.02f);
    EXPECT_EQ(Lines(w), (std::vector<std::string>{"c.FixedUpdate", "c.Update", "d.U", "a.U", "e.U", "b.L",
                                                  "c.LateUpdate"}));
}

// Services are found fast by their type, and while the World takes them down (last made first) one
// that is already gone is not found.
struct LaterContext {
    int value = 0;
};

// Looks for LaterContext from its own destructor. The answer goes out through a shared_ptr because
// it is read after the world and this object are gone.
struct EarlierContext {
    explicit EarlierContext(World& w) : world(w) {}
    ~EarlierContext() {
        if (laterWasThere) {
            *laterWasThere = world.FindContext<LaterContext>() != nullptr;
        }
    }
    World& world;
    std::shared_ptr<bool> laterWasThere;
};

TEST(Lifecycle, ContextsAreFoundByTypeAndGoLastMadeFirst) {
    // Starts true, so the false expected at the end can come just from the destructor having run
    // and found nothing.
    auto laterWasThere = std::make_shared<bool>(true);
    {
        World w;
        EXPECT_EQ(w.FindContext<LaterContext>(), nullptr);
        // Context makes the object on first use, so this line and the next fix the order:
        // EarlierContext is made first and therefore destroyed last.
        w.Context<EarlierContext>().laterWasThere = laterWasThere;
        w.Context<LaterContext>().value = 3;
        ASSERT_NE(w.FindContext<LaterContext>(), nullptr);
        EXPECT_EQ(w.FindContext<LaterContext>(), &w.Context<LaterContext>());
        EXPECT_EQ(w.FindContext<LaterContext>()->value, 3);
        EXPECT_EQ(w.FindContext<EarlierContext>()->laterWasThere, laterWasThere);
    }
    EXPECT_FALSE(*laterWasThere);
}

} // namespace
} // namespace vesk::testing
