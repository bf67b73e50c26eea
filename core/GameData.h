/*
 * Holds one plain record of values, each with its default, so assigning a fresh GameManagerData
 * resets everything in it at once. GameManager keeps the live copy and stores it as a single text
 * through the serializer.
 */
#pragma once

#include <string>
#include <vector>

namespace vesk {

// The persisted data record (GameManager::Data): cards, bag items, endings seen, story choices and
// settings. Member order is the stored order.
struct GameManagerData {
    int memoryCard_1 = 0, memoryCard_2 = 0, memoryCard_3 = 0, memoryCard_4 = 0, memoryCard_5 = 0,
        memoryCard_6 = 0, memoryCard_7 = 0, memoryCard_8 = 0, memoryCard_9 = 0, memoryCard_10 = 0,
        memoryCard_11 = 0;
    int EndingCard_1 = 0, EndingCard_2 = 0, EndingCard_3 = 0, EndingCard_4 = 0, EndingCard_5 = 0,
        EndingCard_6 = 0, EndingCard_7 = 0, EndingCard_8 = 0, EndingCard_9 = 0;
    int spoon = 0;
    int stringline = 0;
    int Brokenparts = 0;
    int Letter = 0;
    int ChurchPass = 0;
    int FarmPass = 0;
    int Lamptownbrooch = 0;
    int wateringCan = 0;
    int Map = 0;
    int Accesscard = 0;
    int FactoryBrooch = 0;
    int engineerBrooch = 0;
    int sleepingpill = 0;
    int Juice = 0;
    int slpeepingJuice = 0;
    int SubmarinKey = 0;
    int FulltimeFamer = 0;
    int FactoryPill = 0;
    int PillRecipe = 0;
    int DroneBook = 0;
    bool isShootPoolGuard = false;
    bool isDeadGateKeeper = false;
    bool isBindGateKeeper = false;
    // Empty in a fresh record; GameManager adds seven zeros after creating one, and again after
    // loading if the list is still empty.
    std::vector<int> EndingList;
    int Drug = 0;
    bool BGM = true;
    bool FX = true;
    int language = -1;
    // This and isChoiceMember are -1 in a fresh record, but GameManager::defaultEnding sets both
    // to 0.
    int isEscapeShip = -1;
    int isChoiceMember = -1;
    bool RingerGameSuccess = false;
};

} // namespace vesk
