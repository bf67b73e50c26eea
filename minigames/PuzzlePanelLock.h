#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// Holds the input lock while its puzzle panel is open, so the joystick cannot walk the player
// away from the thing he is working on. Whenever input is free while the panel is open (also
// when the conversation that opened it ends afterwards) it takes the lock; on closing it gives
// the lock back only if nothing else has changed it since (a story sequence that follows a win
// keeps its own lock).
class PuzzlePanelLock : public Component {
    VESK_COMPONENT(PuzzlePanelLock, Component)
public:
    static void Bind(ClassBuilder& b);

    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

    bool Holding() const { return holding_; }

private:
    void TakeFreeInput();

    bool holding_ = false;
};

} // namespace vesk
