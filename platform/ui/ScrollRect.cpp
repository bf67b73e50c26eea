/*
 * Scrolls a content rectangle under a viewport by rewriting the content's anchored position.
 * Drags, the wheel and the normalized setters end in MoveContent, which applies a delta, lets
 * Clamp push the content back and raises onValueChanged if the normalized position differs.
 * Measuring is done in the viewport's local space, while the anchored position lives in the space
 * of the content's parent, so each move is converted with ViewToContentParent. No scroll offset is
 * stored: positions are worked out from the transforms on each call.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(ScrollRect, "ScrollRect")

void ScrollRect::Bind(ClassBuilder& b) {
    b.Field("content", &ScrollRect::content);
    b.Field("viewport", &ScrollRect::viewport);
    b.Field("horizontal", &ScrollRect::horizontal);
    b.Field("vertical", &ScrollRect::vertical);
    b.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    b.Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
    b.Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return GetComponent<RectTransform>();
}

// Needs content to be set, which the callers check first. Refresh comes before the matrices are
// read so that they reflect the current anchors. Taking the minimum and the absolute difference of
// two opposite corners keeps the size positive even when a scale flips the content.
Rect ScrollRect::ContentBounds() {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    c->Refresh();
    Rect r = c->LocalRect();
    Affine toView = v->transform().LocalToWorld().Inverse() * c->transform().LocalToWorld();
    Vector3 a = toView.Apply({r.x, r.y, 0});
    Vector3 b = toView.Apply({r.x + r.width, r.y + r.height, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Affine ScrollRect::ViewToContentParent() {
    // Content moves in its parent's space; the viewport is that parent in the usual set-up.
    Affine view = View()->transform().LocalToWorld();
    GameObject* parent = content->gameObject().parent();
    return parent ? parent->transform().LocalToWorld().Inverse() * view : view;
}

// Mapping two points and subtracting cancels the viewport's offset, leaving the delta in its scale
// and rotation.
Vector2 ScrollRect::ScreenDeltaToView(Vector2 screenDelta) {
    RectTransform* v = View();
    Vector2 a, b;
    v->ScreenToLocal({0, 0}, a);
    v->ScreenToLocal(screenDelta, b);
    return b - a;
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) {
        return;
    }
    if (!horizontal) {
        delta.x = 0;
    }
    if (!vertical) {
        delta.y = 0;
    }
    // Comparing positions from before the move and after the clamp keeps the event quiet when a
    // drag pushes against an edge, or when the content fits the view and both read 0.
    Vector2 before = NormalizedPosition();
    Vector3 d = ViewToContentParent().ApplyVector({delta.x, delta.y, 0});
    c->SetAnchoredPosition(c->anchoredPosition() + Vector2{d.x, d.y});
    Clamp();
    Vector2 after = NormalizedPosition();
    if (!(after == before)) {
        onValueChanged.RaiseWith([&](auto&& call) { world().Guard(this, "onValueChanged", call); }, after);
    }
}

void ScrollRect::Clamp() {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    Rect view = v->LocalRect();
    Rect bounds = ContentBounds();
    // Returns the shift for one axis. With a view from 0 to 100, content of size 300 at 10 leaves
    // a gap at the low end and gets -10; at -250 it ends at 50 and gets +50. Content of size 40 at
    // -5 gets +5.
    auto fix = [](float lo, float size, float viewLo, float viewSize) {
        // Content larger than the view: keep it covering; smaller: keep it inside.
        float hi = lo + size, viewHi = viewLo + viewSize;
        if (size >= viewSize) {
            if (lo > viewLo) {
                return viewLo - lo;
            }
            if (hi < viewHi) {
                return viewHi - hi;
            }
            return 0.f;
        }
        if (lo < viewLo) {
            return viewLo - lo;
        }
        if (hi > viewHi) {
            return viewHi - hi;
        }
        return 0.f;
    };
    Vector2 shift{fix(bounds.x, bounds.width, view.x, view.width),
                  fix(bounds.y, bounds.height, view.y, view.height)};
    if (shift.x == 0 && shift.y == 0) {
        return;
    }
    Vector3 d = ViewToContentParent().ApplyVector({shift.x, shift.y, 0});
    c->SetAnchoredPosition(c->anchoredPosition() + Vector2{d.x, d.y});
}

Vector2 ScrollRect::NormalizedPosition() {
    if (!content.Get() || !View()) {
        return {};
    }
    Rect view = View()->LocalRect();
    Rect bounds = ContentBounds();
    // Content of size 300 in a view of 100 has a range of 200; with its low edge 50 before the
    // view's, the result is 0.25. Content that fits has no range and reads 0.
    auto norm = [](float lo, float size, float viewLo, float viewSize) {
        float range = size - viewSize;
        return range > 0 ? Mathf::Clamp01((viewLo - lo) / range) : 0.f;
    };
    return {norm(bounds.x, bounds.width, view.x, view.width),
            norm(bounds.y, bounds.height, view.y, view.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!content.Get() || !View()) {
        return;
    }
    Rect view = View()->LocalRect();
    Rect bounds = ContentBounds();
    // Inverse of the formula in NormalizedPosition: finds where the low edge belongs for t and
    // returns the distance from where it is now.
    auto target = [](float t, float lo, float size, float viewLo, float viewSize) {
        float range = size - viewSize;
        return range > 0 ? (viewLo - Mathf::Clamp01(t) * range) - lo : 0.f;
    };
    // MoveContent zeroes the delta on a locked axis, so both axes are unlocked for this call and a
    // position set from code reaches them too.
    bool h = horizontal, v = vertical;
    horizontal = vertical = true;
    MoveContent({target(position.x, bounds.x, bounds.width, view.x, view.width),
                 target(position.y, bounds.y, bounds.height, view.y, view.height)});
    horizontal = h;
    vertical = v;
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (content.Get()) {
        MoveContent(ScreenDeltaToView(data.delta));
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content.Get()) {
        return;
    }
    // The wheel scrolls vertically when it can, else horizontally; one notch is 20 units.
    Vector2 d = data.delta * (20 * scrollSensitivity);
    // A wheel delta of (0, 1) at sensitivity 1 moves the content by (0, -20) when vertical is on,
    // or by (-20, 0) when only horizontal is; either way the normalized position rises.
    if (!vertical && horizontal && d.x == 0) {
        d = {-d.y, 0};
    }
    MoveContent({d.x, -d.y});
}

} // namespace vesk
