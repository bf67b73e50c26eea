/*
 * Registers its panel with the UI manager on enable, takes it off on disable, and turns a held
 * back key into a click on the close button. Update feeds the key latch and FixedUpdate reads it.
 * GetLast decides which of several open panels may react.
 */
#include "presentation/EscapeController.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ListenerList.h"
#include "platform/ui/Selectable.h"
#include "presentation/UIManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(EscapeController, "EscapeController")

void EscapeController::Bind(ClassBuilder& b) {
    b.Field("MyButton", &EscapeController::MyButton);
}

void EscapeController::Start() {
    // With no Button on this object, a MyButton set through the binding stays in use.
    if (Button* own = GetComponent<Button>()) {
        MyButton = own;
    }
}

void EscapeController::OnEnable() {
    if (UIManager* ui = UIManager::Instance()) {
        // The count and the panel list change together; OnDisable undoes both.
        ui->EscapeCount++;
        ui->AddPanel(&gameObject());
    }
}

void EscapeController::OnDisable() {
    // A panel hidden while the UI manager goes away changes nothing.
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->gameObject().ActiveInHierarchy()) {
        return;
    }
    ui->EscapeCount--;
    ui->RemovePanel(&gameObject());
}

void EscapeController::Update() {
    backKey_.Note(world());
}

void EscapeController::FixedUpdate() {
    if (!backKey_.Held(world())) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    Button* button = MyButton.Get();
    if (ui && button && ui->GetLast(&gameObject())) {
        button->onClick->Invoke(world());
    }
}

} // namespace vesk
