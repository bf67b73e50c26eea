#include "platform/json/JsonLimits.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vesk {

std::string CheckJsonLimits(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        return "text of " + std::to_string(text.size()) + " bytes is larger than " +
               std::to_string(limits.maxBytes);
    }
    // Separators seen in each open container: n of them mean n + 1 items.
    std::vector<size_t> open;
    const char* const t = text.data();
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        switch (t[i++]) {
        case '"': {
            // To the closing quote; an escape counts as written and never closes the string, so a
            // quote closes it when an even run of backslashes stands before it.
            const size_t from = i;
            for (;;) {
                const void* quote = std::memchr(t + i, '"', n - i);
                if (!quote) {
                    i = n;
                    break;
                }
                i = static_cast<size_t>(static_cast<const char*>(quote) - t);
                size_t backslashes = 0;
                while (i - backslashes > from && t[i - backslashes - 1] == '\\') {
                    ++backslashes;
                }
                if (backslashes % 2 == 0) {
                    break;
                }
                ++i;
            }
            if (i - from > limits.maxStringBytes) {
                return "a string is longer than " + std::to_string(limits.maxStringBytes) + " bytes";
            }
            ++i; // the closing quote
            break;
        }
        case '[':
        case '{':
            if (static_cast<int>(open.size()) >= limits.maxDepth) {
                return "nested deeper than " + std::to_string(limits.maxDepth);
            }
            open.push_back(0);
            break;
        case ']':
        case '}':
            if (!open.empty()) {
                open.pop_back();
            }
            break;
        case ',':
            if (!open.empty() && ++open.back() >= limits.maxItems) {
                return "a list or object holds more than " + std::to_string(limits.maxItems) + " items";
            }
            break;
        default:
            break;
        }
    }
    return {};
}

} // namespace vesk
