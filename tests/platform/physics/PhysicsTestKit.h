/*
 * Gives the physics tests a way to build simple scenes, step them and read back which callbacks
 * ran. The loggers sit on game objects and append a line for each callback to a ContactTrace,
 * which belongs to the world and is shared by its loggers. The order across objects is therefore
 * kept, and separate worlds do not mix.
 */
#pragma once

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace vesk::testing::phys {

// What the contact and pointer loggers heard, as "Receiver.Event:Other", in order.
struct ContactTrace {
    std::vector<std::string> lines;
    // Compares whole lines, so a partial name finds nothing and an unknown line counts as 0.
    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : lines) {
            n += l == line;
        }
        return n;
    }
};

// Returns the live list, not a copy: it grows with later steps and must not be used after the
// world is gone.
inline std::vector<std::string>& Heard(World& w) {
    return w.Context<ContactTrace>().lines;
}

// Logs every trigger and collision callback of its object.
class ContactLog : public Component {
    VESK_COMPONENT(ContactLog, Component)
public:
    void OnTriggerEnter2D(Collider2D& other) override { Log("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Log("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Log("TriggerExit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        entered = c;
        last = c;
        Log("CollisionEnter", *c.collider);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        last = c;
        Log("CollisionStay", *c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Log("CollisionExit", *c.collider); }

    Collision2D entered; // the last enter; its pointers are only good while the contact lasts
    Collision2D last;

private:
    // Objects appear by name only, so two with the same name cannot be told apart in the trace.
    void Log(const char* what, Collider2D& other) {
        world().Context<ContactTrace>().lines.push_back(name() + "." + what + ":" + other.name());
    }
};

class PointerLog : public Component {
    VESK_COMPONENT(PointerLog, Component)
public:
    void OnMouseDown() override { Log("Down"); }
    void OnMouseDrag() override { Log("Drag"); }
    void OnMouseUp() override { Log("Up"); }

private:
    void Log(const char* what) { world().Context<ContactTrace>().lines.push_back(name() + "." + what); }
};

// Exactly one fixed step and one frame.
inline void Tick(World& w, int n = 1) {
    for (int i = 0; i < n; ++i) {
        // Stepping by exactly the fixed interval is what ties one frame to one fixed step.
        w.Step(w.time().fixedDeltaTime);
    }
}

// The position is relative to the parent if there is one. It has no depth, so tests that need a z
// value set it afterwards.
inline GameObject* MakeBox(World& w, const std::string& name, Vector2 at, Vector2 size, bool trigger = false,
                           GameObject* parent = nullptr) {
    GameObject* o = w.CreateObject(name, parent);
    o->transform().localPosition = at;
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
}

// The returned body is still unstepped, so callers can set mass, velocity or gravity before the
// first Tick.
inline Rigidbody2D* AddBody(GameObject* o, RigidbodyType2D type) {
    auto* body = o->AddComponent<Rigidbody2D>();
    body->bodyType = type;
    return body;
}

} // namespace vesk::testing::phys
