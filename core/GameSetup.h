#pragma once

#include "platform/scene/ContentError.h"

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

// The conversation database under data/dialogue/ (none when the folder is missing).
ContentErrors LoadConversationDatabase(World& world, const std::filesystem::path& dataDir);

// The content the game boots on: the scenes, prefabs and animator controllers, and the conversation
// database under data/dialogue/. Every problem found; a database with errors is not loaded.
ContentErrors LoadGameContent(World& world, const std::filesystem::path& dataDir);

} // namespace vesk
