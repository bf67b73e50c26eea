#include "core/checkpoints/CheckpointTables.h"

namespace vesk::checkpoints {

// Chapters 5 and 6 on route B (with the lamp-town manager), sorted by id.
const std::vector<CheckpointRow>& RouteBCheckpoints() {
    static const std::vector<CheckpointRow> rows;
    return rows;
}

} // namespace vesk::checkpoints
