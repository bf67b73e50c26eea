/*
 * Plays a camera cut-in that lasts exactly as long as its object stays enabled. Enabling shows the
 * camera object, changes the game status and starts a zoom; the end of the zoom switches on the
 * quake and starts the timed closing. Closing deactivates the object as its last step, which leads
 * into OnDisable for the clean-up.
 */
#include "chapters/early/EmergencyCameraController.h"

#include "chapters/early/StoryCharacter.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFilters.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"

namespace vesk {

VESK_DEFINE_COMPONENT(EmergencyCameraController, "EmergencyCameraController")

void EmergencyCameraController::Bind(ClassBuilder& b) {
    b.Required("CameraObject", &EmergencyCameraController::CameraObject);
    b.Required("subCamera", &EmergencyCameraController::subCamera);
    b.Field("Event2", &EmergencyCameraController::Event2);
}

void EmergencyCameraController::SetQuake(bool on) {
    if (Camera* camera = subCamera.Get()) {
        if (auto* quake = camera->gameObject().GetComponent<EarthquakeFilter>()) {
            quake->SetEnabled(on);
        }
    }
}

void EmergencyCameraController::OnEnable() {
    story::Show(CameraObject.Get(), true);
    story::SetStatus(GameManager::GameStatus::DO_FORCE);
    Camera* camera = subCamera.Get();
    if (!camera) {
        return;
    }
    camera->gameObject().SetActive(true);
    camera->orthographicSize = kStartSize;
    // The callback runs about two seconds later, so it holds a Ref and asks it again instead of
    // relying on a raw this.
    Ref<EmergencyCameraController> self = this;
    zoom_ = tween::OrthoSize(*camera, kEndSize, kZoomSeconds).OnComplete([self] {
        if (EmergencyCameraController* c = self.Get()) {
            c->SetQuake(true);
            c->StartSequence(Closing(c));
        }
    });
}

Sequence EmergencyCameraController::Closing(EmergencyCameraController* self) {
    // Counted from the end of the zoom: quake off at 1 second, both tweens play backwards at 2,
    // object hidden at 3.
    co_await Wait(1);
    self->SetQuake(false);
    co_await Wait(1);
    if (auto* own = self->gameObject().GetComponent<TweenAnimation>()) {
        own->DOPlayBackwards();
    }
    if (TweenAnimation* event = self->Event2.Get()) {
        event->DOPlayBackwards();
    }
    co_await Wait(1);
    // Input first: hiding the object ends this sequence.
    story::SetStatus(GameManager::GameStatus::NOTING);
    self->gameObject().SetActive(false);
}

void EmergencyCameraController::OnDisable() {
    // An early disable can come while the zoom is still running, so the tween must not outlive it.
    zoom_.Kill();
    SetQuake(false);
    story::Show(CameraObject.Get(), false);
}

} // namespace vesk
