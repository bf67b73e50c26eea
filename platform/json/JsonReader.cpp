/*
 * Parses JSON text straight into an nlohmann tree by recursive descent. A Reader is made for each
 * call; Document reads a single value, Value picks the method by its first character, and Object
 * and Array call Value again for what they hold. They share the cursor p_, which moves only
 * forward and on success stands just past what was read. The first false ends the whole read, with
 * no recovery, and the tree then holds whatever was built so far.
 */
#include "platform/json/JsonReader.h"

#include "platform/device/Utf.h"
#include "platform/save/Utf8Check.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace vesk {

namespace {

using nlohmann::json;

class Reader {
public:
    Reader(std::string_view text, const JsonLimits& limits)
        : p_(text.data()), end_(text.data() + text.size()), limits_(limits) {}

    bool Document(json& out) {
        // nlohmann skips a byte-order mark; such a text goes to it.
        if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) {
            return false;
        }
        SkipSpace();
        if (!Value(out, 0)) {
            return false;
        }
        SkipSpace();
        // Only white space may follow the value, so "1 2" is refused.
        return p_ == end_;
    }

private:
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) {
            ++p_;
        }
    }

    // The length is tested first so the comparison stays inside the text. What follows the word is
    // left to the caller: "truex" passes here and is refused at the x.
    bool Literal(std::string_view word) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) {
            return false;
        }
        p_ += word.size();
        return true;
    }

    // depth counts the containers already open around this value, so the outermost one is read at
    // depth 1 and a maxDepth of 64 lets 64 of them nest, as CheckJsonLimits does.
    bool Value(json& out, int depth) {
        if (p_ == end_) {
            return false;
        }
        switch (*p_) {
        case '{':
            return Object(out, depth + 1);
        case '[':
            return Array(out, depth + 1);
        case '"': {
            out = json::string_t();
            return String(out.get_ref<json::string_t&>());
        }
        case 't':
            out = true;
            return Literal("true");
        case 'f':
            out = false;
            return Literal("false");
        case 'n':
            out = nullptr;
            return Literal("null");
        default:
            return Number(out);
        }
    }

    bool Object(json& out, int depth) {
        // The fixed bound holds whatever the caller's limits say, since each level uses stack.
        if (depth > kMaxJsonReaderDepth || depth > limits_.maxDepth) {
            return false;
        }
        ++p_; // {
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (size_t count = 1;; ++count) {
            // count is the member about to be read: with maxItems 3 the fourth is refused. Asking
            // for a quote here also refuses a comma before the closing brace.
            if (count > limits_.maxItems || p_ == end_ || *p_ != '"') {
                return false;
            }
            std::string key;
            if (!String(key)) {
                return false;
            }
            SkipSpace();
            if (p_ == end_ || *p_ != ':') {
                return false;
            }
            ++p_;
            SkipSpace();
            // A repeated key: the last value stands.
            json& slot = members[std::move(key)];
            slot = nullptr;
            if (!Value(slot, depth)) {
                return false;
            }
            SkipSpace();
            if (p_ == end_) {
                return false;
            }
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') {
                return false;
            }
            ++p_;
            SkipSpace();
        }
    }

    bool Array(json& out, int depth) {
        if (depth > kMaxJsonReaderDepth || depth > limits_.maxDepth) {
            return false;
        }
        ++p_; // [
        out = json::array();
        auto& items = out.get_ref<json::array_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (size_t count = 1;; ++count) {
            if (count > limits_.maxItems) {
                return false;
            }
            // The element is built in place. Nested values grow their own containers, so the
            // reference from back() stays good until the next element is added.
            items.emplace_back();
            if (!Value(items.back(), depth)) {
                return false;
            }
            SkipSpace();
            if (p_ == end_) {
                return false;
            }
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') {
                return false;
            }
            ++p_;
            SkipSpace();
        }
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }

    // Four hex digits after "\u".
    bool Unit(uint32_t& unit) {
        if (end_ - p_ < 4) {
            return false;
        }
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(p_[i]);
            if (h < 0) {
                return false;
            }
            // Each digit shifts the earlier ones up four bits: 00e9 gives 14 * 16 + 9 = 233.
            unit = unit << 4 | static_cast<uint32_t>(h);
        }
        p_ += 4;
        return true;
    }

    // Expects p_ on the opening quote and out empty, then decodes by turns a run of plain bytes
    // and one escape. Object uses it for keys, Value for string values.
    bool String(std::string& out) {
        ++p_; // "
        const char* const from = p_;
        for (;;) {
            // A run of plain bytes: no quote, backslash or control character. Multi-byte UTF-8
            // sequences hold no ASCII bytes, so a run ends between whole characters.
            const char* run = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20) {
                ++p_;
            }
            const std::string_view plain(run, static_cast<size_t>(p_ - run));
            if (!save_detail::IsValidUtf8(plain)) {
                return false;
            }
            out.append(plain);
            if (p_ == end_) {
                return false;
            }
            const char c = *p_++;
            if (c == '"') {
                // As written, escapes included.
                return static_cast<size_t>(p_ - 1 - from) <= limits_.maxStringBytes;
            }
            if (c != '\\') {
                return false; // a control character
            }
            if (p_ == end_) {
                return false;
            }
            switch (*p_++) {
            case '"':
                out.push_back('"');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case '/':
                out.push_back('/');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                uint32_t unit;
                if (!Unit(unit)) {
                    return false;
                }
                if (unit >= 0xDC00 && unit <= 0xDFFF) {
                    return false; // a low surrogate alone
                }
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    uint32_t low;
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') {
                        return false;
                    }
                    p_ += 2;
                    if (!Unit(low) || low < 0xDC00 || low > 0xDFFF) {
                        return false;
                    }
                    // The pair d83d, de00 gives 0x10000 + (0x3d << 10) + 0x200 = 0x1f600.
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, static_cast<char32_t>(unit));
                break;
            }
            default:
                return false;
            }
        }
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // Checks the JSON grammar by hand before converting, because strtod also takes forms JSON
    // bars, such as hexadecimal or "inf". Value sends every character it does not know here, so
    // this is also where stray characters are refused.
    bool Number(json& out) {
        const char* from = p_;
        const bool negative = p_ != end_ && *p_ == '-';
        if (negative) {
            ++p_;
        }
        if (p_ == end_ || !Digit(*p_)) {
            return false;
        }
        // A leading zero ends the whole part: in "01" the 1 is left over and the caller refuses
        // it.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && Digit(*p_)) {
                ++p_;
            }
        }
        bool integer = true;
        if (p_ != end_ && *p_ == '.') {
            integer = false;
            ++p_;
            if (p_ == end_ || !Digit(*p_)) {
                return false;
            }
            while (p_ != end_ && Digit(*p_)) {
                ++p_;
            }
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            // An exponent makes a float even of a whole number: 1e2 is stored as 100.0.
            integer = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) {
                ++p_;
            }
            if (p_ == end_ || !Digit(*p_)) {
                return false;
            }
            while (p_ != end_ && Digit(*p_)) {
                ++p_;
            }
        }
        if (integer) {
            // Integers that do not fit their type are read as floats, as nlohmann reads them.
            if (negative) {
                int64_t v = 0;
                auto [end, ec] = std::from_chars(from, p_, v);
                if (ec == std::errc() && end == p_) {
                    out = static_cast<json::number_integer_t>(v);
                    return true;
                }
            } else {
                // 18446744073709551615 is the largest value that fits; one more fails here and
                // falls through to the double below.
                uint64_t v = 0;
                auto [end, ec] = std::from_chars(from, p_, v);
                if (ec == std::errc() && end == p_) {
                    out = static_cast<json::number_unsigned_t>(v);
                    return true;
                }
            }
        }
        // strtod needs a terminated string, which a string_view does not promise.
        const std::string token(from, p_);
        char* end = nullptr;
        const double v = std::strtod(token.c_str(), &end);
        // 1e999 overflows to infinity and is refused. The end check catches a strtod that stops
        // early, as it does under a locale whose decimal point is not a dot.
        if (end != token.c_str() + token.size() || !std::isfinite(v)) {
            return false;
        }
        out = static_cast<json::number_float_t>(v);
        return true;
    }

    // Both pointers go into the caller's text, and limits_ refers to an object held elsewhere, so
    // text and limits must outlive the Reader.
    const char* p_;
    const char* end_;
    const JsonLimits& limits_;
};

// Past anything a text can hold: the reader's own depth alone.
constexpr JsonLimits kNoLimits{
    .maxBytes = SIZE_MAX, .maxDepth = kMaxJsonReaderDepth, .maxItems = SIZE_MAX, .maxStringBytes = SIZE_MAX};

} // namespace

bool ReadStrictJson(std::string_view text, nlohmann::json& out) {
    Reader reader(text, kNoLimits);
    return reader.Document(out);
}

bool ReadStrictJson(std::string_view text, const JsonLimits& limits, nlohmann::json& out) {
    // The Reader does not look at maxBytes, so the size is tested here.
    if (text.size() > limits.maxBytes) {
        return false;
    }
    Reader reader(text, limits);
    return reader.Document(out);
}

} // namespace vesk
