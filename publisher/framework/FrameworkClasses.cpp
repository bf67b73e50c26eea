#include "publisher/framework/FrameworkClasses.h"

#include "platform/engine/Binding.h"

namespace vesk {

void RegisterFrameworkClasses(ClassRegistry& registry) {
    // The singleton bases are templates with no table of their own; the framework's concrete
    // components (the app-state relay, the prefs-store listener) are added here as they arrive.
    (void)registry;
}

} // namespace vesk
