/*
 * Drives the picture, the label and the player's light from the single state bTurn. Start and Turn
 * change it first and then call Show, which rewrites all three outputs. The state goes to the save
 * store on quit and on entering a pause.
 */
#include "presentation/FlashLIghtOnOff.h"

#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Graphic.h"
#include "presentation/SoundsManager.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(FlashLIghtOnOff, "FlashLIghtOnOff")

namespace {

void SetPlayerFlashLight(bool on) {
    GameManager* gm = GameManager::Instance();
    // With no game manager or player the light is skipped, while the picture and label still
    // follow bTurn.
    if (PlayerController* player = gm ? gm->playerController.Get() : nullptr) {
        player->SetFlashLight(on);
    }
}

} // namespace

void FlashLIghtOnOff::Bind(ClassBuilder& b) {
    b.Field("OnOffText", &FlashLIghtOnOff::OnOffText);
    b.Field("OnSprite", &FlashLIghtOnOff::OnSprite);
    b.Field("OffSprite", &FlashLIghtOnOff::OffSprite);
    b.Field("m_image", &FlashLIghtOnOff::m_image);
    b.Method("Turn", &FlashLIghtOnOff::Turn);
}

void FlashLIghtOnOff::Start() {
    bTurn = false;
    // Calling Show rather than Turn puts the player's light out too, without playing the switch
    // sound.
    Show();
}

void FlashLIghtOnOff::Turn() {
    bTurn = !bTurn;
    Show();
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::FlashLIght);
    }
}

void FlashLIghtOnOff::Show() {
    if (Image* image = m_image.Get()) {
        image->SetSprite(bTurn ? OnSprite : OffSprite);
    }
    SetPlayerFlashLight(bTurn);
    if (Text* text = OnOffText.Get()) {
        text->SetText(bTurn ? "on" : "off");
    }
}

void FlashLIghtOnOff::OnApplicationQuit() {
    Save();
}

void FlashLIghtOnOff::OnApplicationPause(bool paused) {
    // Resuming arrives with false and writes nothing.
    if (paused) {
        Save();
    }
}

void FlashLIghtOnOff::Save() {
    SaveManager::Store(world()).SetBool("bTurn", bTurn);
}

} // namespace vesk
