/*
 * Ties a computer's arrow and trigger box to the saved quest state and opens the game panel from a
 * prompt. FixedUpdate keeps both switched on only while EngineerComputerQuest is "active"; the
 * enter and exit handlers attach and detach Click, which shows the panel, starts the matrix effect
 * and marks the player as working.
 */
#include "chapters/early/ComputerTrigger.h"

#include "chapters/early/StoryCharacter.h"
#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "presentation/CameraEffectController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ComputerTrigger, "ComputerTrigger")

namespace {

constexpr int kPromptMargin = 110;

} // namespace

void ComputerTrigger::Bind(ClassBuilder& b) {
    b.Field("uiElement", &ComputerTrigger::uiElement);
    b.Field("GamePanel", &ComputerTrigger::GamePanel);
    b.Field("Arrow", &ComputerTrigger::Arrow);
    b.Method("Click", &ComputerTrigger::Click);
}

void ComputerTrigger::Awake() {
    isBottomSetting = true;
    // A collider that is already set is kept; the lookup on this object is only the fallback.
    if (!myboxColiider) {
        myboxColiider = gameObject().GetComponent<BoxCollider2D>();
    }
}

void ComputerTrigger::Start() {
    OnEnterObjectEventHandler.Add(this, &ComputerTrigger::MachineTriiger_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &ComputerTrigger::MachineTriiger_OnExitObjectEventHandelr);
}

void ComputerTrigger::FixedUpdate() {
    GameManager* gm = story::GM();
    // Polled every physics step, so a quest change takes effect without anyone notifying this
    // object. A missing game manager counts as closed.
    const bool open = gm && gm->veskData.EngineerComputerQuest == "active";
    story::Show(Arrow.Get(), open);
    story::SetCollider(myboxColiider.Get(), open);
}

void ComputerTrigger::MachineTriiger_OnEnterObjectEventHandler() {
    // The button's old listeners go first, or a second entry would make one tap run Click twice.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::door, uiElement.Get(), &gameObject(), kPromptMargin, 0);
    prompt::Listen(uiElement.Get(), this, &ComputerTrigger::Click);
}

void ComputerTrigger::MachineTriiger_OnExitObjectEventHandelr() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void ComputerTrigger::Click() {
    if (!AdGate()) {
        return;
    }
    // The panel opens even when the effects controller or the game manager is absent, since each
    // is checked separately.
    story::Show(GamePanel.Get(), true);
    if (CameraEffectController* effects = story::Effects()) {
        effects->Start_Matrix(true);
    }
    if (GameManager* gm = story::GM()) {
        gm->SetPlayerWork(true);
    }
}

} // namespace vesk
