#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

// The foot of a climb: locks the player to the ladder in vertical-only mode.
class SKY_Ladder : public ObjectChekcer {
    VESK_COMPONENT(SKY_Ladder, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;

    void Start() override;
    void Click();

private:
    void OnEnter();
    void OnExit();
};

} // namespace vesk
