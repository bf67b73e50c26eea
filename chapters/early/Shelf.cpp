/*
 * Shows a prompt on the enter event and takes it away on the exit event; while it is up, a tap
 * runs Click, which starts the conversation held by systemTrigger. The talk itself opens nothing:
 * SetShelfItem and SetBook only raise flags, and endConversation turns the raised flags into open
 * panels. The setters must therefore run before endConversation does.
 */
#include "chapters/early/Shelf.h"

#include "platform/dialogue/ConversationTrigger.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "presentation/UIManager.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Shelf, "Shelf")

namespace {
void Open(const Ref<GameObject>& panel) {
    if (GameObject* p = panel.Get()) {
        p->SetActive(true);
    }
}
} // namespace

void Shelf::Bind(ClassBuilder& b) {
    b.Field("uiElement", &Shelf::uiElement);
    b.Field("systemTrigger", &Shelf::systemTrigger);
    b.Method("Click", &Shelf::Click);
    b.Method("SetShelfItem", &Shelf::SetShelfItem);
    b.Method("SetBook", &Shelf::SetBook);
    b.Method("endConversation", &Shelf::endConversation);
}

void Shelf::Awake() {
    isBottomSetting = true;
}

void Shelf::Start() {
    OnEnterObjectEventHandler.Add(this, &Shelf::Shelf_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &Shelf::Shelf_OnExitObjectEventHandelr);
}

void Shelf::Shelf_OnEnterObjectEventHandler() {
    // Cleared before Click is bound, so that two enter events in a row do not leave Click bound
    // twice.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), 75, 0);
    prompt::Listen(uiElement.Get(), this, &Shelf::Click);
}

void Shelf::Shelf_OnExitObjectEventHandelr() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void Shelf::Click() {
    if (!AdGate()) {
        return;
    }
    if (ConversationTrigger* trigger = systemTrigger.Get()) {
        trigger->StartConversation(&transform());
    }
}

void Shelf::endConversation() {
    UIManager* ui = UIManager::Instance();
    // Each flag is lowered before its panel is looked up, so one arming is used up even without a
    // UIManager. The two checks are independent: with both flags raised, one call opens both
    // panels.
    if (isShelfItem) {
        isShelfItem = false;
        if (ui) {
            Open(ui->SlideGeGamePanel);
        }
    }
    if (isBook) {
        isBook = false;
        if (ui) {
            Open(ui->GrandfatherBook);
        }
    }
}

} // namespace vesk
