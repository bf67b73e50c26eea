/*
 * Exercises typed events, calls to methods by name, copying a tree of objects with its components,
 * and listener lists that mix stored calls with lambdas. Each test builds its own events or
 * TestWorld, so no handlers or objects carry over. Probe writes its calls into the world's Trace
 * context, and the expectations compare those lines, the probe's fields or plain counters. Setting
 * quiet keeps a probe's per-frame callbacks out of the trace.
 */
#include "Probe.h"
#include "platform/engine/ListenerList.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

// Writes into a vector it does not own, so out must outlive any raise that reaches the listener.
// OnceThenLeave needs source to unsubscribe from inside its own call.
struct Listener {
    std::vector<std::string>* out;
    std::string name;
    Event<int>* source = nullptr;
    void OnValue(int v) { out->push_back(name + ":" + std::to_string(v)); }
    void OnceThenLeave(int v) {
        out->push_back(name + " once:" + std::to_string(v));
        source->Remove(this, &Listener::OnceThenLeave);
    }
};

TEST(Events, RemoveTakesTheLastDuplicateAndRaiseUsesASnapshot) {
    std::vector<std::string> out;
    Event<int> ev;
    Listener a{&out, "a", &ev}, b{&out, "b", &ev};
    ev.Add(&a, &Listener::OnValue);
    ev.Add(&b, &Listener::OnValue);
    ev.Add(&a, &Listener::OnValue);
    // The list holds a, b, a here. Taking the last match leaves a, b; taking the first would leave
    // b, a and swap the two expected lines.
    ev.Remove(&a, &Listener::OnValue);
    ev.Raise(1);
    EXPECT_EQ(out, (std::vector<std::string>{"a:1", "b:1"}));

    out.clear();
    Event<int> ev2;
    Listener c{&out, "c", &ev2}, d{&out, "d", &ev2};
    ev2.Add(&c, &Listener::OnceThenLeave);
    ev2.Add(&d, &Listener::OnValue);
    // c removes itself while this raise is running. Going over a snapshot means d, next in line,
    // still gets 2; the second raise reaches d alone.
    ev2.Raise(2);
    ev2.Raise(3);
    EXPECT_EQ(out, (std::vector<std::string>{"c once:2", "d:2", "d:3"}));
}

TEST(Events, HandlersOfDestroyedObjectsAreSkippedAndLambdaTokensRemove) {
    TestWorld w;
    auto* p = w.CreateObject("p")->AddComponent<Probe>();
    p->quiet = true;
    Event<> ev;
    ev.Add(p, &Probe::Poke);
    int calls = 0;
    EventToken token = ev.Add([&] { calls++; });
    ev.Raise();
    EXPECT_EQ(w.Context<Trace>().Count("p.Poke"), 1u);
    w.Destroy(&p->gameObject());
    // Destroy takes effect at the end of a frame, so one must run first. The next raise then skips
    // Poke without an explicit Remove, and the count is down to the lambda's one.
    w.Frames(1);
    ev.Raise();
    EXPECT_EQ(ev.Count(), 1u);
    ev.Remove(token);
    ev.Raise();
    EXPECT_EQ(calls, 2);
}

TEST(Binding, MethodsByNameWithTypedArgumentsThroughTheTable) {
    TestWorld w;
    auto* p = w.CreateObject("p")->AddComponent<Probe>();
    p->quiet = true;
    EXPECT_TRUE(w.CallMethod(*p, "SetValue", 7));
    EXPECT_EQ(p->value, 7);
    EXPECT_TRUE(w.CallMethod(*p, "Say", std::string("hi")));
    EXPECT_TRUE(w.CallMethod(*p, "Scale", 2)); // an int is good for a float
    EXPECT_EQ(w.Context<Trace>().lines,
              (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Say:hi", "p.Scale:20"}));

    EXPECT_FALSE(w.CallMethod(*p, "Nope"));
    EXPECT_TRUE(w.log().Contains("No method Nope on Probe of p"));
    EXPECT_FALSE(w.CallMethod(*p, "SetValue", std::string("x")));
    EXPECT_EQ(p->value, 7);

    // A message reaches every component of the object that has the method.
    auto* second = p->gameObject().AddComponent<Probe>();
    second->quiet = true;
    // Both probes sit on one object and log under its name, so this single message adds two p.Poke
    // lines.
    EXPECT_TRUE(w.SendMessage(p->gameObject(), "Poke"));
    EXPECT_EQ(w.Context<Trace>().Count("p.Poke"), 2u);
    EXPECT_FALSE(w.SendMessage(p->gameObject(), "Missing"));

    const ClassInfo& cls = Probe::StaticClass();
    EXPECT_EQ(cls.base, &Component::StaticClass());
    ASSERT_NE(cls.FindField("value"), nullptr);
    EXPECT_EQ(cls.FindField("value")->kind, FieldKind::Int);
    EXPECT_EQ(cls.FindField("other")->kind, FieldKind::ObjectRef);
    EXPECT_EQ(cls.FindField("buddy")->kind, FieldKind::ComponentRef);
    EXPECT_EQ(cls.FindField("list")->kind, FieldKind::List);
}

TEST(Binding, InstantiateCopiesFieldsAndRemapsReferencesInsideTheCopy) {
    TestWorld w;
    GameObject* outside = w.CreateObject("outside");
    GameObject* root = w.CreateObject("root");
    GameObject* kid = w.CreateObject("kid", root);
    auto* rp = root->AddComponent<Probe>();
    auto* kp = kid->AddComponent<Probe>();
    rp->quiet = kp->quiet = true;
    rp->value = 5;
    rp->label = "x";
    rp->other = kid;
    rp->buddy = kp;
    // One reference points inside the copied tree and one outside it. In the copy the first must
    // lead to the new kid, while outside has no counterpart and stays the same object.
    rp->list = {Ref<GameObject>(kid), Ref<GameObject>(outside)};
    kid->SetActive(false);
    w.Context<Trace>().lines.clear();

    GameObject* copy = w.Instantiate(*root);
    EXPECT_EQ(copy->name(), "root(Clone)");
    auto* cp = copy->GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    GameObject* ckid = copy->FindChild("kid");
    ASSERT_NE(ckid, nullptr);
    EXPECT_EQ(cp->value, 5);
    EXPECT_EQ(cp->label, "x");
    EXPECT_EQ(cp->other.Get(), ckid);
    EXPECT_EQ(cp->buddy.Get(), ckid->GetComponent<Probe>());
    EXPECT_EQ(cp->list[0].Get(), ckid);
    EXPECT_EQ(cp->list[1].Get(), outside);
    EXPECT_FALSE(ckid->ActiveSelf());
    // Woken at once, the inactive child not.
    EXPECT_EQ(w.Context<Trace>().lines,
              (std::vector<std::string>{"root(Clone).Awake", "root(Clone).OnEnable"}));
}

TEST(ListenerLists, AuthoredCallsSurviveRemoveAllAndSharedListsReachLaterListeners) {
    TestWorld w;
    auto* p = w.CreateObject("p")->AddComponent<Probe>();
    p->quiet = true;
    auto list = std::make_shared<ListenerList>();
    list->AddAuthored({Ref<Component>(p), "SetValue", ArgValue{3}});
    int runtime = 0;
    list->AddListener([&] { runtime++; });
    list->Invoke(w);
    EXPECT_EQ(p->value, 3);
    EXPECT_EQ(runtime, 1);

    // Drops the lambda but keeps the authored call: with value reset to 0, the next Invoke sets it
    // to 3 again while runtime stays at 1.
    list->RemoveAllListeners();
    p->value = 0;
    list->Invoke(w);
    EXPECT_EQ(p->value, 3);
    EXPECT_EQ(runtime, 1);

    // Two controls holding one list both reach a listener added later.
    auto shared = list;
    list->AddListener([&] { runtime += 10; });
    shared->Invoke(w);
    list->Invoke(w);
    EXPECT_EQ(runtime, 21);

    // Any object can be shown or hidden by an authored call on its transform.
    GameObject* panel = w.CreateObject("panel");
    list->AddAuthored({Ref<Component>(&panel->transform()), "SetActive", ArgValue{false}});
    list->Invoke(w);
    EXPECT_FALSE(panel->ActiveSelf());
}

} // namespace
} // namespace vesk::testing
