#pragma once

#include "platform/scene/ContentError.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// A parsed prefab file (data/prefabs/Name.json), shared by every build that places it.
struct PrefabDocument {
    std::string name;
    std::string file;
    nlohmann::json root; // the prefab's root object
};

// One file of a scene registered by name: where to read it and how messages name it.
struct SceneFile {
    std::filesystem::path path;
    std::string display;
};

// What the scene loader knows in one World: the prefab documents scenes may place, the scenes
// registered from files, name checks the modules add, and the scene loads that failed.
class SceneContent {
public:
    // Returns a message for a bad value, empty when it is good. Runs after the field has loaded.
    using ValueCheck = std::function<std::string(const nlohmann::json& value)>;

    void AddPrefab(std::shared_ptr<const PrefabDocument> prefab);
    std::shared_ptr<const PrefabDocument> FindPrefab(std::string_view name) const;
    std::vector<std::string> PrefabNames() const;

    // A module that looks names up (sprites, clips, sounds) checks the field "Class.field" with
    // this; the check applies to subclasses too.
    void AddValueCheck(std::string classDotField, ValueCheck check);
    const ValueCheck* FindValueCheck(std::string_view classDotField) const;
    // Whether any class has a check on a field of this name (most fields have none).
    bool ChecksField(std::string_view field) const { return checkedFields_.contains(field); }

    void SetSceneFiles(std::string scene, std::vector<SceneFile> files);
    const std::vector<SceneFile>* SceneFiles(std::string_view scene) const;
    std::vector<std::string> SceneNames() const;

    // A scene file parsed before from this very text, or null. A scene is loaded again and again
    // (every new game, every return to the title); its files rarely change between loads.
    std::shared_ptr<const nlohmann::json> ParsedFile(std::string_view file, std::string_view text) const;
    void KeepParsedFile(std::string file, std::string text, std::shared_ptr<const nlohmann::json> doc);

    // Scene loads by name that stopped on errors (nothing of those scenes was created).
    void AddFailures(const ContentErrors& errors);
    bool HasFailures() const { return !failures_.empty(); }
    ContentErrors TakeFailures();

private:
    std::map<std::string, std::shared_ptr<const PrefabDocument>, std::less<>> prefabs_;
    std::map<std::string, ValueCheck, std::less<>> checks_;
    std::set<std::string, std::less<>> checkedFields_;
    std::map<std::string, std::vector<SceneFile>, std::less<>> scenes_;
    ContentErrors failures_;
    struct ParsedText {
        std::string text;
        std::shared_ptr<const nlohmann::json> doc;
    };
    std::map<std::string, ParsedText, std::less<>> parsed_;
};

} // namespace vesk
