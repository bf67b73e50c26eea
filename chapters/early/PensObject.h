#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

// The broken lever machine of the Part 1 sea work: while the main quest waits to be handed in
// ("grantable") its prompt opens the lever puzzle.
class PensObject : public ObjectChekcer {
    VESK_COMPONENT(PensObject, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;

    void Awake() override;
    void Start() override;
    void Click();

private:
    void PensObject_OnEnterObjectEventHandler();
    void PensObject_OnExitObjectEventHandelr();
    void HidePrompt();
};

} // namespace vesk
