/*
 * Runs small scene components in a fresh PublisherWorld and checks what they leave behind: the
 * camera's rect or size, the surviving objects, a collider reference. The camera tests set the
 * Screen first, attach the component between BeginBuild and EndBuild, and read the result before a
 * frame has run. The other tests step frames, because removal and bookkeeping are checked over
 * time.
 */
#include "publisher/framework/SceneUtilities.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "tests/publisher/PublisherTestWorld.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using vesk::testing::PublisherWorld;

TEST(CameraAspectComponents, LetterboxesThe640By1136DesignAndRemovesItself) {
    struct Case {
        int w, h;
        Rect rect;
    };
    // The design aspect is 640/1136 = 0.563. At 1080x2340 the screen's is 0.462, and 0.462/0.563
    // gives the height 0.82, leaving 0.09 for each bar.
    const Case cases[] = {
        {1080, 2340, {0, 0.09f, 1, 0.82f}}, // taller: bars above and below
        {1536, 2048, {0.12f, 0, 0.75f, 1}}, // wider: bars left and right
        {640, 1136, {0, 0, 1, 1}},          // the design itself: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        PublisherWorld world;
        world.Context<Screen>() = Screen{c.w, c.h};
        GameObject* cam = world.CreateObject("Camera");
        world.BeginBuild();
        Camera* camera = cam->AddComponent<Camera>();
        cam->AddComponent<CameraAspectComponents>();
        world.EndBuild();
        EXPECT_EQ(camera->rect, c.rect);
        // The rect is already final here; the frame is what the component needs to be gone from
        // the object.
        world.Frames(1);
        EXPECT_EQ(cam->GetComponent<CameraAspectComponents>(), nullptr);
    }
    // 0.125 is an exact tie and goes to the even digit, 0.12, not up to 0.13. That is also how a
    // side bar of (1 - 0.75) / 2 becomes 0.12.
    EXPECT_EQ(CameraAspectComponents::Round2(0.125f), 0.12f);
    EXPECT_EQ(CameraAspectComponents::Round2(0.135f), 0.14f);
}

TEST(CameraAspectComponents2, WidensTheViewOnlyOnScreensNarrowerThanNineBySixteen) {
    // 1080x1920 is exactly 9:16 and keeps size 5. For 1080x2340, a width of 640 needs a height of
    // 1386.67, and half of that is 693.33.
    for (auto [w, h, size] :
         {std::tuple{1080, 1920, 5.0f}, std::tuple{1080, 2340, 2340.f / 1080.f * 640.f * 0.5f}}) {
        PublisherWorld world;
        world.Context<Screen>() = Screen{w, h};
        GameObject* cam = world.CreateObject("Camera");
        world.BeginBuild();
        Camera* camera = cam->AddComponent<Camera>();
        cam->AddComponent<CameraAspectComponents2>();
        world.EndBuild();
        EXPECT_FLOAT_EQ(camera->orthographicSize, size) << w << "x" << h;
    }
}

TEST(DoNotDestroyOnLoad_perName, KeepsTheFirstObjectOfANameAndDestroysLaterOnes) {
    PublisherWorld world;
    world.CreateObject("Keeper")->AddComponent<DoNotDestroyOnLoad_perName>();
    // The first Keeper gets a frame of its own, so it is established before the second one
    // appears.
    world.Frames(1);
    world.CreateObject("Keeper")->AddComponent<DoNotDestroyOnLoad_perName>();
    world.CreateObject("Other")->AddComponent<DoNotDestroyOnLoad_perName>();
    world.Frames(2);
    EXPECT_EQ(world.FindObjects("Keeper").size(), 1u);
    EXPECT_EQ(world.FindObjects("Other").size(), 1u);
    // The list holds a name once, in order of arrival, so the destroyed duplicate leaves no second
    // entry.
    EXPECT_EQ(DoNotDestroyOnLoad_perName::List(world), (std::vector<std::string>{"Keeper", "Other"}));
}

TEST(HiddenButton, KeepsItsColliderOnItsFirstFrame) {
    PublisherWorld world;
    GameObject* o = world.CreateObject("Hidden");
    auto* box = o->AddComponent<BoxCollider2D>();
    auto* hidden = o->AddComponent<HiddenButton>();
    world.Frames(1);
    EXPECT_EQ(hidden->Collider(), box);
}

} // namespace
} // namespace vesk
