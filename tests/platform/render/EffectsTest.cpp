/*
 * Checks the life of timed visual effects: when they start, how far along they are at a given
 * moment, when they report their end and whether they remain on their object afterwards.
 * Completion callbacks note the frame number, so a duration in seconds can be checked as a frame
 * count at 60 frames to the second. The last test checks that the render classes can be found and
 * added by name.
 */
#include "platform/render/CameraEffects.h"
#include "platform/render/CameraFilters.h"
#include "platform/render/CollectEffect.h"
#include "platform/render/RenderClasses.h"
#include "platform/render/UIEffects.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

std::string FrameOf(World& w) {
    return std::to_string(w.time().frameCount);
}

TEST(CameraEffects, OneShotsEndByThemselvesAndOverlap) {
    TestWorld w;
    GameObject* cam = w.CreateObject("Main Camera");
    std::vector<std::string> ends;
    auto* shake = PlayCameraEffect<ShakeEffect>(*cam, 0.7f);
    shake->onComplete.Add([&] { ends.push_back("shake@" + FrameOf(w)); });
    // Shake lasts 0.7 s, or 42 frames. Hit starts after 30 frames and lasts 12, so both end in
    // frame 42, shake being reported first.
    w.Frames(30);
    auto* hit = PlayCameraEffect<HitEffect>(*cam, 0.2f);
    hit->onComplete.Add([&] { ends.push_back("hit@" + FrameOf(w)); });
    EXPECT_TRUE(shake->IsPlaying());
    EXPECT_NEAR(shake->Progress(), 0.5f / 0.7f, 1e-4);
    // Both effects complete during this run and leave the object, so the two pointers are not used
    // after it.
    w.Frames(30);
    EXPECT_EQ(ends, (std::vector<std::string>{"shake@42", "hit@42"}));
    // Each removed itself at the end of the frame it completed in.
    EXPECT_EQ(cam->GetComponent<CameraEffect>(), nullptr);
}

TEST(CameraEffects, FadeGoesOutAndBackOrHolds) {
    TestWorld w;
    GameObject* cam = w.CreateObject("Main Camera");
    auto* round = cam->AddComponent<FadeEffect>();
    round->duration = 2;
    auto* hold = cam->AddComponent<FadeEffect>();
    hold->duration = 2;
    hold->backIn = false;
    // After 1 s of 2, the round trip is at its peak because it spends half its duration each way,
    // while the one that holds is still half-way up.
    w.Advance(1);
    EXPECT_NEAR(round->Amount(), 1, 1e-4);
    EXPECT_NEAR(hold->Amount(), 0.5f, 1e-4);
    // At 2.5 s both are past their duration, so the amounts are final values: 0 after coming back,
    // 1 when held.
    w.Advance(1.5);
    EXPECT_TRUE(round->IsComplete());
    EXPECT_EQ(round->Amount(), 0);
    EXPECT_EQ(hold->Amount(), 1);
    // Scene-placed effects stay on their object.
    EXPECT_EQ(cam->GetComponents<FadeEffect>().size(), 2u);
}

TEST(InterfaceEffects, PlayWhileEnabledAndReportTheirEnd) {
    TestWorld w;
    GameObject* digit = w.CreateObject("Hour1");
    auto* burn = digit->AddComponent<BurningEffect>();
    // Switched off before any frame runs, so the effect does not play during the first 60 frames.
    burn->SetEnabled(false);
    burn->duration = 0.5f;
    auto* bolt = digit->AddComponent<LightningEffect>();
    int burnt = 0;
    burn->onComplete.Add([&] { burnt++; });
    w.Frames(60);
    EXPECT_FALSE(burn->IsPlaying());
    EXPECT_TRUE(bolt->IsPlaying()); // no duration: on until switched off

    burn->SetEnabled(true);
    // 15 frames are 0.25 s, half of the 0.5 s duration.
    w.Frames(15);
    EXPECT_NEAR(burn->Amount(), 0.5f, 1e-4);
    // Switched off half-way: stopped, no end.
    burn->SetEnabled(false);
    w.Frames(30);
    EXPECT_EQ(burnt, 0);
    burn->SetEnabled(true);
    // 30 frames are a whole duration, enough to finish from the very start. The callback count
    // then reaches 1, so the interrupted play added nothing.
    w.Frames(30);
    EXPECT_EQ(burnt, 1);
    EXPECT_EQ(burn->Amount(), 1);
    // Reaching the end leaves the component enabled with its amount at 1, unlike the one-shot
    // camera effects, which remove themselves.
    EXPECT_TRUE(burn->Enabled());

    bolt->SetEnabled(false);
    EXPECT_FALSE(bolt->IsPlaying());
}

TEST(CollectEffect, ItemsFlyOneAfterAnotherToTheTarget) {
    TestWorld w;
    GameObject* hud = w.CreateObject("CoinCounter");
    hud->transform().localPosition = {10, 0, 0};
    auto* fx = w.CreateObject("CoinEffect")->AddComponent<CollectEffect>();
    fx->target = &hud->transform();
    fx->flightTime = 0.5f;
    fx->interval = 0.1f;
    std::vector<std::string> events;
    fx->onItemArrived.Add([&] { events.push_back("item@" + FrameOf(w)); });
    fx->onComplete.Add([&] { events.push_back("done@" + FrameOf(w)); });
    fx->Play({0, 0, 0}, 3);
    w.Frames(15);
    EXPECT_EQ(fx->ItemsInFlight(), 3);
    // Items fly in a straight line at constant speed and start 0.1 s apart. At 0.25 s the first
    // has flown half of its 0.5 s, giving x 5. The third started at 0.2 s and has flown a tenth,
    // giving x 1.
    EXPECT_NEAR(fx->ItemPosition(0).x, 5, 1e-3);
    EXPECT_NEAR(fx->ItemPosition(2).x, 1, 1e-3);
    w.Frames(45);
    // Flight takes 30 frames and the interval is 6, so arrivals fall at 30, 36 and 42. Completion
    // follows the last arrival in the same frame.
    EXPECT_EQ(events, (std::vector<std::string>{"item@30", "item@36", "item@42", "done@42"}));
    EXPECT_FALSE(fx->IsPlaying());
}

TEST(RenderClasses, EveryClassIsNamedAndCanBeAddedByName) {
    TestWorld w;
    RegisterRenderClasses(w.classes());
    for (const char* name :
         {"Camera",           "VirtualCamera",   "Animator",           "WaypointMover",   "SpriteRenderer",
          "LineRenderer",     "MeshRenderer",    "DissolveEffect",     "GhostEffect",     "StoneEffect",
          "GrayscaleEffect",  "Light2D",         "LightingManager2D",  "RainFilter",      "TiltShiftFilter",
          "EarthquakeFilter", "GrayscaleFilter", "GlitchFilter",       "MatrixFilter",    "SniperScopeFilter",
          "WideScreenFilter", "ShakeEffect",     "HitEffect",          "FlashEffect",     "MangaFlashEffect",
          "BulletHoleEffect", "BloodHitEffect",  "FadeEffect",         "GlitchEffect",    "DrunkEffect",
          "ZoomEffect",       "NoiseEffect",     "ShinyReflectEffect", "LightningEffect", "BurningEffect",
          "CollectEffect"}) {
        SCOPED_TRACE(name);
        const ClassInfo* cls = w.classes().Find(name);
        // A missing name ends the test here, before the class is dereferenced below.
        ASSERT_NE(cls, nullptr);
        GameObject* o = w.CreateObject(name);
        Component* c = o->AddComponent(*cls);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(&c->GetClass(), cls);
    }
    // Base fields reach the derived tables.
    EXPECT_NE(w.classes().Find("SpriteRenderer")->FindField("sortingOrder"), nullptr);
    EXPECT_NE(w.classes().Find("ShakeEffect")->FindField("duration"), nullptr);
    // Runs the whole set together with default settings, so a component that cannot cope without a
    // target or controller would show it here.
    w.Frames(2);
}

} // namespace
} // namespace vesk::testing
