#include "minigames/frequencyDialController.h"

#include "minigames/frequencyGameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace vesk {

VESK_DEFINE_COMPONENT(frequencyDialController, "frequencyDialController")

void frequencyDialController::Bind(ClassBuilder& b) {
    b.Field("frequencyGameManager", &frequencyDialController::frequencyGameManager);
    b.Field("DIalCount", &frequencyDialController::DIalCount);
    b.Method("SetDial", &frequencyDialController::SetDial);
}

void frequencyDialController::OnEnable() {
    turn_.Kill();
    transform().localEulerAngles.z = 0;
}

void frequencyDialController::SetDial() {
    vesk::frequencyGameManager* game = frequencyGameManager.Get();
    if (!game || game->isMove || game->Solved()) {
        return;
    }
    Vector3 euler = transform().localEulerAngles;
    euler.z -= kTurnAngle;
    turn_ =
        tween::LocalRotate(transform(), euler, kTurnTime, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    game->MoveDial(DIalCount);
    game->isMove = true;
}

} // namespace vesk
