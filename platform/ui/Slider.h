#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace vesk {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set by pressing or dragging along the slider's rectangle.
// The fill rectangle's far anchor and the handle's anchors follow the value.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
    VESK_COMPONENT(Slider, Selectable)
public:
    static void Bind(ClassBuilder& b);

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }
    void OnEnable() override;

private:
    void Apply(float v, bool notify);
    void FollowPointer(const PointerEventData& data);
    void UpdateVisuals();
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");
