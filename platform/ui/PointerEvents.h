#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/Math.h"

#include <memory>

namespace vesk {

class GameObject;

// One pointer (a finger, or a tap or drag made by code) as the handlers see it.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;      // screen pixels
    Vector2 pressPosition; // where it went down
    Vector2 delta;         // since the previous event of this pointer
    Ref<GameObject> hit;   // the topmost tap target under the pointer now
    Ref<GameObject> press; // the object whose handler took the press
    Ref<GameObject> drag;  // the object whose handler takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
};

// Handler interfaces. A component implements the ones it wants; an event goes to the first
// enabled component implementing the handler on the hit object or the nearest ancestor.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Released over the element that took the press, without a drag of something else in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
    // Off: the drag starts with the first movement instead of after the event system's threshold.
    virtual bool UsesDragThreshold() const { return true; }
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
// A drag released over this element (the dragged object itself is looked through).
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};
// Mouse wheel over the element; the delta is in the event's `delta`.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
// The event system's current selection (input fields take keyboard text while selected).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

// Pointer events of a plain element as listener lists that content can bind.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
    VESK_COMPONENT(EventTrigger, Component)
public:
    static void Bind(ClassBuilder& b);

    std::shared_ptr<ListenerList> onPointerDown = std::make_shared<ListenerList>();
    std::shared_ptr<ListenerList> onPointerUp = std::make_shared<ListenerList>();
    std::shared_ptr<ListenerList> onPointerClick = std::make_shared<ListenerList>();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
};

} // namespace vesk
