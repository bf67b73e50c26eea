#pragma once

#include <filesystem>
#include <optional>

namespace vesk {

class ClassRegistry;
class World;

// Every component class of the game, so content can name them.
void RegisterGameClasses(ClassRegistry& registry);

// A World set up as the game runs it: the platform, the game's classes, content from `dataDir`,
// and the save file and prefs under `userDataDir` (in memory when none is given).
void SetUpGameWorld(World& world, const std::filesystem::path& dataDir,
                    const std::optional<std::filesystem::path>& userDataDir);

} // namespace vesk
