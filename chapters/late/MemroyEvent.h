#pragma once

#include "platform/engine/Component.h"

#include <vector>

namespace vesk {

class Transform;

// The way into the chapter-5 flashback: the ship's water, then a fade under water to the memory
// of the prologue. The fade's end switches the two looks when the ship room is reached.
class MemroyEvent : public Component {
    VESK_COMPONENT(MemroyEvent, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Transform> movePosition;
    Ref<GameObject> EffectShip;
    Ref<GameObject> UnderWater;
    bool isPart5 = true;
    // The prologue's rooms the flashback plays in: they belong to the prologue's part, which the
    // chapter's part hides, so they are lent to this object until the player is back.
    std::vector<Ref<GameObject>> FlashbackRooms;

    void StartMove();
    void FixedUpdate() override;

private:
    void Lend();
    void GiveBack();

    std::vector<Ref<GameObject>> owners_;
};

} // namespace vesk
