/*
 * Turns touches, scrolling and scripted taps into calls on UI handlers, or on the world handler
 * when a press hits no graphic. The hit test walks the canvases from the top and asks the graphics
 * in reverse draw order whether they take the point. PointerDown records the press and drag
 * targets in pointers_; PointerMove, PointerStay and PointerUp work from that record and ignore an
 * id that has none. Handlers run in the middle of these steps and may destroy objects or change
 * the selection, so targets are kept as Ref and resolved when needed.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Selectable.h"

#include <algorithm>

namespace vesk {

namespace {

// Counts root itself as part of its subtree; a null object gives false.
bool InSubtree(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent()) {
        if (o == root) {
            return true;
        }
    }
    return false;
}

// Graphics of one sort root in draw order; nested canvases that sort on their own are left out.
void CollectGraphics(GameObject& o, Canvas& root, std::vector<Graphic*>& out) {
    if (!o.ActiveInHierarchy()) {
        return;
    }
    // A nested canvas that does not sort on its own is drawn with this root, so the walk continues
    // through it. A disabled one hides its whole branch.
    if (auto* c = o.GetComponent<Canvas>(); c && c != &root) {
        if (!c->Enabled() || &c->SortRoot() == c) {
            return;
        }
    }
    // An object's own graphics go in before those of its children, and children in sibling order.
    // Read backwards, the list therefore offers children before parents and later siblings before
    // earlier ones.
    for (Graphic* g : o.GetComponents<Graphic>()) {
        out.push_back(g);
    }
    for (GameObject* child : o.children()) {
        CollectGraphics(*child, root, out);
    }
}

// The canvases that sort on their own, topmost first.
std::vector<Canvas*> SortRootsTopFirst(World& world) {
    struct Root {
        Canvas* canvas;
        int rank;
        int order;
        size_t seq;
    };
    std::vector<Root> roots;
    auto canvases = world.FindObjectsOfType<Canvas>();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        if (!c->Enabled() || &c->SortRoot() != c) {
            continue;
        }
        Canvas* top = c->RootCanvas();
        if (!top->Enabled()) {
            continue;
        }
        // A canvas without a GraphicRaycaster still takes taps; only one that is present and
        // disabled takes the canvas out.
        if (auto* raycaster = c->GetComponent<GraphicRaycaster>(); raycaster && !raycaster->Enabled()) {
            continue;
        }
        roots.push_back({c, top->IsScreenSpace() ? 1 : 0, c->sortingOrder, i});
    }
    // Screen-space canvases come before the others whatever their sortingOrder: a screen-space
    // canvas with order 0 is tested before a world canvas with order 50. On equal orders the
    // canvas found later wins.
    std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        if (a.rank != b.rank) {
            return a.rank > b.rank;
        }
        if (a.order != b.order) {
            return a.order > b.order;
        }
        return a.seq > b.seq;
    });
    std::vector<Canvas*> out;
    out.reserve(roots.size());
    for (const Root& r : roots) {
        out.push_back(r.canvas);
    }
    return out;
}

// The graphics that could take a tap, topmost first, until `visit` returns true (a tap stops at
// the first it hits: the canvases below it need not be walked).
template <typename F>
void VisitTopFirst(World& world, F&& visit) {
    std::vector<Graphic*> drawn;
    for (Canvas* root : SortRootsTopFirst(world)) {
        // The buffer is reused from canvas to canvas, so it has to be emptied or graphics of the
        // canvas above would be visited again.
        drawn.clear();
        CollectGraphics(root->gameObject(), *root, drawn);
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
            if (visit(**it)) {
                return;
            }
        }
    }
}

bool TakesTap(Graphic& g, Vector2 p, const GameObject* ignore) {
    GameObject& o = g.gameObject();
    if (!g.raycastTarget || !g.IsActiveAndEnabled()) {
        return false;
    }
    // Lets a dragged object be looked through, children included, to find what lies beneath it.
    if (ignore && InSubtree(&o, ignore)) {
        return false;
    }
    if (!CanvasGroup::AllowsRaycasts(o)) {
        return false;
    }
    // A rectangle with no area is refused before the point test, so a collapsed element cannot
    // catch a tap on its edge.
    Rect r = g.rectTransform().LocalRect();
    if (r.width <= 0 || r.height <= 0 || !g.rectTransform().ContainsScreenPoint(p)) {
        return false;
    }
    return !RectMask2D::ClipsOut(o, p);
}

} // namespace

EventSystem::EventSystem(World& world) : world_(world) {
    world_.Context<Input>();
    // The callback captures this, so the id is kept for the destructor, which has to remove the
    // system before the object is gone.
    system_ = world_.AddSystem(FramePhase::UI, [this] { ProcessTouches(); });
}

EventSystem::~EventSystem() {
    world_.RemoveSystem(system_);
}

Graphic* EventSystem::Raycast(Vector2 screenPoint, const GameObject* ignore) {
    // Layout groups are rebuilt first so that the rectangles tested reflect the current
    // arrangement, even when a tap comes from code in the middle of a frame.
    LayoutGroup::RebuildAll(world_);
    Graphic* hit = nullptr;
    VisitTopFirst(world_, [&](Graphic& g) {
        if (TakesTap(g, screenPoint, ignore)) {
            hit = &g;
        }
        return hit != nullptr;
    });
    return hit;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) {
    LayoutGroup::RebuildAll(world_);
    std::vector<Graphic*> hits;
    VisitTopFirst(world_, [&](Graphic& g) {
        if (TakesTap(g, screenPoint, nullptr)) {
            hits.push_back(&g);
        }
        // Returning false keeps the walk going through the remaining canvases, where Raycast stops
        // at its first hit.
        return false;
    });
    return hits;
}

// Calls the enabled components on the target that implement I, not just the first, and does not
// climb to parents; callers pick the target with HandlerObject. A null target is ignored.
template <typename I, typename F>
void EventSystem::Send(GameObject* target, const char* callback, F&& call) {
    if (!target) {
        return;
    }
    // The handlers are gathered as Refs before any call, because one handler may destroy or
    // disable the next. Each is checked again just before its turn.
    std::vector<Ref<Component>> handlers;
    for (Component* c : target->GetComponents<Component>()) {
        if (dynamic_cast<I*>(c)) {
            handlers.emplace_back(c);
        }
    }
    for (auto& r : handlers) {
        Component* c = r.Get();
        if (c && c->IsActiveAndEnabled()) {
            world_.Guard(c, callback, [&] { call(*dynamic_cast<I*>(c)); });
        }
    }
}

namespace {
// The first enabled handler on the object or the nearest ancestor, and the object carrying it.
template <typename I>
I* FirstHandler(GameObject* from, GameObject** owner = nullptr) {
    for (GameObject* o = from; o; o = o->parent()) {
        for (Component* c : o->GetComponents<Component>()) {
            if (auto* h = dynamic_cast<I*>(c); h && c->IsActiveAndEnabled()) {
                if (owner) {
                    *owner = o;
                }
                return h;
            }
        }
    }
    return nullptr;
}

// Gives the object that would answer for I, or null. Disabled handlers are skipped, so an object
// whose only handler is disabled passes the event on to its ancestors.
template <typename I>
GameObject* HandlerObject(GameObject* from) {
    GameObject* owner = nullptr;
    FirstHandler<I>(from, &owner);
    return owner;
}
} // namespace

void EventSystem::CallWorld(Vector2 point, PointerPhase phase) {
    if (worldHandler_) {
        world_.Guard(nullptr, "world pointer", [&] { worldHandler_(point, phase); });
    }
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object) {
        return;
    }
    // Stored before the callbacks, so Selected() already gives the new object inside OnDeselect,
    // and a nested call for that same object returns at the check above.
    selected_ = object;
    if (old) {
        Send<ISelectHandler>(old, "OnDeselect", [](ISelectHandler& h) { h.OnDeselect(); });
    }
    if (object) {
        Send<ISelectHandler>(object, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
    }
}

void EventSystem::PointerDown(int pointerId, Vector2 p) {
    // A second press with an id that is still down first finishes the old one at its last
    // position, so its handlers get their release.
    if (auto it = pointers_.find(pointerId); it != pointers_.end()) {
        PointerUp(pointerId, it->second.data.position); // a lost release
    }
    Pointer ptr;
    ptr.data.pointerId = pointerId;
    ptr.data.position = ptr.data.pressPosition = p;
    Graphic* g = Raycast(p);
    if (!g) {
        // The world flag is fixed at the press: later moves and the release go to the world
        // handler even if the pointer slides over a graphic.
        ptr.world = true;
        pointers_[pointerId] = ptr;
        SetSelected(nullptr);
        CallWorld(p, PointerPhase::Down);
        return;
    }
    GameObject* hit = &g->gameObject();
    ptr.data.hit = hit;
    ptr.data.eligibleForClick = true;
    GameObject* press = HandlerObject<IPointerDownHandler>(hit);
    GameObject* click = HandlerObject<IPointerClickHandler>(hit);
    // Without a down handler, the click handler's object serves as the press target, so PointerUp
    // still has something to compare the release with.
    ptr.data.press = press ? press : click;
    ptr.data.drag = HandlerObject<IDragHandler>(hit);
    pointers_[pointerId] = ptr;

    // Pressing anything else ends the selection (an input field being edited).
    GameObject* selectable = HandlerObject<ISelectHandler>(hit);
    SetSelected(selectable);
    if (press) {
        // The selection callbacks above may have released this pointer, so the entry is looked up
        // afresh rather than assumed to exist.
        auto it = pointers_.find(pointerId);
        if (it != pointers_.end()) {
            Send<IPointerDownHandler>(press, "OnPointerDown",
                                      [&](IPointerDownHandler& h) { h.OnPointerDown(it->second.data); });
        }
    }
}

void EventSystem::PointerMove(int pointerId, Vector2 p) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) {
        return;
    }
    PointerEventData& data = it->second.data;
    data.delta = p - data.position;
    data.position = p;
    if (it->second.world) {
        CallWorld(p, PointerPhase::Drag);
        return;
    }
    Graphic* g = Raycast(p);
    data.hit = g ? &g->gameObject() : nullptr;
    GameObject* drag = data.drag.Get();
    if (!drag) {
        return;
    }
    if (!data.dragging) {
        auto* handler = FirstHandler<IDragHandler>(drag);
        bool threshold = !handler || handler->UsesDragThreshold();
        // Distance is measured from the press point, not from the last move, so slow motion adds
        // up. With the default threshold of 10, a shift of (6, 7) gives 85 against 100 and waits;
        // (6, 8) gives 100 and starts the drag.
        Vector2 moved = p - data.pressPosition;
        if (threshold && moved.SqrMagnitude() < dragThreshold * dragThreshold) {
            return;
        }
        if (data.press.Get() != drag) {
            // Dragging something else (a list under a button) cancels the press.
            GameObject* press = data.press.Get();
            Send<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.press = nullptr;
        }
        // The move that starts the drag sends OnBeginDrag and then goes on to OnDrag below. When
        // press and drag are the same object, the click stays possible.
        data.dragging = true;
        Send<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // The count is tested first because data lives inside the map entry, which a handler can erase
    // by releasing the pointer.
    if (pointers_.count(pointerId) && data.drag.Get()) {
        Send<IDragHandler>(data.drag.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::PointerStay(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it != pointers_.end() && it->second.world) {
        it->second.data.delta = {};
        CallWorld(it->second.data.position, PointerPhase::Drag);
    }
}

void EventSystem::PointerUp(int pointerId, Vector2 p) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) {
        return;
    }
    // The entry is copied and erased before any handler runs, so handlers see the pointer as up
    // and may press again with the same id.
    Pointer ptr = it->second;
    pointers_.erase(it);
    PointerEventData& data = ptr.data;
    data.delta = p - data.position;
    data.position = p;
    if (ptr.world) {
        CallWorld(p, PointerPhase::Up);
        return;
    }
    Graphic* g = Raycast(p);
    GameObject* hit = g ? &g->gameObject() : nullptr;
    data.hit = hit;
    GameObject* press = data.press.Get();
    if (press) {
        Send<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // A click needs the release to resolve to the same object as the press. Sliding from a
        // button's label to its background still counts, since both lead up to the button; a
        // release over nothing gives null and no click.
        GameObject* releasedOver = HandlerObject<IPointerClickHandler>(hit);
        if (data.eligibleForClick && releasedOver == press) {
            Send<IPointerClickHandler>(press, "OnPointerClick",
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    if (data.dragging) {
        GameObject* drag = data.drag.Get();
        // The dragged object usually lies under the pointer, so a second hit test looks through it
        // to find the drop target.
        Graphic* under = Raycast(p, drag);
        GameObject* drop = HandlerObject<IDropHandler>(under ? &under->gameObject() : nullptr);
        Send<IDropHandler>(drop, "OnDrop", [&](IDropHandler& h) { h.OnDrop(data); });
        // Sent after OnDrop, so the end handler can already see what the drop did. The Ref is read
        // again because the drop may have destroyed the dragged object.
        Send<IEndDragHandler>(data.drag.Get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
}

// Needs no pressed pointer and leaves pointers_ alone. Scrolling over no UI reaches nobody, not
// even the world handler.
void EventSystem::Scroll(Vector2 p, Vector2 delta) {
    Graphic* g = Raycast(p);
    GameObject* target = HandlerObject<IScrollHandler>(g ? &g->gameObject() : nullptr);
    PointerEventData data;
    data.position = p;
    data.delta = delta;
    data.hit = g ? &g->gameObject() : nullptr;
    Send<IScrollHandler>(target, "OnScroll", [&](IScrollHandler& h) { h.OnScroll(data); });
}

GameObject* EventSystem::Tap(Vector2 p) {
    Graphic* g = Raycast(p);
    // Taken before the press and held as a Ref, since the handlers may destroy or cover the
    // object.
    Ref<GameObject> hit = g ? &g->gameObject() : nullptr;
    PointerDown(kCodePointer, p);
    PointerUp(kCodePointer, p);
    return hit.Get();
}

bool EventSystem::Click(Button& button) {
    if (!button.IsActiveAndEnabled()) {
        world_.log().Warning("Click: button " + button.gameObject().Path() + " is not shown");
        return false;
    }
    Vector2 centre = button.rectTransform().ScreenRect().center();
    // Compares click counts rather than the object hit, because the topmost graphic may be a child
    // of the button.
    uint64_t before = button.ClickCount();
    Tap(centre);
    return button.ClickCount() != before;
}

void EventSystem::Drag(Vector2 from, Vector2 to, int steps) {
    PointerDown(kCodePointer, from);
    // Steps below 1 still make one move, and the last move lands exactly on `to`. From (0, 0) to
    // (40, 0) in 4 steps the pointer visits x = 10, 20, 30 and 40.
    int n = std::max(steps, 1);
    for (int i = 1; i <= n; ++i) {
        PointerMove(kCodePointer, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(n)));
    }
    PointerUp(kCodePointer, to);
}

void EventSystem::ProcessTouches() {
    Input& input = world_.Context<Input>();
    // A copy: handlers may inject input while we dispatch.
    std::vector<Touch> touches = input.Touches();
    for (const Touch& t : touches) {
        switch (t.phase) {
        case TouchPhase::Began:
            PointerDown(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
            PointerMove(t.fingerId, t.position);
            break;
        case TouchPhase::Stationary:
            PointerStay(t.fingerId);
            break;
        case TouchPhase::Ended:
            PointerUp(t.fingerId, t.position);
            break;
        case TouchPhase::Canceled:
            // A cancelled touch loses its click but still goes through PointerUp, so the pressed
            // object gets its release and a running drag its OnEndDrag.
            if (auto it = pointers_.find(t.fingerId); it != pointers_.end()) {
                it->second.data.eligibleForClick = false;
            }
            PointerUp(t.fingerId, t.position);
            break;
        }
    }
    Vector2 scroll = input.MouseScrollDelta();
    if (scroll.x != 0 || scroll.y != 0) {
        Scroll(input.MousePosition(), scroll);
    }
}

} // namespace vesk
