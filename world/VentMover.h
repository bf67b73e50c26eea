#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

// The vent's way out into Part 2: the warehouse checkpoint and a footstep. Its prompt ignores the
// input lock and conversations (isBottomSetting is switched off when it starts).
class VentMover : public ObjectChekcer {
    VESK_COMPONENT(VentMover, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;

    void Start() override;
    void Click();

private:
    void VentMover_OnEnterObjectEventHandler();
    void VentMover_OnExitObjectEventHandelr();
};

} // namespace vesk
