/*
 * Shows the intro logo and then starts one background load of the main scene, reusing the scene
 * name and load sequence of LogoController. The path runs from Start to StartLogoInit, LogoInit
 * and LoadLevel.
 */
#include "presentation/IntrolController.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "presentation/LogoController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(IntrolController, "IntrolController")

namespace {
constexpr double kLogoHold = 0.5;
} // namespace

void IntrolController::Bind(ClassBuilder& b) {
    b.Field("Logo", &IntrolController::Logo);
    b.Field("start", &IntrolController::start);
    b.Method("StartLogoInit", &IntrolController::StartLogoInit);
    b.Method("LoadLevel", &IntrolController::LoadLevel);
}

void IntrolController::Start() {
    if (GameObject* logo = Logo.Get()) {
        logo->SetActive(true);
    }
}

void IntrolController::StartLogoInit() {
    StartSequence(LogoInit(this));
}

Sequence IntrolController::LogoInit(IntrolController* self) {
    co_await Wait(kLogoHold);
    self->LoadLevel(std::string(LogoController::kMainScene));
}

void IntrolController::LoadLevel(const std::string& nameScene) {
    // A repeated call, whether from a second StartLogoInit or from an event, stops here, so one
    // load is started per component.
    if (start) {
        return;
    }
    StartSequence(LogoController::LoadInBackground(&world(), nameScene));
    start = true;
}

} // namespace vesk
