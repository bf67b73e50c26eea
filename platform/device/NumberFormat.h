#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// Number text that reads the same on every machine: '.' for decimals, ',' between thousands,
// whatever the process locale says. Rounding works on the exact binary value and takes halves
// away from zero (0.125 gives "0.13"; 2.675 is stored just below itself and gives "2.67"). A
// result that rounds to zero carries no minus sign. NaN and the infinities print as "NaN",
// "Infinity" and "-Infinity". Decimal counts are clamped to 0..20.

// Grouped thousands with a fixed number of decimals: (1234567, 0) -> "1,234,567"; (1234.5, 2) -> "1,234.50".
std::string FormatGrouped(double value, int decimals = 0);
std::string FormatGrouped(int64_t value);
// Fixed decimals, no grouping: (3.14159, 2) -> "3.14".
std::string FormatFixed(double value, int decimals);
// Fixed decimals with the integer part padded with zeros: (5, 2, 2) -> "05.00"; (-5, 2, 2) -> "-05.00".
std::string FormatZeroPadded(double value, int integerDigits, int decimals);
// Shortest text of up to `significantDigits` digits, switching to "1.5E+07" form when the
// exponent is at least that count or below -4: (1.5, 7) -> "1.5"; (0.00001, 7) -> "1E-05".
std::string FormatGeneral(double value, int significantDigits = 7);

// Parsing accepts ASCII blanks around the number and a leading '+'; everything else must be
// the number itself. Out-of-range values and (for the floating forms) NaN and infinities give none.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

} // namespace vesk
