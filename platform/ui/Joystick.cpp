/*
 * Turns pointer positions into a direction and moves the handle to match. A press or drag goes
 * through Follow, which stores touch_ and places the handle; release clears touch_ and puts the
 * handle back at the value set by code. The direction comes from one source at a time, so finger,
 * code and device are not summed.
 */
#include "platform/ui/Joystick.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(Joystick, "Joystick")

void Joystick::Bind(ClassBuilder& b) {
    b.Field("handleRange", &Joystick::handleRange);
    b.Field("deadZone", &Joystick::deadZone);
    b.Field("handle", &Joystick::handle);
}

namespace {
Vector2 InsideUnitCircle(Vector2 v) {
    float m = v.Magnitude();
    return m > 1 ? v / m : v;
}
} // namespace

Vector2 Joystick::Direction() const {
    if (held_) {
        return touch_;
    }
    if (set_.x != 0 || set_.y != 0) {
        return set_;
    }
    const Input& input = world().Context<Input>();
    return {input.GetAxis("Horizontal"), input.GetAxis("Vertical")};
}

void Joystick::SetInput(Vector2 axes) {
    set_ = InsideUnitCircle(axes);
    // While a finger holds the stick the handle stays with it; the new value waits in set_ until
    // OnPointerUp places it.
    if (!held_) {
        PlaceHandle(set_);
    }
}

void Joystick::Follow(Vector2 screenPoint) {
    auto* rt = GetComponent<RectTransform>();
    Vector2 local;
    if (!rt || !rt->ScreenToLocal(screenPoint, local)) {
        return;
    }
    Rect r = rt->LocalRect();
    // A 200 by 100 rectangle with handleRange 1 gives a radius of 50, so a finger 25 right of
    // centre reads 0.5.
    float radius = std::min(r.width, r.height) / 2 * handleRange;
    if (radius <= 0) {
        return;
    }
    Vector2 v = InsideUnitCircle((local - r.center()) / radius);
    if (v.Magnitude() < deadZone) {
        v = {};
    }
    touch_ = v;
    PlaceHandle(v);
}

void Joystick::PlaceHandle(Vector2 axes) {
    RectTransform* h = handle.Get();
    auto* rt = GetComponent<RectTransform>();
    if (!h || !rt) {
        return;
    }
    Rect r = rt->LocalRect();
    h->SetAnchoredPosition(axes * (std::min(r.width, r.height) / 2 * handleRange));
}

void Joystick::OnPointerDown(PointerEventData& data) {
    held_ = true;
    Follow(data.position);
}

void Joystick::OnDrag(PointerEventData& data) {
    if (held_) {
        Follow(data.position);
    }
}

void Joystick::OnPointerUp(PointerEventData&) {
    held_ = false;
    touch_ = {};
    PlaceHandle(set_);
}

void Joystick::OnDisable() {
    // Ends a press cut short by disabling; OnDrag then does nothing until a new press.
    held_ = false;
    touch_ = {};
}

} // namespace vesk
