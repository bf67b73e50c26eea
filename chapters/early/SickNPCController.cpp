/*
 * Shows or hides its sprite on each update by comparing isOn with the state of FactorydoctorQuest.
 * Two objects with opposite isOn values thus trade places when the quest becomes "success".
 */
#include "chapters/early/SickNPCController.h"

#include "chapters/early/StoryCharacter.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderers.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SickNPCController, "SickNPCController")

void SickNPCController::Bind(ClassBuilder& b) {
    b.Field("isOn", &SickNPCController::isOn);
    b.Field("rigner", &SickNPCController::rigner);
    b.Field("isBronek", &SickNPCController::isBronek);
    b.Plays("rigner", {"on", "broken"});
}

void SickNPCController::Awake() {
    sprite = gameObject().GetComponent<SpriteRenderer>();
}

void SickNPCController::Update() {
    GameManager* gm = story::GM();
    // Without a GameManager the right side is false, so a picture with isOn false is shown and one
    // with isOn true is hidden.
    const bool shown = isOn == (gm && gm->veskData.FactorydoctorQuest == "success");
    SpriteRenderer* s = sprite.Get();
    if (s) {
        s->SetEnabled(shown);
    }
    if (Animator* drip = rigner.Get(); drip && shown) {
        drip->Play(isBronek ? "broken" : "on");
    }
}

} // namespace vesk
