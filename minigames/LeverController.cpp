/*
 * Runs a lever that taps pull down and physics steps let creep back, with the transform's z angle
 * as the one record of how far it is pulled. ClickGame and FixedUpdate each read that angle, move
 * it and hand the new value to SetPrograss, so the lever and the fill image stay in step.
 * bFinshLever shuts both paths at the win, and OnEnable opens them again with the lever at rest.
 */
#include "minigames/LeverController.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Graphic.h"
#include "presentation/UIManager.h"

#include <algorithm>
#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(LeverController, "LeverController")

namespace {
using Sounds = SoundsManager::SoundsType;
} // namespace

void LeverController::Bind(ClassBuilder& b) {
    b.Field("boxCollider", &LeverController::boxCollider);
    b.Field("FilImage", &LeverController::FilImage);
    b.Field("CameraPos1", &LeverController::CameraPos1);
    b.Field("CameraPos2", &LeverController::CameraPos2);
    b.Field("Tutorial", &LeverController::Tutorial);
    b.Method("ClickGame", &LeverController::ClickGame);
    b.Method("SetPrograss", &LeverController::SetPrograss);
}

// Wrapped because the win test and the spring-back compare signed angles: 350 has to count as -10,
// or it would read as above rest.
float LeverController::Angle() const {
    return GameManager::WrapAngle(transform().localEulerAngles.z);
}

void LeverController::SetAngle(float angle) {
    transform().localEulerAngles.z = angle;
}

void LeverController::SetPrograss(float ratateValue) {
    if (Image* fill = FilImage.Get()) {
        // Divides the distance from rest by the full travel of 140 degrees, so an angle of 35
        // gives 35 / 140 = 0.25.
        fill->SetFillAmount(std::abs(ratateValue - kRestAngle) / (kRestAngle - kWinAngle));
    }
}

GameObject* LeverController::Panel() {
    GameObject* parent = gameObject().parent();
    return parent ? parent->parent() : nullptr;
}

void LeverController::OnEnable() {
    if (GameObject* hint = Tutorial.Get()) {
        hint->SetActive(true);
    }
    bFinshLever = false;
    // A won lever switched its touch area off; a new opening plays from the start.
    if (BoxCollider2D* area = boxCollider.Get()) {
        area->SetEnabled(true);
    }
    SetAngle(kRestAngle);
    if (Image* fill = FilImage.Get()) {
        fill->SetFillAmount(0);
    }
}

void LeverController::ClickGame() {
    if (bFinshLever) {
        return;
    }
    if (GameObject* hint = Tutorial.Get()) {
        hint->SetActive(false);
    }
    // From rest the first tap gives 67.5. A pull that lands exactly on -70 already wins, and the
    // winning angle is not written to the transform, which is why the fill is set to 1 by hand
    // below.
    const float angle = Angle() - kPull;
    if (angle > kWinAngle) {
        minigame::Sound(Sounds::LeverEffect);
        SetAngle(angle);
        SetPrograss(angle);
        return;
    }
    if (BoxCollider2D* area = boxCollider.Get()) {
        area->SetEnabled(false);
    }
    minigame::SetWorkingPose(false);
    minigame::LogEvent(world(), minigame::events::kLeverComplete);
    minigame::Sound(Sounds::LAVER);
    if (Image* fill = FilImage.Get()) {
        fill->SetFillAmount(1);
    }
    // Set before LeverEvent and before the panel is hidden, so whatever those calls run already
    // finds the lever finished.
    bFinshLever = true;
    // Only the lever machine's own panel reports the machine event; the emergency lever reads
    // bFinshLever when its panel closes.
    UIManager* ui = UIManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (gm && ui && ui->leverGamePanel.Get() == Panel()) {
        gm->LeverEvent(); // the Pens popup; its close starts the machine's cut-scene
    }
    if (GameObject* panel = Panel()) {
        panel->SetActive(false);
    }
}

void LeverController::FixedUpdate() {
    if (bFinshLever) {
        return;
    }
    const float angle = Angle();
    // At rest nothing is written. An angle of 69.99 would spring to 70.01 and is held at 70.
    if (angle < kRestAngle) {
        // Capped so the lever never rests past 70.
        const float back = std::min(angle + kSpringBack, kRestAngle);
        SetAngle(back);
        SetPrograss(back);
    }
}

} // namespace vesk
