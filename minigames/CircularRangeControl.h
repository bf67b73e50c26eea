#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerEvents.h"

namespace vesk {

class Image;
class SleepingJuiceController;
class Text;
class Transform;

// A round dial turned by dragging a finger around it. A full clockwise turn is one stir of the
// game it drives; the next stir needs the finger to pass the top again.
// The dial takes its finger from the panel's pointer events as well: a drag on its area stirs, the
// release ends the stir.
class CircularRangeControl : public Component, public IDragHandler, public IPointerUpHandler {
    VESK_COMPONENT(CircularRangeControl, Component)
public:
    static void Bind(ClassBuilder& b);

    enum class CircularType { juice, drug };
    enum class State { NOT_DRAGGING, DRAGGING };

    static constexpr int kStirValue = 10;

    CircularType circularType = CircularType::juice;
    Ref<SleepingJuiceController> juiceController;
    // The party-room drug game, reached through its DragJuice and SetJuice by name.
    Ref<Component> drugGame;
    Ref<Transform> Origin;
    Ref<Image> ImageSelected;
    Ref<Text> Angle;
    Ref<Text> DetectedValue; // not read
    bool DeltaChanges = false;
    int Scale = 360;
    int CurrentValue = 0;
    State CircularButtonState = State::NOT_DRAGGING;
    bool bSet = false;

    // false for each drag movement, true for the release or a tap.
    void DragOnCircularArea(bool isClick);
    // The same with the finger at `screenPoint`.
    void DragAt(Vector2 screenPoint, bool isClick);

    // Degrees clockwise from the top, 0 to 359, of `point` around `centre`.
    static int RawAngle(Vector2 centre, Vector2 point);

    void OnDrag(PointerEventData& data) override { DragAt(data.position, false); }
    bool UsesDragThreshold() const override { return false; }
    void OnPointerUp(PointerEventData& data) override { DragAt(data.position, true); }

private:
    void DragJuice(bool flag);
    void SetJuice();
    Vector2 Pointer() const;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::CircularRangeControl::CircularType, "juice", "drug");
VESK_ENUM_NAMES(vesk::CircularRangeControl::State, "NOT_DRAGGING", "DRAGGING");
