/*
 * Works out which canvas heads a UI tree, how many screen pixels one canvas unit covers, and where
 * a screen-space root has to sit. Size and ApplyScreen both take their scale from ScaleFactor,
 * which reads the world's Screen and the root's CanvasScaler afresh on each call. The transform is
 * written only by ApplyScreen, so it has to run again after the screen or the scaler changes.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(Canvas, "Canvas")
VESK_DEFINE_COMPONENT(CanvasScaler, "CanvasScaler")
VESK_DEFINE_COMPONENT(GraphicRaycaster, "GraphicRaycaster")

void Canvas::Bind(ClassBuilder& b) {
    b.Field("renderMode", &Canvas::renderMode);
    b.Field("sortingOrder", &Canvas::sortingOrder);
    b.Field("overrideSorting", &Canvas::overrideSorting);
}

void CanvasScaler::Bind(ClassBuilder& b) {
    b.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    b.Field("scaleFactor", &CanvasScaler::scaleFactor);
    b.Field("referenceResolution", &CanvasScaler::referenceResolution);
    b.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) {
        gameObject().AddComponent<RectTransform>();
    }
    // Taps reach canvases through the world's event system; make sure it listens.
    world().Context<EventSystem>();
}

bool Canvas::IsRootCanvas() const {
    GameObject* p = gameObject().parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

// Climbs to the very top instead of stopping at the first canvas found: each match replaces the
// last, so the outermost one wins.
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
        if (auto* c = p->GetComponent<Canvas>()) {
            root = c;
        }
    }
    return root;
}

Canvas& Canvas::SortRoot() {
    if (overrideSorting || IsRootCanvas()) {
        return *this;
    }
    GameObject* p = gameObject().parent();
    // The parent and its canvas must exist here, because IsRootCanvas was false. The recursion
    // ends at the first overriding canvas or at the root.
    return p->GetComponentInParent<Canvas>()->SortRoot();
}

float Canvas::ScaleFactor() {
    Canvas* root = RootCanvas();
    // The root's render mode decides, whatever a nested canvas has in its own renderMode.
    if (!root->IsScreenSpace()) {
        return 1;
    }
    const Screen& screen = world().Context<Screen>();
    auto* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->Enabled()) {
        return 1;
    }
    return scaler->ScaleFor({static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

Vector2 Canvas::Size() {
    if (IsRootCanvas() && IsScreenSpace()) {
        const Screen& screen = world().Context<Screen>();
        float s = ScaleFactor();
        return {static_cast<float>(screen.width) / s, static_cast<float>(screen.height) / s};
    }
    return rectTransform().Size();
}

// Adds the RectTransform on demand, so even Size() can change the object.
RectTransform& Canvas::rectTransform() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) {
        rt = gameObject().AddComponent<RectTransform>();
    }
    return *rt;
}

void Canvas::ApplyScreen() {
    if (!IsRootCanvas() || !IsScreenSpace()) {
        return;
    }
    const Screen& screen = world().Context<Screen>();
    float s = ScaleFactor();
    RectTransform& rt = rectTransform();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = Size();
    // World units under the canvas are screen pixels, whatever plain objects hold it.
    Transform& t = transform();
    Vector3 centre{static_cast<float>(screen.width) / 2, static_cast<float>(screen.height) / 2, 0};
    if (!gameObject().parent()) {
        t.localPosition = centre;
        t.localEulerAngles = {};
        t.localScale = {s, s, 1};
        return;
    }
    // Under a parent the pose is set in world space and the parent's scale is divided out: a
    // wanted scale of 2 below a parent scaled by 4 gives a local 0.5. An axis the parent scales to
    // zero takes the undivided value.
    t.SetPosition(centre);
    t.SetEulerAngles({});
    Vector3 ps = gameObject().parent()->transform().lossyScale();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    t.localScale = {div(s, ps.x), div(s, ps.y), 1};
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor > 0 ? scaleFactor : 1;
    }
    // Keeps zero and negative sizes away from the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        return 1;
    }
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    float match = Mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms lets opposite ratios cancel: twice the reference width and half its
    // height give 1 and -1, so a match of 0.5 yields 2^0 = 1, where a plain average of the ratios
    // would give 1.25.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match));
}

} // namespace vesk
