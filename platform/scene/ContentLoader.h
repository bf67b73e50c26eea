#pragma once

#include "platform/engine/World.h"
#include "platform/scene/ContentError.h"
#include "platform/scene/SceneContent.h"
#include "platform/scene/SceneLoader.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vesk {

// Whether a content file or folder is there (a symbolic link counts: reading it is refused).
bool ContentPathExists(const std::filesystem::path& path);
bool ContentFolderExists(const std::filesystem::path& path);

// One content file: a regular file (not a symbolic link) of at most kMaxContentBytes.
bool ReadContentFile(const std::filesystem::path& path, std::string& out, std::string& error);

// LoadScene(name) then reads the files and builds them as one scene. A load with errors creates
// nothing: every error goes to the log and to SceneContent's failures, which the executable
// watches.
void RegisterSceneFiles(World& world, std::string name, std::vector<SceneFile> files);
void RegisterSceneFiles(World& world, std::string name, const std::vector<std::filesystem::path>& files);

// A prefab file, parsed now and built by World::InstantiatePrefab(name).
bool RegisterPrefabFile(World& world, std::string name, const SceneFile& file, ContentErrors& errors);

// Registers everything under the data directory: data/scenes/Name.json is scene Name;
// data/scenes/Name/*.json is scene Name, its files loaded together in name order;
// data/prefabs/Name.json is prefab Name. Scenes are read when they load; the errors returned are
// those of listing the folders and parsing the prefabs.
ContentErrors LoadContent(World& world, const std::filesystem::path& dataDir);

struct ContentCheckOptions {
    // Registers the component classes content may name.
    std::function<void(World&)> setUpWorld;
    // Further content readers (the conversation database), run after the scenes and prefabs.
    std::vector<std::function<ContentErrors(const std::filesystem::path& dataDir)>> extraChecks;
    // Checks of each scene as built, before it goes (nothing has woken), in the check's World.
    std::vector<std::function<ContentErrors(World&, const SceneInspection&)>> sceneChecks;
};

// Every scene and prefab loaded into a World of its own and thrown away; every error found.
ContentErrors CheckContent(const std::filesystem::path& dataDir, const ContentCheckOptions& options);

} // namespace vesk
