#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace vesk {

// On each radio part: lets the repair board drop the part on a slot by code, through the
// drag-and-drop kit the part belongs to.
class RandomDrag : public Component {
    VESK_COMPONENT(RandomDrag, Component)
public:
    static void Bind(ClassBuilder& b);

    // Drops this part (by its object name) on the slot `panelId`; the kit logs a refusal.
    void SetRandom(const std::string& panelId);
};

} // namespace vesk
