#pragma once

#include "platform/engine/Component.h"
#include "world/InventoryController.h"

namespace vesk {

class Image;
class Text;

// One slot of the bag: the name and icon of the item it shows, and the panel a tap opens.
class InventoryItem : public Component {
    VESK_COMPONENT(InventoryItem, Component)
public:
    using ItemType = InventoryController::ItemType;

    static void Bind(ClassBuilder& b);

    Ref<Text> InventoryText;
    Ref<Image> InventoryImage;
    Ref<GameObject> InfoPanel; // carries an InventoryInfoPanel
    Ref<GameObject> MapPanel;
    Ref<GameObject> PillRecipeObject;
    Ref<GameObject> DroneBook;

    void setData(ItemType itemType);
    void SetDisable();
    // The slot's button.
    void GetInfo();

    ItemType itemType() const { return item; }

private:
    ItemType item = ItemType::Spoon;
};

} // namespace vesk
