#pragma once

#include "core/GameManager.h"

namespace vesk {

class World;

// What every ending does before it hands over to the ending panel.
namespace ending {

// Sets GameManager::endingType and marks the ending seen in the data record (a short stored
// list is grown first). Nothing outside the seven endings is marked.
void MarkSeen(GameManager& gm, GameManager::EndingType type);
// Shows UIManager::EndingPanel and runs CheckData with the ending on the journey map under its
// child "EndingScroll".
void OpenPanel(World& world, GameManager::EndingType type);

} // namespace ending
} // namespace vesk
