#pragma once

#include <string>
#include <typeinfo>

namespace vesk {

// Readable names of C++ types for messages and object names.
// "vesk::GameEventMgr": the demangled name with its namespaces.
std::string FullTypeName(const std::type_info& type);
// "GameEventMgr": the same without namespaces or enclosing classes.
std::string SimpleTypeName(const std::type_info& type);

template <typename T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}

template <typename T>
std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}

} // namespace vesk
