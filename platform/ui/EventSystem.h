#pragma once

#include "platform/engine/PointerPhase.h"

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerEvents.h"

#include <functional>
#include <map>
#include <vector>

namespace vesk {

class Button;
class Component;
class GameObject;
class Graphic;
class World;

// The pointer routing of one World. A screen point hits the topmost tap target: canvases in sort
// order, then draw order inside a canvas (later siblings and children over earlier ones), counting
// only active, enabled graphics with raycastTarget on, under canvas groups that block raycasts
// and inside every RectMask2D above them. The event then goes to the nearest handler on the hit
// object or above it. A touch that hits no UI goes to the world pointer handler (colliders) for
// its whole life.
//
// Touches latched by Input are dispatched in FramePhase::UI. Tap, Click and Drag dispatch at once,
// inside the call, through the same hit test; they use their own pointer id, so they never mix
// with a finger that is down.
class EventSystem {
public:
    static constexpr int kCodePointer = -1;

    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Topmost tap target at the point (nullptr: none), looking through `ignore` and its subtree.
    Graphic* Raycast(Vector2 screenPoint, const GameObject* ignore = nullptr);
    // Every tap target at the point, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    bool IsPointerOverUi(Vector2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    // Down and up at one point; returns the object hit (nullptr: the tap went to the world).
    GameObject* Tap(Vector2 screenPoint);
    // A tap at the centre of the button. True when it reached this button and its onClick ran;
    // false when something covers it, it cannot act, or it is not shown (then nothing is tapped).
    bool Click(Button& button);
    // Down at `from`, `steps` moves along the line, up at `to`.
    void Drag(Vector2 from, Vector2 to, int steps = 10);

    // The primitives, for front ends and the touch dispatch.
    void PointerDown(int pointerId, Vector2 screenPoint);
    void PointerMove(int pointerId, Vector2 screenPoint);
    // A pointer held still for a frame: only the world handler hears of it (as a drag).
    void PointerStay(int pointerId);
    void PointerUp(int pointerId, Vector2 screenPoint);
    void Scroll(Vector2 screenPoint, Vector2 delta);
    bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }

    // Called for touches that no UI element took: down, a drag every frame it is held, up.
    void SetWorldPointerHandler(std::function<void(Vector2 screenPoint, PointerPhase phase)> handler) {
        worldHandler_ = std::move(handler);
    }

    // Movement in pixels before a press turns into a drag.
    float dragThreshold = 10;

    GameObject* Selected() const { return selected_.Get(); }
    void SetSelected(GameObject* object);

private:
    struct Pointer {
        PointerEventData data;
        bool world = false;
        bool dragChecked = false;
    };
    void ProcessTouches();
    template <typename I, typename F>
    void Send(GameObject* target, const char* callback, F&& call);
    void CallWorld(Vector2 point, PointerPhase phase);

    World& world_;
    uint64_t system_ = 0;
    std::map<int, Pointer> pointers_;
    Ref<GameObject> selected_;
    std::function<void(Vector2, PointerPhase)> worldHandler_;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::PointerPhase, "Down", "Drag", "Up");
