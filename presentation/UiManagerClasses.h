#pragma once

namespace vesk {

class ClassRegistry;

// Adds the UI manager, the camera effects and the result popups, so content can name them.
void RegisterUiManagerClasses(ClassRegistry& registry);

} // namespace vesk
