#pragma once

#include "platform/ui/PointerEvents.h"

namespace vesk {

class RectTransform;

// The on-screen joystick. While a finger holds it, the axes follow the finger's offset from the
// rectangle's centre (the handle's travel is half the smaller side times handleRange), inside the
// unit circle and zero inside the dead zone. Otherwise they read the value set by code (tests,
// scripted play), and when that is zero the device's Horizontal and Vertical axes.
class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
    VESK_COMPONENT(Joystick, Component)
public:
    static void Bind(ClassBuilder& b);

    float handleRange = 1;
    float deadZone = 0;
    Ref<RectTransform> handle;

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    Vector2 Direction() const;
    bool IsHeld() const { return held_; }
    // Axes set by code; kept inside the unit circle. Zero gives the device axes back.
    void SetInput(Vector2 axes);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }
    void OnPointerUp(PointerEventData& data) override;
    void OnDisable() override;

private:
    void Follow(Vector2 screenPoint);
    void PlaceHandle(Vector2 axes);

    bool held_ = false;
    Vector2 touch_;
    Vector2 set_;
};

} // namespace vesk
