/*
 * Checks what a click on a button runs: authored calls, which name a bound method on a component,
 * and functions added at run time. The fixture puts two buttons and a target on the canvas, and
 * the tests click through the event system and count what arrives. The listener list is reached
 * through a pointer, so buttons can share one.
 */
#include "UiFixture.h"
#include "platform/engine/ClassBuilder.h"

namespace vesk::testing {
namespace {

// The target of authored calls.
class ClickTarget : public Component {
    VESK_COMPONENT(ClickTarget, Component)
public:
    // Authored calls find methods by these strings, so the names have to match those given to
    // AddAuthored.
    static void Bind(ClassBuilder& b) {
        b.Method("Hit", &ClickTarget::Hit);
        b.Method("Add", &ClickTarget::Add);
    }
    void Hit() { hits++; }
    void Add(int n) { hits += n; }
    int hits = 0;
};
VESK_DEFINE_COMPONENT(ClickTarget, "ClickTarget")

class UiButtonListeners : public UiTest {
protected:
    UiButtonListeners() {
        first = Btn(&root(), "First", {300, 300});
        second = Btn(&root(), "Second", {900, 300});
        target = w.CreateObject("Target")->AddComponent<ClickTarget>();
    }
    Button* first = nullptr;
    Button* second = nullptr;
    ClickTarget* target = nullptr;
};

TEST_F(UiButtonListeners, AuthoredCallsSurviveRemoveAllListenersRunTimeOnesDoNot) {
    first->onClick->AddAuthored({target, "Hit", {}});
    first->onClick->AddAuthored({target, "Add", 10});
    std::vector<std::string> order;
    first->onClick->AddListener([&] { order.push_back("run-time saw " + std::to_string(target->hits)); });

    EXPECT_TRUE(events().Click(*first));
    // One from Hit and 10 from Add. The second click, after the run-time listener is gone, adds
    // another 11.
    EXPECT_EQ(target->hits, 11);
    EXPECT_EQ(order, (std::vector<std::string>{"run-time saw 11"})); // authored calls run first

    first->onClick->RemoveAllListeners();
    EXPECT_TRUE(events().Click(*first));
    EXPECT_EQ(target->hits, 22);
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(UiButtonListeners, TwoButtonsSharingOneListBothReachAListenerAddedLater) {
    // Copies the pointer, not the list, so a listener added through the first button is heard from
    // both.
    second->onClick = first->onClick;
    int heard = 0;
    first->onClick->AddListener([&] { heard++; });
    EXPECT_TRUE(events().Click(*first));
    EXPECT_TRUE(events().Click(*second));
    EXPECT_EQ(heard, 2);
    // Clearing through either clears the shared list.
    second->onClick->RemoveAllListeners();
    events().Click(*first);
    EXPECT_EQ(heard, 2);
}

TEST_F(UiButtonListeners, AListenerThatHidesItsOwnPanelEndsTheClickCleanly) {
    int after = 0;
    first->onClick->AddListener([&] { first->gameObject().SetActive(false); });
    first->onClick->AddListener([&] { after++; });
    EXPECT_TRUE(events().Click(*first));
    EXPECT_EQ(after, 1); // the list runs to its end
    // The button is hidden now, so a new click can't reach it.
    EXPECT_FALSE(events().Click(*first));
}

} // namespace
} // namespace vesk::testing
