#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class World;

enum class KeyCode {
    None,
    Escape, // the device's back key
    Return,
    Space,
    Backspace,
    Tab,
    LeftShift,
    LeftControl,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

struct Attitude {
    float x = 0, y = 0, z = 0, w = 1;
};

// Device motion as the game reads it; tests and front ends write the values directly.
struct Gyroscope {
    bool enabled = false;
    Attitude attitude;
    Vector3 rotationRate;
    Vector3 rotationRateUnbiased;
    Vector3 gravity{0, -1, 0};
    Vector3 userAcceleration;
};

// The device input of one World. Front ends and tests inject events at any time; the game sees
// them from the next frame's input phase on, latched for the whole frame. Two changes of one key
// (a press and a release) or the start and end of one touch that arrive before the same latch are
// spread over two frames, so the game sees each of them.
class Input {
public:
    explicit Input(World& world);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- injection
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // Down in one frame, up in the next.
    void TapKey(KeyCode key);
    // The hardware joystick or the front end's key mapping; each axis clamped to [-1, 1].
    void SetJoystick(Vector2 axes);
    void BeginTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void EndTouch(int fingerId, Vector2 position);
    void CancelTouch(int fingerId);
    void AddScroll(Vector2 delta);
    void SetMousePosition(Vector2 position);
    // Characters typed (UTF-8; "\b" deletes, "\n" submits), read by the focused input field.
    void TypeText(std::string_view text);
    Gyroscope& gyro() { return gyro_; }

    // --- what the game reads this frame
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool AnyKey() const { return !held_.empty(); }
    bool AnyKeyDown() const { return !down_.empty(); }
    // "Horizontal" and "Vertical" (joystick plus arrow keys, clamped), "Mouse ScrollWheel".
    float GetAxis(std::string_view axis) const;
    Vector2 Joystick() const { return joystick_; }
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    Vector2 MouseScrollDelta() const { return scroll_; }
    Vector2 MousePosition() const { return mouse_; }
    const std::string& InputString() const { return typed_; }

    // Runs in FramePhase::Input; public for front ends that drive their own loop.
    void Latch();

private:
    enum class Kind { KeyDown, KeyUp, TouchBegin, TouchMove, TouchEnd, TouchCancel };
    struct Pending {
        Kind kind;
        KeyCode key = KeyCode::None;
        int finger = 0;
        Vector2 position;
    };
    void LatchKeys(std::vector<Pending>& deferred, const Pending& e, std::vector<KeyCode>& changedNow);
    void LatchTouch(std::vector<Pending>& deferred, const Pending& e, std::vector<int>& begunNow,
                    std::vector<int>& blocked);
    Touch* FindTouch(int finger);

    World& world_;
    uint64_t system_ = 0;
    std::vector<Pending> pending_;
    Vector2 pendingJoystick_;
    Vector2 pendingScroll_;
    Vector2 pendingMouse_;
    std::string pendingTyped_;

    std::vector<KeyCode> held_, down_, up_;
    Vector2 joystick_;
    std::vector<Touch> touches_;
    Vector2 scroll_;
    Vector2 mouse_;
    std::string typed_;
    Gyroscope gyro_;
    mutable std::vector<std::string> warnedAxes_;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::KeyCode, "None", "Escape", "Return", "Space", "Backspace", "Tab", "LeftShift",
                "LeftControl", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "A", "B", "C", "D", "E",
                "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X",
                "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7",
                "Alpha8", "Alpha9");
VESK_ENUM_NAMES(vesk::TouchPhase, "Began", "Moved", "Stationary", "Ended", "Canceled");
