#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

// The steel-door room's hint or name-plate panel, opened on the part that belongs to the route.
class GateKeeperHint : public ObjectChekcer {
    VESK_COMPONENT(GateKeeperHint, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    bool isNormal = true;
    Ref<GameObject> GameUI;
    Ref<GameObject> uiElement;
    bool isNamePlate = false;

    void Start() override;
    void Click();

private:
    void OnEnter();
    void OnExit();
};

} // namespace vesk
