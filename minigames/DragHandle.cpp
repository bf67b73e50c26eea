/*
 * Lets a touch pull the object around and returns it to rest on release. The mouse callbacks turn
 * the pointer into a world point at depth 0 and pass it to DownAt and DragTo, which share _offset.
 */
#include "minigames/DragHandle.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace vesk {

VESK_DEFINE_COMPONENT(DragHandle, "DragHandle")

void DragHandle::Bind(ClassBuilder& b) {
    b.Field("_defaulPos", &DragHandle::_defaulPos);
}

void DragHandle::Start() {
    _defaulPos = kRest;
    transform().localPosition = Vector3{_defaulPos};
}

Vector3 DragHandle::PointerWorld() const {
    const Input& input = world().Context<Input>();
    const Vector2 screen = input.TouchCount() > 0 ? input.GetTouch(0).position : input.MousePosition();
    Camera* camera = Camera::Main(world());
    Vector3 point = camera ? camera->ScreenToWorldPoint(Vector3{screen}) : Vector3{screen};
    point.z = 0;
    return point;
}

// The platform has no system cursor to hide, so touch down and up leave it alone.
void DragHandle::DownAt(Vector3 worldPoint) {
    // Keeps the grabbed spot under the finger: an object at x 2 touched at 2.5 stores -0.5, so
    // dragging to 4 puts it at 3.5.
    _offset = transform().position() - worldPoint;
}

void DragHandle::DragTo(Vector3 worldPoint) {
    _currentPosition = worldPoint.xy() + _offset.xy();
    transform().SetPosition(Vector3{_currentPosition});
}

void DragHandle::Release() {
    // Raised before the move back, so listeners can still read the pulled position.
    OnDragHandleReleaseEvent.Raise();
    transform().localPosition = Vector3{_defaulPos};
}

void DragHandle::OnMouseDown() {
    DownAt(PointerWorld());
}

void DragHandle::OnMouseDrag() {
    DragTo(PointerWorld());
}

void DragHandle::OnMouseUp() {
    Release();
}

} // namespace vesk
