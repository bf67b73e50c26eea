#pragma once

#include <string>
#include <vector>

namespace vesk {

// One problem found in authored content, located as precisely as the loader knows it.
struct ContentError {
    std::string file;      // as the loader was given it ("scenes/Vesk/Managers.json")
    std::string object;    // slash path of the object, empty for file-level problems
    std::string component; // component type, empty when the problem is on the object
    std::string field;     // field or key ("value", "layer", "overrides.Text:Text.text")
    std::string message;

    // "file: object: Type.field: message", leaving out the parts that are empty.
    std::string ToString() const;
};

using ContentErrors = std::vector<ContentError>;

} // namespace vesk
