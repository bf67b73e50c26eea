#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class ChangeSceneNpc;

// The prologue's gunman: his draw animation reports the moment of the shot.
class ShipEnmey : public Component {
    VESK_COMPONENT(ShipEnmey, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<ChangeSceneNpc> sceneNpc; // the crew member he shoots

    void Shot();
};

} // namespace vesk
