/*
 * Copies the target's position onto this marker at every fixed step, and for a quest marker sets
 * the text and icon each time it is enabled. Both come from the part0 entry, the text through
 * languageController and the sprite through UIManager.
 */
#include "presentation/UItargetTutorial.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(UItargetTutorial, "UItargetTutorial")

using Name = languageController::ObjectName;

void UItargetTutorial::Bind(ClassBuilder& b) {
    b.Field("UITarget", &UItargetTutorial::UITarget);
    b.Field("isQuest", &UItargetTutorial::isQuest);
    b.Field("Icon", &UItargetTutorial::Icon);
    b.Field("Info", &UItargetTutorial::Info);
}

void UItargetTutorial::OnEnable() {
    // A marker with isQuest off keeps the text and sprite it already has.
    if (!isQuest) {
        return;
    }
    if (Text* info = Info.Get()) {
        if (languageController* lang = languageController::Instance()) {
            info->SetText(lang->GetItme(Name::part0));
        }
    }
    if (Image* icon = Icon.Get()) {
        if (UIManager* ui = UIManager::Instance()) {
            icon->SetSprite(ui->setItemIcon(Name::part0));
        }
    }
}

void UItargetTutorial::FixedUpdate() {
    // Without a target the marker stays where it was last put.
    if (GameObject* target = UITarget.Get()) {
        transform().SetPosition(target->transform().position());
    }
}

} // namespace vesk
