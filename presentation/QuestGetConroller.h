#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

#include <string>

namespace vesk {

class Image;
class Text;

// The item-obtained popup: while it shows, input is locked for it; hiding it raises the close
// event.
class QuestGetConroller : public Component {
    VESK_COMPONENT(QuestGetConroller, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Text> ItemName;
    Ref<Image> ItemIcon;
    Event<> OnCloseQuestGetControllerEventHandler;

    void SetData(const std::string& Name, const std::string& Icon);
    // Bound to the popup's close button.
    void Close();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace vesk
