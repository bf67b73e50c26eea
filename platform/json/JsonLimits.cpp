#include "platform/json/JsonLimits.h"

#include <vector>

namespace vesk {

std::string CheckJsonLimits(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        return "text of " + std::to_string(text.size()) + " bytes is larger than " +
               std::to_string(limits.maxBytes);
    }
    // One counter per open container: separators seen, and whether anything but space followed
    // the opening bracket (so "[]" holds 0 items and "[1]" holds 1).
    struct Open {
        size_t commas = 0;
        bool any = false;
    };
    std::vector<Open> open;
    bool inString = false;
    bool escaped = false;
    size_t stringBytes = 0;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
                continue;
            }
            if (++stringBytes > limits.maxStringBytes) {
                return "a string is longer than " + std::to_string(limits.maxStringBytes) + " bytes";
            }
            continue;
        }
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            continue;
        }
        if (!open.empty()) {
            open.back().any = open.back().any || (c != ']' && c != '}');
        }
        if (c == '"') {
            inString = true;
            stringBytes = 0;
        } else if (c == '[' || c == '{') {
            if (static_cast<int>(open.size()) >= limits.maxDepth) {
                return "nested deeper than " + std::to_string(limits.maxDepth);
            }
            open.push_back({});
        } else if (c == ']' || c == '}') {
            if (!open.empty()) {
                open.pop_back();
            }
        } else if (c == ',' && !open.empty()) {
            // n separators mean n + 1 items.
            if (++open.back().commas >= limits.maxItems) {
                return "a list or object holds more than " + std::to_string(limits.maxItems) + " items";
            }
        }
    }
    return {};
}

} // namespace vesk
