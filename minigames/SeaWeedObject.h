#pragma once

#include "platform/engine/Sequence.h"
#include "world/ObjectChekcer.h"

namespace vesk {

// A seaweed plant of the sea work: its prompt opens the harvest panel, and once harvested it
// vanishes for a few seconds and grows back.
class SeaWeedObject : public ObjectChekcer {
    VESK_COMPONENT(SeaWeedObject, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    // Whole seconds before a harvested plant grows back: 3, 4 or 5.
    static constexpr int kRegrowMin = 3;
    static constexpr int kRegrowMax = 5;

    Ref<GameObject> uiElement;

    SeaWeedObject() { isBottomSetting = true; }

    void Click();
    // Hides the plant and starts its regrowth.
    void DisalbeRoutine();

    void Start() override;

private:
    void SeaWeedObject_OnEnterObjectEventHandler();
    void SeaWeedObject_OnExitObjectEventHandelr();
    void SetVisible(bool visible);
    static Sequence RegrowRoutine(SeaWeedObject* self, int seconds);
};

} // namespace vesk
