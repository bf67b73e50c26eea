#pragma once

namespace vesk {

class ClassRegistry;

// The component classes of the conversation system that content can name.
void RegisterDialogueClasses(ClassRegistry& registry);

} // namespace vesk
