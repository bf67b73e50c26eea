#pragma once

#include "core/GameManager.h"
#include "presentation/SoundsManager.h"
#include "presentation/languageController.h"

#include <string_view>

namespace vesk {

class GameObject;
class World;

// The mini-game contract in one place: what every puzzle's opener, play and success
// sequence share. Each puzzle's own Part gives the order in which it uses these.
namespace minigame {

using Status = GameManager::GameStatus;
using Hint = GameManager::HintType;

// --- opening and closing

// The opener's part: shows the panel, sets the input lock (DO_QUEST as a rule; story openers use
// DO_FORCE or DO_SOMETHING) and turns the player's working pose on.
void Open(GameObject* panel, Status lock = Status::DO_QUEST, bool workingPose = true);
// The game closes its own panel; with `release` the working pose goes off and input is given
// back (NOTING), as the games that hold the lock themselves do at their end.
void Close(GameObject* panel, bool release = true);
// GameManager::SetPlayerWork: the player's "isworking" pose.
void SetWorkingPose(bool on);
void Lock(Status status = Status::DO_QUEST);
void Unlock();

// --- completion: at most once per opening
// A game sets its completion flag first in its success sequence so that later taps change
// nothing and its completion event is not raised twice in one opening. Begin() is true only for
// the first success of an opening; Reset() is called when the panel is enabled again.
class OncePerOpening {
public:
    void Reset() { done_ = false; }
    bool Begin() {
        if (done_) {
            return false;
        }
        done_ = true;
        return true;
    }
    bool Done() const { return done_; }

private:
    bool done_ = false;
};

// --- reports

// The result popup (CameraEffectController::SetCompleteGameUI), once per success: the names
// lever, fruit, harvest and seaweed go straight to the quest-complete banner, every other name
// first shows the item popup.
void ShowResult(languageController::ObjectName name);
// The HUD alert of a wrong attempt the player must be told about (Error or juiceError).
void Alert(languageController::ObjectName name = languageController::ObjectName::Error);
// The solution's analytics event (FirebaseNotificationContorller::LogEvent); one of the names
// below.
void LogEvent(World& world, std::string_view eventName);

// --- sounds and camera effects
void Sound(SoundsManager::SoundsType sound);
void StopSound(SoundsManager::SoundsType sound);
// A timed camera shake for a wrong attempt or a hit.
void Shake(float seconds);
// The matrix filter around the computer games.
void Matrix(bool on);

// --- hints and assists
// The hint panel for a hint type (HintManager::SetHint on GameManager::hintManager).
void OpenHint(Hint type);
// A hint once revealed (GameManager::HintEnalbeList); the entries outerwall (21), Kitchen (22) and
// Gun (23) are also assist switches that their games read every step.
bool HintUnlocked(Hint type);
inline bool AssistOn(Hint type) {
    return HintUnlocked(type);
}

// --- the analytics events of the puzzles, by Part
namespace events {
inline constexpr std::string_view kLeverComplete = "Part_1_LaverComplete";           // 4.103
inline constexpr std::string_view kGetSpoon = "Part_1_GetSpoon";                     // 4.104
inline constexpr std::string_view kBrokenparts = "Part_1_Brokenparts";               // 4.104
inline constexpr std::string_view kDrone = "Puzzle_Drone";                           // 4.106
inline constexpr std::string_view kRadio = "Part_2_Radio";                           // 4.108
inline constexpr std::string_view kCoinQuestComplete = "Part_2_CoinQuestComplete";   // 4.111
inline constexpr std::string_view kSteelDoorComplete = "Part_2_SteelDoorComplete";   // 4.111
inline constexpr std::string_view kCabinetComplete = "Part_3_CabinetComplete";       // 4.111
inline constexpr std::string_view kCodeGameComplete = "Part_4_CodeGameComplete";     // 4.111
inline constexpr std::string_view kGateHardware = "Part_6_Gate_Hardware";            // 4.111
inline constexpr std::string_view kGateHeadmaster = "Part_6_Gate_Headmaster";        // 4.111
inline constexpr std::string_view kChessFind = "Part_2_chessFind";                   // 4.112
inline constexpr std::string_view kSugarFind = "Part_2_SugarFind";                   // 4.113
inline constexpr std::string_view kFarmManagerKey = "Part_3_FamerManagerKey";        // 4.116
inline constexpr std::string_view kFarmerBarItem = "Part_3_Famer_BarItem";           // 4.117
inline constexpr std::string_view kFactoryManagerGame = "Part_4_FactoryManagerGame"; // 4.119
inline constexpr std::string_view kGetDrug260 = "Part_4_GetDrug_260";                // 4.120
inline constexpr std::string_view kDrugFarmerFriend = "Part_4_Drug_FamerFriend";     // 4.121
inline constexpr std::string_view kEmergencyLockKey = "Part_5_EmergencyLockKey";     // 4.122
inline constexpr std::string_view kCctvSecret = "Part_6_CCTV_Secret";                // 4.127
inline constexpr std::string_view kCctvShadow = "Part_6_CCTV_Shadow";                // 4.127
} // namespace events

} // namespace minigame
} // namespace vesk
