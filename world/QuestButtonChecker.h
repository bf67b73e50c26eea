#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "presentation/languageController.h"
#include "world/QuestCheckerController.h"
#include "world/QuestKeySetters.h"

#include <string>

namespace vesk {

// One entry of the HUD's quest list: up to four rows naming what its quest asks for, each with an
// icon and a done mark. It rebuilds itself from game state when shown and once a second after.
class QuestButtonChecker : public Component, public QuestKeySetters<QuestButtonChecker> {
    VESK_COMPONENT(QuestButtonChecker, Component)
public:
    // The detail window's quest kinds.
    using CheckerType = QuestCheckerController::CheckerType;

    using ObjectName = languageController::ObjectName;

    static void Bind(ClassBuilder& b);

    std::string InfoType; // the quest key
    Ref<GameObject> EscapeQuest;
    // Children "Info5" to "Info7"; only their text size is set.
    Ref<GameObject> Escape1;
    Ref<GameObject> Escape2;
    Ref<GameObject> Escape3;
    // Children "Info1" to "Info4": an image (the icon) with children "Text" and "Complete".
    Ref<GameObject> Item1;
    Ref<GameObject> Item2;
    Ref<GameObject> Item3;
    Ref<GameObject> Item4;
    float time = 0; // seconds since the last refresh

    void OnEnable() override;
    void FixedUpdate() override;

    // Fills the entry for a key; a key not in the quest table leaves it as it is.
    void SetItem(std::string type);
    void ItemDisable();
    void ItemEnable(int index, ObjectName objectName_1, ObjectName objectName_2, ObjectName objectName_3,
                    ObjectName objectName_4, CheckerType checkerType);
    void setData();

private:
    void ShowEscape();
    void ShowPasswordInfo();
};

} // namespace vesk
