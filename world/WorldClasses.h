#pragma once

namespace vesk {

class ClassRegistry;

// Adds the player's and the world's component classes, so content can name them.
void RegisterWorldClasses(ClassRegistry& registry);

} // namespace vesk
