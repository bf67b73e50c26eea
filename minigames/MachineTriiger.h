#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

// The conveyor machine of the factory machine room: usable only while the factory manager's quest
// runs; its prompt opens the conveyor game.
class MachineTriiger : public ObjectChekcer {
    VESK_COMPONENT(MachineTriiger, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kPromptYMargin = 110;

    Ref<GameObject> uiElement;
    Ref<GameObject> GamePanel;
    Ref<GameObject> Arrow;
    Ref<Collider2D> myboxColiider;

    void Click();

    void Start() override;
    void FixedUpdate() override;

private:
    void MachineTriiger_OnEnterObjectEventHandler();
    void MachineTriiger_OnExitObjectEventHandelr();
};

} // namespace vesk
