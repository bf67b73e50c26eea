#pragma once

namespace vesk {

class World;

// Sets a World up as the game needs it: every platform component class named in content, and the
// touches that no UI element takes handed to the colliders under them.
void InstallPlatform(World& world);

} // namespace vesk
