#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

// The steel door at the end of lamp town: before the keeper's errand it sends the player to him,
// once the password quest runs (or is done) it opens the keypad, otherwise it stays shut.
class SteelDoor : public ObjectChekcer {
    VESK_COMPONENT(SteelDoor, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;

    void Start() override;
    void Click();

private:
    void SteelDoor_OnEnterObjectEventHandler();
    void SteelDoor_OnExitObjectEventHandelr();
};

} // namespace vesk
