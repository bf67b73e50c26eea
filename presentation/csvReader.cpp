/*
 * Turns a comma-separated text resource into records keyed by header cell. Read loads the text and
 * hands it to Parse, which checks the size, splits lines and then cells, strips each cell and
 * picks a type for its value; ToText turns a value back into text. SplitLines and SplitCells
 * return views into the caller's text, which must outlive them, while records own their strings. A
 * broken bound gives an empty list and a reason, not a partial table.
 */
#include "presentation/csvReader.h"

#include "platform/device/NumberFormat.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "presentation/GameResources.h"

namespace vesk {

VESK_DEFINE_COMPONENT(csvReader, "csvReader")

std::vector<csvReader::Record> csvReader::Read(World& world, const std::string& file) {
    const auto text = world.Context<GameResources>().resources().LoadText(file);
    if (!text) {
        world.log().Error("csvReader: the table \"" + file + "\" could not be read; it has no rows");
        return {};
    }
    std::string error;
    std::vector<Record> records = Parse(*text, &error);
    if (!error.empty()) {
        world.log().Error("csvReader: the table \"" + file + "\" " + error + "; it has no rows");
    }
    return records;
}

std::vector<std::string_view> csvReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    // Collecting goes on to one line more than allowed, which lets Parse tell a table that is too
    // long from one that just fits.
    while (i < text.size() && lines.size() <= kMaxLines) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // "\r\n" and "\n\r" are one break each.
        const char pair = c == '\r' ? '\n' : '\r';
        // Two equal characters are two breaks: "a\r\nb" gives two lines, but "a\n\nb" gives three,
        // the middle one empty.
        i += (i + 1 < text.size() && text[i + 1] == pair) ? 2 : 1;
        start = i;
    }
    if (lines.size() <= kMaxLines) {
        // Text that ends in a break yields a last, empty line here; Parse drops it because its
        // first cell is empty.
        lines.push_back(text.substr(start));
    }
    return lines;
}

std::vector<std::string_view> csvReader::SplitCells(std::string_view line) {
    // evenAfter[i]: line[i..] holds an even number of quotes.
    std::vector<bool> evenAfter(line.size() + 1, true);
    // Filled from the end, so each entry needs just the one after it. In a,"b,c" the first comma
    // has two quotes after it and splits, while the second has one and does not.
    for (size_t i = line.size(); i-- > 0;) {
        evenAfter[i] = line[i] == '"' ? !evenAfter[i + 1] : evenAfter[i + 1];
    }
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (size_t i = 0; i < line.size() && cells.size() <= kMaxCellsPerLine; ++i) {
        if (line[i] == ',' && evenAfter[i + 1]) {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    if (cells.size() <= kMaxCellsPerLine) {
        // An empty line also gets here and gives one empty cell, so the result is never empty and
        // Parse can read cells[0].
        cells.push_back(line.substr(start));
    }
    return cells;
}

namespace {

std::string CleanCell(std::string_view cell) {
    // Quotes go from both ends, however many there are, but stay inside the cell; spaces are kept.
    // A cell of nothing but quotes becomes empty.
    const size_t first = cell.find_first_not_of(csvReader::TRIM_CHARS);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = cell.find_last_not_of(csvReader::TRIM_CHARS);
    cell = cell.substr(first, last - first + 1);
    std::string out;
    out.reserve(cell.size());
    for (char c : cell) {
        if (c != '\\') {
            out += c;
        }
    }
    return out;
}

csvReader::Value ToValue(std::string text) {
    if (auto n = ParseInt32(text)) {
        return *n;
    }
    // A float keeps about seven digits: "2147483648" would print as "2.147484E+09", so a cell
    // whose number the float cannot give back stays the text it was.
    if (auto f = ParseFloat(text)) {
        // Both texts are compared as doubles, so spelling does not matter: 1.50 prints as 1.5, the
        // two are equal, and the cell is stored as a float.
        const auto printed = ParseDouble(FormatGeneral(*f, 7));
        const auto written = ParseDouble(text);
        if (printed && written && *printed == *written) {
            return *f;
        }
    }
    return text;
}

} // namespace

std::vector<csvReader::Record> csvReader::Parse(std::string_view text, std::string* error) {
    const auto fail = [error](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return std::vector<Record>{};
    };
    if (text.size() > kMaxTableBytes) {
        return fail("is " + std::to_string(text.size()) + " bytes, more than the " +
                    std::to_string(kMaxTableBytes) + " allowed");
    }
    // The engine hands text assets out without their byte-order mark.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) {
        text.remove_prefix(kBom.size());
    }
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.size() > kMaxLines) {
        return fail("has more than " + std::to_string(kMaxLines) + " lines");
    }
    std::vector<Record> records;
    // A table with just a header, or with no text, is valid and has no records, so error is left
    // untouched.
    if (lines.size() <= 1) {
        return records;
    }
    const auto tooManyCells = [&](size_t l) {
        return fail("line " + std::to_string(l + 1) + " has more than " + std::to_string(kMaxCellsPerLine) +
                    " cells");
    };
    const std::vector<std::string_view> header = SplitCells(lines[0]);
    if (header.size() > kMaxCellsPerLine) {
        return tooManyCells(0);
    }
    for (size_t l = 1; l < lines.size(); ++l) {
        const std::vector<std::string_view> cells = SplitCells(lines[l]);
        if (cells.size() > kMaxCellsPerLine) {
            return tooManyCells(l);
        }
        // This tests the raw cell, before CleanCell, so a first cell that holds just a pair of
        // quotes still makes a record.
        if (cells[0].empty()) {
            continue;
        }
        Record record;
        // Cells beyond the header are dropped, and a short line gives a record without the missing
        // keys, so readers must allow for a key that is not found.
        const size_t n = std::min(header.size(), cells.size());
        for (size_t j = 0; j < n; ++j) {
            // Header names are used as split, quotes included. If a name occurs twice, the later
            // column wins.
            record.insert_or_assign(std::string(header[j]), ToValue(CleanCell(cells[j])));
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::string csvReader::ToText(const Value& value) {
    if (const auto* n = std::get_if<int32_t>(&value)) {
        return std::to_string(*n);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        return FormatGeneral(*f, 7);
    }
    return std::get<std::string>(value);
}

} // namespace vesk
