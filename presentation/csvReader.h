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

    // Bounds on a table, so that a damaged or hostile file cannot take the memory: the game's own
    // table is a few hundred kilobytes of 464 rows and eight columns.
    static constexpr size_t kMaxTableBytes = 8u << 20;
    static constexpr size_t kMaxLines = 20000;
    static constexpr size_t kMaxCellsPerLine = 256;

    // The records of the text resource `file` (see Parse); empty, with a log line, when the
    // resource cannot be read or breaks a bound.
    static std::vector<Record> Read(World& world, const std::string& file);
    // Line 1 is the header; every later line whose first cell is not empty is a record, in order.
    // Cells lose their outer quotes and every backslash; a cell that reads as an integer, or as a
    // float that prints back as the same number (whatever the process locale), is stored as that
    // number. A text past a bound gives no records and, when `error` is given, says which bound.
    static std::vector<Record> Parse(std::string_view text, std::string* error = nullptr);

    // Both stop once past their bound (kMaxLines + 1 lines, kMaxCellsPerLine + 1 cells).
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitCells(std::string_view line);
    // The value as it prints: an integer in decimal, a float with up to seven significant digits.
    static std::string ToText(const Value& value);
};

} // namespace vesk
