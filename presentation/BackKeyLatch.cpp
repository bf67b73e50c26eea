/*
 * Turns the Escape key into a latch: Note stores a press while time runs, unless Held already saw
 * the key in that frame, and Held reports it.
 */
#include "presentation/BackKeyLatch.h"

#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace vesk {

namespace {
bool KeyHeld(const World& world) {
    const Input* input = world.FindContext<Input>();
    return input && input->GetKey(KeyCode::Escape);
}
} // namespace

void BackKeyLatch::Note(const World& world) {
    const Time& time = world.time();
    if (time.timeScale > 0 && seenFrame_ != time.frameCount && KeyHeld(world)) {
        pending_ = true;
    }
}

bool BackKeyLatch::Held(const World& world) {
    const bool held = KeyHeld(world);
    if (held) {
        seenFrame_ = world.time().frameCount;
    }
    const bool result = held || pending_;
    // Cleared even while the key is held, so a stored press is answered once.
    pending_ = false;
    return result;
}

} // namespace vesk
