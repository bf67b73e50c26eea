/*
 * Runs TweenAnimation components in a small test world and compares the values they leave on
 * transforms, graphics and cameras. Each animation is added to an inactive object; a test fills in
 * its fields, activates the object so that the tween is built, then advances the clock and checks
 * the result. Fields must therefore be set before activation. The last test leaves the clock alone
 * and loads enumeration fields from JSON through the class registry.
 */
#include "platform/tween/TweenAnimation.h"
#include "TweenTargets.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/TweenClasses.h"
#include "platform/ui/CanvasGroup.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vesk::testing {
namespace {

// Adds the component while the object is inactive, so no tween is built before type, duration and
// ease are in place. A caller with more fields to set passes active = false and activates the
// object itself. Linear ease over one second makes progress equal to elapsed seconds.
TweenAnimation* Animated(World& w, TweenAnimationType type, bool active = true) {
    auto* o = w.CreateObject("animated");
    o->SetActive(false);
    auto* a = o->AddComponent<TweenAnimation>();
    a->animationType = type;
    a->duration = 1;
    a->easeType = Ease::Linear;
    if (active) {
        o->SetActive(true);
    }
    return a;
}

TEST(TweenAnimations, AutoPlayStartsOnEnableAndEveryLaterEnableRestarts) {
    TestWorld w;
    TweenAnimation* a = Animated(w, TweenAnimationType::LocalMove, false);
    a->endValueV3 = {0, 10};
    // Keeps the finished tween alive so the second enable can rewind it: y drops from 10 to 0
    // without a frame passing, then reaches 5 after half a second.
    a->autoKill = false;
    Transform& t = a->transform();
    a->gameObject().SetActive(true);
    w.Advance(1);
    EXPECT_EQ(t.localPosition, Vector3(0, 10));
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    EXPECT_EQ(t.localPosition, Vector3(0, 0)); // back to its start at once
    w.Advance(0.5);
    EXPECT_EQ(t.localPosition, Vector3(0, 5));

    // Killed on completion, the next enable builds it again from where the object stands.
    TweenAnimation* b = Animated(w, TweenAnimationType::LocalMove, false);
    b->endValueV3 = {3, 0};
    // A relative end value is added to the start: the first run goes from 0 to 3, the rebuilt
    // tween from 3 to 6.
    b->isRelative = true;
    b->gameObject().SetActive(true);
    w.Advance(1);
    EXPECT_FALSE(b->tween().IsActive());
    b->gameObject().SetActive(false);
    b->gameObject().SetActive(true);
    w.Advance(1);
    EXPECT_EQ(b->transform().localPosition, Vector3(6, 0));
}

TEST(TweenAnimations, MethodsCallableByNameDriveTheTween) {
    for (const char* name : {"DOPlay", "DOPlayBackwards", "DOPlayForward", "DOPause", "DOTogglePause",
                             "DORestart", "DORewind", "DOComplete", "DOKill"}) {
        EXPECT_NE(TweenAnimation::StaticClass().FindMethod(name), nullptr) << name;
    }
    TestWorld w;
    // A pop: from 1.2 back to the object's scale, not played until asked.
    TweenAnimation* a = Animated(w, TweenAnimationType::Scale, false);
    a->endValueV3 = {1.2f, 1.2f, 1.2f};
    // With isFrom the end value becomes the starting point, applied on enable even though autoPlay
    // is off. The tween runs from 1.2 to 1.
    a->isFrom = true;
    a->autoPlay = false;
    // Later calls reverse, restart and rewind a tween that has already finished, so it has to
    // survive completion.
    a->autoKill = false;
    Transform& t = a->transform();
    a->gameObject().SetActive(true);
    EXPECT_EQ(t.localScale, Vector3(1.2f, 1.2f, 1.2f));
    w.Advance(0.5);
    EXPECT_EQ(t.localScale, Vector3(1.2f, 1.2f, 1.2f)); // paused

    EXPECT_TRUE(w.CallMethod(*a, "DOPlay"));
    w.Advance(0.5);
    EXPECT_FLOAT_EQ(t.localScale.x, 1.1f);
    w.CallMethod(*a, "DOPause");
    w.Advance(0.25);
    EXPECT_FLOAT_EQ(t.localScale.x, 1.1f);
    w.CallMethod(*a, "DOPlayForward");
    w.Advance(0.5);
    EXPECT_EQ(t.localScale.x, 1);
    w.CallMethod(*a, "DOPlayBackwards"); // its closing animation
    // A quarter of the way back from 1 towards 1.2 is 1 + 0.25 * 0.2 = 1.05; the next 0.75
    // completes the return.
    w.Advance(0.25);
    EXPECT_FLOAT_EQ(t.localScale.x, 1.05f);
    w.Advance(0.75);
    EXPECT_EQ(t.localScale.x, 1.2f);
    // Restart also turns the direction forward again after the backwards run.
    w.CallMethod(*a, "DORestart");
    w.Advance(0.5);
    EXPECT_FLOAT_EQ(t.localScale.x, 1.1f);
    w.CallMethod(*a, "DOComplete");
    EXPECT_EQ(t.localScale.x, 1);
    w.CallMethod(*a, "DORewind");
    EXPECT_EQ(t.localScale.x, 1.2f);
    // Killing leaves the scale where the rewind put it, and a further second changes nothing.
    w.CallMethod(*a, "DOKill");
    EXPECT_FALSE(a->tween().IsActive());
    w.Advance(1);
    EXPECT_EQ(t.localScale.x, 1.2f);
}

TEST(TweenAnimations, ColourAlphaFillAndLensAreFoundThroughTheBindingTables) {
    TestWorld w;
    enum class Extra { None, CanvasGroup, AlphaOnly, Camera, Rig };
    struct Row {
        TweenAnimationType type;
        Extra extra;
    };
    for (Row row :
         {Row{TweenAnimationType::Fade, Extra::CanvasGroup}, Row{TweenAnimationType::Fade, Extra::None},
          Row{TweenAnimationType::Fade, Extra::AlphaOnly}, Row{TweenAnimationType::Color, Extra::None},
          Row{TweenAnimationType::Fill, Extra::None}, Row{TweenAnimationType::LensSize, Extra::Camera},
          Row{TweenAnimationType::LensSize, Extra::Rig}}) {
        SCOPED_TRACE(std::string(EnumName(row.type)) + " " + std::to_string(static_cast<int>(row.extra)));
        TweenAnimation* a = Animated(w, row.type, false);
        GameObject& o = a->gameObject();
        // Except in the alpha-only row the object has a tintable component as well, so the canvas
        // group row offers two things to fade.
        TintProbe* tint = row.extra == Extra::AlphaOnly ? nullptr : o.AddComponent<TintProbe>();
        if (tint) {
            tint->fillAmount = 0;
        }
        auto* group = row.extra == Extra::CanvasGroup ? o.AddComponent<CanvasGroup>() : nullptr;
        auto* alphaOnly = row.extra == Extra::AlphaOnly ? o.AddComponent<GroupProbe>() : nullptr;
        auto* camera = row.extra == Extra::Camera ? o.AddComponent<Camera>() : nullptr;
        auto* rig = row.extra == Extra::Rig ? o.AddComponent<VirtualCamera>() : nullptr;
        a->endValueFloat = row.type == TweenAnimationType::LensSize ? 7 : 0.5f;
        a->endValueColor = {0, 0, 1, 1};
        o.SetActive(true);
        w.Advance(1);
        if (group) {
            EXPECT_EQ(group->alpha, 0.5f);
            // The group is chosen ahead of the tint, whose alpha must stay at 1.
            EXPECT_EQ(tint->color.a, 1);
        } else if (alphaOnly) {
            EXPECT_EQ(alphaOnly->alpha, 0.5f);
        } else if (camera) {
            EXPECT_EQ(camera->orthographicSize, 7);
        } else if (rig) {
            EXPECT_EQ(rig->lensOrthographicSize, 7);
        } else if (row.type == TweenAnimationType::Fade) {
            EXPECT_EQ(tint->color, Color(1, 1, 1, 0.5f));
        } else if (row.type == TweenAnimationType::Color) {
            EXPECT_EQ(tint->color, Color(0, 0, 1, 1));
        } else {
            EXPECT_EQ(tint->fillAmount, 0.5f);
        }
    }

    // Aimed at another object's component, or at an object without anything to fade.
    auto* other = w.CreateObject("other")->AddComponent<TintProbe>();
    TweenAnimation* aimed = Animated(w, TweenAnimationType::Fade, false);
    aimed->target = other;
    aimed->endValueFloat = 0;
    aimed->gameObject().SetActive(true);
    // Nothing here has a fill amount, so enabling logs a message and leaves no live tween.
    TweenAnimation* bare = Animated(w, TweenAnimationType::Fill);
    w.Advance(1);
    EXPECT_EQ(other->color.a, 0);
    EXPECT_FALSE(bare->tween().IsActive());
    EXPECT_TRUE(w.log().Contains("has no fill amount to animate"));
}

// Reads fields as a scene file would, without the scene loader.
class FieldReader : public FieldLoadContext {
public:
    explicit FieldReader(World& w) : world_(w) {}
    // Enumeration fields hold no object references, so there is nothing to resolve.
    Object* ResolveReference(const std::string&, const ReferenceWant&) override { return nullptr; }
    void Error(const std::string& message) override { errors.push_back(message); }
    World& GetWorld() override { return world_; }
    std::vector<std::string> errors;

private:
    World& world_;
};

TEST(TweenAnimations, AuthoredEnumerationsReadByMemberName) {
    ClassRegistry registry;
    RegisterTweenClasses(registry);
    const ClassInfo* cls = registry.Find("TweenAnimation");
    ASSERT_NE(cls, nullptr);
    TestWorld w;
    TweenAnimation* a = Animated(w, TweenAnimationType::Move);
    FieldReader reader(w);
    EXPECT_TRUE(cls->FindField("easeType")->load(*a, nlohmann::json("OutBounce"), reader));
    EXPECT_TRUE(cls->FindField("loopType")->load(*a, nlohmann::json("Yoyo"), reader));
    EXPECT_TRUE(cls->FindField("animationType")->load(*a, nlohmann::json("ShakeScale"), reader));
    EXPECT_EQ(a->easeType, Ease::OutBounce);
    EXPECT_EQ(a->loopType, LoopType::Yoyo);
    EXPECT_EQ(a->animationType, TweenAnimationType::ShakeScale);
    // An unknown member name makes the load return false and report a message. The count of one
    // also shows that the three valid loads reported none.
    EXPECT_FALSE(cls->FindField("easeType")->load(*a, nlohmann::json("OutWobble"), reader));
    EXPECT_EQ(reader.errors.size(), 1u);
}

} // namespace
} // namespace vesk::testing
