/*
 * Turns the short texts that scene content uses to point at objects and component fields into
 * structs, without looking up whether the target exists. Both parsers reset their output, split
 * off the id, path or field, and hand the component part to one shared type parser. They return
 * false with a reason at the first problem; the output may then be half filled, so read it only
 * after true.
 */
#include "platform/scene/SceneReference.h"

namespace vesk {

namespace {

constexpr int kMaxNth = 64;

bool IdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Each part between slashes must be non-empty, so "A//B", "/A" and "A/" all fail; other characters
// are not checked.
bool ValidPath(std::string_view path) {
    if (path.empty()) {
        return false;
    }
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part.empty()) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

// "Type" or "Type#n" with n from 1.
bool ParseTypeSpec(std::string_view spec, std::string& type, int& nth, std::string& error) {
    size_t hash = spec.find('#');
    type = std::string(spec.substr(0, hash));
    nth = 0;
    if (type.empty()) {
        error = "a component type is missing after ':'";
        return false;
    }
    if (hash == std::string_view::npos) {
        return true;
    }
    std::string_view digits = spec.substr(hash + 1);
    // Two digits at most keep n below 100, so the sum cannot overflow before the range check.
    if (digits.empty() || digits.size() > 2) {
        error = "expected a component number after '#'";
        return false;
    }
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            error = "expected a component number after '#'";
            return false;
        }
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > kMaxNth) {
        error = "component numbers run from 1 to " + std::to_string(kMaxNth);
        return false;
    }
    // Content counts from 1 but nth from 0: "Probe#2" gives 1, and "Probe#1" means the same as
    // plain "Probe".
    nth = n - 1;
    return true;
}

} // namespace

bool IsValidContentId(std::string_view id) {
    if (id.empty() || id.size() > 128) {
        return false;
    }
    for (char c : id) {
        if (!IdChar(c)) {
            return false;
        }
    }
    return true;
}

bool ParseSceneReference(std::string_view text, SceneReference& out, std::string& error) {
    out = {};
    std::string_view rest;
    if (!text.empty() && text[0] == '#') {
        size_t end = 1;
        // The id ends at the first character outside the id set, so "#btn/Icon:Probe#2" gives id
        // "btn" and leaves "/Icon:Probe#2" for the path and type.
        while (end < text.size() && IdChar(text[end])) {
            ++end;
        }
        out.id = std::string(text.substr(1, end - 1));
        if (out.id.empty()) {
            error = "an id is missing after '#'";
            return false;
        }
        rest = text.substr(end);
    } else if (text == "." || text.substr(0, 2) == "./" || text.substr(0, 2) == ".:") {
        out.fromPrefabRoot = true;
        // Only the dot is dropped, so the rest is empty or starts with '/' or ':', just as it can
        // after an id.
        rest = text.substr(1);
    } else {
        error = "not a reference (write \"#id\", \"#id/Child\", \"#id:Type\" or null)";
        return false;
    }
    size_t colon = rest.find(':');
    std::string_view pathPart = rest.substr(0, colon);
    if (!pathPart.empty()) {
        if (pathPart[0] != '/' || !ValidPath(pathPart.substr(1))) {
            error = "bad child path after the id";
            return false;
        }
        out.path = std::string(pathPart.substr(1));
    }
    if (colon != std::string_view::npos) {
        return ParseTypeSpec(rest.substr(colon + 1), out.type, out.nth, error);
    }
    return true;
}

bool ParseOverrideKey(std::string_view text, OverrideKey& out, std::string& error) {
    out = {};
    // The last dot splits off the field, so child names may hold dots: "v1.2:Text.text" gives
    // field "text" and target "v1.2:Text".
    size_t dot = text.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == text.size()) {
        error = "an override key reads \"Child/Path:Type.field\" or \"Type.field\"";
        return false;
    }
    out.field = std::string(text.substr(dot + 1));
    std::string_view target = text.substr(0, dot);
    size_t colon = target.rfind(':');
    std::string_view spec = target;
    if (colon != std::string_view::npos) {
        std::string_view path = target.substr(0, colon);
        if (!ValidPath(path)) {
            error = "bad child path in the override key";
            return false;
        }
        out.path = std::string(path);
        spec = target.substr(colon + 1);
    }
    return ParseTypeSpec(spec, out.type, out.nth, error);
}

} // namespace vesk
