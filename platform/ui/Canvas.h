#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vesk {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The root of a UI tree. A root canvas in screen space covers the screen: it places its own
// transform so that world units under it are screen pixels and its units are pixels divided by
// the scale of its CanvasScaler. Screen-space canvases (the camera mode is treated like the
// overlay) lie above world-space ones; among equals the higher sorting order is on top, then the
// later one in the hierarchy. A nested canvas with overrideSorting sorts on its own; otherwise it is
// part of its parent canvas.
class Canvas : public Component {
    VESK_COMPONENT(Canvas, Component)
public:
    static void Bind(ClassBuilder& b);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;

    // No canvas above this one.
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    bool IsScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    // The canvas that decides this one's sort position: itself when root or overriding.
    Canvas& SortRoot();
    // Screen pixels per canvas unit (from the root's CanvasScaler; 1 without one).
    float ScaleFactor();
    // The canvas rectangle's size in canvas units.
    Vector2 Size();
    RectTransform& rectTransform();

    // Places a root screen-space canvas over the current screen.
    void ApplyScreen();

    void Awake() override;
};

// Scales a root screen-space canvas. ScaleWithScreenSize blends the width and height ratios to the
// reference resolution logarithmically by matchWidthOrHeight (0 width, 1 height).
class CanvasScaler : public Component {
    VESK_COMPONENT(CanvasScaler, Component)
public:
    static void Bind(ClassBuilder& b);

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;

    float ScaleFor(Vector2 screen) const;
};

// Switches taps on a canvas off when present and disabled; a canvas without one takes taps.
class GraphicRaycaster : public Component {
    VESK_COMPONENT(GraphicRaycaster, Component)
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace");
VESK_ENUM_NAMES(vesk::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
