#include "core/checkpoints/CheckpointTables.h"

namespace vesk::checkpoints {

// Chapters 5 and 6 on route A (with the farm friend), sorted by id.
const std::vector<CheckpointRow>& RouteACheckpoints() {
    static const std::vector<CheckpointRow> rows;
    return rows;
}

} // namespace vesk::checkpoints
