#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The sound script of the pub scenes; only their animations call it.
class EventSoundController : public Component {
    VESK_COMPONENT(EventSoundController, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kMaxDrinks = 5;

    int drinkCount = 0;

    void Drink();
    void Effect_1();
    void Effect_2();
};

} // namespace vesk
