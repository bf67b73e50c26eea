#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace vesk {

// The marked spot in front of the sky-town warehouse: bumping into it offers the slingshot game;
// hitting the target sets the warehouse on fire, shows it with a camera pan, records the end of
// Part 3 (checkpoint 33) and plays the fire cut-in.
class FireController : public Component {
    VESK_COMPONENT(FireController, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kPromptY = 120;
    static constexpr int kPromptX = 40;
    static constexpr double kPanDelay = 0.2;
    static constexpr float kPanDistance = 6;
    static constexpr float kPanSeconds = 2;
    static constexpr float kReturnSeconds = 1.5f;
    static constexpr double kCutInDelay = 0.5;
    static constexpr double kJoystickDelay = 7.5;

    Ref<GameObject> fireTarget; // the slingshot target
    std::vector<Ref<GameObject>> FireObjects;
    bool bStay = false;
    Ref<GameObject> UiElemnet; // the prompt
    Ref<GameObject> EnableObject;
    Ref<GameObject> EnableObjectClose;
    Ref<GameObject> JoyStickUI;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
    void Click();
    // The target's hit event; the target reaches it by name.
    void FireTarget_OnTargetHitEvent();

private:
    void ShowFlames();
    void HidePrompt();
    void PanArrived();

    static Sequence PanRoutine(FireController* self);
    static Sequence AfterFireRoutine(FireController* self);

    // One fire per run: a second hit would run checkpoint 33 and the cut-in again.
    bool burning_ = false;
};

} // namespace vesk
