/*
 * Shows an obtained item in a popup and holds the game status while it is visible. SetData fills
 * the widgets, enabling sets DO_SOMETHING, and Close deactivates the object, which leads to
 * OnDisable and the close event.
 */
#include "presentation/QuestGetConroller.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"

namespace vesk {

VESK_DEFINE_COMPONENT(QuestGetConroller, "QuestGetConroller")

void QuestGetConroller::Bind(ClassBuilder& b) {
    b.Field("ItemName", &QuestGetConroller::ItemName);
    b.Field("ItemIcon", &QuestGetConroller::ItemIcon);
    b.Method("Close", &QuestGetConroller::Close);
}

void QuestGetConroller::SetData(const std::string& Name, const std::string& Icon) {
    if (Text* name = ItemName.Get()) {
        name->text = Name;
    }
    if (Image* icon = ItemIcon.Get()) {
        icon->sprite = Icon;
    }
}

void QuestGetConroller::Close() {
    gameObject().SetActive(false);
}

void QuestGetConroller::OnEnable() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = GameManager::GameStatus::DO_SOMETHING;
    }
    // Last among its siblings, the popup is drawn over them.
    transform().SetAsLastSibling();
}

void QuestGetConroller::OnDisable() {
    // Taking the scene down hides the popup too; nobody waits for that close.
    if (world().TearingDown()) {
        return;
    }
    if (GameManager* gm = GameManager::Instance()) {
        // Released before the event is raised, so a status set by a listener is not overwritten.
        gm->gameStatus = GameManager::GameStatus::NOTING;
    }
    OnCloseQuestGetControllerEventHandler.Raise();
}

} // namespace vesk
