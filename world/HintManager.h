#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The hint panel of the harder puzzles.
class HintManager : public Component {
    VESK_COMPONENT(HintManager, Component)
};

} // namespace vesk
