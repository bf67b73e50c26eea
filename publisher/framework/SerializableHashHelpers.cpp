/*
 * Chooses array sizes for the hash collections: a prime table is built once on first use, GetPrime
 * picks from it, and ExpandPrime doubles a size before asking GetPrime.
 */
#include "publisher/framework/SerializableHashHelpers.h"

#include <cmath>

namespace vesk::com::velnor::zentriks {

namespace {

bool IsPrime(int64_t n) {
    if (n < 2) {
        return false;
    }
    for (int64_t d = 2; d * d <= n; ++d) {
        if (n % d == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

const std::vector<int32_t>& HashHelpers::primes() {
    static const std::vector<int32_t> table = [] {
        std::vector<int32_t> t{3, 7};
        while (t.size() < 103) {
            // The search starts just above 1.2 times the last prime: 7 gives 8 + 1 = 9, and the
            // next prime found is 11.
            int64_t n = static_cast<int64_t>(std::floor(1.2 * t.back())) + 1;
            while (!IsPrime(n)) {
                ++n;
            }
            t.push_back(static_cast<int32_t>(n));
        }
        t.push_back(MaxPrimeArrayLength);
        return t;
    }();
    return table;
}

int32_t HashHelpers::GetPrime(int64_t min) {
    if (min < 0) {
        throw CollectionError(CollectionError::Kind::InvalidArgument, "Arg_HTCapacityOverflow");
    }
    for (int32_t p : primes()) {
        if (p >= min) {
            return p;
        }
    }
    // A request between the last table entry and INT32_MAX comes back unchanged, prime or not.
    return static_cast<int32_t>(min);
}

int32_t HashHelpers::ExpandPrime(int32_t oldSize) {
    // Doubling as unsigned keeps large sizes from overflowing int32_t; 3 doubles to 6 and grows to
    // 7.
    const uint32_t newSize = 2u * static_cast<uint32_t>(oldSize);
    if (newSize > static_cast<uint32_t>(MaxPrimeArrayLength) && MaxPrimeArrayLength > oldSize) {
        return MaxPrimeArrayLength;
    }
    return GetPrime(newSize);
}

} // namespace vesk::com::velnor::zentriks
