/*
 * These tests drive the camera's effect controller and look at the camera object afterwards to see
 * what it did. Two kinds of result are checked: filter components that are already on the camera
 * and are switched on or off, and effect components that a call adds to the camera. Time moves
 * when a test calls Frames or Advance, so a check made straight after a call shows the immediate
 * result and a later one shows what the following frames did. Several tests stop one frame before
 * a change and then run that frame, which pins the exact moment.
 */
#include "UiManagerScene.h"
#include "platform/render/CameraEffects.h"
#include "platform/render/CameraFilters.h"

namespace vesk::testing {
namespace {

// The camera with every filter switched off.
struct FilterRun {
    // Declared first because fx and camera bind to objects inside it, and members are initialised
    // in declaration order.
    UiRun run;
    CameraEffectController& fx = *run.scene.effects;
    GameObject& camera = *run.scene.camera;
    MatrixFilter* matrix = nullptr;
    SniperScopeFilter* scope = nullptr;

    FilterRun() {
        camera.AddComponent<RainFilter>()->SetEnabled(false);
        camera.AddComponent<TiltShiftFilter>()->SetEnabled(false);
        camera.AddComponent<EarthquakeFilter>()->SetEnabled(false);
        camera.AddComponent<GrayscaleFilter>()->SetEnabled(false);
        camera.AddComponent<GlitchFilter>()->SetEnabled(false);
        matrix = camera.AddComponent<MatrixFilter>();
        matrix->SetEnabled(false);
        scope = camera.AddComponent<SniperScopeFilter>();
        scope->SetEnabled(false);
        // The controller reaches these two through its own fields, so they are handed over as well
        // as added to the camera.
        fx._Matrix = matrix;
        fx.sniperScopeFilter = scope;
    }
    template <typename T>
    bool On() const {
        // The component is dereferenced unchecked, so T must be one of the filters the constructor
        // added.
        return camera.GetComponent<T>()->Enabled();
    }
    template <typename T>
    std::vector<T*> Effects() const {
        // Tests index the result in the order the effects were added, for example fades[0] before
        // fades[1].
        return camera.GetComponents<T>();
    }
};

TEST(CameraEffectFilters, SwitchesStayAsSet) {
    FilterRun f;
    f.fx.SetRain(true);
    EXPECT_TRUE(f.On<RainFilter>());
    // Rain brings the tilt shift with it, but SetShift(false) afterwards takes away the tilt shift
    // alone and the rain stays.
    EXPECT_TRUE(f.On<TiltShiftFilter>());
    EXPECT_TRUE(f.fx.isRain);
    f.fx.SetShift(false);
    EXPECT_TRUE(f.On<RainFilter>());
    EXPECT_FALSE(f.On<TiltShiftFilter>());
    f.fx.SetRain(false);
    EXPECT_FALSE(f.On<RainFilter>());
    EXPECT_FALSE(f.fx.isRain);

    f.fx.SetGrayScale(true);
    f.fx.SetGlitch(true);
    EXPECT_TRUE(f.On<GrayscaleFilter>());
    EXPECT_TRUE(f.On<GlitchFilter>());

    f.fx.SetEarthQuake(0.5f);
    EXPECT_TRUE(f.On<EarthquakeFilter>());
    // Stops one frame short of the 0.5 s passed in, so the next single frame must be the one that
    // ends the quake.
    f.run.world.Advance(0.5 - TestWorld::kFrame);
    EXPECT_TRUE(f.On<EarthquakeFilter>());
    f.run.world.Frames(1);
    EXPECT_FALSE(f.On<EarthquakeFilter>());

    f.fx.SetSniperValue(0.3f, 0.6f);
    EXPECT_FLOAT_EQ(f.scope->posX, 0.3f);
    EXPECT_FLOAT_EQ(f.scope->posY, 0.6f);
}

TEST(CameraEffectFilters, TheMatrixFadesInUnderTheGlitchAndHidesTheTopBar) {
    FilterRun f;
    GameObject& topBar = *f.run.scene.ui->TopObejct;
    f.fx.Start_Matrix(true);
    ASSERT_EQ(f.Effects<GlitchEffect>().size(), 1u);
    EXPECT_EQ(f.Effects<GlitchEffect>()[0]->style, 2);
    EXPECT_FLOAT_EQ(f.Effects<GlitchEffect>()[0]->duration, 1.5f);
    EXPECT_TRUE(f.matrix->Enabled());
    EXPECT_FALSE(topBar.ActiveSelf());
    // The fade grows by 0.012 a frame: 24 frames give 0.288, and the 25th reaches the top value of
    // 0.3.
    f.run.world.Frames(24);
    EXPECT_NEAR(f.matrix->fade, 24 * 0.012f, 1e-5);
    f.run.world.Frames(1);
    EXPECT_FLOAT_EQ(f.matrix->fade, 0.3f);
}

TEST(CameraEffectFilters, SwitchingTheMatrixOffWhenItIsOffStillFadesDownAndEndsOff) {
    FilterRun f;
    GameObject& topBar = *f.run.scene.ui->TopObejct;
    // Hidden by hand, because the last check needs to see the end of the fade bring the bar back.
    topBar.SetActive(false);
    f.fx.Start_Matrix(false);
    EXPECT_EQ(f.Effects<GlitchEffect>().size(), 1u);
    // The fade down begins at 0.3 although the filter was off. After 24 frames 0.012 is left, and
    // the 25th frame reaches 0, disables the filter and shows the bar.
    EXPECT_FLOAT_EQ(f.matrix->fade, 0.3f);
    f.run.world.Frames(24);
    EXPECT_NEAR(f.matrix->fade, 0.3f - 24 * 0.012f, 1e-5);
    EXPECT_FALSE(topBar.ActiveSelf());
    f.run.world.Frames(1);
    EXPECT_FLOAT_EQ(f.matrix->fade, 0);
    EXPECT_FALSE(f.matrix->Enabled());
    EXPECT_TRUE(topBar.ActiveSelf());
}

TEST(CameraEffectFilters, TheSniperScopeOpensAndClosesInAHundredSteps) {
    FilterRun f;
    // A leftover size shows that SetSniper resets it before opening.
    f.scope->size = 0.5f;
    f.fx.SetSniper();
    EXPECT_TRUE(f.scope->Enabled());
    EXPECT_FLOAT_EQ(f.scope->size, 0);
    EXPECT_FLOAT_EQ(f.scope->fade, 0);
    // A hundred steps to size 0.18 and fade 1 means 0.0018 and 0.01 a frame, so 50 frames give
    // 0.09 and 0.5.
    f.run.world.Frames(50);
    EXPECT_NEAR(f.scope->size, 0.09f, 1e-4);
    EXPECT_NEAR(f.scope->fade, 0.5f, 1e-4);
    f.run.world.Frames(50);
    EXPECT_NEAR(f.scope->size, 0.18f, 1e-4);
    EXPECT_FLOAT_EQ(f.scope->fade, 1);

    f.fx.UnSetSniper();
    // After 99 steps down 0.01 of the fade is left and the filter is still on; the last step
    // disables it.
    f.run.world.Frames(99);
    EXPECT_TRUE(f.scope->Enabled());
    EXPECT_NEAR(f.scope->fade, 0.01f, 1e-4);
    f.run.world.Frames(1);
    EXPECT_FALSE(f.scope->Enabled());
    EXPECT_FLOAT_EQ(f.scope->fade, 0);
}

TEST(CameraEffectFilters, OneShotEffectsWithTheirSettings) {
    FilterRun f;
    f.fx.BulletHit(false);
    // BulletHit(true) places its effects over the following frames, so an immediate check would
    // prove nothing here.
    f.run.world.Frames(10);
    EXPECT_TRUE(f.Effects<CameraEffect>().empty());

    f.fx.ShipHit();
    EXPECT_FLOAT_EQ(f.Effects<ShakeEffect>().at(0)->duration, 0.7f);
    EXPECT_FLOAT_EQ(f.Effects<HitEffect>().at(0)->duration, 2);
    MangaFlashEffect* flash = f.Effects<MangaFlashEffect>().at(0);
    EXPECT_FLOAT_EQ(flash->duration, 1);
    EXPECT_EQ(flash->color, Color::black());
    // Just longer than the longest of the three, the 2 s HitEffect.
    f.run.world.Advance(2.1);
    EXPECT_TRUE(f.Effects<CameraEffect>().empty()); // each ends by itself

    f.fx.SetFadeOut(1.5f);
    f.fx.SetFade();
    f.fx.Drunk(3);
    f.fx.Drink();
    f.fx.Zoom(0.2f, 0.8f, 1, 4);
    // Both fades are on the camera together: the later call does not replace the earlier one.
    auto fades = f.Effects<FadeEffect>();
    ASSERT_EQ(fades.size(), 2u);
    EXPECT_TRUE(fades[0]->backIn);
    EXPECT_FLOAT_EQ(fades[0]->duration, 1.5f);
    EXPECT_FALSE(fades[1]->backIn);
    EXPECT_FLOAT_EQ(fades[1]->duration, 2);
    auto drunk = f.Effects<DrunkEffect>();
    ASSERT_EQ(drunk.size(), 2u);
    EXPECT_FLOAT_EQ(drunk[0]->duration, 3);
    EXPECT_FLOAT_EQ(drunk[1]->duration, 0); // stays on
    ZoomEffect* zoom = f.Effects<ZoomEffect>().at(0);
    EXPECT_FLOAT_EQ(zoom->posX, 0.2f);
    EXPECT_FLOAT_EQ(zoom->posY, 0.8f);
    EXPECT_FLOAT_EQ(zoom->distance, 4);
}

TEST(CameraEffectFilters, TheBulletHitPlacesOneEffectPerStep) {
    FilterRun f;
    f.fx.BulletHit(true);
    EXPECT_TRUE(f.Effects<CameraEffect>().empty());
    f.run.world.Frames(1);
    ASSERT_EQ(f.Effects<BulletHoleEffect>().size(), 1u);
    EXPECT_FLOAT_EQ(f.Effects<BulletHoleEffect>()[0]->posX, 0.65f);
    EXPECT_FLOAT_EQ(f.Effects<BulletHoleEffect>()[0]->posY, 0.7f);
    f.run.world.Frames(1);
    ASSERT_EQ(f.Effects<BloodHitEffect>().size(), 1u);
    EXPECT_EQ(f.Effects<BloodHitEffect>()[0]->color, (Color{0, 0.7f, 0, 1}));
    // The last three effects are checked together after the fifth frame, so their order among
    // themselves is left open.
    f.run.world.Frames(3);
    EXPECT_EQ(f.Effects<ShakeEffect>().size(), 1u);
    EXPECT_EQ(f.Effects<HitEffect>().size(), 1u);
    EXPECT_EQ(f.Effects<MangaFlashEffect>().size(), 1u);
}

TEST(CameraEffectFilters, TheLightEffectPulsesThreeTimes) {
    FilterRun g;
    g.fx.LightEffect();
    EXPECT_FLOAT_EQ(g.Effects<ShakeEffect>().at(0)->duration, 1);
    EXPECT_TRUE(g.Effects<FlashEffect>().empty());
    // Pulses of 0.1 s follow one another, so at 0.1, 0.2 and 0.3 s exactly one flash exists, a new
    // one each time.
    g.run.world.Advance(0.1);
    EXPECT_EQ(g.Effects<FlashEffect>().size(), 1u);
    g.run.world.Advance(0.1);
    EXPECT_EQ(g.Effects<FlashEffect>().size(), 1u); // the first pulse is over
    g.run.world.Advance(0.1);
    ASSERT_EQ(g.Effects<FlashEffect>().size(), 1u);
    EXPECT_FLOAT_EQ(g.Effects<FlashEffect>()[0]->duration, 0.1f);
    // At 0.5 s the third pulse has ended and no fourth has followed.
    g.run.world.Advance(0.2);
    EXPECT_TRUE(g.Effects<FlashEffect>().empty());
}

} // namespace
} // namespace vesk::testing
