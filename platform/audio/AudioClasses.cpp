#include "platform/audio/AudioClasses.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Binding.h"

namespace vesk {

void RegisterAudioClasses(ClassRegistry& registry) {
    registry.Add<AudioSource>();
}

} // namespace vesk
