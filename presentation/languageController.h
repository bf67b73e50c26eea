/*
 * Hands out the game's texts in one chosen language, so other code asks by enum value or index and
 * need not know the table's row numbers. The texts pass through two stores: Languagedata holds the
 * parsed table with its languages, and LanguageList holds the single column picked from it. That
 * sets the order of calls: the object wakes and reads the table, then SetInitData fills the rows,
 * and only then do the getters have text to give. With kLastRow at 463, the rows run from 0 to
 * 463, so the table needs 464 of them.
 */
#pragma once

#include "core/GameManager.h"
#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "presentation/csvReader.h"
#include "world/InventoryController.h"
#include "world/QuestCheckerController.h"

#include <string>
#include <vector>

namespace vesk {

// The localization singleton: the language table's rows for the chosen language.
class languageController : public Component {
    VESK_COMPONENT(languageController, Component)
public:
    // No enumerator has an explicit value, so they count up from PuttoSleep at 0 to NeedLetter at
    // 84. A name inserted in the middle shifts the number of each one after it, which matters
    // wherever a value is kept as a number. The name list at the end of the header repeats these
    // names in the same order and spelling, so change both together.
    enum class ObjectName {
        PuttoSleep,
        codeGame,
        part0,
        StaffOnly,
        harvestObject,
        needWaterCan,
        Pens,
        lever,
        Spoon,
        stringLine,
        Brokenparts,
        Error,
        Radio,
        bolt,
        seaweedjuice,
        speacialseaweed,
        sugar,
        skyvinegar,
        delivery_1,
        delivery_2,
        non,
        Chess,
        juiceError,
        NotSuccess,
        Copper,
        steeldoorPassword,
        Coin,
        drinkMake,
        part2Password,
        Letter,
        ChurchPass,
        FarmPass,
        LampTownBrooch,
        fruit,
        fruit_10,
        sowing,
        watering,
        harvest,
        fullTimeFamer,
        warehouseKey,
        steellever,
        lighter,
        dstWagon,
        map,
        CCTV,
        seaweed,
        drone,
        quest,
        accesscard,
        fire,
        deliveryMan,
        factoryBrooch,
        factorymanager,
        factoryDoctor,
        engineerBrooch,
        engineerComputer,
        factoryManager_Escape,
        AnchorConversation,
        EmergencyQuest,
        pacemaker,
        EscapeSub1,
        EscapeSub2,
        EscapeSub3,
        SleepingJuice,
        EmergencyLever,
        submarinkey,
        WaterCan,
        OldFamer,
        box,
        FactoryEscape,
        FactoryGetPill,
        FactorySelectMemeber_Manager,
        FactorySelectMemeber_HeadMaster,
        FactoryDrug,
        PillRecepi,
        factoryDrugMake,
        PartyRoomDrug,
        DeadManmove,
        Part5_cctv,
        DroneCheck,
        moveDoor,
        Sleeping,
        MoveGuard,
        factoryDoor,
        NeedLetter
    };

    // The values run from bed at 0 to read at 16. Some names, such as fruit, dstWagon and fire,
    // also occur in ObjectName; both enums are scoped, so the names do not clash and a value of
    // one cannot be passed where the other is expected.
    enum class ObjectType {
        bed,
        door,
        seaWeed,
        vent,
        move,
        up,
        down,
        get,
        steeldoor,
        fruit,
        wagon,
        dstWagon,
        fire,
        DeadMan,
        Deaddoor,
        cctv,
        read
    };

    // The values run from underWater at 0 to LightHouseLadder at 65, in the same order as the name
    // list below. Spelling and letter case count: steelDoor here and steeldoor in ObjectType are
    // different names, and the strings in the list follow each enum's own form.
    enum class SceneTextType {
        underWater,
        theShip,
        startprision,
        FirstSleepPrision,
        secondDayPrison,
        oneYears,
        startGame_part1,
        Warehouse,
        goLampTown,
        random,
        LampTown,
        HardwareStor,
        steelDoor,
        CrazyPopOwnmer,
        SpeacialSeaweedEnd,
        ChapelPos,
        DrunkMan,
        Coin,
        Password,
        skyTown,
        Domitory,
        Storage,
        FarmRoom,
        orchard,
        Farm,
        SkytownWareHouse,
        FarmManagerRoom,
        frute,
        shipEvent,
        factory,
        pharmacy,
        machineroom,
        factorymanagerroom,
        restroom,
        mainfactoryroom,
        powerroom,
        anchoroom,
        emergencyarea,
        submarineroom,
        sea,
        doctor,
        submarinEnding,
        SearchRoom,
        PartyRoom,
        Pool,
        Prison,
        Cliff,
        Passage,
        Kitchen,
        residentialarea,
        School,
        Fountain,
        EmergencyLadder,
        Hallway_1,
        Recodingroom,
        Hallway_2,
        wheelhouse,
        hallway_3,
        Part6_steeldoor,
        hallway_4,
        leadersroom,
        schooIn,
        ProfessorRoom,
        sewer,
        LightHouse,
        LightHouseLadder
    };

    // The number in the name is one higher than the value: Card1 is 0 and Card9 is 8. Keep that in
    // mind when converting to or from an int.
    enum class CardType { Card1, Card2, Card3, Card4, Card5, Card6, Card7, Card8, Card9 };

    using CheckerType = QuestCheckerController::CheckerType;
    using ItemType = InventoryController::ItemType;

    // The seven languages by index (the data record's `language`): the table's column key, which
    // is also the conversation language code, and the localization package's language name.
    struct LanguageEntry {
        // Serves two lookups, the table column and the conversation language, so changing it means
        // changing both the table's header and the conversation data.
        std::string_view code;
        // The localization package looks languages up by this text, so it has to match the
        // package's own spelling, including the capital letters: "korean" starts with a small
        // letter, the others do not.
        std::string_view name;
    };
    // The position in this array is the language number, so reordering the entries would give an
    // already stored number another language. Index 0 is Korean, and the two Chinese entries come
    // last, Traditional at 5 and Simplified at 6. An index from outside must be checked against 0
    // to 6 before it is used here.
    static constexpr LanguageEntry kLanguages[] = {
        {"ko", "korean"},
        {"en", "English"},
        {"ja", "Japanese"},
        {"es", "Spanish"},
        {"it", "Italian"},
        {"tw", "Chinese (Traditional)"},
        {"cn", "Chinese (Simplified)"},
    };
    // The highest row any getter reads: a table for the game has at least kLastRow + 1 rows.
    static constexpr int kLastRow = 463;

    // Static, so the class can be described to the builder without an object of it.
    static void Bind(ClassBuilder& b);
    // Gives a plain pointer that passes no ownership. It is null as long as no object has been
    // stored in instance_, so code that can run that early has to check it.
    static languageController* Instance() { return instance_; }

    // The parsed table "Language", read once when the object wakes.
    std::vector<csvReader::Record> Languagedata;
    // The chosen language's texts, one per row number.
    std::vector<std::string> LanguageList;

    void Awake() override;
    void OnDestroy() override;

    // Fills the rows in the language of the data record (the first run picks Chinese
    // (Simplified)), switches the localization package and the conversation system to it, saves
    // "L_Type" and refreshes the room name.
    void SetInitData();

    // Row `number` with "@" and U+FF20 turned into line feeds; "--" outside the rows.
    std::string GetText(int number) const;
    // Chosen by argument type: a scoped enum does not turn into an int by itself.
    // GetText(ObjectType::door) comes here, while GetText(1) reads row 1, although door has the
    // value 1.
    std::string GetText(ObjectType type) const;
    std::string GetCardText(CardType cardType) const;
    std::string getTextConversation() const;
    std::string GetQuestTitle(CheckerType checkerType) const;
    std::string GetQuestChekcerInfoText(CheckerType checkerType) const;
    // RoomPosition is nested in GameManager, and a nested type cannot be declared ahead of its
    // class. That is why this header includes the whole GameManager header; the item and checker
    // types need their headers for the same reason.
    std::string sePosition(GameManager::RoomPosition positionStatus) const;
    std::string GetItme(ObjectName objectName) const;
    std::string setAlert(ObjectName objectName) const;
    std::string GetSecenChangeText(SceneTextType sceneText) const;
    std::string GetInventoryItemName(ItemType itemType) const;
    std::string GetInventoryItemInfo(ItemType itemType) const;
    // Here and in the other getters with an index, the argument is a plain int, so the compiler
    // cannot tell it from a row number meant for GetText.
    std::string GetWheelHouseEvent(int index) const;
    std::string GetWheelHouseEvent2(int index) const;
    // Not const, unlike most getters here, so it cannot be called through a const pointer or
    // reference; the same goes for GetFireEventRandom.
    std::string GetOutLoudFammer();
    std::string GetGunEventConversation(int index) const;
    std::string GetFireEvent(int index) const;
    std::string GetFireEventRandom();
    std::string GetNewPostionText(int index) const;
    std::string GetColleagueDieText(int index) const;
    std::string getPartyroomVillain() const;
    std::string CliffConversation(int index) const;
    std::string DrunkManConversation(int index) const;
    std::string DrunkManConversation_2(int index) const;
    std::string DrunkManConversation_3(int index) const;
    std::string DrunkManConversation_Police(int index) const;
    std::string GetAutoConversation(int index) const;
    // Like the other getters, this returns a string by value. The caller's copy outlives a change
    // of language but does not follow it, so text already on display has to be fetched again.
    std::string GetEndingTitle(int index) const;
    std::string GetEndingTitle_story(int index) const;
    std::string GetSickMan(int index) const;

private:
    // One pointer shared by the whole process. Being inline, it is defined here in the header and
    // needs no definition in a source file.
    static inline languageController* instance_ = nullptr;
};

} // namespace vesk

// Stands outside the namespace, hence the full type names. The strings follow the declaration
// order, so the first one belongs to value 0.
VESK_ENUM_NAMES(vesk::languageController::ObjectName, "PuttoSleep", "codeGame", "part0", "StaffOnly",
                "harvestObject", "needWaterCan", "Pens", "lever", "Spoon", "stringLine", "Brokenparts",
                "Error", "Radio", "bolt", "seaweedjuice", "speacialseaweed", "sugar", "skyvinegar",
                "delivery_1", "delivery_2", "non", "Chess", "juiceError", "NotSuccess", "Copper",
                "steeldoorPassword", "Coin", "drinkMake", "part2Password", "Letter", "ChurchPass", "FarmPass",
                "LampTownBrooch", "fruit", "fruit_10", "sowing", "watering", "harvest", "fullTimeFamer",
                "warehouseKey", "steellever", "lighter", "dstWagon", "map", "CCTV", "seaweed", "drone",
                "quest", "accesscard", "fire", "deliveryMan", "factoryBrooch", "factorymanager",
                "factoryDoctor", "engineerBrooch", "engineerComputer", "factoryManager_Escape",
                "AnchorConversation", "EmergencyQuest", "pacemaker", "EscapeSub1", "EscapeSub2", "EscapeSub3",
                "SleepingJuice", "EmergencyLever", "submarinkey", "WaterCan", "OldFamer", "box",
                "FactoryEscape", "FactoryGetPill", "FactorySelectMemeber_Manager",
                "FactorySelectMemeber_HeadMaster", "FactoryDrug", "PillRecepi", "factoryDrugMake",
                "PartyRoomDrug", "DeadManmove", "Part5_cctv", "DroneCheck", "moveDoor", "Sleeping",
                "MoveGuard", "factoryDoor", "NeedLetter");
VESK_ENUM_NAMES(vesk::languageController::ObjectType, "bed", "door", "seaWeed", "vent", "move", "up", "down",
                "get", "steeldoor", "fruit", "wagon", "dstWagon", "fire", "DeadMan", "Deaddoor", "cctv",
                "read");
VESK_ENUM_NAMES(vesk::languageController::SceneTextType, "underWater", "theShip", "startprision",
                "FirstSleepPrision", "secondDayPrison", "oneYears", "startGame_part1", "Warehouse",
                "goLampTown", "random", "LampTown", "HardwareStor", "steelDoor", "CrazyPopOwnmer",
                "SpeacialSeaweedEnd", "ChapelPos", "DrunkMan", "Coin", "Password", "skyTown", "Domitory",
                "Storage", "FarmRoom", "orchard", "Farm", "SkytownWareHouse", "FarmManagerRoom", "frute",
                "shipEvent", "factory", "pharmacy", "machineroom", "factorymanagerroom", "restroom",
                "mainfactoryroom", "powerroom", "anchoroom", "emergencyarea", "submarineroom", "sea",
                "doctor", "submarinEnding", "SearchRoom", "PartyRoom", "Pool", "Prison", "Cliff", "Passage",
                "Kitchen", "residentialarea", "School", "Fountain", "EmergencyLadder", "Hallway_1",
                "Recodingroom", "Hallway_2", "wheelhouse", "hallway_3", "Part6_steeldoor", "hallway_4",
                "leadersroom", "schooIn", "ProfessorRoom", "sewer", "LightHouse", "LightHouseLadder");
VESK_ENUM_NAMES(vesk::languageController::CardType, "Card1", "Card2", "Card3", "Card4", "Card5", "Card6",
                "Card7", "Card8", "Card9");
