/*
 * Turns the finger's angle around Origin into a dial value from 0 to 360 and signals a stir when
 * the scaled value reaches kStirValue. Pointer events and the bound DragOnCircularArea both end in
 * DragAt, which snaps the angle near the top, limits jumps and then updates arc and text.
 * CurrentValue carries the last position between calls, and a scaled value of 0 must arm bSet
 * before a stir counts. DragJuice and SetJuice pass the drag state and the stir to the game
 * circularType selects.
 */
#include "minigames/CircularRangeControl.h"

#include "minigames/SleepingJuiceController.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace vesk {

VESK_DEFINE_COMPONENT(CircularRangeControl, "CircularRangeControl")

namespace {
constexpr int kSnapHigh = 350;
constexpr int kSnapLow = 9;
constexpr int kBackJump = 180;
constexpr int kBackAcrossTop = 271;
} // namespace

void CircularRangeControl::Bind(ClassBuilder& b) {
    b.Field("circularType", &CircularRangeControl::circularType);
    b.Field("juiceController", &CircularRangeControl::juiceController);
    b.Field("drugGame", &CircularRangeControl::drugGame);
    b.Field("Origin", &CircularRangeControl::Origin);
    b.Field("ImageSelected", &CircularRangeControl::ImageSelected);
    b.Field("Angle", &CircularRangeControl::Angle);
    b.Field("DetectedValue", &CircularRangeControl::DetectedValue);
    b.Field("DeltaChanges", &CircularRangeControl::DeltaChanges);
    b.Field("Scale", &CircularRangeControl::Scale);
    b.Field("CurrentValue", &CircularRangeControl::CurrentValue);
    b.Method("DragOnCircularArea", &CircularRangeControl::DragOnCircularArea);
}

// The angle runs from the upward axis, so acos takes y / length and the sign of x picks the half:
// straight right gives 90, straight left 360 - 90 = 270. A point exactly above the centre, or on
// it, has x of 0 and gives 360.
int CircularRangeControl::RawAngle(Vector2 centre, Vector2 point) {
    const double x = point.x - centre.x;
    const double y = point.y - centre.y;
    const double length = std::sqrt(x * x + y * y);
    int angle = 0;
    if (length >= 1e-15) {
        const double cosine = std::clamp(y / length, -1.0, 1.0);
        angle = static_cast<int>(std::acos(cosine) * 180.0 / std::numbers::pi);
    }
    return x > 0 ? angle : 360 - angle;
}

Vector2 CircularRangeControl::Pointer() const {
    const Input& input = world().Context<Input>();
    if (input.TouchCount() > 0) {
        return input.GetTouch(0).position;
    }
    return input.MousePosition();
}

void CircularRangeControl::DragOnCircularArea(bool isClick) {
    DragAt(Pointer(), isClick);
}

void CircularRangeControl::DragAt(Vector2 screenPoint, bool isClick) {
    if (isClick) {
        const bool wasDragging = CircularButtonState == State::DRAGGING;
        CircularButtonState = State::NOT_DRAGGING;
        // The release after a drag ends the stirring and leaves the dial where it is; a tap
        // without a drag goes on and sets the dial to the tapped angle.
        if (wasDragging) {
            DragJuice(false);
            return;
        }
    } else {
        DragJuice(true);
        CircularButtonState = State::DRAGGING;
    }

    Vector2 centre{};
    if (Transform* origin = Origin.Get()) {
        const Vector3 p = origin->position();
        centre = Vector2{p.x, p.y};
    }
    const int c = RawAngle(centre, screenPoint);
    int d = c;
    if (c > kSnapHigh) {
        d = 360;
    } else if (c <= kSnapLow) {
        d = CurrentValue == 360 ? 360 : 0;
    }
    // Keeps a drag from crossing the top in one step: 300 to 20 falls by 280, so 300 is held, and
    // from 0 a move to 271 or beyond stays at 0.
    if (!isClick && DeltaChanges) {
        if (CurrentValue >= d && CurrentValue - d > kBackJump) {
            d = CurrentValue;
        } else if (CurrentValue == 0 && d >= kBackAcrossTop) {
            d = 0;
        }
    }
    CurrentValue = d;
    const int scaled = d * Scale / 360;
    // With Scale 10, a d of 359 gives 9 and only 360 gives 10. Clearing bSet stops further
    // movements from counting until the scaled value has been 0 again.
    if (scaled == kStirValue && bSet) {
        SetJuice();
        if (Image* arc = ImageSelected.Get()) {
            arc->SetFillAmount(0);
        }
        CurrentValue = 0;
        bSet = false;
    } else if (scaled == 0) {
        bSet = true;
    }
    if (Text* text = Angle.Get()) {
        text->text = std::to_string(CurrentValue * Scale / 360);
    }
    if (Image* arc = ImageSelected.Get()) {
        arc->SetFillAmount(static_cast<float>(CurrentValue) / 360.f);
    }
}

void CircularRangeControl::DragJuice(bool flag) {
    if (circularType == CircularType::juice) {
        if (SleepingJuiceController* juice = juiceController.Get()) {
            juice->DragJuice(flag);
        }
    } else if (Component* drug = drugGame.Get()) {
        world().CallMethod(*drug, "DragJuice", flag);
    }
}

void CircularRangeControl::SetJuice() {
    if (circularType == CircularType::juice) {
        if (SleepingJuiceController* juice = juiceController.Get()) {
            juice->SetJuice();
        }
    } else if (Component* drug = drugGame.Get()) {
        world().CallMethod(*drug, "SetJuice");
    }
}

} // namespace vesk
