/*
 * Holds three fixed lists of names for tests to walk: one of quests, one of integers and one of
 * booleans. Each list is an inline constant, so every source file that includes the header shares
 * the same vector instead of building its own copy. A name appears in just one list and just once,
 * so walking all three visits each name a single time. The lists carry names only, with no values
 * or defaults, so the expected value for a name has to come from the test that reads it.
 */
#pragma once

#include <string>
#include <vector>

namespace vesk::testing {

// What the record sync mirrors into the conversation database, by the database's names.
inline const std::vector<std::string> kMirroredQuests = {"Oldmanchess",
                                                         "warehouseManagerQuest",
                                                         "SpeacialSeaweedQuest",
                                                         "Copperwire",
                                                         "steeldoorPasswordQuest",
                                                         "CoinQuest",
                                                         "Part2PasswordQuest",
                                                         "part2_subQuest",
                                                         "fruitQuest",
                                                         "fullTimeFamerQuest",
                                                         "AccesscardQuest",
                                                         "FireQuest",
                                                         "deliveryManQuest",
                                                         "FactoryManagerQuest",
                                                         "FactorydoctorQuest",
                                                         "EngineerComputerQuest",
                                                         "StartEscapeQuest",
                                                         "FactoryEscapeQuest",
                                                         "FactoryGetPill",
                                                         "FactorySelectMemeber",
                                                         "FactoryDrug",
                                                         "PartyroomQuest",
                                                         "DeadManMoveQuest",
                                                         "CCTVQuest",
                                                         "DroneCheck",
                                                         "MoveDoor",
                                                         "PartyroomQuest5_2",
                                                         "MoveGuard",
                                                         "CCTV_Part5_2"};
// Spelling and letter case are part of each name, because strings compare byte for byte. The lists
// mix styles that look like slips: SpeacialSeaweed here and SeeweedJuice a few entries above it,
// SKyV with a capital K, Copperwire among the quests but CopperWireIndex among the integers.
// Tidying one of them here alone would make it a different key from the one the database uses. A
// near match such as steeldoorQuestCoin and steeldoorPasswordQuest is two separate entries, one an
// integer and one a quest.
inline const std::vector<std::string> kMirroredInts = {"delivery_NPC1",
                                                       "delivery_varietystore",
                                                       "ManagerQuestItem_Radio",
                                                       "ManagerQuestItem_Bolt",
                                                       "ManagerQuestItem_SeeweedJuice",
                                                       "PopOwnerQuest_SKyV",
                                                       "PopOwnerQuest_SpeacialSeaweed",
                                                       "PopOwnerQuest_Sugar",
                                                       "ChessItem",
                                                       "CopperWireIndex",
                                                       "steeldoorQuestCoin",
                                                       "steelManDrinkCount",
                                                       "Letter",
                                                       "ChurchPass",
                                                       "FarmPass",
                                                       "Lamptownbrooch",
                                                       "fruitCount",
                                                       "LighterCount",
                                                       "SteelLeverCount",
                                                       "WarehouseKeyCount",
                                                       "Part3_MainAccessCard",
                                                       "EscapeNumber",
                                                       "Drug",
                                                       "EscapeSubQuestNumber",
                                                       "SubmarinKey",
                                                       "Part5_1EventCount",
                                                       "Part5_2EventCount"};
// Booleans are kept apart from the integers so that a test can read each list with the accessor
// for its type. A variable whose type changes has to move between the lists, not be added to a
// second one.
inline const std::vector<std::string> kMirroredBools = {"steelKeeperPos", "isEnableEmergency"};

} // namespace vesk::testing
