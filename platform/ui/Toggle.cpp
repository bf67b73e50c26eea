/*
 * Holds a toggle's on/off state and keeps a group exclusive. Taps and setter calls end in Apply,
 * which stores the state, updates the checkmark and, when turning on, turns the group's other
 * toggles off. The group keeps no member list; it finds its toggles through their own group
 * references at each call.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ToggleGroup, "ToggleGroup")
VESK_DEFINE_COMPONENT(Toggle, "Toggle")

void ToggleGroup::Bind(ClassBuilder& b) {
    b.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    b.Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

void Toggle::Bind(ClassBuilder& b) {
    b.Field("isOn", &Toggle::isOn);
    b.Field("graphic", &Toggle::graphic);
    b.Field("group", &Toggle::group);
    b.Method("SetIsOn", &Toggle::SetIsOn);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : world().FindObjectsOfType<Toggle>(true)) {
        if (t->group.Get() == this) {
            out.push_back(t);
        }
    }
    return out;
}

// Goes through SetIsOn, so every toggle turned off raises its event, and allowSwitchOff is not
// consulted.
void ToggleGroup::SetAllTogglesOff() {
    for (Toggle* t : Toggles()) {
        if (t->isOn) {
            t->SetIsOn(false);
        }
    }
}

// Brings the checkmark in line with an isOn that was set as a plain field, without raising an
// event.
void Toggle::OnEnable() {
    if (Graphic* g = graphic.Get()) {
        g->SetEnabled(isOn);
    }
}

void Toggle::Apply(bool on, bool notify) {
    ToggleGroup* g = group.Get();
    if (on == isOn) {
        return;
    }
    isOn = on;
    if (Graphic* check = graphic.Get()) {
        check->SetEnabled(isOn);
    }
    // Others are written directly, not through SetIsOn. With A on and B tapped, B is already on
    // when A's listeners hear false; B's listeners hear true last.
    if (on && g) {
        for (Toggle* other : g->Toggles()) {
            if (other != this && other->isOn) {
                other->isOn = false;
                if (Graphic* oc = other->graphic.Get()) {
                    oc->SetEnabled(false);
                }
                if (notify) {
                    other->onValueChanged.RaiseWith(
                        [&](auto&& call) { world().Guard(other, "onValueChanged", call); }, false);
                }
            }
        }
    }
    if (notify) {
        onValueChanged.RaiseWith([&](auto&& call) { world().Guard(this, "onValueChanged", call); }, isOn);
    }
}

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    ToggleGroup* g = group.Get();
    if (isOn && g && !g->allowSwitchOff) {
        return; // the group keeps one toggle on
    }
    SetIsOn(!isOn);
}

} // namespace vesk
