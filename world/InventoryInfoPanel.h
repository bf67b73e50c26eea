#pragma once

#include "platform/engine/Component.h"
#include "world/InventoryController.h"

namespace vesk {

class Text;

// The bag's item description. While it shows, the bag's close button is hidden, so the
// description is closed first.
class InventoryInfoPanel : public Component {
    VESK_COMPONENT(InventoryInfoPanel, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> PClose;
    Ref<Text> TopText;
    Ref<Text> BottomText;

    void OnEnable() override;
    void OnDisable() override;

    void SetData(InventoryController::ItemType itemType);
};

} // namespace vesk
