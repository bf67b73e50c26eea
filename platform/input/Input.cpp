/*
 * Turns device events that arrive at any moment into one steady picture per frame. The injecting
 * methods write only to the pending fields, Latch moves those into the fields the getters read,
 * and the getters change no input state. Key and touch events are replayed in the order they came,
 * but one that would hide an earlier change from the game waits for the next latch. Joystick,
 * mouse, scroll and typed text have no such queue and are taken whole.
 */
#include "platform/input/Input.h"

#include "platform/engine/World.h"

#include <algorithm>

namespace vesk {

namespace {
template <typename T>
bool Has(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
template <typename T>
void Drop(std::vector<T>& v, const T& x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
Vector2 ClampAxes(Vector2 a) {
    return {Mathf::Clamp(a.x, -1, 1), Mathf::Clamp(a.y, -1, 1)};
}
} // namespace

Input::Input(World& world) : world_(world) {
    // The callback holds this object's address, so the destructor must take the system out again,
    // and the World has to outlive the Input for that.
    system_ = world_.AddSystem(FramePhase::Input, [this] { Latch(); });
}

Input::~Input() {
    world_.RemoveSystem(system_);
}

void Input::PressKey(KeyCode key) {
    pending_.push_back({Kind::KeyDown, key, 0, {}});
}
void Input::ReleaseKey(KeyCode key) {
    pending_.push_back({Kind::KeyUp, key, 0, {}});
}
// For a free key the release meets the press in the same latch and waits a frame. For a key
// already held the press changes nothing, so the release takes effect at once.
void Input::TapKey(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
}
void Input::SetJoystick(Vector2 axes) {
    pendingJoystick_ = ClampAxes(axes);
}
void Input::BeginTouch(int fingerId, Vector2 position) {
    pending_.push_back({Kind::TouchBegin, KeyCode::None, fingerId, position});
}
void Input::MoveTouch(int fingerId, Vector2 position) {
    pending_.push_back({Kind::TouchMove, KeyCode::None, fingerId, position});
}
void Input::EndTouch(int fingerId, Vector2 position) {
    pending_.push_back({Kind::TouchEnd, KeyCode::None, fingerId, position});
}
void Input::CancelTouch(int fingerId) {
    pending_.push_back({Kind::TouchCancel, KeyCode::None, fingerId, {}});
}
void Input::AddScroll(Vector2 delta) {
    pendingScroll_ += delta;
}
void Input::SetMousePosition(Vector2 position) {
    pendingMouse_ = position;
}
void Input::TypeText(std::string_view text) {
    pendingTyped_ += text;
}

bool Input::GetKey(KeyCode key) const {
    return Has(held_, key);
}
bool Input::GetKeyDown(KeyCode key) const {
    return Has(down_, key);
}
bool Input::GetKeyUp(KeyCode key) const {
    return Has(up_, key);
}

// A stick at 0.5 with the right arrow held sums to 1.5 and reads as 1; both arrows held cancel
// out. An unknown axis reads as 0.
float Input::GetAxis(std::string_view axis) const {
    auto keyAxis = [this](KeyCode minus, KeyCode plus) {
        return (GetKey(plus) ? 1.f : 0.f) - (GetKey(minus) ? 1.f : 0.f);
    };
    if (axis == "Horizontal") {
        return Mathf::Clamp(joystick_.x + keyAxis(KeyCode::LeftArrow, KeyCode::RightArrow), -1, 1);
    }
    if (axis == "Vertical") {
        return Mathf::Clamp(joystick_.y + keyAxis(KeyCode::DownArrow, KeyCode::UpArrow), -1, 1);
    }
    if (axis == "Mouse ScrollWheel") {
        return scroll_.y;
    }
    if (std::find(warnedAxes_.begin(), warnedAxes_.end(), axis) == warnedAxes_.end()) {
        warnedAxes_.emplace_back(axis); // once: the game may poll it every frame
        world_.log().Warning("Input axis " + std::string(axis) + " is not set up");
    }
    return 0;
}

Touch* Input::FindTouch(int finger) {
    for (Touch& t : touches_) {
        if (t.fingerId == finger) {
            return &t;
        }
    }
    return nullptr;
}

// Compares with held_, which already includes the events replayed earlier in this latch. The
// no-change test comes first, so a repeated press is dropped and not carried to the next frame.
void Input::LatchKeys(std::vector<Pending>& deferred, const Pending& e, std::vector<KeyCode>& changedNow) {
    bool down = e.kind == Kind::KeyDown;
    if (down == Has(held_, e.key)) {
        return; // no change: a press of a held key, a release of a free one
    }
    if (Has(changedNow, e.key)) {
        deferred.push_back(e); // a second change before the game saw the first: next frame
        return;
    }
    changedNow.push_back(e.key);
    if (down) {
        held_.push_back(e.key);
        down_.push_back(e.key);
    } else {
        Drop(held_, e.key);
        up_.push_back(e.key);
    }
}

void Input::LatchTouch(std::vector<Pending>& deferred, const Pending& e, std::vector<int>& begunNow,
                       std::vector<int>& blocked) {
    if (Has(blocked, e.finger)) {
        deferred.push_back(e);
        return;
    }
    Touch* t = FindTouch(e.finger);
    switch (e.kind) {
    case Kind::TouchBegin:
        // Latch erased the touches that ended in earlier frames, so this one ended in the current
        // latch and the game has yet to see it.
        if (t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)) {
            blocked.push_back(e.finger); // the same finger down again: a new touch next frame
            deferred.push_back(e);
            return;
        }
        if (t) {
            // Same finger again without an end: keep one touch and treat it as a move.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->phase != TouchPhase::Began) {
                t->phase = TouchPhase::Moved;
            }
            return;
        }
        touches_.push_back({e.finger, e.position, {}, TouchPhase::Began});
        begunNow.push_back(e.finger);
        return;
    case Kind::TouchMove:
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
            return;
        }
        // Steps add up: from x 10, moves to 14 and then 20 in one frame give a delta of 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        if (t->phase != TouchPhase::Began) {
            t->phase = TouchPhase::Moved;
        }
        return;
    case Kind::TouchEnd:
    case Kind::TouchCancel:
        if (!t) {
            return;
        }
        // Begun in this latch: ending it now would overwrite Began before the game could read it.
        if (Has(begunNow, e.finger)) {
            blocked.push_back(e.finger);
            deferred.push_back(e);
            return;
        }
        if (e.kind == Kind::TouchEnd) {
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
        }
        t->phase = e.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
        return;
    default:
        return;
    }
}

void Input::Latch() {
    down_.clear();
    up_.clear();
    // An ended touch stays listed for the one frame in which it ended, then goes.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    std::vector<Pending> events;
    events.swap(pending_);
    std::vector<Pending> deferred;
    std::vector<KeyCode> changedNow;
    std::vector<int> begunNow, blocked;
    for (const Pending& e : events) {
        if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) {
            // Without this, press, release, press of a free key would lose its second press: the
            // release is deferred, the key still counts as held, and the press looks like no
            // change. Kept in line, the three take three frames.
            bool keyDeferred = std::any_of(deferred.begin(), deferred.end(), [&](const Pending& d) {
                return (d.kind == Kind::KeyDown || d.kind == Kind::KeyUp) && d.key == e.key;
            });
            if (keyDeferred) {
                deferred.push_back(e);
            } else {
                LatchKeys(deferred, e, changedNow);
            }
        } else {
            LatchTouch(deferred, e, begunNow, blocked);
        }
    }
    // In front, so that events injected from now on are replayed after them.
    pending_.insert(pending_.begin(), deferred.begin(), deferred.end());

    joystick_ = pendingJoystick_;
    scroll_ = pendingScroll_;
    // Reset, or one scroll would count again in the next frame; the joystick and mouse values stay
    // until replaced.
    pendingScroll_ = {};
    mouse_ = pendingMouse_;
    typed_.swap(pendingTyped_);
    // After the swap this holds the previous frame's text, which must not be read twice.
    pendingTyped_.clear();
}

} // namespace vesk
