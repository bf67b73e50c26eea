#pragma once

#include <cstdint>

namespace vesk {

class World;

// The back key as the physics step reads it. The scripted back key is down for one frame only,
// and at 60 frames a second one frame in six runs no physics step: such a press is kept and read
// by the next step instead of being lost.
class BackKeyLatch {
public:
    // Every frame (Update): keeps a press that no physics step of this frame has seen.
    void Note(const World& world);
    // Every physics step: the key is held, or a kept press is waiting (it is used up).
    bool Held(const World& world);

private:
    bool pending_ = false;
    int64_t seenFrame_ = -1;
};

} // namespace vesk
