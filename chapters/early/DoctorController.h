#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The factory doctor of chapter 4. This is the part the doctor fade calls; the rest follows.
class DoctorController : public Component {
    VESK_COMPONENT(DoctorController, Component)
public:
    // Puts the doctor back at his start and the player at the doctor's player spawn point.
    void SetInit() { setInitCalls++; }
    int setInitCalls = 0;
};

} // namespace vesk
