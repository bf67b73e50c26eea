#pragma once

namespace vesk {

class ClassRegistry;

// Adds the audio module's component classes (AudioSource) so content can name them.
void RegisterAudioClasses(ClassRegistry& registry);

} // namespace vesk
