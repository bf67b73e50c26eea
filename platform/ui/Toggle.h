#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace vesk {

class Toggle;

// At most one toggle of a group is on; with allowSwitchOff the last one may be turned off too.
class ToggleGroup : public Component {
    VESK_COMPONENT(ToggleGroup, Component)
public:
    static void Bind(ClassBuilder& b);
    bool allowSwitchOff = false;

    // The toggles of the world that name this group.
    std::vector<Toggle*> Toggles() const;
    void SetAllTogglesOff();
};

// A tap flips isOn (a toggle of a group without allowSwitchOff stays on). The checkmark graphic is
// enabled while on.
class Toggle : public Selectable, public IPointerClickHandler {
    VESK_COMPONENT(Toggle, Selectable)
public:
    static void Bind(ClassBuilder& b);

    bool isOn = false;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    Event<bool> onValueChanged;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;

private:
    void Apply(bool on, bool notify);
};

} // namespace vesk
