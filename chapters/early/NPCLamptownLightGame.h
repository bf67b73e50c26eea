#pragma once

#include "platform/engine/Component.h"

#include <vector>

namespace vesk {

// The lamp-town lights: dark while the copper-wire quest runs, lit otherwise; the lamp
// character's talk hands out the flashlight control.
class NPCLamptownLightGame : public Component {
    VESK_COMPONENT(NPCLamptownLightGame, Component)
public:
    static void Bind(ClassBuilder& b);

    std::vector<Ref<GameObject>> lampTownLights;
    bool bflashlight = false;

    void Start() override;

    // With `flag` the power cut is shown: the camera's light effect and the power-off sound.
    void StartLightOff(bool flag);
    // With `flag` the camera's light effect.
    void StartLightOn(bool flag);
    // Called by the conversation database.
    void EnableFlashlight() { bflashlight = true; }
    void EndConversation();

private:
    void SetLights(bool on);
};

} // namespace vesk
