#pragma once

namespace vesk {

class ClassRegistry;

// Adds the publisher services' component classes, so content can name them.
void RegisterPublisherServiceClasses(ClassRegistry& registry);

} // namespace vesk
