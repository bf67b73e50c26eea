#include "core/checkpoints/CheckpointTables.h"

namespace vesk::checkpoints {

// Sky town and the factory, sorted by id.
const std::vector<CheckpointRow>& Part3And4Checkpoints() {
    static const std::vector<CheckpointRow> rows;
    return rows;
}

} // namespace vesk::checkpoints
