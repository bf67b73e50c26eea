/*
 * Checks the values that the tween builders produce along the way and at the end: shakes, punches,
 * jumps, rotations, and colour, alpha, fill and lens changes. Each test starts tweens on fresh
 * objects, steps the world clock and compares, mostly with linear ease so that halfway in time is
 * halfway in value. End values are compared exactly, while many intermediate ones get a tolerance.
 * Shakes draw on the world's seed, so repeating a path takes a new world with the same seed.
 */
#include "TweenTargets.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vesk::testing {
namespace {

Transform& Box(World& w, Vector3 at = {}) {
    auto* o = w.CreateObject("box");
    o->transform().localPosition = at;
    return o->transform();
}

// Records one position per frame for the whole shake: 0.5 seconds is 30 frames, so the last entry
// is the finished position. A new world for each call makes the seed the only difference between
// runs.
std::vector<Vector3> ShakePath(uint32_t seed) {
    TestWorld w(seed);
    Transform& t = Box(w, {1, 2});
    tween::ShakePosition(t, 0.5f, 0.3f, 10, 90).SetEase(Ease::Linear);
    std::vector<Vector3> path;
    for (int i = 0; i < 30; ++i) {
        w.Frames(1);
        path.push_back(t.localPosition);
    }
    return path;
}

TEST(TweenShapes, ShakeIsSeededStaysWithinItsStrengthAndEndsOnTheStart) {
    auto a = ShakePath(7);
    EXPECT_EQ(a, ShakePath(7));
    EXPECT_NE(a, ShakePath(8));
    EXPECT_EQ(a.back(), Vector3(1, 2));
    // Without this flag a shake that never left the start would pass the bounds checks.
    bool moved = false;
    for (const Vector3& p : a) {
        EXPECT_LE(std::fabs(p.x - 1), 0.3f + 1e-5f);
        EXPECT_LE(std::fabs(p.y - 2), 0.3f + 1e-5f);
        EXPECT_EQ(p.z, 0);
        moved = moved || !(p == Vector3(1, 2));
    }
    EXPECT_TRUE(moved);

    // Rotation with a float strength turns about the view axis only; scale shakes end on the start.
    TestWorld w;
    Transform& t = Box(w);
    t.localScale = {2, 2, 2};
    tween::ShakeRotation(t, 0.5f, 20.f);
    tween::ShakeScale(t, 0.5f, 0.2f).SetEase(Ease::OutBounce);
    bool turned = false;
    // Stops one frame short of the 30 that make up the shake; the frame after the loop must bring
    // the exact start values back, whatever the ease.
    for (int i = 0; i < 29; ++i) {
        w.Frames(1);
        EXPECT_EQ(t.localEulerAngles.x, 0);
        EXPECT_EQ(t.localEulerAngles.y, 0);
        turned = turned || t.localEulerAngles.z != 0;
    }
    EXPECT_TRUE(turned);
    w.Frames(1);
    EXPECT_EQ(t.localEulerAngles, Vector3(0, 0, 0));
    EXPECT_EQ(t.localScale, Vector3(2, 2, 2));
}

TEST(TweenShapes, PunchSwingsOutTowardsThePunchAndSettlesOnTheStart) {
    TestWorld w;
    Transform& t = Box(w);
    tween::PunchScale(t, {0.5f, 0.5f, 0.5f}, 1, 4, 0.5f).SetEase(Ease::Linear);
    // Both begin at the resting scale, so they record only movement beyond it in either direction.
    float peak = 1, dip = 1;
    for (int i = 0; i < 59; ++i) {
        w.Frames(1);
        peak = std::max(peak, t.localScale.x);
        dip = std::min(dip, t.localScale.x);
    }
    EXPECT_GT(peak, 1.3f);
    // The full punch would reach 1 + 0.5 = 1.5, and the swing has to stay below that. The dip may
    // go at most half as far, to 0.75.
    EXPECT_LT(peak, 1.5f);
    EXPECT_LT(dip, 1); // swings past the start, less far than out
    EXPECT_GT(dip, 1 - 0.25f);
    w.Frames(1);
    EXPECT_EQ(t.localScale, Vector3(1, 1, 1));
}

TEST(TweenShapes, JumpHopsAlongYWhileMovingAndLandsOnTheEnd) {
    struct Row {
        int jumps;
        double at;
        Vector3 expected;
    };
    // Each hop is a parabola of height 2. One jump at 0.25 gives 4 * 2 * 0.25 * 0.75 = 1.5; two
    // jumps are back on the ground at 0.5 and at the top of the first hop at 0.25.
    for (Row row :
         {Row{1, 0.5, {2, 2}}, Row{1, 0.25, {1, 1.5f}}, Row{2, 0.5, {2, 0}}, Row{2, 0.25, {1, 2}}}) {
        SCOPED_TRACE(std::to_string(row.jumps) + " jumps at " + std::to_string(row.at));
        TestWorld w;
        Transform& t = Box(w);
        tween::LocalJump(t, {4, 0}, 2, row.jumps, 1).SetEase(Ease::Linear);
        w.Advance(row.at);
        EXPECT_NEAR(t.localPosition.x, row.expected.x, 1e-4);
        EXPECT_NEAR(t.localPosition.y, row.expected.y, 1e-4);
        w.Advance(1 - row.at);
        EXPECT_EQ(t.localPosition, Vector3(4, 0));
    }
}

TEST(TweenShapes, RotateTakesTheShortWayUnlessAskedForTheRawTurn) {
    struct Row {
        RotateMode mode;
        float halfway;
    };
    // From 315 to 0, Fast turns 45 degrees onward through 360, so halfway is 337.5. FastBeyond360
    // turns back through the whole 315, so halfway is 157.5.
    for (Row row : {Row{RotateMode::Fast, 337.5f}, Row{RotateMode::FastBeyond360, 157.5f}}) {
        TestWorld w;
        Transform& t = Box(w);
        t.localEulerAngles = {0, 0, 315};
        tween::LocalRotate(t, {0, 0, 0}, 1, row.mode).SetEase(Ease::Linear);
        w.Advance(0.5);
        EXPECT_NEAR(t.localEulerAngles.z, row.halfway, 1e-3);
        w.Advance(0.5);
        EXPECT_EQ(t.localEulerAngles, Vector3(0, 0, 0));
    }
    // A relative turn is the raw offset, world rotation under a turned parent.
    TestWorld w;
    auto* parent = w.CreateObject("parent");
    parent->transform().localEulerAngles = {0, 0, 30};
    auto* child = w.CreateObject("child", parent);
    // The parent's 30 degrees are the child's starting world angle, and the relative 90 is added
    // to them: 120. The ease does not matter because only the end is checked.
    tween::Rotate(child->transform(), {0, 0, 90}, 0.5f).SetRelative();
    w.Advance(0.5);
    EXPECT_NEAR(child->transform().eulerAngles().z, 120, 1e-3);
}

TEST(TweenShapes, ColourAlphaFillAndLensTargetsByTheirMembersOrAccessors) {
    TestWorld w;
    auto* o = w.CreateObject("image");
    auto* tint = o->AddComponent<TintProbe>();
    auto* group = o->AddComponent<GroupProbe>();
    auto* camera = o->AddComponent<Camera>();
    tint->color = {1, 0, 0, 1};
    tint->fillAmount = 0;
    tween::Fade(*tint, 0, 1).SetEase(Ease::Linear);
    tween::FillAmount(*tint, 1, 1).SetEase(Ease::Linear);
    tween::Fade(*group, 0.5f, 1).SetEase(Ease::Linear);
    tween::OrthoSize(*camera, 7, 1).SetEase(Ease::Linear);
    // Through accessors: the green channel of the same colour by a getter and setter pair.
    tween::ColorTo(
        *tint,
        [&] {
            // The channels returned as 0 are placeholders, since the setter below copies only
            // green. This lets the tween run beside the fade on the same colour without
            // overwriting its alpha.
            return Color{0, tint->color.g, 0, 0};
        },
        [&](Color c) { tint->color.g = c.g; }, Color{0, 1, 0, 0}, 1)
        .SetEase(Ease::Linear);
    w.Advance(0.5);
    // Red and blue keep their values while green rises and alpha falls, each driven by its own
    // tween.
    EXPECT_EQ(tint->color, Color(1, 0.5f, 0, 0.5f));
    EXPECT_EQ(tint->fillAmount, 0.5f);
    EXPECT_EQ(group->alpha, 0.75f);
    // The lens size starts at the camera's default of 5, so halfway to 7 is 6.
    EXPECT_EQ(camera->orthographicSize, 6);
    w.Advance(0.5);
    EXPECT_EQ(tint->color, Color(1, 1, 0, 0));
    EXPECT_EQ(tint->fillAmount, 1);
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_EQ(camera->orthographicSize, 7);
}

TEST(TweenShapes, SpritesImagesTextsGroupsAndCameraRigsTakeTheMemberBuilders) {
    TestWorld w;
    auto* sprite = w.CreateObject("sprite")->AddComponent<SpriteRenderer>();
    auto* panel = w.CreateObject("panel");
    auto* image = panel->AddComponent<Image>();
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* text = w.CreateObject("text")->AddComponent<Text>();
    auto* rig = w.CreateObject("rig")->AddComponent<VirtualCamera>();
    image->fillAmount = 0;
    // Only alpha differs from the sprite's white, so the other channels stay at 1.
    tween::ColorTo(*sprite, Color{1, 1, 1, 0}, 1).SetEase(Ease::Linear);
    tween::Fade(*image, 0, 1).SetEase(Ease::Linear);
    tween::FillAmount(*image, 1, 1).SetEase(Ease::Linear);
    // The group and the image share an object, yet each fades through its own alpha.
    tween::Fade(*group, 0, 1).SetEase(Ease::Linear);
    tween::ColorTo(*text, Color::black(), 1).SetEase(Ease::Linear);
    tween::OrthoSize(*rig, 3, 1).SetEase(Ease::Linear);
    w.Advance(0.5);
    EXPECT_EQ(sprite->color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(image->color.a, 0.5f);
    EXPECT_EQ(image->fillAmount, 0.5f);
    EXPECT_EQ(group->alpha, 0.5f);
    // Halfway from white to black; alpha stays 1 because both ends are opaque.
    EXPECT_EQ(text->color, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(rig->lensOrthographicSize, 4);
    w.Advance(0.5);
    EXPECT_EQ(sprite->color.a, 0);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(rig->lensOrthographicSize, 3);
}

} // namespace
} // namespace vesk::testing
