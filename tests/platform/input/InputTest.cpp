/*
 * Checks that input is latched per frame. Calls such as PressKey, BeginTouch or AddScroll take
 * effect with the next w.Frames, and the getters then show that state until the frame after.
 * Opposite events on one key or finger that come before a single frame are spread over successive
 * frames in order, so a test steps frame by frame to see each. The fixture gives each test a new
 * world with its own Input.
 */
#include "platform/input/Input.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

class InputLatch : public ::testing::Test {
protected:
    TestWorld w;
    // Declared after w, which has to exist before its context can be asked.
    Input& input = w.Context<Input>();
};

TEST_F(InputLatch, KeysAreSeenFromTheNextFrameAndAQuickTapSpansTwoFrames) {
    input.TapKey(KeyCode::Escape);
    EXPECT_FALSE(input.GetKey(KeyCode::Escape)); // not before the frame starts
    w.Frames(1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
    w.Frames(1);
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
    w.Frames(1);
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));

    // Held: down once, then held every frame until released.
    input.PressKey(KeyCode::W);
    input.PressKey(KeyCode::W);
    w.Frames(3);
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::W));
    EXPECT_TRUE(input.AnyKey());
    input.ReleaseKey(KeyCode::W);
    input.PressKey(KeyCode::W); // up and down again before one frame: both are seen, in order
    w.Frames(1);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
    w.Frames(1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
}

TEST_F(InputLatch, TouchesCarryPhasesPositionsAndDeltasPerFrame) {
    auto phases = [this] {
        std::vector<TouchPhase> out;
        for (const Touch& t : input.Touches()) {
            out.push_back(t.phase);
        }
        return out;
    };
    input.BeginTouch(3, {10, 10});
    input.MoveTouch(3, {20, 10});
    w.Frames(1);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Began}));
    // A move before the first frame is folded into the new touch: the phase stays Began, but the
    // position is already the later one.
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{20, 10}));

    input.MoveTouch(3, {25, 10});
    input.MoveTouch(3, {30, 15});
    input.BeginTouch(4, {500, 500});
    input.EndTouch(4, {500, 500}); // a tap within one frame still shows both ends
    w.Frames(1);
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Moved, TouchPhase::Began}));
    // Both moves add up: from (20, 10), as last shown, to (30, 15).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{10, 5}));
    w.Frames(1);
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Ended}));
    input.CancelTouch(3);
    w.Frames(1);
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Canceled}));
    w.Frames(1);
    EXPECT_EQ(input.TouchCount(), 0);

    // Lifted and put down again before one frame: the end, then a new touch.
    input.BeginTouch(5, {0, 0});
    w.Frames(1);
    input.EndTouch(5, {1, 1});
    input.BeginTouch(5, {300, 300});
    w.Frames(1);
    // The new touch of the same finger waits one frame, so that the end is seen by itself.
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Ended}));
    w.Frames(1);
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Began}));
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{300, 300}));
}

TEST_F(InputLatch, AxesScrollTypedTextAndGyroscope) {
    input.SetJoystick({0.5f, -3});
    input.PressKey(KeyCode::RightArrow);
    w.Frames(1);
    // The stick is clamped per component, here -3 to -1.
    EXPECT_EQ(input.Joystick(), (Vector2{0.5f, -1}));
    // 0.5 from the stick plus 1 from the key gives 1.5, cut to 1.
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.f); // joystick plus key, clamped
    EXPECT_EQ(input.GetAxis("Vertical"), -1.f);
    EXPECT_EQ(input.GetAxis("Jump"), 0.f);
    EXPECT_TRUE(w.log().Contains("Input axis Jump"));

    input.AddScroll({0, 1});
    input.AddScroll({0, 2});
    input.TypeText("가");
    w.Frames(1);
    // Scroll within one frame adds up, 1 + 2 = 3, and is back to zero a frame later.
    EXPECT_EQ(input.MouseScrollDelta(), (Vector2{0, 3}));
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 3.f);
    EXPECT_EQ(input.InputString(), "가");
    w.Frames(1);
    EXPECT_EQ(input.MouseScrollDelta(), (Vector2{0, 0}));
    EXPECT_EQ(input.InputString(), "");

    input.gyro().enabled = true;
    input.gyro().rotationRateUnbiased = {0.1f, 0, 0};
    // Asks the context anew to show that it hands out the same Input.
    EXPECT_EQ(w.Context<Input>().gyro().rotationRateUnbiased.x, 0.1f);
}

} // namespace
} // namespace vesk::testing
