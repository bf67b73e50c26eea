/*
 * Wraps a std::tuple of two to four items as a hashable value. GetHashCode mixes the item hashes
 * from H, and the std::hash specialization at the end passes the result on to hash containers.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>

namespace vesk::com::velnor::zentriks {

// Small immutable tuples with item-wise equality and a combined hash, usable as map keys.
template <typename... T>
class SerializableTuple {
    static_assert(sizeof...(T) >= 2 && sizeof...(T) <= 4);

public:
    // Hash collections that fill unused slots with TKey{} need this constructor.
    SerializableTuple() = default;
    explicit SerializableTuple(T... items) : items_(std::move(items)...) {}

    template <size_t I>
    const auto& Item() const {
        return std::get<I>(items_);
    }
    bool operator==(const SerializableTuple& other) const { return items_ == other.items_; }

    // 32-bit, wrapping: (h1*33)^h2; ((h1*33)^h2)*33^h3; (h3*33)^(((h1*33)^h2)*33)^h4.
    int32_t GetHashCode() const {
        const uint32_t h1 = H<0>(), h2 = H<1>();
        // Item hashes 1 and 2 give 33 ^ 2 = 35; a third hash of 3 gives 1155 ^ 3 = 1152.
        const uint32_t a = (h1 * 33u) ^ h2;
        if constexpr (sizeof...(T) == 2) {
            return static_cast<int32_t>(a);
        } else if constexpr (sizeof...(T) == 3) {
            return static_cast<int32_t>((a * 33u) ^ H<2>());
        } else {
            // The third item is multiplied on its own here, so this does not extend the three-item
            // result: hashes 1, 2, 3, 4 give 99 ^ 1155 ^ 4 = 1252.
            return static_cast<int32_t>((H<2>() * 33u) ^ (a * 33u) ^ H<3>());
        }
    }
    std::string ToString() const {
        std::ostringstream out;
        out << "(";
        std::apply(
            [&](const auto&... item) {
                size_t i = 0;
                ((out << (i++ ? ", " : "") << item), ...);
            },
            items_);
        out << ")";
        return out.str();
    }

private:
    // Keeps the low 32 bits of std::hash. The item type must be default constructible and
    // comparable.
    template <size_t I>
    uint32_t H() const {
        using E = std::tuple_element_t<I, std::tuple<T...>>;
        const E& item = std::get<I>(items_);
        // An empty item hashes to 0.
        return item == E{} ? 0u : static_cast<uint32_t>(std::hash<E>{}(item));
    }
    std::tuple<T...> items_{};
};

} // namespace vesk::com::velnor::zentriks

template <typename... T>
struct std::hash<vesk::com::velnor::zentriks::SerializableTuple<T...>> {
    size_t operator()(const vesk::com::velnor::zentriks::SerializableTuple<T...>& t) const {
        // Going through uint32_t prevents sign extension: -1 becomes 4294967295 where size_t has
        // 64 bits.
        return static_cast<size_t>(static_cast<uint32_t>(t.GetHashCode()));
    }
};
