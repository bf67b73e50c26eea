/*
 * Pins down the slot-level behaviour of the serializable dictionary and lookup, the prime table
 * that sizes them, and the tuples that can serve as their keys. Small scripted cases check
 * capacities, slot order and error messages, then seeded random runs compare the collections with
 * standard containers. Dictionary enumerators and lookup views stop working once their collection
 * changes, so the tests take new ones after a change.
 */
#include "publisher/framework/SerializableDictionary.h"
#include "publisher/framework/SerializableLookup.h"
#include "publisher/framework/SerializableTuple.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace vesk::com::velnor::zentriks {
namespace {

using Kind = CollectionError::Kind;

// Turns a CollectionError into its message so that a failure can be compared like a value. Other
// exception types pass through and fail the test, and "none" means the call finished.
template <typename F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const CollectionError& e) {
        return e.what();
    }
    return "none";
}

// An entry is the next prime after 1.2 times the one before, as 89 * 1.2 = 106.8 leads to 107. The
// last step is only about 5 percent, which keeps the final entry within int32_t.
TEST(HashHelpers, ThePrimeTableGrowsByAFifthUpToItsLastTwoEntries) {
    const auto& p = HashHelpers::primes();
    ASSERT_EQ(p.size(), 104u);
    EXPECT_EQ(std::vector<int32_t>(p.begin(), p.begin() + 12),
              (std::vector<int32_t>{3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107}));
    EXPECT_EQ(p[102], 2050765853);
    EXPECT_EQ(p[103], 2146435069);
    EXPECT_EQ(HashHelpers::GetPrime(10), 11);
    // The answer is the first table entry that is large enough, not the nearest prime: 101 is
    // prime but not in the table, so 100 gives 107.
    EXPECT_EQ(HashHelpers::GetPrime(100), 107);
    EXPECT_EQ(ErrorOf([] { HashHelpers::GetPrime(-1); }), "Arg_HTCapacityOverflow");
}

TEST(SerializableDictionary, GrowsAlongThePrimesAndReusesTheLastFreedSlotFirst) {
    TestDictionary d;
    EXPECT_EQ(d.Capacity(), 3);
    std::vector<int32_t> capacities;
    for (int i = 0; i < 40; ++i) {
        d.Add("k" + std::to_string(i), i);
        capacities.push_back(d.Capacity());
    }
    // Index i holds the capacity after i + 1 additions. The fourth addition finds 3 slots full,
    // doubles to 6 and takes the prime 7; later steps go 14 to 17, 34 to 37 and 74 to 89.
    EXPECT_EQ(capacities[3], 7);
    EXPECT_EQ(capacities[7], 17);
    EXPECT_EQ(capacities[17], 37);
    EXPECT_EQ(capacities[37], 89);
    EXPECT_EQ(TestDictionary(10).Capacity(), 11);
    TestDictionary small;
    small.Add("a", 1);
    small.Add("b", 2);
    small.Add("c", 3);
    EXPECT_TRUE(small.Remove("a"));
    EXPECT_EQ(small.Count(), 2);
    // A removed entry still counts as a used slot and is tracked as free, so Count is 3 - 1 = 2.
    EXPECT_EQ(small.UsedSlots(), 3);
    EXPECT_EQ(small.FreeCount(), 1);
    small.Add("z", 26);
    // Keys come in slot order, not in order of insertion: "z" took slot 0, which "a" had left.
    EXPECT_EQ(small.Keys(), (std::vector<std::string>{"z", "b", "c"}));
    EXPECT_EQ(ErrorOf([&] { small.Add("z", 0); }), "Argument_AddingDuplicate");
    // The refused duplicate must not have overwritten the stored 26 with 0.
    EXPECT_EQ(small["z"], 26);
    EXPECT_EQ(ErrorOf([&] { (void)small["nope"]; }), "KeyNotFound");
}

TEST(SerializableDictionary, EnumeratorsRefuseToGoOnAfterAChange) {
    TestDictionary d;
    d.Add("a", 1);
    d.Add("b", 2);
    auto e = d.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    d.Set("a", 5); // overwriting counts as a change
    EXPECT_EQ(ErrorOf([&] { e.MoveNext(); }), "InvalidOperation_EnumFailedVersion");
    // This enumerator starts after the overwrite, so the removal alone makes it stale. Reset
    // checks for changes just as MoveNext does.
    auto f = d.GetEnumerator();
    d.Remove("b");
    EXPECT_EQ(ErrorOf([&] { f.Reset(); }), "InvalidOperation_EnumFailedVersion");
}

TEST(SerializableDictionary, TrimmingAnEmptiedMapLeavesNoBucketsAndEveryOperationStillWorks) {
    TestDictionary d;
    d.Add("a", 1);
    d.Remove("a");
    d.TrimExcess();
    // With no buckets left, a hash cannot be reduced modulo the bucket count, so lookups and
    // removals have to cope with zero capacity.
    EXPECT_EQ(d.Capacity(), 0);
    EXPECT_FALSE(d.Remove("a"));
    EXPECT_FALSE(d.ContainsKey("a"));
    int32_t v = 7;
    EXPECT_FALSE(d.TryGetValue("a", v));
    // A miss still writes the output: the 7 is replaced by the default 0.
    EXPECT_EQ(v, 0);
    d.Add("b", 2);
    EXPECT_EQ(d.Capacity(), 3);
    TestDictionary two;
    two.Add("a", 1);
    two.Add("b", 2);
    two.TrimExcess();
    // Trimming uses the exact count when no prime rounding is wanted, giving 2. The next growth
    // doubles that to 4 and returns to the primes at 7.
    EXPECT_EQ(two.Capacity(), 2);
    two.Add("c", 3);
    EXPECT_EQ(two.Capacity(), 7);
}

TEST(SerializableDictionary, ARestoredMapFindsEveryKeyWithoutARebuild) {
    TestDictionary d;
    for (int i = 0; i < 20; ++i) {
        d.Add(std::to_string(i), i);
    }
    d.Remove("3");
    TestDictionary back;
    back.Restore(d.Save());
    EXPECT_EQ(back.Version(), 0);
    // Since Keys follows slot order, equality here means the slots kept their places, including
    // the gap left by "3".
    EXPECT_EQ(back.Keys(), d.Keys());
    EXPECT_FALSE(back.ContainsKey("3"));
    EXPECT_EQ(back["19"], 19);
}

TEST(SerializableDictionary, MatchesUnorderedMapOverRandomOperations) {
    // A fixed seed makes a failing run repeatable. Just 64 keys for 20000 steps make duplicates,
    // removals and slot reuse frequent.
    std::mt19937 rng(7);
    TestDictionary d;
    std::unordered_map<std::string, int32_t> model;
    for (int step = 0; step < 20000; ++step) {
        const std::string key = "k" + std::to_string(rng() % 64);
        const int32_t value = static_cast<int32_t>(rng() % 1000);
        switch (rng() % 8) {
        case 0:
        case 1: {
            // Freshness is read before the model changes. The emplace below ignores an existing
            // key, which mirrors the refused Add.
            const bool fresh = !model.contains(key);
            EXPECT_EQ(ErrorOf([&] { d.Add(key, value); }), fresh ? "none" : "Argument_AddingDuplicate");
            model.emplace(key, value);
            break;
        }
        case 2:
            d.Set(key, value);
            model[key] = value;
            break;
        case 3:
        case 4:
            EXPECT_EQ(d.Remove(key), model.erase(key) == 1);
            break;
        case 5: {
            int32_t got = -1;
            const bool found = d.TryGetValue(key, got);
            ASSERT_EQ(found, model.contains(key));
            if (found) {
                EXPECT_EQ(got, model[key]);
            }
            break;
        }
        case 6:
            // Trims come about once in 400 steps, so free slots have time to build up between
            // them.
            if (rng() % 50 == 0) {
                d.TrimExcess();
            }
            break;
        default:
            if (rng() % 200 == 0) {
                d.Clear();
                model.clear();
            }
            break;
        }
        // Comparing counts after each step stops the run at the operation that made the two
        // diverge.
        ASSERT_EQ(d.Count(), static_cast<int32_t>(model.size()));
    }
    std::vector<std::pair<std::string, int32_t>> pairs(static_cast<size_t>(d.Count()));
    d.CopyTo(pairs, 0);
    // The two containers list their pairs in different orders, so both sides are sorted by key
    // before comparison.
    std::map<std::string, int32_t> sorted(pairs.begin(), pairs.end());
    EXPECT_EQ(sorted, (std::map<std::string, int32_t>(model.begin(), model.end())));
    // The target has exactly Count places, so starting at 1 leaves it one short.
    EXPECT_EQ(ErrorOf([&] { d.CopyTo(pairs, 1); }), d.Count() ? "Arg_ArrayPlusOffTooSmall" : "none");
}

TEST(SerializableLookup, KeepsEveryPairAndGivesAKeysElementsOldestFirst) {
    TestLookup l;
    l.Add("a", 1);
    l.Add("b", 2);
    l.Add("a", 3);
    l.Add("a", 3);
    // Count is the number of pairs, not of keys, and an identical pair counts again.
    EXPECT_EQ(l.Count(), 4);
    EXPECT_EQ(l["a"].Elements(), (std::vector<int32_t>{1, 3, 3}));
    int32_t newest = 0;
    EXPECT_TRUE(l.TryGetValue("a", newest));
    // A single-value read gives the newest element, although Elements runs oldest first.
    EXPECT_EQ(newest, 3);
    EXPECT_EQ(l.GroupingKeys(), (std::vector<std::string>{"a", "b"}));
    // Indexing an absent key gives an empty view instead of an error.
    EXPECT_EQ(l["none"].Count(), 0);
    EXPECT_FALSE(l.Contains("none"));
    auto view = l["b"];
    auto empty = l["none"];
    // Adding an unrelated key makes both earlier views stale, even the empty one.
    l.Add("c", 9);
    EXPECT_EQ(ErrorOf([&] { view.Elements(); }), "InvalidOperation_EnumFailedVersion");
    std::vector<int32_t> sink(4);
    EXPECT_EQ(ErrorOf([&] { empty.CopyTo(sink, 0); }), "InvalidOperation_EnumFailedVersion");
    auto fresh = l["a"];
    fresh.CopyTo(sink, 1);
    EXPECT_EQ(sink, (std::vector<int32_t>{0, 1, 3, 3}));
    l.TrimExcess();
    // Trimming regroups the slots: the pairs arrived as a, b, a, a, c and now lie key by key, with
    // each key's own order kept.
    EXPECT_EQ(l.SlotKeys(), (std::vector<std::string>{"a", "a", "a", "b", "c"}));
    EXPECT_EQ(l["a"].Elements(), (std::vector<int32_t>{1, 3, 3}));
    EXPECT_EQ(TestLookup().GroupingKeys().size(), 0u);
}

TEST(SerializableLookup, MatchesUnorderedMultimapOverRandomAdditions) {
    std::mt19937 rng(11);
    TestLookup l;
    std::unordered_multimap<std::string, int32_t> model;
    // The multimap supplies the counts; this vector supplies the arrival order that Elements has
    // to reproduce.
    std::vector<std::pair<std::string, int32_t>> order;
    for (int step = 0; step < 5000; ++step) {
        const std::string key = "k" + std::to_string(rng() % 40);
        const int32_t value = static_cast<int32_t>(rng() % 10);
        l.Add(key, value);
        model.emplace(key, value);
        order.emplace_back(key, value);
        // Trims at steps 999, 1999 and so on check that regrouping keeps the order and that later
        // additions still join the right key.
        if (step % 1000 == 999) {
            l.TrimExcess();
        }
    }
    ASSERT_EQ(l.Count(), static_cast<int32_t>(model.size()));
    for (int k = 0; k < 40; ++k) {
        const std::string key = "k" + std::to_string(k);
        std::vector<int32_t> expected;
        for (const auto& [ok, ov] : order) {
            if (ok == key) {
                expected.push_back(ov);
            }
        }
        EXPECT_EQ(l["k" + std::to_string(k)].Elements(), expected);
        EXPECT_EQ(static_cast<size_t>(l[key].Count()), model.count(key));
    }
}

TEST(SerializableTuple, ComparesItemWiseHashesAsSpecifiedAndServesAsAKey) {
    using T2 = SerializableTuple<std::string, int>;
    EXPECT_EQ(T2("a", 1), T2("a", 1));
    EXPECT_FALSE(T2("a", 1) == T2("a", 2));
    EXPECT_EQ(T2("a", 1).GetHashCode(), T2("a", 1).GetHashCode());
    // Two hashes combine as h1 * 33 ^ h2, so (1, 2) gives 33 ^ 2 = 35.
    EXPECT_EQ((SerializableTuple<int, int>(1, 2).GetHashCode()), 35);
    // Four items combine in pairs: (1, 2) gives 35, (3, 4) gives 99 ^ 4 = 103, and 35 * 33 ^ 103 =
    // 1155 ^ 103 = 1252.
    EXPECT_EQ((SerializableTuple<int, int, int, int>(1, 2, 3, 4).GetHashCode()), 1252);
    EXPECT_EQ((SerializableTuple<int, int, int>(1, 2, 3).ToString()), "(1, 2, 3)");
    EXPECT_EQ((SerializableTuple<int, std::string>(7, "").ToString()), "(7, )");
    EXPECT_EQ(T2().GetHashCode(), 0);
    EXPECT_EQ(T2(), T2());

    // A standard map needs both the hash and equality of the tuple; the second write to ("a", 1)
    // replaces the first instead of adding an entry.
    std::unordered_map<T2, int> map;
    map[T2("a", 1)] = 1;
    map[T2("a", 1)] = 2;
    map[T2("b", 1)] = 3;
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(T2("a", 1)), 2);

    class TupleDictionary : public SerializableDictionary<SerializableTuple<int, int>, int> {};
    TupleDictionary d;
    d.Add(SerializableTuple<int, int>(1, 2), 12);
    EXPECT_TRUE(d.ContainsKey(SerializableTuple<int, int>(1, 2)));
    // Item order is part of the key, so (2, 1) is not found where (1, 2) was added.
    EXPECT_FALSE(d.ContainsKey(SerializableTuple<int, int>(2, 1)));
}

} // namespace
} // namespace vesk::com::velnor::zentriks
