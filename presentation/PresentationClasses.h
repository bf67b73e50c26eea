#pragma once

namespace vesk {

class ClassRegistry;

// Adds the presentation's component classes so content can name them.
void RegisterPresentationClasses(ClassRegistry& registry);

} // namespace vesk
