/*
 * Forwards the finger's screen position to a dial: each drag event as a movement, and the end of
 * the drag as the release that makes the dial stop stirring.
 */
#include "minigames/DialDragRelay.h"

#include "minigames/CircularRangeControl.h"
#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(DialDragRelay, "DialDragRelay")

void DialDragRelay::Bind(ClassBuilder& b) {
    b.Required("dial", &DialDragRelay::dial);
}

void DialDragRelay::OnDrag(PointerEventData& data) {
    if (CircularRangeControl* d = dial.Get()) {
        d->DragAt(data.position, false);
    }
}

void DialDragRelay::OnEndDrag(PointerEventData& data) {
    if (CircularRangeControl* d = dial.Get()) {
        d->DragAt(data.position, true);
    }
}

} // namespace vesk
