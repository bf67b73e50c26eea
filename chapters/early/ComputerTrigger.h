#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

class BoxCollider2D;

// The engineer's computer in the main factory room: open while his computer quest runs, its
// prompt opens the code game.
class ComputerTrigger : public ObjectChekcer {
    VESK_COMPONENT(ComputerTrigger, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;
    Ref<GameObject> GamePanel;
    Ref<GameObject> Arrow;
    Ref<BoxCollider2D> myboxColiider;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Click();

private:
    void MachineTriiger_OnEnterObjectEventHandler();
    void MachineTriiger_OnExitObjectEventHandelr();
};

} // namespace vesk
