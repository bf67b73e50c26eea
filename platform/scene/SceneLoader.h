#pragma once

// Scene and prefab files: authored objects and the values of their components.
//
// A scene file (data/scenes/Logo.json, or one of several files under data/scenes/Vesk/ that load
// together as one scene, in file-name order):
//
//   {"scene": "Vesk",                              optional; when present it must name the scene
//    "parent": "#canvas/BG",                       optional; the file's objects are made children
//                                                  of this object from an earlier file (in order)
//    "objects": [ OBJECT, ... ]}                   the root objects, in creation (and wake) order
//
// OBJECT:
//   {"name": "Canvas",                             required; no '/'
//    "id": "canvas",                               optional; unique across the files of one scene
//    "tag": "Player",                              default "Untagged"
//    "layer": "UI" or 5,                           a layer name or 0..31; default 0
//    "active": false,                              default true
//    "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],   local; [x, y] leaves z 0
//    "template": true,                             created inactive and registered as a prefab
//                                                  named by its id, else its name (scene files only)
//    "components": [{"type": "Probe", "enabled": true, "fields": {"value": 3, ...}}, ...],
//    "children": [ OBJECT, ... ]}
//
// or a placed prefab, which takes the prefab's root and gives it the instance's keys:
//   {"prefab": "QuestEntry", "name": ..., "id": ..., "tag", "layer", "active", "position", ...,
//    "overrides": {"Title:Text.text": "Q1", "QuestEntry.index": 2, "Icon:Probe#2.label": "x"}}
// An override key is "Child/Path:Type.field" ("Type#2" for a second component of one type), or
// "Type.field" for a component of the instance's root; overrides load after the prefab's values.
//
// A prefab file, data/prefabs/QuestEntry.json (the prefab is named by the file):
//   {"object": OBJECT}
// Ids inside a prefab belong to each placed copy; "./Child" refers from the prefab's root.
//
// Field values follow the field's type:
//   numbers, true/false, strings; [x, y] and [x, y, z]; colours [r, g, b] or [r, g, b, a];
//   enumeration members by name ("Right"); lists [...];
//   references "#id", "#id/Child/Path", "#id:Type", "#id:Type#2", "./Child" (in prefabs and in
//     overrides, from the placed copy) or null; "#id" for a component field means the object's
//     first component of the field's type; a name alone is never a reference;
//   listener lists [{"target": "#btn:Probe", "method": "SetValue", "arg": 3}, ...], or
//     "#id:Type.field" to share that component's list (see ListenerTraits.h);
//   sprites, clips, animator controllers and sound lists by name, as strings; the modules that
//     look them up check them through SceneContent::AddValueCheck.
//
// A template is instantiated by game code with World::InstantiatePrefab(name, parent): an active
// copy of the template's current state ("Name(Clone)"), references inside it remapped to the copy.
//
// Loading is all or nothing: every object and component of every file is created, then every
// value is read and every reference resolved (across the files), and only a build without errors
// stays; otherwise what was created is removed before anything wakes. Every error is reported,
// naming the file, the object path, the component and the field.

#include "platform/engine/World.h"
#include "platform/scene/ContentError.h"
#include "platform/scene/SceneContent.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vesk {

// Content files larger than this are refused.
inline constexpr size_t kMaxContentBytes = 16u << 20;

struct SceneSource {
    std::string file; // how messages name it
    std::string text;
};

enum class BuildMode {
    Keep,     // a clean build stays and wakes with the World's build
    Validate, // build, check, then remove everything before it wakes
};

struct BuildResult {
    ContentErrors errors;
    std::vector<GameObject*> roots; // what was built and kept
    bool Ok() const { return errors.empty(); }
};

// What a validating build shows a content check before it removes the objects: everything built
// and loaded (nothing has woken), with the file that placed each object.
struct SceneInspection {
    std::string_view scene;
    std::vector<GameObject*> roots;
    std::unordered_map<const GameObject*, std::string> files;
    // The file that placed `object` (or its nearest placed ancestor); empty when unknown.
    std::string FileOf(const GameObject& object) const;
};
using SceneInspector = std::function<void(const SceneInspection&)>;

// The sources as one scene. Prefabs placed by name come from the World's SceneContent. In Validate
// mode a build without errors is shown to `inspect` before it goes.
BuildResult BuildScene(World& world, std::string_view scene, std::span<const SceneSource> sources,
                       BuildMode mode = BuildMode::Keep, const SceneInspector& inspect = {});

// A prefab document built under `parent` (a root when null).
BuildResult BuildPrefab(World& world, const PrefabDocument& prefab, GameObject* parent = nullptr,
                        BuildMode mode = BuildMode::Keep);

// A prefab file read into a document; null, with errors, when it is not one.
std::shared_ptr<const PrefabDocument> ParsePrefab(std::string name, const SceneSource& source,
                                                  ContentErrors& errors);

// Content JSON with the loader's limits (size, nesting); false with an error naming the line.
bool ParseContentJson(const SceneSource& source, nlohmann::json& out, ContentErrors& errors);

} // namespace vesk
