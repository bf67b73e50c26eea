#pragma once

#include <string>
#include <string_view>

namespace vesk {

// A reference as content writes it:
//   "#id"              the object carrying that id
//   "#id/Child/Path"   a descendant of it
//   "#id:Type"         its first component of Type; "#id:Type#2" the second
//   "./Child:Type"     inside a prefab, relative to the prefab's root ("." is the root itself)
// Ids are letters, digits, '_' and '-'.
struct SceneReference {
    bool fromPrefabRoot = false;
    std::string id;
    std::string path; // below the object, without a leading '/'
    std::string type; // empty: the object itself
    int nth = 0;      // 0 for the first component of the type
};

// False, with a reason in `error`, when the text is not a reference.
bool ParseSceneReference(std::string_view text, SceneReference& out, std::string& error);

// The key of a prefab override: "Child/Path:Type.field", "Child:Type#2.field", or "Type.field"
// for a component of the instance's root.
struct OverrideKey {
    std::string path;
    std::string type;
    int nth = 0;
    std::string field;
};

bool ParseOverrideKey(std::string_view text, OverrideKey& out, std::string& error);

bool IsValidContentId(std::string_view id);

} // namespace vesk
