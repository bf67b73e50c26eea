#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vesk::com::velnor::zentriks {

// What the serializable collections raise; the message is the fault's key ("Argument_AddingDuplicate").
class CollectionError : public std::logic_error {
public:
    enum class Kind { InvalidArgument, KeyNotFound, InvalidOperation, NotSupported, OutOfRange };
    CollectionError(Kind kind, const std::string& message) : std::logic_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// Capacities of the serializable collections: a table of primes growing by about 1.2.
struct HashHelpers {
    static constexpr int32_t MaxPrimeArrayLength = 2146435069;
    static const std::vector<int32_t>& primes();
    static int32_t GetPrime(int64_t min);
    static int32_t GetMinPrime() { return primes().front(); }
    static int32_t ExpandPrime(int32_t oldSize);
};

// The key's hash with the sign bit cleared.
template <typename K>
int32_t PositiveHash(const K& key) {
    return static_cast<int32_t>(static_cast<uint32_t>(std::hash<K>{}(key)) & 0x7FFFFFFFu);
}

} // namespace vesk::com::velnor::zentriks
