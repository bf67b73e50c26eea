#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace vesk {

class InventoryItem;

// The bag panel: one slot per held item (an item counter of the data record that is not 0), in
// item order, rebuilt at every opening. It also owes the rain back when it switched the rain off,
// and ends the bag tutorial when it first closes after the story asked for the bag.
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
    static constexpr int kItemTypes = 20;

    static void Bind(ClassBuilder& b);

    Ref<GameObject> InventoryNoting; // the empty-bag view, with a child "Text"
    std::vector<Ref<InventoryItem>> InventoryItems;

    void OnEnable() override;
    void OnDisable() override;

    void SetData();
    // True on opening switches the rain off; false hands it back if the bag took it.
    void CheckEffect(bool flag);

    bool owesRain() const { return setRain; }

private:
    // Fades the filled slots in, one after another.
    static Sequence FillRoutine(std::vector<Ref<InventoryItem>> slots);
    static Sequence EmptyRoutine(InventoryController* self);

    bool setRain = false;
    SequenceHandle reveal_;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::InventoryController::ItemType, "Spoon", "stringLine", "Brokenparts", "Letter",
                "ChurchPass", "FarmPass", "Lamptownbrooch", "wateringCan", "Map", "Accesscard",
                "factorybrooch", "engineerBrooch", "sleepingpill", "slpeepingJuice", "SubmarinKey", "Juice",
                "fulltimeFamer", "factoryPill", "PillRecipe", "DroneBook");
