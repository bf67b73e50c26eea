#pragma once

#include "platform/engine/Sequence.h"
#include "world/ObjectChekcer.h"

namespace vesk {

// A fruit on an orchard tree: its prompt opens the tap-harvest panel, and once picked it is gone
// for a few seconds and grows back. No prompt while the player pushes the wagon.
class FruitObjectController : public ObjectChekcer {
    VESK_COMPONENT(FruitObjectController, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    // Whole seconds before a picked fruit grows back: 10 to 14.
    static constexpr int kRegrowMin = 10;
    static constexpr int kRegrowMax = 14;
    static constexpr int kPromptMargin = 75;

    Ref<GameObject> uiElement;

    void Click();
    // Hides the fruit and starts its regrowth.
    void DisalbeRoutine();

    void Start() override;

private:
    void FruitObjectController_OnEnterObjectEventHandler();
    void FruitObjectController_OnExitObjectEventHandelr();
    void HidePrompt();
    void SetVisible(bool visible);
    static Sequence RegrowRoutine(FruitObjectController* self, int seconds);
};

} // namespace vesk
