#pragma once

#include "core/checkpoints/CheckpointRow.h"

#include <span>

namespace vesk::checkpoints {

// The recipe's own order of the steps.
std::span<const Step> RecipeOrder();

// Runs one checkpoint row: every step of the row's order (the recipe's when the row gives none),
// each followed by the row's writes anchored to it, in the order written.
void RunCheckpointRow(const CheckpointRow& row, TestCodeManager& tcm, bool bInit);

} // namespace vesk::checkpoints
