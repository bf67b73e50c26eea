#pragma once

#include "platform/scene/ContentError.h"

#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class DialogueDatabase;
class World;
struct SceneInspection;

// The checkpoint ids whose rooms are not authored yet, from data/unauthored-checkpoints.json:
//   {"checkpoints": [25, 26, ...]}
// The content check passes over what only those checkpoints need; the list shrinks as chapters
// land and is empty when the story is whole.
struct UnauthoredCheckpoints {
    std::set<int> ids;
    bool Has(int id) const { return ids.count(id) != 0; }
};
inline constexpr std::string_view kUnauthoredCheckpointsFile = "unauthored-checkpoints.json";
// A missing file is an empty list; a bad one is an error.
UnauthoredCheckpoints ReadUnauthoredCheckpoints(const std::filesystem::path& dataDir, ContentErrors& errors);

// What a game-level check of one built scene sees (nothing in it has woken).
struct SceneCheckContext {
    World& world;
    const std::filesystem::path& dataDir;
    const SceneInspection& scene;
    const DialogueDatabase* dialogue; // null when the database did not load (already reported)
    const UnauthoredCheckpoints& unauthored;
    std::set<int>& skipped; // unauthored checkpoint ids a check passed over
    ContentErrors& errors;
    std::vector<std::string>& notes; // what a check could not follow, for the reader
};

// What a check of a data file sees.
struct FileCheckContext {
    const std::filesystem::path& dataDir;
    ContentErrors& errors;
};

struct SceneCheck {
    std::string_view name;
    void (*run)(SceneCheckContext&);
};
struct FileCheck {
    std::string_view name;
    void (*run)(FileCheckContext&);
};

// The game's checks beyond what the loaders check. Each is one line in a table in ContentCheck.cpp;
// add a check by appending a line there.
std::span<const SceneCheck> SceneChecks();
std::span<const FileCheck> FileChecks();

struct ContentCheckReport {
    ContentErrors errors;
    std::vector<std::string> notes; // what the check passed over, for the reader
};

// `vesk --check-content`: every scene and prefab built in a World of its own, the conversation
// database, the data files, and the checks above.
ContentCheckReport CheckGameContent(const std::filesystem::path& dataDir);

} // namespace vesk
