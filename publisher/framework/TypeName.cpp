/*
 * Turns a std::type_info into readable text: the full name is demangled first, and the short form
 * is cut from it.
 */
#include "publisher/framework/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace vesk {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so free must release the result; if demangling fails,
    // the raw type.name() is returned.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string SimpleTypeName(const std::type_info& type) {
    const std::string full = FullTypeName(type);
    // The last "::" outside template arguments starts the simple name.
    size_t start = 0;
    // "a::B<c::D>" gives "B<c::D>": its inner "::" sits at depth 1.
    int depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        const char c = full[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && full[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}

} // namespace vesk
