#pragma once

#include "presentation/languageController.h"
#include "world/QuestCheckerController.h"

#include <array>
#include <span>
#include <string_view>

namespace vesk {
class World;
}

// The quest model that the quest list entries, the quest detail window and the banner share: the
// quest keys, the rows each key shows and the rules that mark a row done. It only reads game state.
namespace vesk::quests {

using CheckerType = QuestCheckerController::CheckerType;
using Name = languageController::ObjectName;

// How a key fills its view: plain rows, the escape plan, or the password note with no rows.
enum class KeyKind { Rows, Escape, PasswordInfo };

struct QuestKey {
    std::string_view key;
    KeyKind kind;
    CheckerType type;
    int rowCount;
    std::array<Name, 4> rows;
    // The kind whose done rule marks the rows, when it is not `type` (whose texts the key shows).
    CheckerType doneBy = CheckerType::non;

    constexpr CheckerType MarkType() const { return doneBy == CheckerType::non ? type : doneBy; }
};

// Every key in the order of the quest table.
std::span<const QuestKey> AllKeys();
// Null for a key not in the table.
const QuestKey* FindKey(std::string_view key);
// The escape quest's step for VeskData::EscapeNumber (0 to 2); null for any other number.
const QuestKey* EscapeStep(int escapeNumber);
// The rows of the escape plan once its sub-steps have started.
const QuestKey& EscapePlan();

// Which of rows 1 to 4 the quest kind counts as done right now. Kinds without a rule mark nothing.
std::array<bool, 4> DoneRows(World& world, CheckerType type);

} // namespace vesk::quests
