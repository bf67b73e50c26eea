#pragma once

#include "platform/scene/ContentError.h"

#include <string>

namespace vesk::testing {

// Content errors one per line, for assertion messages.
inline std::string Describe(const ContentErrors& errors) {
    std::string out;
    for (const auto& e : errors) {
        out += e.ToString() + "\n";
    }
    return out;
}

} // namespace vesk::testing
