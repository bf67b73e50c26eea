/*
 * Fills the quest banner from one object name: the language controller gives the text and the UI
 * manager the icon. When either manager is missing its widget is emptied, so the banner does not
 * keep the text or icon of an earlier quest.
 */
#include "presentation/QuestCompleteController.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/ui/Graphic.h"
#include "presentation/UIManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(QuestCompleteController, "QuestCompleteController")

void QuestCompleteController::Bind(ClassBuilder& b) {
    b.Field("Icon", &QuestCompleteController::Icon);
    b.Field("MissionText", &QuestCompleteController::MissionText);
}

void QuestCompleteController::SetData(languageController::ObjectName objectName) {
    if (Text* mission = MissionText.Get()) {
        languageController* lc = languageController::Instance();
        mission->text = lc ? lc->setAlert(objectName) : std::string();
    }
    if (Image* icon = Icon.Get()) {
        UIManager* ui = UIManager::Instance();
        icon->sprite = ui ? ui->setItemIcon(objectName) : std::string();
    }
}

} // namespace vesk
