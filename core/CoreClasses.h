#pragma once

namespace vesk {

class ClassRegistry;

// Adds the game-state component classes (and the scene-change overlay) so content can name them.
void RegisterCoreClasses(ClassRegistry& registry);

} // namespace vesk
