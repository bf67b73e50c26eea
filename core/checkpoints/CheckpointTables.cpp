/*
 * Finds a checkpoint id by binary search in one table after another, which works only while each
 * table stays sorted by id.
 */
#include "core/checkpoints/CheckpointTables.h"

#include <algorithm>

namespace vesk::checkpoints {

std::vector<const std::vector<CheckpointRow>*> CheckpointTables() {
    return {&PrologueToPart2Checkpoints(), &Part3And4Checkpoints(), &EscapeCheckpoints(),
            &RouteACheckpoints(), &RouteBCheckpoints()};
}

const CheckpointRow* FindCheckpointRow(int id) {
    for (const std::vector<CheckpointRow>* table : CheckpointTables()) {
        auto it = std::lower_bound(table->begin(), table->end(), id,
                                   [](const CheckpointRow& row, int key) { return row.id < key; });
        // The search stops at the first id not below the key, so 503 would land on 504.
        if (it != table->end() && it->id == id) {
            return &*it;
        }
    }
    return nullptr;
}

} // namespace vesk::checkpoints
