#pragma once

namespace vesk {

class ClassRegistry;

// Every UI component class, so that content can name them.
void RegisterUiClasses(ClassRegistry& registry);

} // namespace vesk
