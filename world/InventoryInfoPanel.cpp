/*
 * Shows the name and description of one bag item, and trades places with the bag's close button
 * through its own enable and disable callbacks. Whichever way the panel is closed, the button
 * therefore comes back.
 */
#include "world/InventoryInfoPanel.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "presentation/languageController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(InventoryInfoPanel, "InventoryInfoPanel")

void InventoryInfoPanel::Bind(ClassBuilder& b) {
    b.Field("PClose", &InventoryInfoPanel::PClose);
    b.Field("TopText", &InventoryInfoPanel::TopText);
    b.Field("BottomText", &InventoryInfoPanel::BottomText);
}

void InventoryInfoPanel::OnEnable() {
    if (GameObject* close = PClose.Get()) {
        close->SetActive(false);
    }
}

void InventoryInfoPanel::OnDisable() {
    if (GameObject* close = PClose.Get()) {
        close->SetActive(true);
    }
}

void InventoryInfoPanel::SetData(InventoryController::ItemType itemType) {
    // Without a language controller both texts are emptied, so the wording of a previously shown
    // item doesn't stay on screen.
    languageController* lc = languageController::Instance();
    if (Text* top = TopText.Get()) {
        top->text = lc ? lc->GetInventoryItemName(itemType) : std::string();
    }
    if (Text* bottom = BottomText.Get()) {
        bottom->text = lc ? lc->GetInventoryItemInfo(itemType) : std::string();
    }
}

} // namespace vesk
