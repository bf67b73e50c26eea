/*
 * Offers a prompt while the player is in range and turns a tap into a talk followed by a close-up.
 * The enter and exit handlers attach and detach Click on the prompt button, Click starts the talk
 * named by the subclass's Title, and Update waits for that talk to finish before it shows
 * ViewObject. The flag bStartConverstation links the last two steps.
 */
#include "chapters/early/ClueObject.h"

#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ClueObject, "ClueObject")

void ClueObject::Bind(ClassBuilder& b) {
    b.Field("uiElement", &ClueObject::uiElement);
    b.Field("ViewObject", &ClueObject::ViewObject);
    b.Field("bStartConverstation", &ClueObject::bStartConverstation);
    b.Method("Click", &ClueObject::Click);
}

void ClueObject::Awake() {
    isBottomSetting = true;
}

void ClueObject::Start() {
    OnEnterObjectEventHandler.Add(this, &ClueObject::ClueObject_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &ClueObject::ClueObject_OnExitObjectEventHandelr);
}

void ClueObject::ClueObject_OnEnterObjectEventHandler() {
    if (!Offered()) {
        return;
    }
    // Clearing first keeps repeated entries from stacking Click on the same button.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), kPromptY, 0);
    prompt::Listen(uiElement.Get(), this, &ClueObject::Click);
}

void ClueObject::ClueObject_OnExitObjectEventHandelr() {
    HidePrompt();
}

void ClueObject::HidePrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void ClueObject::Click() {
    if (!AdGate()) {
        return;
    }
    DialogueSystem& dialogue = world().Context<DialogueSystem>();
    // A second tap while the story is read would mark the close-up for the wrong talk.
    if (dialogue.IsConversationActive()) {
        return;
    }
    bStartConverstation = true;
    dialogue.StartConversation(Title(), &transform());
}

void ClueObject::Update() {
    // The flag tells this clue's own talk from others: without it, the close-up would open
    // whenever no conversation is active. It is cleared before the view is shown, so each talk
    // opens it once.
    if (bStartConverstation && !world().Context<DialogueSystem>().IsConversationActive()) {
        bStartConverstation = false;
        if (GameObject* view = ViewObject.Get()) {
            view->SetActive(true);
        }
    }
}

} // namespace vesk
