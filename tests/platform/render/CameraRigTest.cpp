/*
 * Checks how virtual cameras drive the real camera, and how the camera converts between world,
 * viewport and screen points. The rig tests share a world with one camera and a player at (4, 1,
 * 0). They change a rig or its target, run a frame, and then read the camera, since the rig's
 * result reaches it during the frame. The last test uses a camera alone and needs no frame.
 */
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vesk::testing {
namespace {

// Compares each axis on its own. A failure is reported at these lines and not at the call, so the
// values have to tell which check it was.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* c = w.CreateObject("Main Camera");
        c->SetTag("MainCamera");
        c->transform().localPosition = {0, 0, -10};
        camera = c->AddComponent<Camera>();
        player = &w.CreateObject("Player")->transform();
        player->localPosition = {4, 1, 0};
    }

    // Rigs start at z -10, and following changes x and y only in the results below: the camera
    // stays at z -10 although the player is at z 0. An inactive rig is still fully set up and can
    // be activated later.
    VirtualCamera* Rig(const std::string& name, Transform* follow, bool active = true) {
        GameObject* o = w.CreateObject(name);
        o->transform().localPosition = {0, 0, -10};
        o->SetActive(active);
        auto* v = o->AddComponent<VirtualCamera>();
        v->follow = follow;
        return v;
    }

    TestWorld w;
    Camera* camera = nullptr;
    Transform* player = nullptr;
};

TEST_F(CameraRigTest, FollowIsAppliedAfterTweensOfTheSameFrame) {
    VirtualCamera* rig = Rig("CM vcam", player);
    // Stands in for tweens that move the rig and the camera every frame.
    w.AddSystem(FramePhase::Tweens, [&] {
        // The two positions differ from each other and from the player's, so the result shows
        // which write came last.
        rig->transform().SetPosition({100, 100, -10});
        camera->transform().SetPosition({50, 50, -10});
    });
    w.Frames(1);
    ExpectNear(camera->transform().position(), {4, 1, -10});
    ExpectNear(rig->transform().position(), {4, 1, -10});

    // Without a target the rig keeps whatever moved it, and the camera goes with it.
    rig->follow = nullptr;
    w.Frames(1);
    ExpectNear(camera->transform().position(), {100, 100, -10});
}

TEST_F(CameraRigTest, FramingPutsTheTargetAtItsScreenPoint) {
    VirtualCamera* rig = Rig("CM vcam", player);
    // The view is 8 high and 8 * 16 / 9 = 14.22 wide. With the target a quarter of the way in from
    // the left, the camera is 0.25 * 14.22 = 3.56 to its right. Screen y runs down from the top,
    // so 0.6 puts the target 0.1 * 8 = 0.8 below the middle, and the camera at y 1.8.
    rig->lensOrthographicSize = 4;
    rig->screenX = 0.25f;
    rig->screenY = 0.6f; // below the middle: the view shows more above the target
    w.Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4);
    Vector3 v = camera->WorldToViewportPoint(player->position());
    EXPECT_NEAR(v.x, 0.25f, 1e-5);
    EXPECT_NEAR(v.y, 0.4f, 1e-5); // viewport y runs up from the bottom
    EXPECT_GT(camera->transform().position().y, player->position().y);

    // Lens 0 is accepted: the view collapses onto the target, nothing divides by it.
    rig->lensOrthographicSize = 0;
    w.Frames(1);
    EXPECT_EQ(camera->orthographicSize, 0);
    ExpectNear(camera->transform().position(), {4, 1, -10});
    // The point lies off the view's centre, so dividing its offset by the zero lens size would
    // give infinity.
    Vector3 s = camera->WorldToScreenPoint({5, 2, 0});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST_F(CameraRigTest, DeadZoneLetsTheTargetDriftBeforeTheViewMoves) {
    VirtualCamera* rig = Rig("CM vcam", player);
    // Starts centred on the player, so the first frame has no distance to make up.
    rig->transform().localPosition = {4, 1, -10};
    rig->deadZoneWidth = 0.2f; // of a 160/9 wide view: the target may drift 1.78 units each way
    w.Frames(1);
    ExpectNear(camera->transform().position(), {4, 1, -10});
    // The offset from the view's centre is now 1, inside the 1.78 allowed, so the camera must not
    // move.
    player->localPosition.x = 5;
    w.Frames(1);
    EXPECT_NEAR(camera->transform().position().x, 4, 1e-4);
    player->localPosition.x = 7;
    w.Frames(1);
    // With the player at 7 the offset is 3, beyond the zone. The camera moves just far enough to
    // put the player on the zone's edge: 7 - 1.78 = 5.22.
    const float halfZone = 0.1f * 10 * 16.f / 9.f;
    EXPECT_NEAR(camera->transform().position().x, 7 - halfZone, 1e-4);
    EXPECT_NEAR(camera->transform().position().y, 1, 1e-4);
}

TEST_F(CameraRigTest, TheLiveRigIsTheHighestPriorityAndTheLatestActivated) {
    Transform* other = &w.CreateObject("Other")->transform();
    other->localPosition = {-6, 3, 0};
    VirtualCamera* main = Rig("CM main", player);
    // Created inactive, so the first frame has main as its one candidate. The different lens sizes
    // show which rig the camera obeys.
    VirtualCamera* top = Rig("CM top", other, false);
    main->lensOrthographicSize = 5;
    top->lensOrthographicSize = 7;
    w.Frames(1);
    EXPECT_TRUE(main->IsLive());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);

    // Switching by activation, as the game's top framing does.
    main->gameObject().SetActive(false);
    top->gameObject().SetActive(true);
    w.Frames(1);
    EXPECT_TRUE(top->IsLive());
    ExpectNear(camera->transform().position(), {-6, 3, -10});
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7);

    // Of equal priorities the latest activated wins; a higher priority wins regardless.
    main->gameObject().SetActive(true);
    w.Frames(1);
    EXPECT_TRUE(main->IsLive());
    top->priority = 11;
    w.Frames(1);
    EXPECT_TRUE(top->IsLive());
    // Disabling the component takes the rig out of the choice even though its priority is the
    // highest.
    top->SetEnabled(false);
    w.Frames(1);
    EXPECT_TRUE(main->IsLive());
    ExpectNear(camera->transform().position(), {4, 1, -10});
}

TEST(Camera, WorldAndScreenPointsRoundTrip) {
    TestWorld w;
    w.Context<Screen>() = {1280, 720};
    GameObject* o = w.CreateObject("Main Camera");
    o->transform().localPosition = {3, -2, -10};
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 5;
    // No tag was set on this object, and Main still finds its camera.
    EXPECT_EQ(Camera::Main(w), cam);
    // The camera's own x and y map to the middle of the screen, and z is the distance in front of
    // the camera: 0 - (-10) = 10. The inverse needs that z to restore the depth of the point.
    ExpectNear(cam->WorldToScreenPoint({3, -2, 0}), {640, 360, 10});
    // Half the view is 5 high and 8.89 wide, so this world point is the lower left corner of the
    // view.
    ExpectNear(cam->WorldToViewportPoint({3 - 5 * 16.f / 9.f, -7, 0}), {0, 0, 10});
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{7.5f, 1.25f, 0}, Vector3{-4, -6.5f, 2}}) {
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p);
    }
    o->transform().localEulerAngles = {0, 0, -90};
    // The angle set as -90 is read back as 270.
    EXPECT_NEAR(o->transform().eulerAngles().z, 270, 1e-3);
}

} // namespace
} // namespace vesk::testing
