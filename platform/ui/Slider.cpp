/*
 * Converts between a pointer position, a value within limits and the anchors of a fill and a
 * handle. A press or drag goes through FollowPointer to a fraction from 0 to 1, then through
 * SetNormalizedValue and SetValue to Apply, which stores the value, redraws and notifies.
 * UpdateVisuals runs the other way, from value to fraction to anchors, and must mirror the same
 * directions as FollowPointer for the handle to stay under the pointer.
 */
#include "platform/ui/Slider.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(Slider, "Slider")

void Slider::Bind(ClassBuilder& b) {
    b.Field("minValue", &Slider::minValue);
    b.Field("maxValue", &Slider::maxValue);
    b.Field("value", &Slider::value);
    b.Field("wholeNumbers", &Slider::wholeNumbers);
    b.Field("direction", &Slider::direction);
    b.Field("fillRect", &Slider::fillRect);
    b.Field("handleRect", &Slider::handleRect);
    b.Method("SetValue", &Slider::SetValue);
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::Apply(float v, bool notify) {
    // Sorting the limits lets minValue be the larger one, for a slider that counts down.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) {
        v = std::round(v);
    }
    // Compared after clamping and rounding, so with wholeNumbers a drag from 3 to 3.2 raises
    // nothing. The visuals are refreshed regardless, since the limits may have changed.
    bool changed = v != value;
    value = v;
    UpdateVisuals();
    if (changed && notify) {
        onValueChanged.RaiseWith([&](auto&& call) { world().Guard(this, "onValueChanged", call); }, value);
    }
}

void Slider::SetValue(float v) {
    Apply(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Apply(v, false);
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero. Reversed limits work: from 10 to 0, a value of 2.5 gives
    // -7.5 / -10 = 0.75.
    if (maxValue == minValue) {
        return 0;
    }
    return Mathf::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t)));
}

void Slider::FollowPointer(const PointerEventData& data) {
    if (!IsInteractable()) {
        return;
    }
    // The fill's parent area when there is a fill, else the slider's own rectangle.
    RectTransform* area = &rectTransform();
    if (RectTransform* fill = fillRect.Get(); fill && fill->ParentRect()) {
        area = fill->ParentRect();
    }
    Vector2 local;
    if (!area->ScreenToLocal(data.position, local)) {
        return;
    }
    Rect r = area->LocalRect();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    float span = horizontal ? r.width : r.height;
    if (span <= 0) {
        return;
    }
    // With r.x -100, a width of 200 and local.x 50, t is 0.75; right to left turns it into 0.25.
    float t = horizontal ? (local.x - r.x) / span : (local.y - r.y) / span;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        t = 1 - t;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    FollowPointer(data);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Picks the one edge that moves; the others stay at the parent's borders. Right to left
        // with t 0.25 puts the left anchor at 0.75, so the fill covers the right quarter.
        float& a = horizontal ? (reverse ? lo.x : hi.x) : (reverse ? lo.y : hi.y);
        a = reverse ? 1 - t : t;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reverse ? 1 - t : t;
        if (horizontal) {
            // Both anchors get the same value, so the handle keeps its size on this axis; the
            // other axis stays as authored.
            handle->anchorMin.x = handle->anchorMax.x = at;
        } else {
            handle->anchorMin.y = handle->anchorMax.y = at;
        }
    }
}

} // namespace vesk
