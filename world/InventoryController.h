#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"

namespace vesk {

// The bag panel. For now only the item kinds, which the bag texts and icons key on.
class InventoryController : public Component {
    VESK_COMPONENT(InventoryController, Component)
public:
    enum class ItemType {
        Spoon,
        stringLine,
        Brokenparts,
        Letter,
        ChurchPass,
        FarmPass,
        Lamptownbrooch,
        wateringCan,
        Map,
        Accesscard,
        factorybrooch,
        engineerBrooch,
        sleepingpill,
        slpeepingJuice,
        SubmarinKey,
        Juice,
        fulltimeFamer,
        factoryPill,
        PillRecipe,
        DroneBook
    };
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::InventoryController::ItemType, "Spoon", "stringLine", "Brokenparts", "Letter",
                "ChurchPass", "FarmPass", "Lamptownbrooch", "wateringCan", "Map", "Accesscard",
                "factorybrooch", "engineerBrooch", "sleepingpill", "slpeepingJuice", "SubmarinKey", "Juice",
                "fulltimeFamer", "factoryPill", "PillRecipe", "DroneBook");
