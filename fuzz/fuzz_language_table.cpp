// libFuzzer target: the language table parser on raw text.
// Whatever it accepts is within its bounds, every record keeps only header keys, and every value
// prints as text; a refused table says why.

#include "presentation/csvReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto records = vesk::csvReader::Parse(text, &error);
    if (!error.empty() && !records.empty()) {
        std::abort();
    }
    if (records.size() > vesk::csvReader::kMaxLines) {
        std::abort();
    }
    std::string_view body = text;
    if (body.starts_with("\xEF\xBB\xBF")) {
        body.remove_prefix(3);
    }
    const auto lines = vesk::csvReader::SplitLines(body);
    const auto header =
        lines.empty() ? std::vector<std::string_view>{} : vesk::csvReader::SplitCells(lines.front());
    for (const auto& record : records) {
        if (record.size() > vesk::csvReader::kMaxCellsPerLine) {
            std::abort();
        }
        for (const auto& [key, value] : record) {
            bool known = false;
            for (std::string_view h : header) {
                known = known || h == key;
            }
            if (!known) {
                std::abort();
            }
            (void)vesk::csvReader::ToText(value);
        }
    }
    return 0;
}
