#pragma once

#include "platform/engine/Binding.h"

namespace vesk {

// Every component class of platform/render, for content to name.
void RegisterRenderClasses(ClassRegistry& registry);

} // namespace vesk
