/*
 * Names, recognises, converts and prints the values that pass between scripts and the game. The
 * switches on index() depend on the order of the alternatives in ScriptValue, with nil at 0, so
 * reordering that variant means changing them too. ConvertForType builds its error text from
 * VariableTypeName and DescribeValue.
 */
#include "platform/dialogue/ScriptValue.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace vesk {

std::string_view VariableTypeName(VariableType type) {
    switch (type) {
    case VariableType::Bool:
        return "bool";
    case VariableType::Int:
        return "int";
    case VariableType::Number:
        return "number";
    case VariableType::String:
        return "string";
    }
    return "?";
}

// Compares with VariableTypeName, so both directions share one spelling. The match is exact, and
// `out` is untouched on failure.
bool ParseVariableType(std::string_view name, VariableType& out) {
    for (VariableType t :
         {VariableType::Bool, VariableType::Int, VariableType::Number, VariableType::String}) {
        if (VariableTypeName(t) == name) {
            out = t;
            return true;
        }
    }
    return false;
}

bool TypeOfValue(const ScriptValue& value, VariableType& out) {
    switch (value.index()) {
    case 1:
        out = VariableType::Bool;
        return true;
    case 2:
        out = VariableType::Int;
        return true;
    case 3:
        out = VariableType::Number;
        return true;
    case 4:
        out = VariableType::String;
        return true;
    default:
        return false;
    }
}

bool ConvertForType(VariableType type, const ScriptValue& value, ScriptValue& out, std::string& error) {
    switch (type) {
    case VariableType::Bool:
        if (const bool* b = std::get_if<bool>(&value)) {
            out = *b;
            return true;
        }
        break;
    case VariableType::Int:
        if (const int* i = std::get_if<int>(&value)) {
            out = *i;
            return true;
        }
        if (const double* d = std::get_if<double>(&value)) {
            // 3.0 becomes 3, while 2.5, NaN and infinity are refused. The range test must come
            // before the cast, because converting a double that does not fit an int is undefined.
            if (std::isfinite(*d) && std::floor(*d) == *d && *d >= std::numeric_limits<int>::min() &&
                *d <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(*d);
                return true;
            }
        }
        break;
    case VariableType::Number:
        if (const int* i = std::get_if<int>(&value)) {
            // Without the cast the variant would hold an int, and TypeOfValue would report Int for
            // a number slot.
            out = static_cast<double>(*i);
            return true;
        }
        if (const double* d = std::get_if<double>(&value)) {
            out = *d;
            return true;
        }
        break;
    case VariableType::String:
        if (const std::string* s = std::get_if<std::string>(&value)) {
            out = *s;
            return true;
        }
        break;
    }
    // Reached by each case that found no fit, nil included; 2.5 for an int slot gives "expected
    // int, given 2.5".
    error = "expected " + std::string(VariableTypeName(type)) + ", given " + DescribeValue(value);
    return false;
}

std::string DescribeValue(const ScriptValue& value) {
    switch (value.index()) {
    case 1:
        return std::get<bool>(value) ? "true" : "false";
    case 2:
        return std::to_string(std::get<int>(value));
    case 3: {
        std::ostringstream s;
        // The classic locale keeps the decimal point a `.` whatever the global locale is. The
        // stream's default precision shows six significant digits, so 0.1234567 prints as
        // 0.123457.
        s.imbue(std::locale::classic());
        s << std::get<double>(value);
        return s.str();
    }
    case 4:
        return "\"" + std::get<std::string>(value) + "\"";
    default:
        return "nil";
    }
}

} // namespace vesk
