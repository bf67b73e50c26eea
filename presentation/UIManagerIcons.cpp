// Item, bag and quest icons, and the gun icons kept over targets.
#include "platform/engine/World.h"
#include "presentation/UIManager.h"
#include "presentation/UiTargetManager.h"

#include <algorithm>

namespace vesk {

namespace {
using Name = languageController::ObjectName;
using Item = InventoryController::ItemType;
using Checker = QuestCheckerController::CheckerType;
using U = UIManager;

// Pairs an enumeration value with a pointer to a UIManager string field, not with the string
// itself. That lets the tables be constexpr while the sprite is read from the live UIManager at
// lookup, so a field changed later shows up on the next call.
template <typename Key>
struct IconRow {
    Key key;
    std::string UIManager::*sprite;
};

// One row per object name; several names may share a field, as fruit and fruit_10 both read
// fruitSprite. A name without a row yields an empty string, not an error. drinkMake has no row
// because its sprite depends on DrinkIndex, which a fixed field cannot express.
constexpr IconRow<Name> kItemIcons[] = {
    {Name::PuttoSleep, &U::PutoSpleep},
    {Name::part0, &U::SpritePart0},
    {Name::harvestObject, &U::haarvestObjectSprite},
    {Name::Pens, &U::PensOn},
    {Name::lever, &U::PensBroken},
    {Name::Spoon, &U::spriteSpoon},
    {Name::stringLine, &U::spriteStringLIne},
    {Name::Brokenparts, &U::spriteBrokenPart},
    {Name::Radio, &U::spriteRadio},
    {Name::bolt, &U::spriteBlot},
    {Name::seaweedjuice, &U::spriteSeaweedJuice},
    {Name::speacialseaweed, &U::spriteSpeacialSeaweed},
    {Name::sugar, &U::spriteSugar},
    {Name::skyvinegar, &U::spriteSkyvinegar},
    {Name::delivery_1, &U::spriteDelivery1},
    {Name::delivery_2, &U::spriteDelivery2},
    {Name::Chess, &U::spriteChess},
    {Name::Copper, &U::spriteCopper},
    {Name::steeldoorPassword, &U::spritSteelDoorMan},
    {Name::Coin, &U::spritCoin},
    // drinkMake: the drink list, below
    {Name::part2Password, &U::spritePassword},
    {Name::Letter, &U::letterSprite},
    {Name::ChurchPass, &U::ChurchPassSprite},
    {Name::FarmPass, &U::FarmPassSprite},
    {Name::LampTownBrooch, &U::LampTownbroochSprite},
    {Name::fruit, &U::fruitSprite},
    {Name::fruit_10, &U::fruitSprite},
    {Name::sowing, &U::sowingSprite},
    {Name::watering, &U::wateringSprite},
    {Name::harvest, &U::harvestSprite},
    {Name::fullTimeFamer, &U::FulltimeFamerSprite},
    {Name::warehouseKey, &U::WarehouseKeySprite},
    {Name::steellever, &U::SteelleverSprite},
    {Name::lighter, &U::LIghterSprite},
    {Name::dstWagon, &U::WagonSprite},
    {Name::OldFamer, &U::WagonSprite},
    {Name::map, &U::MapSprite},
    {Name::CCTV, &U::SpriteCCTV},
    {Name::Part5_cctv, &U::SpriteCCTV},
    {Name::seaweed, &U::Spriteseaweed},
    {Name::drone, &U::spriteDrone},
    {Name::accesscard, &U::AccesscardSprite},
    {Name::fire, &U::SpriteFire},
    {Name::deliveryMan, &U::DeliveryManSprite},
    {Name::factoryBrooch, &U::SpriteFactoryBrooch},
    {Name::factorymanager, &U::FactoryManagerBoxSprite},
    {Name::factoryDoctor, &U::FactoryDoctorSprite},
    {Name::engineerBrooch, &U::engineerBroochSprite},
    {Name::engineerComputer, &U::engineerComputerSprite},
    {Name::factoryManager_Escape, &U::FactoryManagerSprite},
    {Name::AnchorConversation, &U::AnchorSprite},
    {Name::EmergencyQuest, &U::EmergencySprite},
    {Name::pacemaker, &U::pacemakerSprite},
    {Name::EscapeSub1, &U::EscapeSub1Sprite},
    {Name::EscapeSub2, &U::EscapeSub2Sprite},
    {Name::EscapeSub3, &U::EscapeSub3Sprite},
    {Name::SleepingJuice, &U::sleepingJuiceSprite},
    {Name::factoryDrugMake, &U::sleepingJuiceSprite},
    {Name::EmergencyLever, &U::EmergencyLeverSprite},
    {Name::submarinkey, &U::submarinKeySprite},
    {Name::WaterCan, &U::wateringCanSprite},
    {Name::box, &U::SpriteBox},
    {Name::FactoryEscape, &U::SpriteFarmFriend},
    {Name::FactorySelectMemeber_HeadMaster, &U::SpriteFarmFriend},
    {Name::FactoryDrug, &U::SpriteFarmFriend},
    {Name::FactoryGetPill, &U::sleepingpillSprite},
    {Name::Sleeping, &U::sleepingpillSprite},
    {Name::FactorySelectMemeber_Manager, &U::SpriteLampTownManager},
    {Name::PillRecepi, &U::SpritePillRecipe},
    {Name::PartyRoomDrug, &U::SpritePartyRoomDrug},
    {Name::DeadManmove, &U::SpriteDeadMan},
    {Name::MoveGuard, &U::SpriteDeadMan},
    {Name::DroneCheck, &U::SpriteDroneCheck},
    {Name::moveDoor, &U::MoveDoorSprite},
};

// Keyed by the bag's own enumeration, so a new item needs a row here even when kItemIcons already
// has a like-named object. The two tables need not agree on the field: the factory brooch reads
// factoryBroochSprite here and SpriteFactoryBrooch above.
constexpr IconRow<Item> kBagIcons[] = {
    {Item::Spoon, &U::spriteSpoon},
    {Item::stringLine, &U::spriteStringLIne},
    {Item::Brokenparts, &U::spriteBrokenPart},
    {Item::Letter, &U::letterSprite},
    {Item::ChurchPass, &U::ChurchPassSprite},
    {Item::FarmPass, &U::FarmPassSprite},
    {Item::Lamptownbrooch, &U::LampTownbroochSprite},
    {Item::wateringCan, &U::wateringCanSprite},
    {Item::Map, &U::MapSprite},
    {Item::Accesscard, &U::AccesscardSprite},
    {Item::factorybrooch, &U::factoryBroochSprite},
    {Item::engineerBrooch, &U::engineerBroochSprite},
    {Item::sleepingpill, &U::sleepingpillSprite},
    {Item::factoryPill, &U::sleepingpillSprite},
    {Item::slpeepingJuice, &U::sleepingJuiceSprite},
    {Item::SubmarinKey, &U::submarinKeySprite},
    {Item::Juice, &U::JuiceSprite},
    {Item::fulltimeFamer, &U::FulltimeFamerSprite},
    {Item::PillRecipe, &U::SpritePillRecipe},
    {Item::DroneBook, &U::SpriteDroneCheck},
};

// Five quest kinds have an icon; the other kinds give an empty string. The same five fields also
// serve the like-named objects in kItemIcons, so changing one of them changes both icons.
constexpr IconRow<Checker> kQuestIcons[] = {
    {Checker::AnchorConversation, &U::AnchorSprite}, {Checker::EmergencyQuest, &U::EmergencySprite},
    {Checker::EscapeSub1, &U::EscapeSub1Sprite},     {Checker::EscapeSub2, &U::EscapeSub2Sprite},
    {Checker::EscapeSub3, &U::EscapeSub3Sprite},
};

// The sprite of `key` in `rows`; empty when the key has none (values outside the enumeration
// included).
template <typename Key, size_t N>
std::string Lookup(const UIManager& ui, const IconRow<Key> (&rows)[N], Key key) {
    // A linear search that stops at the first match, so of two rows with the same key the later
    // one would have no effect. N comes from the array, so adding a row needs no count to be
    // updated.
    auto it =
        std::find_if(std::begin(rows), std::end(rows), [key](const IconRow<Key>& r) { return r.key == key; });
    // The member pointer is applied to the given UIManager, and the result is a copy that the
    // caller may keep after the field changes.
    return it == std::end(rows) ? std::string() : ui.*(it->sprite);
}

// Bounds-checked access that answers null instead of failing: with three elements, 0 to 2 give a
// pointer, while -1 and 3 give null. The pointer refers into the vector, so it must not be kept
// across a change to the list.
template <typename T>
const T* At(const std::vector<T>& list, int index) {
    // The test for a negative index has to come before the cast, which would turn -1 into a huge
    // unsigned value.
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}
} // namespace

// Returns the sprite and changes nothing in the UI, despite its name.
std::string UIManager::setItemIcon(languageController::ObjectName objectName) const {
    // Must be handled before the table lookup, which would find no row for drinkMake. A DrinkIndex
    // outside SpriteDrink gives an empty string, the same answer as for an unknown name.
    if (objectName == Name::drinkMake) {
        const std::string* drink = At(SpriteDrink, DrinkIndex);
        return drink ? *drink : std::string();
    }
    return Lookup(*this, kItemIcons, objectName);
}

std::string UIManager::GetInventorySprite(InventoryController::ItemType itemType) const {
    return Lookup(*this, kBagIcons, itemType);
}

std::string UIManager::GetQuestSprite(QuestCheckerController::CheckerType checkerType) const {
    return Lookup(*this, kQuestIcons, checkerType);
}

// Creates a new icon on each successful call, so asking twice for one target leaves two icons. The
// result is null when Index names no usable template in GunIconList.
GameObject* UIManager::GetGunIconUI(GameObject* Target, int Index) {
    return CloneGunIcon(GunIconList, Target, Index);
}

// Same contract as GetGunIconUI, with templates from the second list; an index therefore means a
// different template here.
GameObject* UIManager::GetGunIconUI_2(GameObject* Target, int Index) {
    return CloneGunIcon(GunIcon2List, Target, Index);
}

// The shared part of both getters: picks the template, clones it and ties the clone to the target.
GameObject* UIManager::CloneGunIcon(const std::vector<Ref<GameObject>>& list, GameObject* target, int index) {
    const Ref<GameObject>* entry = At(list, index);
    // Two failures end in the same null: an index outside the list, and a list entry whose
    // reference holds no object.
    GameObject* templ = entry ? entry->Get() : nullptr;
    if (!templ) {
        return nullptr;
    }
    // The clone goes under the template's own parent, so the local scale and position copied next
    // are measured in the same frame and put it exactly where the template is.
    GameObject* icon = world().Instantiate(*templ, templ->parent());
    icon->transform().localScale = templ->transform().localScale;
    icon->transform().localPosition = templ->transform().localPosition;
    // An icon without this component is still returned, but it stays at the template's place and
    // the target goes unused.
    if (auto* follow = icon->GetComponent<UiTargetManager>()) {
        follow->WorldObject = target;
        follow->y_Margin = 130;
    }
    return icon;
}

} // namespace vesk
