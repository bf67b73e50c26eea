/*
 * Formats a content problem as one line, its location first and its message last.
 */
#include "platform/scene/ContentError.h"

namespace vesk {

std::string ContentError::ToString() const {
    std::string where = component;
    // The dot needs both names: a field alone gives "layer", not ".layer".
    if (!component.empty() && !field.empty()) {
        where += ".";
    }
    where += field;
    std::string out;
    for (const std::string& part : {file, object, where}) {
        if (!part.empty()) {
            out += part + ": ";
        }
    }
    return out + message;
}

} // namespace vesk
