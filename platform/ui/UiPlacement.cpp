/*
 * Converts world and screen points into canvas coordinates and places elements there. World points
 * go through the main camera's viewport, screen points through the rectangle's own conversion.
 */
#include "platform/ui/UiPlacement.h"

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace vesk::UiPlacement {

Vector2 WorldToCanvas(World& world, Vector3 worldPoint, RectTransform& canvas) {
    Camera* cam = Camera::Main(world);
    if (!cam) {
        return {};
    }
    Vector3 v = cam->WorldToViewportPoint(worldPoint);
    Vector2 size = canvas.Size();
    // On an 800 x 600 canvas, viewport (0.75, 0.5) gives (200, 0).
    return {v.x * size.x - size.x / 2, v.y * size.y - size.y / 2};
}

Vector2 ScreenToCanvas(Vector2 screenPoint, RectTransform& canvas) {
    Vector2 local;
    if (!canvas.ScreenToLocal(screenPoint, local)) {
        return {};
    }
    // Subtracting the rectangle's centre makes the result independent of where the local origin
    // lies.
    return local - canvas.LocalRect().center();
}

void PlaceOverWorldPoint(World& world, RectTransform& element, Vector3 worldPoint, RectTransform& canvas,
                         Vector2 margin) {
    element.SetAnchoredPosition(WorldToCanvas(world, worldPoint, canvas) + margin);
}

void PlaceAtScreenPoint(RectTransform& element, Vector2 screenPoint) {
    RectTransform* parent = element.ParentRect();
    if (!parent) {
        element.transform().SetPosition({screenPoint.x, screenPoint.y, element.transform().position().z});
        return;
    }
    Vector2 local;
    if (parent->ScreenToLocal(screenPoint, local)) {
        // Only x and y are written, so depth is kept; a failed conversion leaves the element where
        // it was.
        Vector3& lp = element.transform().localPosition;
        lp.x = local.x;
        lp.y = local.y;
    }
}

} // namespace vesk::UiPlacement
