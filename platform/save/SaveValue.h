#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vesk {

// The run-time types of stored values; the order is SaveValue's alternative order.
enum class SaveType : uint8_t { Int, Float, Bool, String, IntList, BoolList };

// A stored value with its run-time type.
using SaveValue = std::variant<int32_t, float, bool, std::string, std::vector<int32_t>, std::vector<bool>>;

inline SaveType TypeOf(const SaveValue& value) {
    return static_cast<SaveType>(value.index());
}
// The type's tag in the files: "int", "float", "bool", "string", "int_list", "bool_list".
std::string_view SaveTypeName(SaveType type);

// Everything a store holds, by key (sorted, so files come out the same for the same content).
using SaveEntries = std::map<std::string, SaveValue, std::less<>>;

} // namespace vesk
