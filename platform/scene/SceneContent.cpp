/*
 * Holds content in ordered maps under its name and hands it back by lookup, where an unknown name
 * gives null. Adding under a name already present replaces the old entry, and lists of names come
 * out sorted. Failed loads gather in one list until TakeFailures empties it.
 */
#include "platform/scene/SceneContent.h"

namespace vesk {

// A null prefab is ignored. A build still using a replaced document keeps it alive through its own
// shared pointer.
void SceneContent::AddPrefab(std::shared_ptr<const PrefabDocument> prefab) {
    if (prefab) {
        std::string name = prefab->name;
        prefabs_[std::move(name)] = std::move(prefab);
    }
}

std::shared_ptr<const PrefabDocument> SceneContent::FindPrefab(std::string_view name) const {
    auto it = prefabs_.find(name);
    return it == prefabs_.end() ? nullptr : it->second;
}

std::vector<std::string> SceneContent::PrefabNames() const {
    std::vector<std::string> out;
    for (const auto& [name, doc] : prefabs_) {
        out.push_back(name);
    }
    return out;
}

void SceneContent::AddValueCheck(std::string classDotField, ValueCheck check) {
    // For "Door.speed" the name "speed" goes into checkedFields_; a key without a dot goes in
    // whole.
    const size_t dot = classDotField.rfind('.');
    checkedFields_.emplace(dot == std::string::npos ? classDotField : classDotField.substr(dot + 1));
    checks_[std::move(classDotField)] = std::move(check);
}

const SceneContent::ValueCheck* SceneContent::FindValueCheck(std::string_view classDotField) const {
    auto it = checks_.find(classDotField);
    return it == checks_.end() ? nullptr : &it->second;
}

void SceneContent::SetSceneFiles(std::string scene, std::vector<SceneFile> files) {
    scenes_[std::move(scene)] = std::move(files);
}

const std::vector<SceneFile>* SceneContent::SceneFiles(std::string_view scene) const {
    auto it = scenes_.find(scene);
    return it == scenes_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneContent::SceneNames() const {
    std::vector<std::string> out;
    for (const auto& [name, files] : scenes_) {
        out.push_back(name);
    }
    return out;
}

std::shared_ptr<const nlohmann::json> SceneContent::ParsedFile(std::string_view file,
                                                               std::string_view text) const {
    auto it = parsed_.find(file);
    // The whole text is compared, so a changed file misses and has to be parsed again.
    return it != parsed_.end() && it->second.text == text ? it->second.doc : nullptr;
}

void SceneContent::KeepParsedFile(std::string file, std::string text,
                                  std::shared_ptr<const nlohmann::json> doc) {
    parsed_[std::move(file)] = ParsedText{std::move(text), std::move(doc)};
}

void SceneContent::AddFailures(const ContentErrors& errors) {
    failures_.insert(failures_.end(), errors.begin(), errors.end());
}

ContentErrors SceneContent::TakeFailures() {
    ContentErrors out = std::move(failures_);
    // A moved-from vector has no promised content; clearing it makes HasFailures false for
    // certain.
    failures_.clear();
    return out;
}

} // namespace vesk
