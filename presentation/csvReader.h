#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vesk {

class World;

// The parser of the comma-separated text tables (the language table).
class csvReader : public Component {
    VESK_COMPONENT(csvReader, Component)
public:
    using Value = std::variant<int32_t, float, std::string>;
    // Column key (the header cell as split) -> the cell's value.
    using Record = std::map<std::string, Value, std::less<>>;

    // A comma outside double quotes: one followed by an even number of quotes up to the line's
    // end. Matched by hand (a backtracking engine overflows its stack on long lines).
    static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    static constexpr std::string_view LINE_SPLIT_RE = "\\r\\n|\\n\\r|\\n|\\r";
    static constexpr std::string_view TRIM_CHARS = "\"";

    // The records of the text resource `file` (see Parse); empty, with a log line, when the
    // resource cannot be read.
    static std::vector<Record> Read(World& world, const std::string& file);
    // Line 1 is the header; every later line whose first cell is not empty is a record, in order.
    // Cells lose their outer quotes and every backslash; a cell that reads as an integer or a
    // float (whatever the process locale) is stored as that number.
    static std::vector<Record> Parse(std::string_view text);

    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitCells(std::string_view line);
    // The value as it prints: an integer in decimal, a float with up to seven significant digits.
    static std::string ToText(const Value& value);
};

} // namespace vesk
