/*
 * Small scene components that do their setting up once, in Awake or Start. Two fit a camera to the
 * screen, one by shrinking its viewport and one by enlarging its orthographic size. One keeps an
 * object by name across scene loads and one raises a physics flag; both store their state in the
 * world's context, where the static readers find it, rather than in the component.
 */
#include "publisher/framework/SceneUtilities.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

struct PerNameList {
    std::vector<std::string> list;
};

struct LayerMatrix {
    bool layer2IgnoresLayer2 = false;
};

} // namespace

VESK_DEFINE_COMPONENT(CameraAspectComponents, "CameraAspectComponents")
VESK_DEFINE_COMPONENT(CameraAspectComponents2, "CameraAspectComponents2")
VESK_DEFINE_COMPONENT(DoNotDestroyOnLoad_perName, "DoNotDestroyOnLoad_perName")
VESK_DEFINE_COMPONENT(SetPhysicsLayersMatrix, "SetPhysicsLayersMatrix")
VESK_DEFINE_COMPONENT(HiddenButton, "HiddenButton")
VESK_DEFINE_COMPONENT(ExampleCam, "ExampleCam")
VESK_DEFINE_COMPONENT(LocalPositionPrinter, "LocalPositionPrinter")

void CameraAspectComponents::Bind(ClassBuilder& b) {
    b.Field("_sizeH", &CameraAspectComponents::_sizeH);
    b.Field("_sizeW", &CameraAspectComponents::_sizeW);
}

// Works in hundredths: 0.125 becomes 12.5 and then 0.12, while 0.375 becomes 37.5 and then 0.38.
float CameraAspectComponents::Round2(float value) {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

std::optional<Rect> CameraAspectComponents::Viewport(float sizeH, float sizeW, int screenWidth,
                                                     int screenHeight) {
    if (sizeW == 0 || screenWidth <= 0 || screenHeight <= 0) {
        return std::nullopt;
    }
    // Both ratios are height over width. With the default 1136 / 640 = 1.775, a 768 x 1024 screen
    // has 1.333, so the view takes s / d = 0.75 of the width and starts at 0.12. A 1000 x 2000
    // screen has 2, giving 0.89 of the height from 0.06.
    const float d = sizeH / sizeW;
    const float s = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    if (d > s) {
        return Rect{Round2((1 - s / d) * 0.5f), 0, Round2(s / d), 1};
    }
    if (d < s) {
        return Rect{0, Round2((1 - d / s) * 0.5f), 1, Round2(d / s)};
    }
    return std::nullopt;
}

void CameraAspectComponents::Awake() {
    const Screen& screen = world().Context<Screen>();
    if (auto rect = Viewport(_sizeH, _sizeW, screen.width, screen.height)) {
        if (Camera* camera = GetComponent<Camera>()) {
            camera->rect = *rect;
        }
    }
    // Runs with or without a camera or a new viewport, so a later change of screen size is not
    // followed.
    world().Destroy(this);
}

void CameraAspectComponents2::Bind(ClassBuilder& b) {
    b.Field("MaxDesignHeight", &CameraAspectComponents2::MaxDesignHeight);
    b.Field("MaxDesignWidth", &CameraAspectComponents2::MaxDesignWidth);
    b.Field("DesignRatioW", &CameraAspectComponents2::DesignRatioW);
    b.Field("DesignRatioH", &CameraAspectComponents2::DesignRatioH);
    b.Field("DefaultOrthographicSize", &CameraAspectComponents2::DefaultOrthographicSize);
}

void CameraAspectComponents2::Awake() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) {
        return;
    }
    // Set before the screen checks, so the default holds even when the screen size is not usable.
    camera->orthographicSize = DefaultOrthographicSize;
    const Screen& screen = world().Context<Screen>();
    if (screen.width <= 0 || screen.height <= 0 || DesignRatioH == 0) {
        return;
    }
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    if (w / h < DesignRatioW / DesignRatioH) {
        camera->backgroundColor = Color(0, 0, 0, 0.1f);
        // Orthographic size is half the visible height, so this makes the visible width equal
        // MaxDesignWidth: on 1080 x 2340 it is 2340 / 1080 * 640 / 2 = 693.3.
        camera->orthographicSize = h / w * static_cast<float>(MaxDesignWidth) * 0.5f;
    }
}

void DoNotDestroyOnLoad_perName::Awake() {
    // The name is looked up in Awake but added only in Start, so an object does not find its own
    // entry here.
    const auto& list = world().Context<PerNameList>().list;
    if (std::find(list.begin(), list.end(), gameObject().name()) != list.end()) {
        doomed_ = true;
        world().Destroy(&gameObject());
    }
}

void DoNotDestroyOnLoad_perName::Start() {
    if (doomed_) {
        return;
    }
    world().DontDestroyOnLoad(&gameObject());
    world().Context<PerNameList>().list.push_back(gameObject().name());
}

const std::vector<std::string>& DoNotDestroyOnLoad_perName::List(World& world) {
    return world.Context<PerNameList>().list;
}

void SetPhysicsLayersMatrix::Awake() {
    // Only records the setting for Layer2IgnoresItself to report; no physics call is made here.
    world().Context<LayerMatrix>().layer2IgnoresLayer2 = true;
}

bool SetPhysicsLayersMatrix::Layer2IgnoresItself(World& world) {
    return world.Context<LayerMatrix>().layer2IgnoresLayer2;
}

void HiddenButton::Start() {
    boxCollider = GetComponent<BoxCollider2D>();
}

void ExampleCam::Bind(ClassBuilder& b) {
    b.Field("mouseOrbit", &ExampleCam::mouseOrbit);
}

} // namespace vesk
