/*
 * Keeps the enabled cameras of a World in a CameraList and converts points between world, viewport
 * and screen space for an orthographic view. Cameras enter the list on enable and leave it on
 * disable, and Main chooses from it. The conversions use the camera's position and view size but
 * not its rotation.
 */
#include "platform/render/Camera.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Camera, "Camera")

void Camera::Bind(ClassBuilder& b) {
    b.Field("orthographicSize", &Camera::orthographicSize);
    b.Field("backgroundColor", &Camera::backgroundColor);
    b.Field("depth", &Camera::depth);
}

Camera* Camera::Main(World& world) {
    CameraList* list = world.FindContext<CameraList>();
    if (!list) {
        return nullptr;
    }
    Camera* first = nullptr;
    // The first live camera tagged "MainCamera" wins; otherwise the first live one in list order.
    // `depth` plays no part.
    for (const Ref<Camera>& ref : list->Cameras()) {
        Camera* c = ref.Get();
        if (!c) {
            continue;
        }
        if (c->gameObject().CompareTag("MainCamera")) {
            return c;
        }
        if (!first) {
            first = c;
        }
    }
    return first;
}

void Camera::OnEnable() {
    world().Context<CameraList>().Add(*this);
}

void Camera::OnDisable() {
    if (CameraList* list = world().FindContext<CameraList>()) {
        list->Remove(*this);
    }
}

void CameraList::Add(Camera& camera) {
    // Keeps a camera from being listed twice; adding it again moves it to the end.
    Remove(camera);
    cameras_.emplace_back(&camera);
}

void CameraList::Remove(Camera& camera) {
    // Also sweeps out references whose camera is gone.
    std::erase_if(cameras_, [&](const Ref<Camera>& c) { return !c || c.Get() == &camera; });
}

float Camera::Aspect() const {
    const Screen& s = world().Context<Screen>();
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.f;
}

Vector2 Camera::ViewSize() const {
    // orthographicSize is half the view height: 5 on a 1600x800 screen gives 20 by 10.
    return {orthographicSize * 2 * Aspect(), orthographicSize * 2};
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    Vector3 c = transform().position();
    Vector2 size = ViewSize();
    // A zero size would divide by zero, so 1 stands in.
    float w = size.x != 0 ? size.x : 1, h = size.y != 0 ? size.y : 1;
    return {(p.x - c.x) / w + 0.5f, (p.y - c.y) / h + 0.5f, p.z - c.z};
}

// Inverse of WorldToViewportPoint: with a view 20 wide and the camera at x 0, 0.75 gives 5.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector3 c = transform().position();
    Vector2 size = ViewSize();
    return {c.x + (v.x - 0.5f) * size.x, c.y + (v.y - 0.5f) * size.y, c.z + v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    const Screen& s = world().Context<Screen>();
    Vector3 v = WorldToViewportPoint(p);
    return {v.x * static_cast<float>(s.width), v.y * static_cast<float>(s.height), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 p) const {
    const Screen& s = world().Context<Screen>();
    float w = s.width > 0 ? static_cast<float>(s.width) : 1,
          h = s.height > 0 ? static_cast<float>(s.height) : 1;
    return ViewportToWorldPoint({p.x / w, p.y / h, p.z});
}

} // namespace vesk
