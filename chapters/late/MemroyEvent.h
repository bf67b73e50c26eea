#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The chapter-5 flashback scenery. Stand-in until the chapter script is built: it holds the two
// looks the fade's end switches.
class MemroyEvent : public Component {
    VESK_COMPONENT(MemroyEvent, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> EffectShip;
    Ref<GameObject> UnderWater;
};

} // namespace vesk
