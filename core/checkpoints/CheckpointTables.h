#pragma once

#include "core/checkpoints/CheckpointRow.h"

#include <vector>

namespace vesk::checkpoints {

// The checkpoint rows, one table per chapter group, each sorted by id.
const std::vector<CheckpointRow>& PrologueToPart2Checkpoints(); // 0 to 24
const std::vector<CheckpointRow>& Part3And4Checkpoints();       // 25 to 45
const std::vector<CheckpointRow>& EscapeCheckpoints();          // 401 to 404, 501 to 505, 699
const std::vector<CheckpointRow>& RouteACheckpoints();          // 701 to 721
const std::vector<CheckpointRow>& RouteBCheckpoints();          // 900 to 921

// Every table, in id order.
std::vector<const std::vector<CheckpointRow>*> CheckpointTables();
// The row of a checkpoint id, or nullptr.
const CheckpointRow* FindCheckpointRow(int id);

} // namespace vesk::checkpoints
