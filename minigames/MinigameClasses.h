#pragma once

namespace vesk {

class ClassRegistry;

// Adds the puzzle mini-games' component classes, so content can name them.
void RegisterMinigameClasses(ClassRegistry& registry);

} // namespace vesk
