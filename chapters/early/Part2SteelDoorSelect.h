#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace vesk {

// The lift's yes/no question: "No" (index 1) stays in lamp town, any other answer goes up.
class Part2SteelDoorSelect : public Component {
    VESK_COMPONENT(Part2SteelDoorSelect, Component)
public:
    using OnSelect = Event<bool>; // true: up to the sky town

    static void Bind(ClassBuilder& b);

    static constexpr int kStay = 1;

    OnSelect OnSelectHandler;
    int selectIndex = -1; // the answer of this showing; -1 until one is given

    void OnEnable() override { selectIndex = -1; }
    void Select(int index);
};

} // namespace vesk
