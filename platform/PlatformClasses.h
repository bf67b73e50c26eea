#pragma once

namespace vesk {

class ClassRegistry;

// Every component class of the platform, so content can name them.
void RegisterPlatformClasses(ClassRegistry& registry);

} // namespace vesk
