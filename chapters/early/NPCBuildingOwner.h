#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class BoxCollider2D;

// The lamp-town building owner with his radio: he talks only once the warehouse manager's
// quest is given, and his talk opens the radio puzzle.
class NPCBuildingOwner : public Component {
    VESK_COMPONENT(NPCBuildingOwner, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<BoxCollider2D> boxCollider; // taken when he wakes
    bool bRadio = false;

    void Awake() override;
    void FixedUpdate() override;

    // Called by the conversation database.
    void EnableRadioEvent() { bRadio = true; }
    void StartRaidoEvent();
};

} // namespace vesk
