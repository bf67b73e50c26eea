/*
 * Pins down the exact text of numbers shown to players and the strictness of reading them back.
 * Formatting covers grouped, fixed, zero-padded and general forms, with rounding decided by the
 * stored binary value instead of the decimal literal. Parsing returns an empty optional for
 * malformed or out-of-range text, so a failure cannot be mistaken for zero.
 */
#include "platform/device/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vesk {
namespace {

TEST(NumberFormat, GroupedIntegers) {
    // The smallest int64_t has no positive counterpart in its type, so simply negating it before
    // taking digits would overflow.
    const std::vector<std::pair<int64_t, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-1234, "-1,234"},
        {1234567, "1,234,567"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatGrouped(value), text);
    }
}

TEST(NumberFormat, DecimalFormsTable) {
    // Unscoped, so the table can use the bare names and the failure message can print the form as
    // a number.
    enum Form { Grouped, Fixed, Padded2 };
    struct Case {
        Form form;
        double value;
        int decimals;
        std::string text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Rounding can add a digit, and grouping and padding must follow it: 999.995 becomes 1,000.00
    // and 9.999 becomes 10.00. The value 2.675 is stored slightly below the half and gives 2.67,
    // while 12.345 is stored slightly above and gives 12.35. At 1e21 the value is past the int64_t
    // range, so its digits cannot come from a cast to that type.
    const std::vector<Case> cases = {
        {Grouped, 1234.5, 2, "1,234.50"},
        {Grouped, 1234567.0, 0, "1,234,567"},
        {Grouped, 999.995, 2, "1,000.00"}, // stored just above the half
        {Grouped, 1.005, 2, "1.00"},       // stored just below the half
        {Grouped, 0.125, 2, "0.13"},       // an exact half goes away from zero
        {Grouped, -0.125, 2, "-0.13"},
        {Grouped, 2.5, 0, "3"},
        {Grouped, -2.5, 0, "-3"},
        {Grouped, -0.001, 2, "0.00"}, // no minus on zero
        {Grouped, 1e21, 0, "1,000,000,000,000,000,000,000"},
        {Grouped, nan, 2, "NaN"},
        {Grouped, -inf, 0, "-Infinity"},
        {Fixed, 3.14159, 2, "3.14"},
        {Fixed, 2.675, 2, "2.67"},
        {Fixed, 0.5, 0, "1"},
        {Fixed, 1e-7, 3, "0.000"},
        {Fixed, 123456789.0, 1, "123456789.0"},
        {Fixed, 1.0, 25, "1.00000000000000000000"}, // decimals clamp at 20
        {Padded2, 5.0, 2, "05.00"},
        {Padded2, -5.0, 2, "-05.00"},
        {Padded2, 9.999, 2, "10.00"},
        {Padded2, 12.345, 2, "12.35"},
        {Padded2, 0.4, 0, "00"},
        {Padded2, 123.0, 1, "123.0"},
    };
    for (const Case& c : cases) {
        std::string got;
        switch (c.form) {
        case Grouped:
            got = FormatGrouped(c.value, c.decimals);
            break;
        case Fixed:
            got = FormatFixed(c.value, c.decimals);
            break;
        case Padded2:
            // The 2 is the least number of digits before the point. The sign is not counted, so -5
            // gives -05.00, and longer numbers are not cut.
            got = FormatZeroPadded(c.value, 2, c.decimals);
            break;
        }
        EXPECT_EQ(got, c.text) << c.value << " form " << c.form;
    }
}

TEST(NumberFormat, GeneralFormWithSevenDigits) {
    // Seven significant digits are kept and trailing zeros dropped. The exponent form starts when
    // the rounded value needs more than seven whole digits, or below 0.0001. It is chosen after
    // rounding: 9999999.5 rounds up to eight digits and so becomes 1E+07. Seven digits also hide
    // float noise, so 0.1f widened to double still prints as 0.1.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0"},
        {7.0, "7"},
        {1.5, "1.5"},
        {-3.25, "-3.25"},
        {static_cast<double>(0.1f), "0.1"},
        {static_cast<double>(1234567.8f), "1234568"},
        {12345678.0, "1.234568E+07"},
        {9999999.5, "1E+07"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.0 / 3.0, "0.3333333"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatGeneral(value, 7), text) << value;
    }
}

TEST(NumberParse, IntegersTable) {
    struct Case {
        std::string text;
        std::optional<int32_t> i32;
        std::optional<int64_t> i64;
    };
    // Blanks around the number and one sign are allowed, but everything in between must be digits.
    // Grouped text such as 1,000 is refused, so FormatGrouped output does not read back.
    // 2147483648 is one above the 32-bit maximum: it fails there and passes as 64-bit.
    const std::vector<Case> cases = {
        {"42", 42, 42},
        {" 12", 12, 12},
        {"12\t", 12, 12},
        {"+7", 7, 7},
        {"-0", 0, 0},
        {"007", 7, 7},
        {"-2147483648", INT32_MIN, INT32_MIN},
        {"2147483648", std::nullopt, 2147483648LL},
        {"", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"12a", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
        {"1,000", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseInt32(c.text), c.i32) << "'" << c.text << "'";
        EXPECT_EQ(ParseInt64(c.text), c.i64) << "'" << c.text << "'";
    }
}

TEST(NumberParse, FloatsTable) {
    struct Case {
        std::string text;
        std::optional<float> f;
    };
    // The expected values are exact in binary, so they can be compared without a tolerance. Words
    // such as nan and inf, hex floats and a decimal comma are refused.
    const std::vector<Case> cases = {
        {"1.50", 1.5f},
        {" 12 ", 12.0f},
        {"-0.25", -0.25f},
        {"+2", 2.0f},
        {".5", 0.5f},
        {"1e3", 1000.0f},
        {"1,5", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e40", std::nullopt},
        {"", std::nullopt},
        {"1.2.3", std::nullopt},
        {"0x1p3", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseFloat(c.text), c.f) << "'" << c.text << "'";
    }
    // The same text fails as a float, whose largest value is about 3.4e38, but is well within a
    // double.
    EXPECT_EQ(ParseDouble("1e40"), 1e40);
    EXPECT_EQ(ParseDouble("0.1"), 0.1);
}

} // namespace
} // namespace vesk
