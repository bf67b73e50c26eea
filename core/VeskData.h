/*
 * Holds quest progress as plain values, with defaults that describe a game in which no quest has
 * begun. Quest states are text that starts as "unassigned", counters start at 0 and flags at
 * false. A default-constructed VeskData is therefore a complete fresh record. Because std::string
 * has no null, nullStrings keeps apart the null and the empty strings of a stored record.
 */
#pragma once

#include <string>
#include <vector>

namespace vesk {

// The quest record: the saved mirror of the conversation database's quest progress. Member order is
// the stored order.
struct VeskData {
    // A new member placed between existing ones shifts the stored position of all that follow it.
    int ManagerQuestItem_Radio = 0;
    int ManagerQuestItem_Bolt = 0;
    int ManagerQuestItem_SeeweedJuice = 0;
    std::string strManagerQuset = "unassigned";
    // The one number that does not start at 0.
    float questTime = 1200.0f;
    int delivery_NPC1 = 0;
    int delivery_varietystore = 0;
    int PopOwnerQuest_Sugar = 0;
    int PopOwnerQuest_SKyV = 0;
    int PopOwnerQuest_SpeacialSeaweed = 0;
    // A fresh state is the word "unassigned", not an empty string, so a test for emptiness does
    // not find an unstarted quest.
    std::string SpeacialSeaweedQuest = "unassigned";
    std::string strEnableChessQuest = "unassigned";
    int ChessQuestIndex = 0;
    std::string strEnableCopperwire = "unassigned";
    int CopperWireIndex = 0;
    std::string strSteeldoorPasswordQuest = "unassigned";
    int steeldoorQuestCoin = 0;
    int steelManDrinkCount = 0;
    bool steelKeeperPos = false;
    std::string strCoinQuest = "unassigned";
    std::string Part2PasswordQuest = "unassigned";
    std::string part2_subQuest = "unassigned";
    std::string fruitQuest = "unassigned";
    int fruitCount = 0;
    std::string fullTimeFamerQuest = "unassigned";
    std::string AccesscardQuest = "unassigned";
    int LighterCount = 0;
    int SteelLeverCount = 0;
    int WarehouseKeyCount = 0;
    std::string FireQuest = "unassigned";
    int Part3_MainAccessCard = 0;
    std::string deliveryManQuest = "unassigned";
    std::string FactoryManagerQuest = "unassigned";
    std::string FactorydoctorQuest = "unassigned";
    std::string EngineerComputerQuest = "unassigned";
    std::string StartEscapeQuest = "unassigned";
    int EscapeNumber = 0;
    int EscapeSubQuestNumber = 0;
    bool isEnableEmergency = false;
    std::string FactoryEscapeQuest = "unassigned";
    std::string FactoryGetPill = "unassigned";
    std::string FactorySelectMemeber = "unassigned";
    std::string FactoryDrug = "unassigned";
    int Part5_1EventCount = 0;
    std::string PartyroomQuest = "unassigned";
    int killGuard = 0;
    std::string DeadManMoveQuest = "unassigned";
    std::string CCTVQuest = "unassigned";
    std::string DroneCheck = "unassigned";
    std::string MoveDoor = "unassigned";
    int Part5_2EventCount = 0;
    // Separate from PartyroomQuest above: writing one leaves the other as it was.
    std::string PartyroomQuest5_2 = "unassigned";
    std::string MoveGuard = "unassigned";
    std::string CCTV_Part5_2 = "unassigned";

    // Not stored as a member: the string members the stored record held as null, written back as
    // null while they stay empty.
    std::vector<std::string> nullStrings;
};

} // namespace vesk
