#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

// The copper wire of lamp town's dark streets: taken once, it is gone for good.
class CopperObject : public ObjectChekcer {
    VESK_COMPONENT(CopperObject, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;

    void Start() override;
    // Its own (empty) steps: the base's prompt step does not run for it.
    void Update() override {}
    void FixedUpdate() override {}

    void Click();
    // The wire can be touched exactly while the copper-wire quest is active.
    void Check();

private:
    void CopperObject_OnEnterObjectEventHandler();
    void CopperObject_OnExitObjectEventHandelr();
};

} // namespace vesk
