/*
 * Shows one item in a bag slot and opens the right view when the slot is tapped. setData stores
 * the item and fills in its name and icon; GetInfo later uses the stored item to choose between a
 * dedicated view and the shared info panel. Whether the icon is active serves as the sign that the
 * slot is in use.
 */
#include "world/InventoryItem.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"
#include "world/InventoryInfoPanel.h"

namespace vesk {

VESK_DEFINE_COMPONENT(InventoryItem, "InventoryItem")

namespace {
void SetShown(Component* c, bool shown) {
    if (c) {
        c->gameObject().SetActive(shown);
    }
}

void Show(GameObject* o) {
    if (o) {
        o->SetActive(true);
    }
}
} // namespace

void InventoryItem::Bind(ClassBuilder& b) {
    b.Field("InventoryText", &InventoryItem::InventoryText);
    b.Field("InventoryImage", &InventoryItem::InventoryImage);
    b.Field("InfoPanel", &InventoryItem::InfoPanel);
    b.Field("MapPanel", &InventoryItem::MapPanel);
    b.Field("PillRecipeObject", &InventoryItem::PillRecipeObject);
    b.Field("DroneBook", &InventoryItem::DroneBook);
    b.Method("GetInfo", &InventoryItem::GetInfo);
    b.Method("SetDisable", &InventoryItem::SetDisable);
}

void InventoryItem::setData(ItemType itemType) {
    item = itemType;
    SetShown(InventoryText.Get(), true);
    SetShown(InventoryImage.Get(), true);
    if (Text* text = InventoryText.Get()) {
        languageController* lc = languageController::Instance();
        text->text = lc ? lc->GetInventoryItemName(itemType) : std::string();
    }
    if (Image* icon = InventoryImage.Get()) {
        UIManager* ui = UIManager::Instance();
        // The sprite is assigned as a string; without a UI manager it is left empty.
        icon->sprite = ui ? ui->GetInventorySprite(itemType) : std::string();
    }
}

// Leaves the stored item untouched, so it may be out of date while the slot is empty.
void InventoryItem::SetDisable() {
    SetShown(InventoryText.Get(), false);
    SetShown(InventoryImage.Get(), false);
}

void InventoryItem::GetInfo() {
    // An empty slot has its icon hidden.
    Image* icon = InventoryImage.Get();
    // Needed because the item survives SetDisable: a slot that last held Map would otherwise still
    // open the map.
    if (!icon || !icon->gameObject().ActiveSelf()) {
        return;
    }
    // These three items have views of their own and return early, so the shared panel doesn't open
    // as well.
    switch (item) {
    case ItemType::Map:
        Show(MapPanel.Get());
        return;
    case ItemType::DroneBook:
        Show(DroneBook.Get());
        return;
    case ItemType::PillRecipe:
        Show(PillRecipeObject.Get());
        return;
    default:
        break;
    }
    GameObject* panel = InfoPanel.Get();
    if (!panel) {
        return;
    }
    panel->SetActive(true);
    if (auto* info = panel->GetComponent<InventoryInfoPanel>()) {
        info->SetData(item);
    }
}

} // namespace vesk
