/*
 * Lets the player pick up the copper wire and keeps it from being offered again. CopperWireIndex
 * in the game data decides: Start removes a wire already taken, and otherwise hooks the enter and
 * exit events that show the prompt and connect Click. Click hands the pickup to TestCodeManager,
 * shows the result and hides the wire.
 */
#include "world/CopperObject.h"

#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/physics/Collider2D.h"
#include "presentation/CameraEffectController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(CopperObject, "CopperObject")

namespace {
// Any index other than 0 counts as taken; without a game manager the wire counts as still there.
bool Taken() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->veskData.CopperWireIndex != 0;
}
} // namespace

void CopperObject::Bind(ClassBuilder& b) {
    b.Field("uiElement", &CopperObject::uiElement);
    b.Method("Click", &CopperObject::Click);
    b.Method("Check", &CopperObject::Check);
}

void CopperObject::Start() {
    if (Taken()) {
        gameObject().SetActive(false);
        return;
    }
    OnEnterObjectEventHandler.Add(this, &CopperObject::CopperObject_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &CopperObject::CopperObject_OnExitObjectEventHandelr);
}

void CopperObject::CopperObject_OnEnterObjectEventHandler() {
    // Asked again because the index can change after Start.
    if (Taken()) {
        return;
    }
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::get, uiElement.Get(), &gameObject(), 75, 0);
    prompt::Listen(uiElement.Get(), this, &CopperObject::Click);
}

void CopperObject::CopperObject_OnExitObjectEventHandelr() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void CopperObject::Click() {
    AdGate();
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->GetCopper();
    }
    DisableObject(uiElement.Get());
    GameManager* gm = GameManager::Instance();
    if (CameraEffectController* effects = gm ? gm->cameraEffectController.Get() : nullptr) {
        effects->SetCompleteGameUI(languageController::ObjectName::Copper);
    }
    // Hiding the parent takes this object with it; a wire without a parent stays active.
    if (GameObject* parent = gameObject().parent()) {
        parent->SetActive(false);
    }
}

void CopperObject::Check() {
    GameManager* gm = GameManager::Instance();
    if (auto* area = GetComponent<BoxCollider2D>()) {
        // Without a game manager the area is switched off.
        area->SetEnabled(gm && gm->veskData.strEnableCopperwire == "active");
    }
}

} // namespace vesk
