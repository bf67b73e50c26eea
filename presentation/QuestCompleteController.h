#pragma once

#include "platform/engine/Component.h"
#include "presentation/languageController.h"

namespace vesk {

class Image;
class Text;

// The quest-complete banner's contents.
class QuestCompleteController : public Component {
    VESK_COMPONENT(QuestCompleteController, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Image> Icon;
    Ref<Text> MissionText;

    // The alert text and the item icon of the name.
    void SetData(languageController::ObjectName objectName);
};

} // namespace vesk
