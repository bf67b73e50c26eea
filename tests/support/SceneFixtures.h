#pragma once

#include "platform/engine/Math.h"

namespace vesk {
class AudioSystem;
class GameObject;
class SoundsManager;
class TestCodeManager;
class World;
} // namespace vesk

namespace vesk::testing {

// Every spawn point of the checkpoint engine as its own object, placed along x from `first`.
void PlaceSpawnPoints(World& w, TestCodeManager& tcm, Vector3 first, float step);

// Every single source of the sound manager as a child of `root`, with a 2 s clip named after it.
void FillSoundSources(World& w, AudioSystem& audio, SoundsManager& sounds, GameObject& root);

} // namespace vesk::testing
