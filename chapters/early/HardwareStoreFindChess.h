#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

// The picture on the hardware store's wall: tapping it opens the picture-strip puzzle that hides
// the old man's chess piece.
class HardwareStoreFindChess : public ObjectChekcer {
    VESK_COMPONENT(HardwareStoreFindChess, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;

    void Start() override;
    void Click();

private:
    void HardwareStoreFindChess_OnEnterObjectEventHandler();
    void HardwareStoreFindChess_OnExitObjectEventHandelr();
};

} // namespace vesk
