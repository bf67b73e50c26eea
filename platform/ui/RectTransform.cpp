/*
 * Works out a UI rectangle from its anchors, pivot and parent, and keeps the transform's local
 * position in step with them. Sizes are computed afresh on each call by going up the parents.
 * Positions live in the transform and are corrected on demand: Refresh runs SyncSelf from the
 * outermost ancestor down, and the position and screen conversions call it first. lastReference_
 * remembers the anchor point that the local position was last matched to.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <vector>

namespace vesk {

VESK_DEFINE_COMPONENT(RectTransform, "RectTransform")

void RectTransform::Bind(ClassBuilder& b) {
    b.Field("anchorMin", &RectTransform::anchorMin);
    b.Field("anchorMax", &RectTransform::anchorMax);
    // Feeds authored_ rather than the transform; SyncSelf turns a pending value into a local
    // position.
    b.Field("anchoredPosition", &RectTransform::authored_);
    b.Field("sizeDelta", &RectTransform::sizeDelta);
    b.Field("pivot", &RectTransform::pivot);
}

namespace {
Canvas* ScreenRootCanvasOn(const GameObject& o) {
    Canvas* c = o.GetComponent<Canvas>();
    return c && c->IsRootCanvas() && c->IsScreenSpace() ? c : nullptr;
}
} // namespace

void RectTransform::Awake() {
    Refresh();
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* p = gameObject().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Vector2 RectTransform::Size() const {
    if (Canvas* c = ScreenRootCanvasOn(gameObject())) {
        return c->Size();
    }
    // Anchors 0 to 1 with a sizeDelta of -20 in a parent 300 wide give 280. Without a parent
    // rectangle the size is sizeDelta alone.
    Vector2 parentSize = ParentRect() ? ParentRect()->Size() : Vector2{};
    return {sizeDelta.x + (anchorMax.x - anchorMin.x) * parentSize.x,
            sizeDelta.y + (anchorMax.y - anchorMin.y) * parentSize.y};
}

// Size for a caller that already knows the parent's size, saving the walk up; the two formulas
// must stay alike.
Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
    if (Canvas* c = ScreenRootCanvasOn(gameObject())) {
        return c->Size();
    }
    return {sizeDelta.x + (anchorMax.x - anchorMin.x) * parentSize.x,
            sizeDelta.y + (anchorMax.y - anchorMin.y) * parentSize.y};
}

Rect RectTransform::LocalRect() const {
    Vector2 s = Size();
    // The pivot is the local origin: 100 wide with a centred pivot runs from -50 to 50.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 now = Size();
    // Changing sizeDelta by the difference works for stretched anchors too: to go from 280 to 200,
    // a sizeDelta of -20 becomes -100.
    sizeDelta += size - now;
}

// The point in the parent's local space that anchored positions are measured from. With anchors 0
// to 1 the pivot picks the spot between them, so a centred pivot gives the middle of the parent.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    if (!parent) {
        return {};
    }
    Rect pr = parent->LocalRect();
    float ax = Mathf::LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x);
    float ay = Mathf::LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y);
    return {pr.x + ax * pr.width, pr.y + ay * pr.height};
}

// Applies a pending authored position, or else shifts the object by however far its anchor point
// moved. When a parent with a centred pivot grows from 300 to 400 wide, a child anchored to its
// right edge moves 50 right.
void RectTransform::SyncSelf() {
    if (Canvas* c = ScreenRootCanvasOn(gameObject())) {
        c->ApplyScreen();
        return;
    }
    if (gameObject().GetComponent<Canvas>() && !ParentRect()) {
        return; // a world-space root canvas: its transform is its own
    }
    Vector2 ref = AnchorReference();
    RectTransform* parent = ParentRect();
    uint64_t parentId = parent ? parent->InstanceId() : 0;
    Vector3& lp = transform().localPosition;
    if (authored_.pending) {
        lp.x = ref.x + authored_.value.x;
        lp.y = ref.y + authored_.value.y;
        authored_.pending = false;
    } else if (placed_ && parentId == lastParent_ && !(ref == lastReference_)) {
        // The parent changed size: the object keeps its place relative to its anchors.
        lp.x += ref.x - lastReference_.x;
        lp.y += ref.y - lastReference_.y;
    }
    // After a change of parent neither branch above applies unless a position is pending: the
    // local position stays and the new anchor point becomes the baseline.
    placed_ = true;
    lastReference_ = ref;
    lastParent_ = parentId;
}

void RectTransform::Refresh() {
    std::vector<RectTransform*> chain;
    for (GameObject* o = &gameObject(); o; o = o->parent()) {
        if (auto* rt = o->GetComponent<RectTransform>()) {
            chain.push_back(rt);
        }
    }
    // Outermost first, so that a screen canvas applies the screen before its contents are measured
    // against it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->SyncSelf();
    }
}

Vector2 RectTransform::anchoredPosition() {
    Refresh();
    const Vector3& lp = transform().localPosition;
    return Vector2{lp.x, lp.y} - lastReference_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Besides updating the reference, this uses up a pending authored position, which would
    // otherwise overwrite the new one later.
    Refresh();
    Vector3& lp = transform().localPosition;
    lp.x = lastReference_.x + position.x;
    lp.y = lastReference_.y + position.y;
}

Vector2 RectTransform::LocalToScreen(Vector2 local) {
    Refresh();
    Vector3 w = transform().TransformPoint({local.x, local.y, 0});
    Canvas* canvas = GetCanvas();
    // Under a screen-space canvas world x and y already are screen coordinates; other canvases go
    // through the main camera.
    if (canvas && !canvas->RootCanvas()->IsScreenSpace()) {
        if (Camera* cam = Camera::Main(world())) {
            Vector3 s = cam->WorldToScreenPoint(w);
            return {s.x, s.y};
        }
    }
    return {w.x, w.y};
}

bool RectTransform::ScreenToLocal(Vector2 screenPoint, Vector2& local) {
    Refresh();
    Vector3 w{screenPoint.x, screenPoint.y, transform().position().z};
    Canvas* canvas = GetCanvas();
    if (canvas && !canvas->RootCanvas()->IsScreenSpace()) {
        Camera* cam = Camera::Main(world());
        if (!cam) {
            // Without a camera there is no answer, and local is left untouched.
            return false;
        }
        w = cam->ScreenToWorldPoint(w);
        w.z = transform().position().z;
    }
    Vector3 l = transform().InverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
}

Rect RectTransform::ScreenRect() {
    Rect r = LocalRect();
    // Rotation can make a different corner the outermost one, so the box is taken over the four of
    // them.
    Vector2 corners[4] = {LocalToScreen({r.x, r.y}), LocalToScreen({r.x + r.width, r.y}),
                          LocalToScreen({r.x, r.y + r.height}),
                          LocalToScreen({r.x + r.width, r.y + r.height})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
    Vector2 local;
    // Tested in local space, so a rotated rectangle is matched by its true shape rather than by
    // the box from ScreenRect.
    return ScreenToLocal(screenPoint, local) && LocalRect().Contains(local);
}

GameObject* CreateUiObject(World& world, std::string name, GameObject* parent) {
    // The parent is given at creation, so it is in place when the RectTransform is added.
    GameObject* o = world.CreateObject(std::move(name), parent);
    o->AddComponent<RectTransform>();
    o->SetLayer(world.NameToLayer("UI"));
    return o;
}

} // namespace vesk
