#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// An empty stub of the game: the coin safe is the keypad's box game (minigames/SafeBox).
class CoinSafeGame : public Component {
    VESK_COMPONENT(CoinSafeGame, Component)
public:
    static void Bind(ClassBuilder& b);

    void Click(int index) { (void)index; }
};

} // namespace vesk
