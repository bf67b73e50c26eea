/*
 * Holds small developer helpers and scene markers. The gyroscope panel switches the sensor on in
 * Start and then, each frame, shows its readings, turns a target and grades the motion; the key
 * mover shifts its object directly. The remaining components have little or no behaviour of their
 * own.
 */
#include "world/TestPanels.h"

#include "platform/device/NumberFormat.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"

#include <cmath>
#include <string>

namespace vesk {

VESK_DEFINE_COMPONENT(GyroscopeController, "GyroscopeController")
VESK_DEFINE_COMPONENT(DungeonPlayerController, "DungeonPlayerController")
VESK_DEFINE_COMPONENT(LightHint, "LightHint")
VESK_DEFINE_COMPONENT(MoveHelper, "MoveHelper")
VESK_DEFINE_COMPONENT(AutoDIsable, "AutoDIsable")
VESK_DEFINE_COMPONENT(RailWorker, "RailWorker")
VESK_DEFINE_COMPONENT(DonotDestory, "DonotDestory")

namespace {
std::string VectorText(Vector3 v) {
    return "(" + FormatFixed(v.x, 2) + ", " + FormatFixed(v.y, 2) + ", " + FormatFixed(v.z, 2) + ")";
}
} // namespace

void GyroscopeController::Bind(ClassBuilder& b) {
    b.Field("target", &GyroscopeController::target);
    b.Field("InfoText", &GyroscopeController::InfoText);
    b.Field("ResultText", &GyroscopeController::ResultText);
    b.Field("WarningImage", &GyroscopeController::WarningImage);
    b.Field("WarningText", &GyroscopeController::WarningText);
}

void GyroscopeController::Start() {
    if (Input* input = world().FindContext<Input>()) {
        // Update only reads the sensor, so it has to be switched on here first.
        input->gyro().enabled = true;
    }
}

void GyroscopeController::Update() {
    Input* input = world().FindContext<Input>();
    if (!input) {
        return;
    }
    const Vector3 rate = input->gyro().rotationRate;
    const Vector3 unbiased = input->gyro().rotationRateUnbiased;
    if (Text* result = ResultText.Get()) {
        result->SetText(VectorText(rate));
    }
    if (Transform* t = target.Get()) {
        t->localEulerAngles = t->localEulerAngles + unbiased;
    }
    if (Text* info = InfoText.Get()) {
        info->SetText("X : " + FormatFixed(unbiased.x, 2) + "\nY : " + FormatFixed(unbiased.y, 2) +
                      "\nZ : " + FormatFixed(unbiased.z, 2));
    }
    // Absolute values keep opposite turns from cancelling: rates of 0.3, -0.2 and 0.1 add up to
    // 0.6, not 0.2.
    const float s = std::abs(rate.x) + std::abs(rate.y) + std::abs(rate.z);
    // The label and black colour set here stay for a sum above 1, and for one that is not a
    // number, since both comparisons below then fail.
    const char* label = "종료 !";
    Color colour = Color::black();
    // A sum of 0.10 is graded stable and green, 0.6 caution and red; the limits 0.11 and 1 belong
    // to the calmer grade.
    if (s <= 0.11f) {
        label = "안정 !";
        colour = {0, 1, 0, 1};
    } else if (s <= 1) {
        label = "주의 !";
        colour = {1, 0, 0, 1};
    }
    if (Text* warning = WarningText.Get()) {
        warning->SetText(label);
    }
    if (Image* image = WarningImage.Get()) {
        image->color = colour;
    }
}

void DungeonPlayerController::Bind(ClassBuilder&) {}

void DungeonPlayerController::Update() {
    const Input* input = world().FindContext<Input>();
    if (!input) {
        return;
    }
    // Scaled by frame time, so speed does not depend on frame rate: a frame of 0.02 s moves 0.08
    // units.
    const float step = 4 * world().time().deltaTime;
    Vector3 p = transform().localPosition;
    // The four keys are tested separately, so W with S cancels out, and W with D moves the full
    // step on both axes.
    if (input->GetKey(KeyCode::W)) {
        p.y += step;
    }
    if (input->GetKey(KeyCode::S)) {
        p.y -= step;
    }
    if (input->GetKey(KeyCode::A)) {
        p.x -= step;
    }
    if (input->GetKey(KeyCode::D)) {
        p.x += step;
    }
    transform().localPosition = p;
}

void LightHint::Bind(ClassBuilder&) {}
void MoveHelper::Bind(ClassBuilder&) {}
void AutoDIsable::Bind(ClassBuilder&) {}

void RailWorker::Bind(ClassBuilder& b) {
    // Registered so that scene content can carry the values, though they steer nothing here.
    b.Field("Speed", &RailWorker::Speed);
    b.Field("bLeft", &RailWorker::bLeft);
}

void DonotDestory::Bind(ClassBuilder&) {}

void DonotDestory::Start() {
    // Passes the whole game object, so the components beside this one survive the load with it.
    world().DontDestroyOnLoad(&gameObject());
}

} // namespace vesk
