/*
 * Moves one box to a neighbouring slot when the player picks a direction. The four direction
 * methods share Slide, which asks that side's sensor for a slot, reparents the box at once and
 * then animates it into place. The game manager's isMove flag is shared by the boxes, so one slide
 * blocks the others until its tween completes.
 */
#include "minigames/SugarFindController.h"

#include "minigames/SugarGameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Sensor2D.h"
#include "platform/tween/Tweens.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SugarFindController, "SugarFindController")

void SugarFindController::Bind(ClassBuilder& b) {
    b.Required("SugarGame", &SugarFindController::SugarGame);
    b.Required("Sensor_Left", &SugarFindController::Sensor_Left);
    b.Required("Sensor_Right", &SugarFindController::Sensor_Right);
    b.Required("Sensor_Up", &SugarFindController::Sensor_Up);
    b.Required("Sensor_Down", &SugarFindController::Sensor_Down);
    b.Method("Left", &SugarFindController::Left);
    b.Method("Right", &SugarFindController::Right);
    b.Method("Up", &SugarFindController::Up);
    b.Method("Down", &SugarFindController::Down);
    b.Method("setSensor", &SugarFindController::setSensor);
}

void SugarFindController::Start() {
    setSensor();
}

void SugarFindController::OnDisable() {
    // A slide cut short by the close must not test the board of a closed panel when it would end.
    slide_.Kill();
}

void SugarFindController::setSensor() {
    // The slot is read from the current parent, so this must run again after each reparenting;
    // otherwise the sensors would ignore the old slot and could report the box's own.
    GameObject* slot = gameObject().parent();
    for (const Ref<RaySensor2D>& ref : {Sensor_Left, Sensor_Right, Sensor_Up, Sensor_Down}) {
        if (RaySensor2D* sensor = ref.Get()) {
            sensor->ClearIgnoreList();
            sensor->AddIgnore(slot);
        }
    }
}

void SugarFindController::Left() {
    Slide(Sensor_Left.Get());
}

void SugarFindController::Right() {
    Slide(Sensor_Right.Get());
}

void SugarFindController::Up() {
    Slide(Sensor_Up.Get());
}

void SugarFindController::Down() {
    Slide(Sensor_Down.Get());
}

void SugarFindController::Slide(RaySensor2D* sensor) {
    SugarGameManager* game = SugarGame.Get();
    if (!game || !game->isMove || game->Solved() || !sensor) {
        return;
    }
    sensor->Pulse(); // the last slide may have ended after the sensor's last step
    const std::vector<GameObject*> seen = sensor->DetectedObjects();
    // The first detected object alone decides: if that slot is occupied, the move is refused even
    // when a later one is empty.
    if (seen.empty() || !seen.front()->children().empty()) {
        return;
    }
    GameObject* slot = seen.front();
    gameObject().SetParent(slot);
    // The callback holds a Ref and looks the manager up again, since it runs 0.2 s later.
    Ref<SugarGameManager> manager = game;
    // The target is local zero, the new slot's own origin, so this has to follow SetParent.
    slide_ = tween::LocalMove(transform(), Vector3{}, kSlideTime).SetEase(Ease::Linear).OnComplete([manager] {
        if (SugarGameManager* g = manager.Get()) {
            g->CheckGame();
            g->isMove = true;
        }
    });
    minigame::Sound(SoundsManager::SoundsType::BoxSlide);
    setSensor();
    // The box counts in its new slot from the moment it starts sliding.
    game->CheckGame();
    // Blocks further slides until the tween completes. If a close kills the tween first, the
    // manager's OnEnable sets the flag back to true.
    game->isMove = false;
}

} // namespace vesk
