/*
 * Stores a hash multimap in parallel arrays that share one slot index. Add appends a pair at slot
 * count and pushes that slot onto the front of its bucket's chain, so FindEntries walks a key's
 * pairs newest first; TryGetValue takes the front one, and operator[] reverses the list for its
 * view. Slots 0 to count - 1 are the live ones, as pairs are not removed singly. Add, and Clear on
 * a non-empty lookup, raise version, which a view compares before it reads elements.
 */
#pragma once

#include "publisher/framework/SerializableHashHelpers.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vesk::com::velnor::zentriks {

// A multimap in plain arrays (see SerializableDictionary): pairs are only added, any number per
// key; a key's elements come back oldest first, its newest through TryGetValue.
template <typename TKey, typename TElement>
class SerializableLookup {
public:
    virtual ~SerializableLookup() = default;

    int32_t Count() const { return count; }
    int32_t Capacity() const { return static_cast<int32_t>(buckets.size()); }
    // An override must stay in step with KeyHash: keys that compare equal here need the same hash,
    // or FindEntries looks in the wrong chain or rejects the slot on its hash.
    virtual bool KeyEquals(const TKey& a, const TKey& b) const { return a == b; }
    virtual int32_t KeyHash(const TKey& key) const { return PositiveHash(key); }

    void Add(const TKey& key, TElement element) {
        // The arrays have size zero after TrimExcess on an empty lookup; this restores the
        // smallest table size and keeps the modulo below from dividing by zero.
        if (buckets.empty()) {
            Initialize(0, false);
        }
        const int32_t hash = KeyHash(key);
        // Growing has to come before the bucket is computed, because Resize changes the modulus.
        if (count == Capacity()) {
            Resize();
        }
        const size_t bucket = static_cast<size_t>(hash) % buckets.size();
        const size_t i = static_cast<size_t>(count++);
        entriesHashCode[i] = hash;
        entriesKey[i] = key;
        entriesValue[i] = std::move(element);
        // The old chain head becomes this slot's successor, which is what keeps chains newest
        // first.
        entriesNext[i] = buckets[bucket];
        buckets[bucket] = static_cast<int32_t>(i);
        ++version;
    }
    bool Contains(const TKey& key) const { return FindEntry(key) >= 0; }
    bool TryGetValue(const TKey& key, TElement& element) const {
        const int32_t i = FindEntry(key);
        // A missing key overwrites the output with a default element, so the caller's earlier
        // value is not kept.
        element = i >= 0 ? entriesValue[static_cast<size_t>(i)] : TElement{};
        return i >= 0;
    }

    // One key's elements, oldest first, read from the lookup when produced; fails once the lookup
    // changed after the view was made.
    class LookupCollection {
    public:
        int32_t Count() const { return static_cast<int32_t>(indexes_.size()); }
        std::vector<TElement> Elements() const {
            Check();
            std::vector<TElement> out;
            for (int32_t i : indexes_) {
                out.push_back(lookup_->entriesValue[static_cast<size_t>(i)]);
            }
            return out;
        }
        bool Contains(const TElement& e) const {
            const auto all = Elements();
            return std::find(all.begin(), all.end(), e) != all.end();
        }
        void CopyTo(std::vector<TElement>& array, int32_t arrayIndex) const {
            Check();
            for (size_t k = 0; k < indexes_.size(); ++k) {
                // at() throws std::out_of_range when the target is too short; elements copied
                // before that point stay written.
                array.at(static_cast<size_t>(arrayIndex) + k) =
                    lookup_->entriesValue[static_cast<size_t>(indexes_[k])];
            }
        }
        [[noreturn]] void Add(const TElement&) {
            throw CollectionError(CollectionError::Kind::NotSupported, "");
        }

    private:
        friend class SerializableLookup;
        // Private, so views come from operator[]. The view holds a plain pointer, so the lookup
        // must outlive it and stay at the same address.
        LookupCollection(const SerializableLookup& l, std::vector<int32_t> idx)
            : lookup_(&l), version_(l.version), indexes_(std::move(idx)) {}
        void Check() const {
            if (version_ != lookup_->version) {
                throw CollectionError(CollectionError::Kind::InvalidOperation,
                                      "InvalidOperation_EnumFailedVersion");
            }
        }
        const SerializableLookup* lookup_;
        int32_t version_;
        std::vector<int32_t> indexes_;
    };

    // An unknown key gives an empty view rather than an error.
    LookupCollection operator[](const TKey& key) const {
        std::vector<int32_t> slots = FindEntries(key);
        std::reverse(slots.begin(), slots.end());
        return LookupCollection(*this, std::move(slots));
    }

    // One per distinct key, in the order each key first occurs in slot order.
    std::vector<TKey> GroupingKeys() const {
        std::vector<TKey> keys;
        for (int32_t i = 0; i < count; ++i) {
            const TKey& k = entriesKey[static_cast<size_t>(i)];
            // Compares against each key already collected, so the cost grows with slots times
            // distinct keys. Of keys that KeyEquals treats as equal, the first one stored is
            // returned.
            if (std::none_of(keys.begin(), keys.end(),
                             [&](const TKey& seen) { return KeyEquals(seen, k); })) {
                keys.push_back(k);
            }
        }
        return keys;
    }

    void Clear() {
        // Clearing an empty lookup leaves version alone, so existing views keep working. Capacity
        // is kept in either case.
        if (count > 0) {
            std::fill(buckets.begin(), buckets.end(), -1);
            for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
                entriesHashCode[i] = 0;
                entriesNext[i] = -1;
                entriesKey[i] = TKey{};
                entriesValue[i] = TElement{};
            }
            count = 0;
            ++version;
        }
    }

    // Slots grouped by key afterwards; every answer stays the same.
    void TrimExcess() {
        // The pairs are copied out first because Initialize overwrites the arrays. Slots holding
        // a1, b1, a2 are refilled as a1, a2, b1.
        std::vector<std::pair<TKey, TElement>> pairs;
        for (const TKey& k : GroupingKeys()) {
            for (const TElement& e : (*this)[k].Elements()) {
                pairs.emplace_back(k, e);
            }
        }
        const int32_t v = version;
        // The forced size is exactly count, so the Add calls below fill the arrays without
        // triggering Resize.
        Initialize(count, true);
        count = 0;
        for (auto& [k, e] : pairs) {
            Add(k, std::move(e));
        }
        version = v;
    }

    // The whole key array, unused capacity included: only the first Count() entries are live, the
    // rest are default keys.
    const std::vector<TKey>& SlotKeys() const { return entriesKey; }

protected:
    SerializableLookup() { Initialize(0, false); }
    explicit SerializableLookup(int32_t initialCapacity) { Initialize(initialCapacity, false); }

private:
    // Sets the arrays only; count and version are the caller's to handle. With forceSize the
    // capacity is taken exactly, even 0; otherwise it is rounded up to a table prime, so 0 gives 3
    // slots. A -1 marks an empty bucket or the end of a chain.
    void Initialize(int32_t capacity, bool forceSize) {
        const size_t size = static_cast<size_t>(forceSize ? capacity : HashHelpers::GetPrime(capacity));
        buckets.assign(size, -1);
        entriesHashCode.assign(size, 0);
        entriesNext.assign(size, -1);
        entriesKey.assign(size, TKey{});
        entriesValue.assign(size, TElement{});
    }
    void Resize() {
        const size_t size = static_cast<size_t>(HashHelpers::ExpandPrime(count));
        buckets.assign(size, -1);
        entriesHashCode.resize(size, 0);
        entriesNext.resize(size, -1);
        entriesKey.resize(size, TKey{});
        entriesValue.resize(size, TElement{});
        // Relinks from the stored hashes, without calling KeyHash. Going from slot 0 upward keeps
        // the newest slot at the head: hashes 3 and 10 in slots 0 and 1 both fall in bucket 3 of
        // 7, which ends with head 1 linking to 0.
        for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
            const size_t b = static_cast<size_t>(entriesHashCode[i]) % size;
            entriesNext[i] = buckets[b];
            buckets[b] = static_cast<int32_t>(i);
        }
    }
    // Newest first.
    std::vector<int32_t> FindEntries(const TKey& key) const {
        std::vector<int32_t> out;
        if (buckets.empty()) {
            return out;
        }
        const int32_t hash = KeyHash(key);
        for (int32_t i = buckets[static_cast<size_t>(hash) % buckets.size()]; i >= 0;
             i = entriesNext[static_cast<size_t>(i)]) {
            // The stored hash is compared first, so KeyEquals runs only on likely matches;
            // different hashes can share a bucket.
            if (entriesHashCode[static_cast<size_t>(i)] == hash &&
                KeyEquals(entriesKey[static_cast<size_t>(i)], key)) {
                out.push_back(i);
            }
        }
        return out;
    }
    int32_t FindEntry(const TKey& key) const {
        const auto all = FindEntries(key);
        return all.empty() ? -1 : all.front();
    }

    std::vector<int32_t> buckets;
    int32_t count = 0;
    std::vector<int32_t> entriesHashCode;
    std::vector<int32_t> entriesNext;
    std::vector<TKey> entriesKey;
    std::vector<TElement> entriesValue;
    int32_t version = 0;
};

class TestLookup : public SerializableLookup<std::string, int32_t> {
public:
    TestLookup() = default;
};

} // namespace vesk::com::velnor::zentriks
