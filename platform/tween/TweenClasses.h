#pragma once

namespace vesk {

class ClassRegistry;

// Adds the tween module's component classes (TweenAnimation) so content can name them.
void RegisterTweenClasses(ClassRegistry& registry);

} // namespace vesk
