/*
 * Shows and hides a prompt as the base class reports the player entering and leaving, and keeps
 * Click on that prompt only in between. Click then hands over to TestCodeManager and plays a
 * sound, skipping either one if its singleton is absent.
 */
#include "world/VentMover.h"

#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "presentation/SoundsManager.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(VentMover, "VentMover")

void VentMover::Bind(ClassBuilder& b) {
    b.Field("uiElement", &VentMover::uiElement);
    b.Method("Click", &VentMover::Click);
}

void VentMover::Start() {
    isBottomSetting = false;
    OnEnterObjectEventHandler.Add(this, &VentMover::VentMover_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &VentMover::VentMover_OnExitObjectEventHandelr);
}

void VentMover::VentMover_OnEnterObjectEventHandler() {
    // Listeners are cleared before Click is added, so a second enter without an exit between does
    // not make one press run Click twice.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::move, uiElement.Get(), &gameObject(), 110, 0);
    prompt::Listen(uiElement.Get(), this, &VentMover::Click);
}

void VentMover::VentMover_OnExitObjectEventHandelr() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void VentMover::Click() {
    AdGate();
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->WareHouse();
    }
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::RunStep);
    }
}

} // namespace vesk
