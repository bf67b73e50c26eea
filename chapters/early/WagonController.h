#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

// The old farmer's wagon: once he asks for it, a tap makes the player push it to its destination.
class WagonController : public ObjectChekcer {
    VESK_COMPONENT(WagonController, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kPromptY = 75;

    Ref<GameObject> uiElement;
    Ref<GameObject> DstObject; // the destination, with its own box collider

    void Awake() override;
    void Start() override;
    // Called by the conversation database: the old farmer's request.
    void SetWagon();
    void Click();

private:
    void WagonController_OnEnterObjectEventHandler();
    void WagonController_OnExitObjectEventHandelr();
    void HidePrompt();
};

} // namespace vesk
