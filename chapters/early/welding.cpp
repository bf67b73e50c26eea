/*
 * Burns down the dissolve amount of the hull while something stays in the trigger, and shows the
 * inverse as a percentage. OnEnable resets the work, OnTriggerStay2D advances it and completes the
 * quest once, and OnTriggerExit2D stops the text, pose and sound. Leaving does not touch the
 * amount, so a later visit resumes where the last one stopped.
 */
#include "chapters/early/welding.h"

#include "core/GameManager.h"
#include "platform/device/NumberFormat.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteEffects.h"
#include "platform/ui/Graphic.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(welding, "welding")

namespace {

// Does nothing when the manager or the player controller is absent.
void WorkingPose(bool on) {
    GameManager* gm = GameManager::Instance();
    if (PlayerController* pc = gm ? gm->playerController.Get() : nullptr) {
        pc->SetWorkingMotion(on);
    }
}

} // namespace

void welding::Bind(ClassBuilder& b) {
    b.Field("hullDissolveEffect", &welding::hullDissolveEffect);
    b.Field("Prograss", &welding::Prograss);
}

void welding::OnEnable() {
    if (DissolveEffect* effect = hullDissolveEffect.Get()) {
        effect->amount = 1;
    }
    // Reset together with the amount, so a re-enabled spot can complete again.
    SetSuccess = false;
}

void welding::OnTriggerStay2D(Collider2D&) {
    DissolveEffect* effect = hullDissolveEffect.Get();
    if (!effect) {
        return;
    }
    if (effect->amount > 0) {
        // Each call removes its share of the ten seconds: a 0.02 s step takes off 0.002, so a full
        // weld needs about 500 calls. The clamp keeps the percentage from passing 100.
        effect->amount = std::max(0.0f, effect->amount - world().time().fixedDeltaTime / kWeldSeconds);
    } else {
        effect->amount = 0;
        // Reached on the call after the amount hits 0. The flag keeps the quest update and the
        // popup from repeating while the player remains in the trigger.
        if (!SetSuccess) {
            world().Context<DialogueSystem>().SetQuestState("Part0Quest", "success");
            if (UIManager* ui = UIManager::Instance()) {
                ui->CheckQuestGuide();
            }
            SetSuccess = true;
            GameManager* gm = GameManager::Instance();
            if (CameraEffectController* e = gm ? gm->cameraEffectController.Get() : nullptr) {
                e->SetCompleteGameUI(languageController::ObjectName::part0);
            }
        }
    }
    if (Text* text = Prograss.Get()) {
        // Shown while welding: leaving the spot hid it, and coming back must show it again.
        text->gameObject().SetActive(true);
        // The amount is work left, so it is inverted for display: 0.25 left reads as 75 %.
        text->SetText(FormatGrouped((1.0 - effect->amount) * 100.0, 0) + " %");
    }
    WorkingPose(true);
    if (SoundsManager* s = SoundsManager::Instance()) {
        s->PlaySoundsFx(SoundsManager::SoundsType::ShipGas);
    }
}

void welding::OnTriggerExit2D(Collider2D&) {
    if (Text* text = Prograss.Get()) {
        text->gameObject().SetActive(false);
    }
    WorkingPose(false);
    if (SoundsManager* s = SoundsManager::Instance()) {
        s->StopSoundsFx(SoundsManager::SoundsType::ShipGas);
    }
}

} // namespace vesk
