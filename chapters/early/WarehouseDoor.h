#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// Marks the sky-town warehouse door in the scene; the door itself is a passage and needs no step.
class WarehouseDoor : public Component {
    VESK_COMPONENT(WarehouseDoor, Component)
public:
    static void Bind(ClassBuilder& b);
};

} // namespace vesk
