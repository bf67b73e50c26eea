#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Transform.h"
#include "platform/ui/PointerEvents.h"

namespace vesk {

class RectTransform;

// A scroll list: dragging or the mouse wheel moves the content inside the viewport, clamped so the
// content never leaves a gap (no inertia, no elastic edge). Normalized positions run 0 to 1:
// horizontal 0 shows the left end, vertical 1 shows the top.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    VESK_COMPONENT(ScrollRect, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // empty: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 1;
    Event<Vector2> onValueChanged;

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    // Moves the content by a delta in the viewport's units, then clamps.
    void MoveContent(Vector2 delta);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

private:
    RectTransform* View();
    // Content bounds in the viewport's local space.
    Rect ContentBounds();
    void Clamp();
    Vector2 ScreenDeltaToView(Vector2 screenDelta);
    Affine ViewToContentParent();
};

} // namespace vesk
