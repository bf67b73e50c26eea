#pragma once

namespace vesk {

class ClassRegistry;

// Adds the framework's component classes, so content can name them.
void RegisterFrameworkClasses(ClassRegistry& registry);

} // namespace vesk
