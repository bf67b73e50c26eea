/*
 * Answers lookups by name over the binding tables: fields and methods along a class's base chain,
 * and classes in a registry. A name that is not found gives null. The searches hand back pointers
 * into the tables, so a table must stay in place and unchanged while such a pointer is in use.
 */
#include "platform/engine/Binding.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

// The cases are positions in the ArgValue variant, so the two must change together; the empty
// alternative, position 0, falls to None.
ArgKind KindOf(const ArgValue& v) {
    switch (v.index()) {
    case 1:
        return ArgKind::Int;
    case 2:
        return ArgKind::Float;
    case 3:
        return ArgKind::Bool;
    case 4:
        return ArgKind::String;
    case 5:
        return ArgKind::Object;
    default:
        return ArgKind::None;
    }
}

std::string_view ArgKindName(ArgKind k) {
    switch (k) {
    case ArgKind::None:
        return "none";
    case ArgKind::Int:
        return "int";
    case ArgKind::Float:
        return "float";
    case ArgKind::Bool:
        return "bool";
    case ArgKind::String:
        return "string";
    case ArgKind::Object:
        return "object";
    }
    return "?";
}

// Searches the class itself before its bases, so a derived field hides a base field of the same
// name.
const FieldInfo* ClassInfo::FindField(std::string_view field) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        for (const auto& f : c->fields) {
            if (f.name == field) {
                return &f;
            }
        }
    }
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view method) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        for (const auto& m : c->methods) {
            if (m.name == method) {
                return &m;
            }
        }
    }
    return nullptr;
}

std::vector<const FieldInfo*> ClassInfo::AllFields() const {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = this; c; c = c->base) {
        chain.push_back(c);
    }
    std::vector<const FieldInfo*> out;
    // The chain was gathered derived first, hence the backward walk; a name declared at two levels
    // appears twice here, unlike in FindField.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const auto& f : (*it)->fields) {
            out.push_back(&f);
        }
    }
    return out;
}

void ClassRegistry::Add(const ClassInfo& info) {
    // The name's view points into the class info, which lives as long as the program.
    if (byName_.emplace(info.name, &info).second) {
        // Listed only when the name was new: a second class of the same name enters neither
        // container.
        classes_.push_back(&info);
    }
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

} // namespace vesk
