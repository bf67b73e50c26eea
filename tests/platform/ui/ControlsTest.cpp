/*
 * Drives toggles, a slider, an input field and a joystick with simulated taps, drags, typing and
 * touches, and checks their state and what their callbacks report. Taps and drags go through the
 * event system and act at once, while typed text and touches are queued in the shared Input and
 * take effect in the next frame, so a Frames(1) follows them.
 */
#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace vesk::testing {
namespace {

using UiControls = UiTest;

TEST_F(UiControls, TogglesFlipOnTapAndAGroupKeepsExactlyOneOn) {
    auto* group = w.CreateObject("Group")->AddComponent<ToggleGroup>();
    Toggle* toggles[3];
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = Box(&root(), "T" + std::to_string(i), {200.f + 300 * i, 500}, {100, 100});
        o->AddComponent<Image>();
        toggles[i] = o->AddComponent<Toggle>();
        toggles[i]->onValueChanged.Add(
            [&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
    events().Tap({200, 500});
    events().Tap({200, 500});
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-"})); // no group yet: a plain switch

    for (Toggle* t : toggles) {
        t->group = group;
    }
    heard.clear();
    events().Tap({200, 500});
    events().Tap({500, 500});
    events().Tap({500, 500}); // the only one on stays on
    // Tapping the second toggle switches the first one off before it reports itself on, and the
    // tap on the one already on reports nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "1+"}));
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_TRUE(toggles[1]->isOn);
    group->allowSwitchOff = true;
    events().Tap({500, 500});
    EXPECT_FALSE(toggles[1]->isOn);
}

TEST_F(UiControls, SliderFollowsThePressAndDragAlongItsLength) {
    GameObject* o = Box(&root(), "Volume", {960, 500}, {1000, 40});
    o->AddComponent<Image>();
    auto* slider = o->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> heard;
    slider->onValueChanged.Add([&](float v) { heard.push_back(v); });

    // The slider is 1000 wide and centred at 960, so its left edge is at 460. A tap 750 along
    // gives 0.75 of the range 0 to 10.
    events().Tap({460 + 750, 500}); // three quarters along
    EXPECT_FLOAT_EQ(slider->value, 7.5f);
    slider->wholeNumbers = true;
    events().Drag({460 + 100, 500}, {460 + 240, 500}, 2);
    EXPECT_EQ(heard.back(), 2.f); // 2.4 rounds down; only changes are reported
    EXPECT_EQ(heard, (std::vector<float>{7.5f, 1.f, 2.f}));
    events().Tap({100, 500}); // off the slider
    // SetValue clamps to the range, so 50 becomes 10. The tap after it would give 1 if the slider
    // were still interactable.
    slider->SetValue(50);
    EXPECT_EQ(slider->value, 10.f);
    slider->interactable = false;
    events().Tap({460 + 100, 500});
    EXPECT_EQ(slider->value, 10.f);
}

TEST_F(UiControls, InputFieldTakesTypedTextWhileSelectedAndEndsTheEditOnSubmitOrTapElsewhere) {
    GameObject* o = Box(&root(), "Name", {960, 700}, {600, 80});
    o->AddComponent<Image>();
    auto* field = o->AddComponent<InputField>();
    field->characterLimit = 3;
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    Input& input = w.Context<Input>();

    // Typed while nothing is selected, so the text is dropped and doesn't turn up once the field
    // gets the focus.
    input.TypeText("ignored");
    w.Frames(1);
    EXPECT_EQ(field->text, "");

    events().Tap({960, 700});
    EXPECT_TRUE(field->IsFocused());
    input.TypeText("김철수영"); // the limit counts characters, not bytes
    w.Frames(1);
    EXPECT_EQ(field->text, "김철수");
    // Backspace takes off a whole character, though each of these is three bytes long in UTF-8.
    input.TypeText("\b");
    w.Frames(1);
    EXPECT_EQ(field->text, "김철");
    // Enter submits: it ends the edit and isn't added to the text.
    input.TypeText("\n");
    w.Frames(1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"김철"}));

    // A tap on a button ends the edit before the button acts.
    Button* submit = Btn(&root(), "Submit", {960, 300});
    std::string seenBySubmit;
    // The first edit is already in the list, so a size of 2 means that the second had ended before
    // this listener ran.
    submit->onClick->AddListener([&] { seenBySubmit = ended.size() == 2 ? ended.back() : "not ended"; });
    events().Tap({960, 700});
    input.TypeText("x");
    w.Frames(1);
    EXPECT_TRUE(events().Click(*submit));
    EXPECT_EQ(seenBySubmit, "김철x");
}

TEST_F(UiControls, JoystickFollowsTheFingerElseCodeElseTheDeviceAxes) {
    GameObject* o = Box(&root(), "Stick", {300, 300}, {200, 200});
    o->AddComponent<Image>();
    auto* stick = o->AddComponent<Joystick>();
    Input& input = w.Context<Input>();

    input.SetJoystick({0, -1});
    w.Frames(1);
    EXPECT_EQ(stick->Direction(), (Vector2{0, -1}));
    // Input from code is brought to length 1, so {3, 4} reads as 0.6 and 0.8, and it wins over the
    // device axes set above.
    stick->SetInput({3, 4});
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.6f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.8f);

    input.BeginTouch(0, {300, 300});
    w.Frames(1);
    // The stick is 200 wide, so the full travel is 100 from its centre and 50 gives 0.5.
    input.MoveTouch(0, {350, 300}); // half the travel to the right
    w.Frames(1);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.f);
    input.MoveTouch(0, {300, 900}); // far outside: clamped to the rim
    w.Frames(1);
    EXPECT_FLOAT_EQ(stick->Vertical(), 1.f);
    input.EndTouch(0, {300, 900});
    w.Frames(1);
    // With the finger gone, the value set from code counts again; it was covered by the touch, not
    // erased.
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.6f);
}

} // namespace
} // namespace vesk::testing
