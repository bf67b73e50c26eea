#pragma once

namespace vesk {

class ClassRegistry;

// Adds the story's component classes (chapters and the prologue's ladders), so content can name them.
void RegisterChapterClasses(ClassRegistry& registry);

} // namespace vesk
