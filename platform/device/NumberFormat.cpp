/*
 * Formats and parses numbers without consulting the process locale. Floating values are first
 * expanded to their exact decimal digits, and rounding then works on those digit strings, so no
 * second binary rounding can creep in. The sign is kept apart from the digits until the end, which
 * lets padding, grouping and the check for a zero result ignore it. Parsing trims the text and
 * then requires the whole remainder to be one number.
 */
#include "platform/device/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace vesk {

namespace {

// Also caps the integer width in FormatZeroPadded.
constexpr int kMaxDecimals = 20;

struct Digits {
    std::string integer;  // no leading zeros except a single "0"
    std::string fraction; // exact, possibly long
};

// The exact decimal expansion of |value| (finite). A double's fraction ends at its lowest set
// bit, so 53 - exponent digits always suffice.
Digits ExactDigits(double value) {
    // frexp gives a magnitude in [0.5, 1) times 2^exponent, so the lowest of 53 bits is worth
    // 2^(exponent - 53) and needs 53 - exponent decimals. For 0.125 the exponent is -2 and 55
    // decimals are printed, the surplus being zeros. From 2^53 up there is no fraction. The cap of
    // 1100 still covers the smallest subnormal, 2^-1074.
    int exponent = 0;
    std::frexp(value, &exponent);
    const int precision = std::clamp(53 - exponent, 0, 1100);
    // Holds either extreme: 309 integer digits with no fraction, or a short integer with 1100
    // decimals.
    std::array<char, 1500> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::fixed, precision);
    const std::string_view text(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    const size_t point = text.find('.');
    Digits d;
    d.integer = std::string(text.substr(0, point));
    if (point != std::string_view::npos) {
        d.fraction = std::string(text.substr(point + 1));
    }
    return d;
}

// Adds one unit in the last place of a digit string; returns true when it overflowed ("99" -> "00").
bool Increment(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return false;
        }
    }
    return true;
}

// Rounds |value| to `decimals`: integer and fraction digit strings.
Digits RoundFixed(double value, int decimals) {
    Digits d = ExactDigits(value);
    const size_t keep = static_cast<size_t>(decimals);
    // The digits are exact, so the first dropped digit alone settles the direction, and an exact
    // half goes up in magnitude.
    const bool up = d.fraction.size() > keep && d.fraction[keep] >= '5';
    d.fraction.resize(keep, '0');
    if (up) {
        // The carry runs from fraction to integer. With one decimal, 9.96 has "9" and "9", both
        // wrap to "0", and the inserted 1 gives "10.0". With no decimals the empty fraction passes
        // the carry straight on, so 2.5 becomes "3".
        if (Increment(d.fraction) && Increment(d.integer)) {
            d.integer.insert(d.integer.begin(), '1');
        }
    }
    return d;
}

bool AllZero(const Digits& d) {
    return std::all_of(d.integer.begin(), d.integer.end(), [](char c) { return c == '0'; }) &&
           std::all_of(d.fraction.begin(), d.fraction.end(), [](char c) { return c == '0'; });
}

// Expects digits without a sign. A comma goes in wherever the digits left are a multiple of three:
// "1234567" gets one before index 1 and one before index 4.
std::string Group(const std::string& integer) {
    std::string out;
    out.reserve(integer.size() + integer.size() / 3);
    for (size_t i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(integer[i]);
    }
    return out;
}

std::optional<std::string> NonFinite(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    return std::nullopt;
}

std::string Compose(double value, int decimals, bool grouped, int integerDigits) {
    if (auto special = NonFinite(value)) {
        return *special;
    }
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    Digits d = RoundFixed(value, decimals);
    // Tested after rounding, so -0.004 with two decimals prints "0.00".
    const bool negative = std::signbit(value) && !AllZero(d);
    // The width counts integer digits only, not the sign. Padding comes before the sign is added,
    // so the minus stays in front of the zeros.
    if (d.integer.size() < static_cast<size_t>(integerDigits)) {
        d.integer.insert(0, static_cast<size_t>(integerDigits) - d.integer.size(), '0');
    }
    std::string out = negative ? "-" : "";
    out += grouped ? Group(d.integer) : d.integer;
    if (decimals > 0) {
        out += '.';
        out += d.fraction;
    }
    return out;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars rejects a leading plus, so one is removed here. It stays when another sign
    // follows or nothing does, so that "+-5" and "+" fail to parse.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) {
        return std::nullopt;
    }
    T value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early is a failure too: "12abc" reads 12 but leaves text over.
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan" as valid numbers, so they are turned away here.
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

} // namespace

std::string FormatGrouped(double value, int decimals) {
    return Compose(value, decimals, true, 1);
}

// Stays in integers throughout, because a double cannot hold every value above 2^53.
std::string FormatGrouped(int64_t value) {
    const bool negative = value < 0;
    // Work on the unsigned magnitude so INT64_MIN is fine.
    const uint64_t magnitude = negative ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
    std::string out = negative ? "-" : "";
    out += Group(std::to_string(magnitude));
    return out;
}

std::string FormatFixed(double value, int decimals) {
    return Compose(value, decimals, false, 1);
}

std::string FormatZeroPadded(double value, int integerDigits, int decimals) {
    return Compose(value, decimals, false, std::clamp(integerDigits, 1, kMaxDecimals));
}

std::string FormatGeneral(double value, int significantDigits) {
    if (auto special = NonFinite(value)) {
        return *special;
    }
    significantDigits = std::clamp(significantDigits, 1, 17);
    // Zero, negative zero included, has no leading nonzero digit for the search below to find.
    if (value == 0) {
        return "0";
    }
    const Digits exact = ExactDigits(value);
    const std::string all = exact.integer + exact.fraction;
    const size_t first = all.find_first_not_of('0');
    // Power of ten of the first significant digit. 0.0012 gives "00012...", so first is 3 and the
    // exponent is 1 - 3 - 1 = -3.
    int exponent = static_cast<int>(exact.integer.size()) - static_cast<int>(first) - 1;
    const size_t count = static_cast<size_t>(significantDigits);
    std::string digits = all.substr(first, count);
    digits.resize(count, '0');
    // When every kept digit wraps, the number gains a place: 9.9999999 at seven digits becomes
    // "1000000" with exponent 1, and prints as "10".
    if (first + count < all.size() && all[first + count] >= '5' && Increment(digits)) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    std::string out = std::signbit(value) ? "-" : "";
    // Uses the exponent after rounding, so 9999999.6 at seven digits becomes "1E+07".
    if (exponent >= significantDigits || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const std::string e = std::to_string(std::abs(exponent));
        out += e.size() < 2 ? "0" + e : e;
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits;
            // Restores the integer zeros trimmed above: 1500 is held as "15" with exponent 3 and
            // needs two more.
            out.append(whole - digits.size(), '0');
        } else {
            out.append(digits, 0, whole);
            out += '.';
            out.append(digits, whole);
        }
    }
    return out;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    return ParseWhole<int32_t>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseWhole<int64_t>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return ParseWhole<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseWhole<double>(text);
}

} // namespace vesk
