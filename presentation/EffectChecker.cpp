/*
 * Pauses the camera's rain on enable and notes in setRain whether there was any to bring back.
 * Later calls to CheckEffect(false) use that note to resume it.
 */
#include "presentation/EffectChecker.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "presentation/CameraEffectController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(EffectChecker, "EffectChecker")

void EffectChecker::Bind(ClassBuilder& b) {
    b.Field("setRain", &EffectChecker::setRain);
    b.Method("CheckEffect", &EffectChecker::CheckEffect);
}

void EffectChecker::OnEnable() {
    CheckEffect(true);
}

void EffectChecker::CheckEffect(bool flag) {
    PauseRain(flag, setRain);
}

void EffectChecker::PauseRain(bool flag, bool& setRain) {
    GameManager* gm = GameManager::Instance();
    CameraEffectController* fx = gm ? gm->cameraEffectController.Get() : nullptr;
    if (!fx) {
        return;
    }
    using Room = GameManager::RoomPosition;
    if (flag) {
        setRain = fx->isRain;
        if (setRain) {
            fx->SetRain(false);
        }
    } else if (setRain && (gm->roomPosition == Room::ship || gm->roomPosition == Room::port)) {
        // Needs both a noted rain and the ship or port. Elsewhere the note stays true, so a later
        // call with false can still resume the rain.
        fx->SetRain(true);
        setRain = false;
    }
}

} // namespace vesk
