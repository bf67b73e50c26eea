#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace vesk {

using OnDragHandleReleaseDelegate = Event<>;

// The slingshot's pouch: dragged by the touch on its collider, and back at rest when let go.
class DragHandle : public Component {
    VESK_COMPONENT(DragHandle, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr Vector2 kRest{-0.25f, -0.25f};

    Vector3 _offset;
    Vector2 _defaulPos = kRest;
    Vector2 _currentPosition;
    OnDragHandleReleaseDelegate OnDragHandleReleaseEvent;

    // The touch's world point at depth 0.
    Vector3 PointerWorld() const;
    // The callbacks with a world point given, for front ends and tests.
    void DownAt(Vector3 worldPoint);
    void DragTo(Vector3 worldPoint);
    void Release();

    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
};

} // namespace vesk
