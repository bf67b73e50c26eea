/*
 * Switches a list of light objects on or off together and hands out the flashlight control at the
 * end of a talk. Start restores the lights from the saved quest record, while the bound methods
 * change them during play. EnableFlashlight only arms a flag, which the next EndConversation uses
 * up.
 */
#include "chapters/early/NPCLamptownLightGame.h"

#include "chapters/early/StoryCharacter.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "presentation/CameraEffectController.h"
#include "presentation/UIManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(NPCLamptownLightGame, "NPCLamptownLightGame")

void NPCLamptownLightGame::Bind(ClassBuilder& b) {
    b.Field("lampTownLights", &NPCLamptownLightGame::lampTownLights);
    b.Method("StartLightOff", &NPCLamptownLightGame::StartLightOff);
    b.Method("StartLightOn", &NPCLamptownLightGame::StartLightOn);
    b.Method("EnableFlashlight", &NPCLamptownLightGame::EnableFlashlight);
    b.Method("EndConversation", &NPCLamptownLightGame::EndConversation);
}

// Start, not Awake: the game manager has read the saved quest record by then.
void NPCLamptownLightGame::Start() {
    GameManager* gm = story::GM();
    // Passing false restores the state silently, without the camera effect or sound. A missing
    // game manager counts as not active, so the lights come on.
    if (gm && gm->veskData.strEnableCopperwire == "active") {
        StartLightOff(false);
    } else {
        StartLightOn(false);
    }
}

void NPCLamptownLightGame::SetLights(bool on) {
    for (const Ref<GameObject>& light : lampTownLights) {
        story::Show(light.Get(), on);
    }
}

void NPCLamptownLightGame::StartLightOff(bool flag) {
    SetLights(false);
    if (flag) {
        if (CameraEffectController* effects = story::Effects()) {
            effects->LightEffect();
        }
        story::Sound(SoundsManager::SoundsType::Light_PowerOff);
    }
}

void NPCLamptownLightGame::StartLightOn(bool flag) {
    SetLights(true);
    if (flag) {
        if (CameraEffectController* effects = story::Effects()) {
            effects->LightEffect();
        }
    }
}

void NPCLamptownLightGame::EndConversation() {
    // Ends of talks that did not arm the flag leave the flashlight control as it is.
    if (!bflashlight) {
        return;
    }
    bflashlight = false;
    if (UIManager* ui = story::Ui()) {
        story::Show(ui->flashLightUI.Get(), true);
    }
}

} // namespace vesk
