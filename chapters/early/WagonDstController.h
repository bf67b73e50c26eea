#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

// Where the old farmer wants his wagon: a tap there ends the pushing and the errand.
class WagonDstController : public ObjectChekcer {
    VESK_COMPONENT(WagonDstController, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;

    void Awake() override;
    void Start() override;
    void Click();

private:
    void WagonDstController_OnEnterObjectEventHandler();
    void WagonDstController_OnExitObjectEventHandelr();
    void HidePrompt();
};

} // namespace vesk
