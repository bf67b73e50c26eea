#pragma once

namespace vesk {

class ClassRegistry;

// Every component class of platform/physics that content can name.
void RegisterPhysicsClasses(ClassRegistry& registry);

} // namespace vesk
