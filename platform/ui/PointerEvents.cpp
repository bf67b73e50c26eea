/*
 * Passes presses, releases and clicks on to listener lists without the event data, so listeners
 * are not told the pointer's position.
 */
#include "platform/ui/PointerEvents.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(EventTrigger, "EventTrigger")

void EventTrigger::Bind(ClassBuilder& b) {
    b.Field("onPointerDown", &EventTrigger::onPointerDown);
    b.Field("onPointerUp", &EventTrigger::onPointerUp);
    b.Field("onPointerClick", &EventTrigger::onPointerClick);
}

void EventTrigger::OnPointerDown(PointerEventData&) {
    // The local copy keeps the list alive if a listener replaces the field while it runs.
    auto list = onPointerDown;
    list->Invoke(world());
}

void EventTrigger::OnPointerUp(PointerEventData&) {
    auto list = onPointerUp;
    list->Invoke(world());
}

void EventTrigger::OnPointerClick(PointerEventData&) {
    auto list = onPointerClick;
    list->Invoke(world());
}

} // namespace vesk
