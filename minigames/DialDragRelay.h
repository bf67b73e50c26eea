#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

namespace vesk {

class CircularRangeControl;

// The dial's touch area: hands the finger's drag and release to the dial it turns.
class DialDragRelay : public Component, public IDragHandler, public IEndDragHandler {
    VESK_COMPONENT(DialDragRelay, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<CircularRangeControl> dial;

    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }
};

} // namespace vesk
