/*
 * Ties each door object to one passage by a single enum value and gives those values their text
 * names. Contact with the player comes in through the enter and exit handlers, the prompt button
 * leads to Click, and a walk inside a room goes through MoveSmooth and its two completion methods.
 * The enumerators carry no explicit numbers, so position alone gives each route its value, from 0
 * to 99. The string list at the end repeats the same entries in the same order, so the two lists
 * have to change together.
 */
#pragma once

#include "platform/engine/Math.h"
#include "world/ObjectChekcer.h"

namespace vesk {

// A forward declaration is enough because this header names Transform only inside Ref; code that
// reaches through movePosition needs the full type.
class Transform;

// The doors and passages of lamp town, sky town, the factory and the two late routes: one class,
// one route per door object. Each route has a story gate with its refusal and a move: a
// scene-change fade to `movePosition`, a story checkpoint that fades by itself, or a smooth walk
// inside one room. The routes are a table in QuestMovePlayer.cpp.
class QuestMovePlayer : public ObjectChekcer {
    VESK_COMPONENT(QuestMovePlayer, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    // The door routes, named From_TO_To; 73 to 96 are the second route's copies of 49 to 72.
    enum class moveType {
        // Counting starts here at 0. Inserting or removing an entry shifts the number of each
        // later route, and with it any route stored or looked up by number, so new routes belong
        // at the end.
        StaffOnly,
        seawork_TO_warehouse,
        warehouse_TO_seawork,
        warehouse_TO_Lamptown,
        Lamptown_TO_warehouse,
        Lamptown_TO_TOP,
        TOP_TO_Lamptown,
        // Value 7. It keeps its place between TOP_TO_Lamptown at 6 and LampTown_TO_HardwareStore
        // at 8; taking it out would move each later route down by one.
        non,
        LampTown_TO_HardwareStore,
        HardwareStore_TO_LampTown,
        LampTown_TO_SteelDoor,
        SteelDoor_TO_LampTown,
        SteelDoor_TO_chapel,
        chapel_TO_SteelDoor,
        SKYTown_TO_Domitory,
        Domitory_TO_SKYTown,
        // The spelling is part of the name: the string list holds the same "SKYtonw_TO_Storage",
        // so a respelling in one place alone would make the enumerator and its text differ.
        SKYtonw_TO_Storage,
        Storage_TO_SKYtown,
        SKYTown_TO_FarmRoom,
        FarmRoom_TO_SKYTown,
        SKYtown_TO_orchard,
        orchard_TO_SKYTown,
        orchard_TO_Farm,
        Farm_TO_orchard,
        Farm_TO_Warehouse,
        Warehouse_TO_Farm,
        Warehouse_TO_ManagerRoom,
        // Value 27 stands between the way into the manager room at 26 and the way back at 28, so a
        // return route cannot be found by adding one to the outward route.
        ManagerRoom_TO_Init,
        ManagerRoom_TO_WareHouse,
        Factory_TO_Machineroom,
        Machineroom_TO_Factory,
        Factory_TO_Pharmacy,
        Pharmacy_TO_Factory,
        MachineBottom_TO_MachineTop,
        MachineTop_TO_MachineBottom,
        MachineTop_TO_Factorymanagerroom,
        Factorymanagerroom_TO_FactoryTop,
        FactoryTop_TO_restroom,
        restroom_TO_FactoryTop,
        FactoryTop_TO_Mainfactoryroom,
        MainFactoryroom_TO_FactoryTOP,
        MainFactoryRoom_TO_some,
        Mainfactoryroom_TO_emergencyarea,
        emergencyarea_TO_Mainfactoryroom,
        Mainfactoryroom_TO_anchorroom,
        anchorroom_TO_Mainfactoryroom,
        Mainfactoryroom_TO_powerroom,
        powerroom_TO_Mainfactoryroom,
        anchorroom_TO_submarinerroom,
        // Value 49, the first route that has a second copy. The copy's number is this one plus 24:
        // 49 gives 73, and SteelDoor_TO_Hallway_3 at 72 gives 96.
        SearchRoom_TO_PartyRoom,
        PartyRoom_TO_Pool,
        Pool_TO_Prison,
        Prison_TO_Cliff,
        Cliff_TO_Passage,
        Passage_TO_kitchen,
        Kitchen_TO_residential_area,
        residential_area_TO_School,
        School_TO_Fountain,
        School_TO_SchoolIn,
        SchoolIn_TO_School,
        Fountain_TO_EmergencyLadder,
        EmergencyLadder_TO_Hallway_1,
        Hallway_1_TO_MemoryRoom,
        MemoryRoom_TO_Hallway_1,
        Hallway_1_TO_Hallway_2,
        Hallway_2_WheelHouse,
        WheelHouse_TO_Hallway_3,
        Hallway_3_TO_SteelDoor,
        SteelDoor_TO_Hallway_4,
        Hallway_4_TO_LeaderROOM,
        ProfessorRoom_TO_School,
        LeaderROOM_TO_SKY,
        SteelDoor_TO_Hallway_3,
        // Value 73. The block from here repeats the previous 24 names in the same order with _5_2
        // added; a route put into one block and not the other would break the fixed distance of
        // 24.
        SearchRoom_TO_PartyRoom_5_2,
        PartyRoom_TO_Pool_5_2,
        Pool_TO_Prison_5_2,
        Prison_TO_Cliff_5_2,
        Cliff_TO_Passage_5_2,
        Passage_TO_kitchen_5_2,
        Kitchen_TO_residential_area_5_2,
        residential_area_TO_School_5_2,
        School_TO_Fountain_5_2,
        School_TO_SchoolIn_5_2,
        SchoolIn_TO_School_5_2,
        Fountain_TO_EmergencyLadder_5_2,
        EmergencyLadder_TO_Hallway_1_5_2,
        Hallway_1_TO_MemoryRoom_5_2,
        MemoryRoom_TO_Hallway_1_5_2,
        Hallway_1_TO_Hallway_2_5_2,
        Hallway_2_WheelHouse_5_2,
        WheelHouse_TO_Hallway_3_5_2,
        Hallway_3_TO_SteelDoor_5_2,
        SteelDoor_TO_Hallway_4_5_2,
        Hallway_4_TO_LeaderROOM_5_2,
        ProfessorRoom_TO_School_5_2,
        LeaderROOM_TO_SKY_5_2,
        SteelDoor_TO_Hallway_3_5_2,
        // Value 97. The three routes from here on follow both blocks and have no _5_2 counterpart,
        // so the distance of 24 does not apply to them.
        residential_area_TO_Sewer,
        Sewer_TO_Fountain,
        // Value 99, a route of its own beside Warehouse_TO_ManagerRoom at 26; a test for one does
        // not match the other.
        Warehouse_TO_ManagerRoom_d

    };

    bool isDown = false; // stairs of lamp town (5 to 7): "down" when set, else "up"
    bool isRoom = true;  // not read
    // Used by the scene-change fade; MoveSmooth is given its target as coordinates instead.
    Ref<Transform> movePosition;
    // A door whose content sets no type starts as value 2, a real route, and not as non.
    moveType type = moveType::warehouse_TO_seawork;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The door's action (the prompt's listener; the anchor room's script calls it too).
    void Click();
    // The smooth walk to (x, y): input locked, the player fades out, walks, fades back in.
    void MoveSmooth(Vector2 DstPos);
    void MoveSmoothCompleteColor();
    void CompleteSmooth();

    // The prompt button: the UI manager's shared door button, taken on waking.
    GameObject* PromptButton() const;

private:
    // The handlers take no arguments and return nothing, the same shape as the pair that
    // QuestMover adds to its enter and exit events.
    void QuestMovePlayer_OnEnterObjectEventHandler();
    void QuestMovePlayer_OnExitObjectEventHandelr();

    // Private here, while QuestMover and SKY_Ladder have a public field that content fills. The
    // button is shared between doors, so a listener left on it after one door is done would still
    // answer a tap meant for the next.
    Ref<GameObject> uiElement;
};

} // namespace vesk

// Stands outside the namespace and after the class, since the nested enum can be named only once
// the class is defined. Text and value match by position: "MainFactoryRoom_TO_some" is entry 41 in
// both lists, counting from 0.
VESK_ENUM_NAMES(
    vesk::QuestMovePlayer::moveType, "StaffOnly", "seawork_TO_warehouse", "warehouse_TO_seawork",
    "warehouse_TO_Lamptown", "Lamptown_TO_warehouse", "Lamptown_TO_TOP", "TOP_TO_Lamptown", "non",
    "LampTown_TO_HardwareStore", "HardwareStore_TO_LampTown", "LampTown_TO_SteelDoor",
    "SteelDoor_TO_LampTown", "SteelDoor_TO_chapel", "chapel_TO_SteelDoor", "SKYTown_TO_Domitory",
    "Domitory_TO_SKYTown", "SKYtonw_TO_Storage", "Storage_TO_SKYtown", "SKYTown_TO_FarmRoom",
    "FarmRoom_TO_SKYTown", "SKYtown_TO_orchard", "orchard_TO_SKYTown", "orchard_TO_Farm", "Farm_TO_orchard",
    "Farm_TO_Warehouse", "Warehouse_TO_Farm", "Warehouse_TO_ManagerRoom", "ManagerRoom_TO_Init",
    "ManagerRoom_TO_WareHouse", "Factory_TO_Machineroom", "Machineroom_TO_Factory", "Factory_TO_Pharmacy",
    "Pharmacy_TO_Factory", "MachineBottom_TO_MachineTop", "MachineTop_TO_MachineBottom",
    "MachineTop_TO_Factorymanagerroom", "Factorymanagerroom_TO_FactoryTop", "FactoryTop_TO_restroom",
    "restroom_TO_FactoryTop", "FactoryTop_TO_Mainfactoryroom", "MainFactoryroom_TO_FactoryTOP",
    "MainFactoryRoom_TO_some", "Mainfactoryroom_TO_emergencyarea", "emergencyarea_TO_Mainfactoryroom",
    "Mainfactoryroom_TO_anchorroom", "anchorroom_TO_Mainfactoryroom", "Mainfactoryroom_TO_powerroom",
    "powerroom_TO_Mainfactoryroom", "anchorroom_TO_submarinerroom", "SearchRoom_TO_PartyRoom",
    "PartyRoom_TO_Pool", "Pool_TO_Prison", "Prison_TO_Cliff", "Cliff_TO_Passage", "Passage_TO_kitchen",
    "Kitchen_TO_residential_area", "residential_area_TO_School", "School_TO_Fountain", "School_TO_SchoolIn",
    "SchoolIn_TO_School", "Fountain_TO_EmergencyLadder", "EmergencyLadder_TO_Hallway_1",
    "Hallway_1_TO_MemoryRoom", "MemoryRoom_TO_Hallway_1", "Hallway_1_TO_Hallway_2", "Hallway_2_WheelHouse",
    "WheelHouse_TO_Hallway_3", "Hallway_3_TO_SteelDoor", "SteelDoor_TO_Hallway_4", "Hallway_4_TO_LeaderROOM",
    "ProfessorRoom_TO_School", "LeaderROOM_TO_SKY", "SteelDoor_TO_Hallway_3", "SearchRoom_TO_PartyRoom_5_2",
    "PartyRoom_TO_Pool_5_2", "Pool_TO_Prison_5_2", "Prison_TO_Cliff_5_2", "Cliff_TO_Passage_5_2",
    "Passage_TO_kitchen_5_2", "Kitchen_TO_residential_area_5_2", "residential_area_TO_School_5_2",
    "School_TO_Fountain_5_2", "School_TO_SchoolIn_5_2", "SchoolIn_TO_School_5_2",
    "Fountain_TO_EmergencyLadder_5_2", "EmergencyLadder_TO_Hallway_1_5_2", "Hallway_1_TO_MemoryRoom_5_2",
    "MemoryRoom_TO_Hallway_1_5_2", "Hallway_1_TO_Hallway_2_5_2", "Hallway_2_WheelHouse_5_2",
    "WheelHouse_TO_Hallway_3_5_2", "Hallway_3_TO_SteelDoor_5_2", "SteelDoor_TO_Hallway_4_5_2",
    "Hallway_4_TO_LeaderROOM_5_2", "ProfessorRoom_TO_School_5_2", "LeaderROOM_TO_SKY_5_2",
    "SteelDoor_TO_Hallway_3_5_2", "residential_area_TO_Sewer", "Sewer_TO_Fountain",
    "Warehouse_TO_ManagerRoom_d");
