/*
 * Implements a hash map over parallel arrays, with integer indices in place of pointers. A key's
 * hash modulo the bucket count picks a chain head in buckets; entriesNext links the slots of that
 * chain, and hash, key and value sit at the same slot of their arrays. Slots below count have been
 * used; a hash code of -1 marks a freed one, and freed slots form a chain of their own from
 * freeList. Lookups and changes by key walk the chains, whereas copying, trimming and enumerating
 * go by slot.
 */
#pragma once

#include "publisher/framework/SerializableHashHelpers.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vesk::com::velnor::zentriks {

// A hash map whose whole state is plain arrays and integers, so a serialiser can store it and
// restore it unchanged (stored buckets, chains and hash codes are used as they are, no rehash).
// Freed slots are reused last-freed first. Enumerators refuse to go on after the map changed.
// Constructors are protected: a map is a concrete subclass that fixes its types.
template <typename TKey, typename TValue>
class SerializableDictionary {
public:
    using Pair = std::pair<TKey, TValue>;

    virtual ~SerializableDictionary() = default;

    // count is the high-water mark of slots, not the number of pairs: 5 used slots with 2 freed
    // make 3 pairs.
    int32_t Count() const { return count - freeCount; }
    int32_t Capacity() const { return static_cast<int32_t>(buckets.size()); }
    // Key equality in use; a subclass may choose another (with a matching hash).
    virtual bool KeyEquals(const TKey& a, const TKey& b) const { return a == b; }
    // An override must give equal keys equal hashes and never a negative one: -1 marks a freed
    // slot, and slots with a negative hash are skipped as free.
    virtual int32_t KeyHash(const TKey& key) const { return PositiveHash(key); }

    const TValue& operator[](const TKey& key) const {
        const int32_t i = FindEntry(key);
        if (i < 0) {
            throw CollectionError(CollectionError::Kind::KeyNotFound, "KeyNotFound");
        }
        return entriesValue[static_cast<size_t>(i)];
    }
    void Set(const TKey& key, TValue value) { Insert(key, std::move(value), false); }
    void Add(const TKey& key, TValue value) { Insert(key, std::move(value), true); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const int32_t i = FindEntry(key);
        if (i >= 0) {
            value = entriesValue[static_cast<size_t>(i)];
            return true;
        }
        // A miss overwrites the caller's value with a default one, so a preset fallback is lost.
        value = TValue{};
        return false;
    }
    bool ContainsKey(const TKey& key) const { return FindEntry(key) >= 0; }
    bool ContainsValue(const TValue& value) const {
        for (int32_t i = 0; i < count; ++i) {
            // Freed slots hold a default value; without the hash test, searching for 0 or an empty
            // text would find them.
            if (entriesHashCode[Slot(i)] >= 0 && entriesValue[Slot(i)] == value) {
                return true;
            }
        }
        return false;
    }

    bool Remove(const TKey& key) {
        // An emptied and trimmed map has no buckets: nothing to find, nothing to divide by.
        if (buckets.empty()) {
            return false;
        }
        const int32_t hash = KeyHash(key);
        const size_t bucket = static_cast<size_t>(hash) % buckets.size();
        int32_t last = -1;
        // last trails i by one link, since the chain runs one way and the slot before the match
        // must be relinked; -1 means the match is the chain's head.
        for (int32_t i = buckets[bucket]; i >= 0; last = i, i = entriesNext[Slot(i)]) {
            if (entriesHashCode[Slot(i)] == hash && KeyEquals(entriesKey[Slot(i)], key)) {
                if (last < 0) {
                    buckets[bucket] = entriesNext[Slot(i)];
                } else {
                    entriesNext[Slot(last)] = entriesNext[Slot(i)];
                }
                entriesHashCode[Slot(i)] = -1;
                // The link is reused for the free chain, once the bucket chain has been closed
                // over the slot. With none free before, freeing slot 2 and then 5 makes the free
                // chain 5, 2, -1, so the next new key takes slot 5.
                entriesNext[Slot(i)] = freeList;
                entriesKey[Slot(i)] = TKey{};
                entriesValue[Slot(i)] = TValue{};
                freeList = i;
                ++freeCount;
                ++version;
                return true;
            }
        }
        return false;
    }

    void Clear() {
        // Tests used slots, not pairs, so a map emptied by Remove is reset too. The capacity
        // stays, and a map without used slots keeps its version.
        if (count > 0) {
            std::fill(buckets.begin(), buckets.end(), -1);
            for (int32_t i = 0; i < count; ++i) {
                entriesHashCode[Slot(i)] = 0;
                entriesNext[Slot(i)] = 0;
                entriesKey[Slot(i)] = TKey{};
                entriesValue[Slot(i)] = TValue{};
            }
            count = 0;
            freeCount = 0;
            freeList = -1;
            ++version;
        }
    }

    // Live pairs in slot order from `index` on.
    void CopyTo(std::vector<Pair>& array, int32_t index) const {
        if (index < 0 || static_cast<size_t>(index) > array.size()) {
            throw CollectionError(CollectionError::Kind::OutOfRange, "ArgumentOutOfRange_Index");
        }
        // The array is never grown. With 5 elements, index 3 and 3 pairs there is room for 2, so
        // this throws before anything is written.
        if (array.size() - static_cast<size_t>(index) < static_cast<size_t>(Count())) {
            throw CollectionError(CollectionError::Kind::InvalidArgument, "Arg_ArrayPlusOffTooSmall");
        }
        size_t at = static_cast<size_t>(index);
        for (int32_t i = 0; i < count; ++i) {
            if (entriesHashCode[Slot(i)] >= 0) {
                array[at++] = Pair(entriesKey[Slot(i)], entriesValue[Slot(i)]);
            }
        }
    }

    void TrimExcess() {
        // Packs the pairs into arrays of exactly Count() slots, keeping their order, and rebuilds
        // the chains. With slots 0 and 2 live and 1 freed, slot 2 moves to 1, and a hash of 7 goes
        // to bucket 7 % 2 = 1. An empty map ends with no buckets; the modulo is not reached then,
        // as there is no live slot.
        const int32_t size = Count();
        std::vector<int32_t> newBuckets(Slot(size), -1), newHash(Slot(size), 0), newNext(Slot(size), 0);
        std::vector<TKey> newKeys(Slot(size));
        std::vector<TValue> newValues(Slot(size));
        int32_t n = 0;
        for (int32_t i = 0; i < count; ++i) {
            if (entriesHashCode[Slot(i)] >= 0) {
                const size_t b = static_cast<size_t>(entriesHashCode[Slot(i)]) % Slot(size);
                newHash[Slot(n)] = entriesHashCode[Slot(i)];
                newNext[Slot(n)] = newBuckets[b];
                newKeys[Slot(n)] = entriesKey[Slot(i)];
                newValues[Slot(n)] = entriesValue[Slot(i)];
                newBuckets[b] = n++;
            }
        }
        buckets = std::move(newBuckets);
        count = n;
        entriesHashCode = std::move(newHash);
        entriesNext = std::move(newNext);
        entriesKey = std::move(newKeys);
        entriesValue = std::move(newValues);
        freeCount = 0;
        freeList = -1;
    }

    // Walks the live pairs in slot order; fails with "InvalidOperation_EnumFailedVersion" at the
    // step after the map changed.
    class Enumerator {
    public:
        // Holds a pointer to the map, which must therefore outlive the enumerator, and the version
        // found at its start.
        explicit Enumerator(const SerializableDictionary& d) : dict_(&d), version_(d.version) {}
        bool MoveNext() {
            Check();
            while (index_ < dict_->count) {
                const size_t s = Slot(index_++);
                if (dict_->entriesHashCode[s] >= 0) {
                    // A copy, so Current still reads the old pair after the map has changed.
                    current_ = Pair(dict_->entriesKey[s], dict_->entriesValue[s]);
                    return true;
                }
            }
            // Past the end, so further calls on the unchanged map return false until Reset.
            index_ = dict_->count + 1;
            current_ = Pair{};
            return false;
        }
        const Pair& Current() const { return current_; }
        void Reset() {
            Check();
            index_ = 0;
            current_ = Pair{};
        }

    private:
        void Check() const {
            if (version_ != dict_->version) {
                throw CollectionError(CollectionError::Kind::InvalidOperation,
                                      "InvalidOperation_EnumFailedVersion");
            }
        }
        const SerializableDictionary* dict_;
        int32_t version_;
        int32_t index_ = 0;
        Pair current_{};
    };
    Enumerator GetEnumerator() const { return Enumerator(*this); }

    std::vector<TKey> Keys() const {
        std::vector<TKey> out;
        for (Enumerator e(*this); e.MoveNext();) {
            out.push_back(e.Current().first);
        }
        return out;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> out;
        for (Enumerator e(*this); e.MoveNext();) {
            out.push_back(e.Current().second);
        }
        return out;
    }

    // The stored state, as the serialiser keeps it.
    struct State {
        std::vector<int32_t> buckets;
        int32_t count = 0;
        std::vector<int32_t> entriesHashCode;
        std::vector<int32_t> entriesNext;
        std::vector<TKey> entriesKey;
        std::vector<TValue> entriesValue;
        int32_t freeCount = 0;
        int32_t freeList = -1;
    };
    State Save() const {
        return State{buckets,    count,        entriesHashCode, entriesNext,
                     entriesKey, entriesValue, freeCount,       freeList};
    }
    // Restores as stored, without rebuilding; enumerators start from version 0.
    void Restore(State s) {
        // The arrays must belong together, with equal lengths and links inside them, as they are
        // taken over as given. KeyHash must also give the hashes it gave at saving, or lookups
        // miss the stored keys.
        buckets = std::move(s.buckets);
        count = s.count;
        entriesHashCode = std::move(s.entriesHashCode);
        entriesNext = std::move(s.entriesNext);
        entriesKey = std::move(s.entriesKey);
        entriesValue = std::move(s.entriesValue);
        freeCount = s.freeCount;
        freeList = s.freeList;
        version = 0;
    }
    int32_t Version() const { return version; }
    int32_t UsedSlots() const { return count; }
    int32_t FreeCount() const { return freeCount; }

protected:
    SerializableDictionary() { Initialize(0, false); }
    explicit SerializableDictionary(int32_t initialCapacity) { Initialize(initialCapacity, false); }
    SerializableDictionary(int32_t staticCapacity, bool forceSize) { Initialize(staticCapacity, forceSize); }

private:
    static size_t Slot(int32_t i) { return static_cast<size_t>(i); }

    void Initialize(int32_t capacity, bool forceSize) {
        // A forced size is used as it is, even 0, which leaves no buckets until the first Insert;
        // otherwise HashHelpers picks the size.
        const int32_t size = forceSize ? capacity : HashHelpers::GetPrime(capacity);
        buckets.assign(Slot(size), -1);
        entriesHashCode.assign(Slot(size), 0);
        entriesNext.assign(Slot(size), 0);
        entriesKey.assign(Slot(size), TKey{});
        entriesValue.assign(Slot(size), TValue{});
        freeList = -1;
    }

    int32_t FindEntry(const TKey& key) const {
        if (buckets.empty()) {
            return -1;
        }
        const int32_t hash = KeyHash(key);
        for (int32_t i = buckets[static_cast<size_t>(hash) % buckets.size()]; i >= 0;
             i = entriesNext[Slot(i)]) {
            if (entriesHashCode[Slot(i)] == hash && KeyEquals(entriesKey[Slot(i)], key)) {
                return i;
            }
        }
        return -1;
    }

    void Insert(const TKey& key, TValue value, bool add) {
        // Needed before the modulo below: a map trimmed while empty has no buckets. It holds no
        // pairs either, so fresh arrays lose nothing.
        if (buckets.empty()) {
            Initialize(0, false);
        }
        const int32_t hash = KeyHash(key);
        size_t bucket = static_cast<size_t>(hash) % buckets.size();
        for (int32_t i = buckets[bucket]; i >= 0; i = entriesNext[Slot(i)]) {
            if (entriesHashCode[Slot(i)] == hash && KeyEquals(entriesKey[Slot(i)], key)) {
                if (add) {
                    throw CollectionError(CollectionError::Kind::InvalidArgument, "Argument_AddingDuplicate");
                }
                // An overwrite counts as a change, so it also stops running enumerators.
                entriesValue[Slot(i)] = std::move(value);
                ++version;
                return;
            }
        }
        int32_t index;
        // Freed slots go first, so the arrays grow only when there is none and count has reached
        // the capacity.
        if (freeCount > 0) {
            index = freeList;
            freeList = entriesNext[Slot(index)];
            --freeCount;
        } else {
            if (count == Capacity()) {
                Resize();
                // The bucket count has changed: a hash of 10 belongs in bucket 1 of 3 but in
                // bucket 3 of 7.
                bucket = static_cast<size_t>(hash) % buckets.size();
            }
            index = count++;
        }
        entriesHashCode[Slot(index)] = hash;
        // The new slot becomes the head of its chain; its link must be set before the bucket is
        // overwritten, or the old chain is lost.
        entriesNext[Slot(index)] = buckets[bucket];
        entriesKey[Slot(index)] = key;
        entriesValue[Slot(index)] = std::move(value);
        buckets[bucket] = index;
        ++version;
    }

    void Resize() {
        const int32_t size = HashHelpers::ExpandPrime(count);
        // Slots keep their places and stored hashes; only the links are rebuilt, as a hash's
        // bucket depends on the size. KeyHash is not called again.
        buckets.assign(Slot(size), -1);
        entriesHashCode.resize(Slot(size), 0);
        entriesNext.resize(Slot(size), 0);
        entriesKey.resize(Slot(size), TKey{});
        entriesValue.resize(Slot(size), TValue{});
        for (int32_t i = 0; i < count; ++i) {
            if (entriesHashCode[Slot(i)] >= 0) {
                const size_t b = static_cast<size_t>(entriesHashCode[Slot(i)]) % Slot(size);
                entriesNext[Slot(i)] = buckets[b];
                buckets[b] = i;
            }
        }
    }

    std::vector<int32_t> buckets;
    int32_t count = 0;
    // 0 or more for a live slot, -1 for a freed one; from count on the content means nothing.
    std::vector<int32_t> entriesHashCode;
    // Next slot of the same bucket, or of the free chain once freed; -1 ends either.
    std::vector<int32_t> entriesNext;
    std::vector<TKey> entriesKey;
    std::vector<TValue> entriesValue;
    int32_t freeCount = 0;
    int32_t freeList = -1;
    int32_t version = 0;
};

// The framework's one map: text to 32-bit integer.
class TestDictionary : public SerializableDictionary<std::string, int32_t> {
public:
    TestDictionary() = default;
    // The capacity is a request: without forceSize, HashHelpers chooses the actual size.
    explicit TestDictionary(int32_t capacity) : SerializableDictionary(capacity) {}
};

} // namespace vesk::com::velnor::zentriks
