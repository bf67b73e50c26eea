#pragma once

namespace vesk {

class ClassRegistry;

// Adds the HUD widget classes (world-anchored buttons, panel hooks, the flashlight switch), so
// content can name them.
void RegisterHudClasses(ClassRegistry& registry);

} // namespace vesk
