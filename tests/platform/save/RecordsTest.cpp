/*
 * Tests the record format in three ways: against stored fixtures, by encoding and decoding chosen
 * values, and by damaging streams. The fixtures fix the exact bytes, so reader and writer cannot
 * drift together unnoticed. For damage to a single field, TinyStream writes a small stream by hand
 * from a set of Knobs; cuts and flipped bytes cover the fixtures as well. Throughout, a refused
 * stream gives an empty optional plus a reason, and the last tests hold the checked schema and the
 * text form to the same rule.
 */
#include "platform/save/Records.h"
#include "platform/save/Base64.h"

#include "RecordFixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstring>
#include <limits>

namespace vesk {
namespace {

using test::DataSchema;
using test::FixtureText;
using test::FixtureValues;
using test::kRecordFixtures;
using test::VeskDataSchema;

// Uses EXPECT because ASSERT returns without a value and cannot stand in a function that returns
// one. On failure the caller gets an empty vector.
std::vector<uint8_t> FixtureBytes(const std::string& name) {
    auto bytes = Base64::Decode(FixtureText(name));
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or(std::vector<uint8_t>{});
}

// Builds the text for failure messages, such as "a=5 s="hi" l=[1,2,] b=true ". It stops at the
// shorter of the two lists, so a value with too few or too many fields can still be printed.
std::string Describe(const RecordSchema& schema, const RecordValue& v) {
    std::string out;
    for (size_t i = 0; i < v.fields.size() && i < schema.members.size(); ++i) {
        out += schema.members[i].name + "=";
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, bool>) {
                    out += x ? "true" : "false";
                } else if constexpr (std::is_same_v<T, int32_t>) {
                    out += std::to_string(x);
                } else if constexpr (std::is_same_v<T, float>) {
                    // Prints the bits beside the number, since two NaNs look alike in decimal. For
                    // 1.5 this gives "1.500000/1069547520".
                    out += std::to_string(x) + "/" + std::to_string(std::bit_cast<uint32_t>(x));
                } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
                    // Quotes mark real text, so the string "null" and a missing string read
                    // differently.
                    out += x ? "\"" + *x + "\"" : "null";
                } else {
                    out += "[";
                    for (int32_t e : x) {
                        out += std::to_string(e) + ",";
                    }
                    out += "]";
                }
            },
            v.fields[i]);
        out += " ";
    }
    return out;
}

// --- The reference implementation's streams ------------------------------------------------------

TEST(Records, EveryFixtureDecodesToItsJsonValues) {
    for (const auto& fixture : kRecordFixtures) {
        SCOPED_TRACE(fixture.name);
        const RecordSchema schema = fixture.schema();
        std::string error;
        auto value = DecodeRecordText(schema, FixtureText(fixture.name), &error);
        ASSERT_TRUE(value.has_value()) << error;
        const RecordValue expected = FixtureValues(schema, fixture.name);
        EXPECT_TRUE(SameRecordValue(*value, expected))
            << "decoded:  " << Describe(schema, *value) << "\nexpected: " << Describe(schema, expected);
    }
}

TEST(Records, EncodingTheFixtureValuesGivesTheReferenceTextByteForByte) {
    for (const auto& fixture : kRecordFixtures) {
        SCOPED_TRACE(fixture.name);
        const RecordSchema schema = fixture.schema();
        std::string error;
        auto text = EncodeRecordText(schema, FixtureValues(schema, fixture.name), &error);
        ASSERT_TRUE(text.has_value()) << error;
        EXPECT_EQ(*text, FixtureText(fixture.name));
    }
}

TEST(Records, InspectReadsTheSchemaTheFixturesDeclare) {
    for (const auto& fixture : kRecordFixtures) {
        SCOPED_TRACE(fixture.name);
        std::string error;
        // No schema goes in here: class name, member names and kinds are all taken from the stream
        // itself, then compared with the hand-written schema.
        auto schema = InspectRecord(FixtureBytes(fixture.name), &error);
        ASSERT_TRUE(schema.has_value()) << error;
        EXPECT_EQ(*schema, fixture.schema());
    }
}

TEST(Records, SpecEdgeCases) {
    // A fresh quest record: 29 strings "unassigned", questTime 1200, all counters 0.
    auto quest = DecodeRecordText(VeskDataSchema(), FixtureText("fresh-VeskData"));
    ASSERT_TRUE(quest.has_value());
    int unassigned = 0;
    for (const auto& f : quest->fields) {
        // The get_if skips fields of other kinds, and the engaged check comes before the
        // comparison, so a null string is not counted.
        if (auto s = std::get_if<std::optional<std::string>>(&f); s && *s == "unassigned") {
            ++unassigned;
        }
    }
    EXPECT_EQ(unassigned, 29);
    EXPECT_EQ(std::get<float>(quest->fields[*VeskDataSchema().IndexOf("questTime")]), 1200.0f);

    // EndingList [0, 0, 0, 1, 0, 0, 0] comes back with its count 7 (stored in capacity 8).
    auto data = DecodeRecordText(DataSchema(), FixtureText("midgame-Data"));
    ASSERT_TRUE(data.has_value());
    // The exact comparison also shows that the spare eighth slot of the stored array does not leak
    // into the list.
    EXPECT_EQ(std::get<std::vector<int32_t>>(data->fields[*DataSchema().IndexOf("EndingList")]),
              (std::vector<int32_t>{0, 0, 0, 1, 0, 0, 0}));
}

TEST(Records, TheRecordClassMustBeTheExpectedOne) {
    std::string error;
    // Both directions are tried, so neither schema accepts the other's stream.
    EXPECT_FALSE(DecodeRecordText(DataSchema(), FixtureText("fresh-VeskData"), &error));
    EXPECT_NE(error.find("wrong class name"), std::string::npos) << error;
    EXPECT_FALSE(DecodeRecordText(VeskDataSchema(), FixtureText("midgame-Data"), &error));
    EXPECT_NE(error.find("wrong class name"), std::string::npos) << error;
}

// --- Encode -> decode ----------------------------------------------------------------------------

RecordSchema EverythingSchema() {
    using K = RecordKind;
    // Strings and lists alternate, so that cases can repeat a text in members before and after a
    // list and leave lists of different sizes between them.
    return {"Vesk.Everything",
            {{"i", K::Int32},
             {"f", K::Float},
             {"s1", K::String},
             {"s2", K::String},
             {"b", K::Bool},
             {"l1", K::Int32List},
             {"s3", K::String},
             {"l2", K::Int32List},
             {"s4", K::String},
             {"l3", K::Int32List}}};
}

// Takes the fields by position, so the parameters must stay in the order of EverythingSchema.
RecordValue Everything(int32_t i, float f, std::optional<std::string> s1, std::optional<std::string> s2,
                       bool b, std::vector<int32_t> l1, std::optional<std::string> s3,
                       std::vector<int32_t> l2, std::optional<std::string> s4, std::vector<int32_t> l3) {
    return {{i, f, std::move(s1), std::move(s2), b, std::move(l1), std::move(s3), std::move(l2),
             std::move(s4), std::move(l3)}};
}

// Makes floats that no literal can express, such as NaNs with a chosen sign and payload.
float Bits(uint32_t u) {
    return std::bit_cast<float>(u);
}

// Gives -3, 4, 11, 18 and so on, so neighbours differ and a shifted or swapped entry is noticed.
// Zero gives an empty list.
std::vector<int32_t> Iota(int n) {
    std::vector<int32_t> v(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        v[static_cast<size_t>(k)] = k * 7 - 3;
    }
    return v;
}

TEST(Records, EncodeThenDecodeGivesTheSameValues) {
    // The length prefix holds 7 bits per byte: 200 needs two bytes, 20000 is above 16383 and needs
    // three.
    const std::string longText(20000, 'x');
    const std::string text200(200, 'y');
    const RecordSchema schema = EverythingSchema();
    // The cases gather the limits of each kind: extreme integers, NaN, infinities, -0.0, null
    // beside empty text, non-ASCII text, and repeated strings. List sizes 4 and 5, 8 and 9, 16 and
    // 17 lie on both sides of a power of two, where the stored array, which may be longer than the
    // list, changes its length.
    const std::vector<RecordValue> cases = {
        DefaultRecordValue(schema),
        Everything(42, 1.5f, "active", "active", true, {1, 2, 3}, "active", {}, "success", {9}),
        Everything(std::numeric_limits<int32_t>::min(), std::numeric_limits<float>::quiet_NaN(), "",
                   std::nullopt, false,
                   {std::numeric_limits<int32_t>::min(), -1, 0, std::numeric_limits<int32_t>::max()}, "", {},
                   longText, {}),
        Everything(std::numeric_limits<int32_t>::max(), std::numeric_limits<float>::infinity(), std::nullopt,
                   "", true, {}, std::nullopt, {}, std::nullopt, {}),
        Everything(-1, -std::numeric_limits<float>::infinity(), "日本語", "🙂", false, Iota(4), "日本語",
                   Iota(5), text200, Iota(8)),
        Everything(0, -0.0f, "a", "b", true, Iota(9), "a", Iota(1000), "b", Iota(1)),
        Everything(7, Bits(0x7F800001u), "x", std::nullopt, false, Iota(16), "y", Iota(17), "x", {}),
        Everything(7, Bits(0xFFC00000u), std::nullopt, std::nullopt, true, {}, "z", Iota(3), "z", Iota(2)),
        Everything(7, FLT_MAX, "q", "q", true, Iota(2), "q", {}, "q", {}),
        Everything(7, std::numeric_limits<float>::denorm_min(), "é", "e", false, {}, "e", {}, "é", Iota(64)),
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        std::string error;
        auto bytes = EncodeRecord(schema, cases[c], &error);
        ASSERT_TRUE(bytes.has_value()) << error;
        auto back = DecodeRecord(schema, *bytes, &error);
        ASSERT_TRUE(back.has_value()) << error;
        // Needs SameRecordValue because a NaN never equals itself under ==, and a case holding one
        // would always fail.
        EXPECT_TRUE(SameRecordValue(*back, cases[c]))
            << "got:  " << Describe(schema, *back) << "\nwant: " << Describe(schema, cases[c]);
        // And once more through the text form, which must be stable.
        auto text = EncodeRecordText(schema, *back);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, Base64::Encode(*bytes));
    }
}

TEST(Records, ChangedFixtureValuesRoundTrip) {
    const RecordSchema schema = DataSchema();
    RecordValue v = FixtureValues(schema, "midgame-Data");
    // Nine entries in place of seven no longer fit the array of 8 that the fixture stores.
    v.fields[*schema.IndexOf("EndingList")] = std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1, 1, 1};
    v.fields[*schema.IndexOf("language")] = int32_t{-123456};
    v.fields[*schema.IndexOf("RingerGameSuccess")] = true;
    auto back = DecodeRecordText(schema, *EncodeRecordText(schema, v));
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(SameRecordValue(*back, v));

    const RecordSchema quest = VeskDataSchema();
    RecordValue q = FixtureValues(quest, "midgame-VeskData");
    // Puts NaN, null and empty text among ordinary fixture values, where the other members must
    // stay untouched.
    q.fields[*quest.IndexOf("questTime")] = std::numeric_limits<float>::quiet_NaN();
    q.fields[*quest.IndexOf("FireQuest")] = std::optional<std::string>{};
    q.fields[*quest.IndexOf("MoveGuard")] = std::optional<std::string>{""};
    auto qback = DecodeRecordText(quest, *EncodeRecordText(quest, q));
    ASSERT_TRUE(qback.has_value());
    EXPECT_TRUE(SameRecordValue(*qback, q)) << Describe(quest, *qback);
}

TEST(Records, MembersAreMatchedByName) {
    RecordSchema written = EverythingSchema();
    RecordSchema reading = written;
    // The stream keeps the order i to l3 while the reader expects l3 to i. Fields must come back
    // in the reader's order, hence the reversed value below.
    std::reverse(reading.members.begin(), reading.members.end());
    RecordValue v = Everything(3, 2.5f, "a", "b", true, {1}, "c", {2, 3}, std::nullopt, {});
    auto back = DecodeRecord(reading, *EncodeRecord(written, v));
    ASSERT_TRUE(back.has_value());
    RecordValue reversed = v;
    std::reverse(reversed.fields.begin(), reversed.fields.end());
    EXPECT_TRUE(SameRecordValue(*back, reversed));

    // A member missing from the stream, or one the schema does not know, is no record.
    RecordSchema fewer = written;
    // Nine members expected, ten in the stream: the counts already disagree.
    fewer.members.pop_back();
    std::string error;
    EXPECT_FALSE(DecodeRecord(fewer, *EncodeRecord(written, v), &error));
    EXPECT_NE(error.find("members"), std::string::npos) << error;
    RecordSchema renamed = written;
    // The stream still says i, which the schema no longer knows, so the reason names the stream's
    // member and not j.
    renamed.members[0].name = "j";
    EXPECT_FALSE(DecodeRecord(renamed, *EncodeRecord(written, v), &error));
    EXPECT_NE(error.find("no member i"), std::string::npos) << error;
}

TEST(Records, TheEncoderRefusesValuesThatDoNotFit) {
    const RecordSchema schema = EverythingSchema();
    std::string error;
    RecordValue shortValue = DefaultRecordValue(schema);
    // Nine values for ten members.
    shortValue.fields.pop_back();
    EXPECT_FALSE(EncodeRecord(schema, shortValue, &error));
    EXPECT_NE(error.find("values for"), std::string::npos) << error;

    RecordValue wrongKind = DefaultRecordValue(schema);
    // The first member is an Int32. A float is refused rather than converted, even though 1.0
    // would fit.
    wrongKind.fields[0] = 1.0f;
    EXPECT_FALSE(EncodeRecord(schema, wrongKind, &error));
    EXPECT_NE(error.find("wrong kind"), std::string::npos) << error;

    RecordValue badText = DefaultRecordValue(schema);
    // The bytes FF and FE occur in no valid UTF-8 text.
    badText.fields[2] = std::optional<std::string>{"\xff\xfe"};
    EXPECT_FALSE(EncodeRecord(schema, badText, &error));
    EXPECT_NE(error.find("UTF-8"), std::string::npos) << error;

    RecordSchema twice = schema;
    // Members are matched by name, so two called i could not be told apart when read back.
    twice.members[1].name = "i";
    EXPECT_FALSE(EncodeRecord(twice, DefaultRecordValue(twice), &error));
    EXPECT_NE(error.find("twice"), std::string::npos) << error;
}

// --- Damaged streams -----------------------------------------------------------------------------

// A stream of the small record T {a: Int32, s: String, l: List<int>, b: Boolean, f: Single} built by
// hand, with knobs to damage one thing at a time. The default knobs give exactly the encoder's stream.
struct Knobs {
    uint8_t headerType = 0;
    // Must equal the object id of the class record, which TinyStream always writes as 1.
    int32_t rootId = 1;
    int32_t major = 1;
    std::string library = std::string(kRecordLibraryName);
    // Refers to the library record, whose id TinyStream always writes as 2.
    int32_t classLibraryId = 2;
    uint8_t classRecord = 5;
    std::string className = "T";
    int32_t memberCount = 5;
    std::string memberA = "a";
    uint8_t typeA = 0;
    uint8_t primitiveA = 8;
    std::string listClass = std::string(kRecordInt32ListClass);
    // Raw bytes rather than a number, so that a test can write a length in a form the encoder
    // would not produce. The two letters "hi" follow whatever stands here.
    std::vector<uint8_t> stringLength = {2};
    uint8_t stringRecord = 6;
    int32_t stringId = 3;
    uint8_t boolValue = 1;
    uint8_t listMemberRecord = 9;
    // The list member holds just this id; the list object with id 4 comes after the class.
    int32_t listRef = 4;
    uint8_t listRecord = 4;
    std::string listItemsName = "_items";
    uint8_t itemsType = 7;
    int32_t itemsRef = 5;
    // Two entries in use out of an array of four. A size above arrayLength has to be refused.
    int32_t listSize = 2;
    int32_t arrayId = 5;
    int32_t arrayLength = 4;
    uint8_t arrayPrimitive = 8;
    // Kept apart from arrayLength, so a stream can claim a huge array without carrying it.
    int32_t arrayItemsWritten = 4;
    // Inserted between the last array and the end record, the place for extra records.
    std::vector<uint8_t> beforeEnd;
    uint8_t endRecord = 11;
    std::vector<uint8_t> trailing;
};

struct Builder {
    std::vector<uint8_t> b;
    // Each writer returns the builder, so a record can be written as one chain in stream order.
    Builder& U8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    // Writes four bytes, lowest first: 5 gives 05 00 00 00 and -1 gives FF four times. The shift
    // works on the unsigned value to keep negative numbers simple.
    Builder& I32(int32_t v) {
        for (int k = 0; k < 4; ++k) {
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
        }
        return *this;
    }
    // Writes the length in groups of 7 bits, lowest first, with the top bit set while more follow.
    // A length of 200 gives C8 01, one of 2 gives 02; an empty string is the single byte 00.
    Builder& Str(std::string_view s) {
        size_t n = s.size();
        while (n >= 0x80) {
            b.push_back(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        b.push_back(static_cast<uint8_t>(n));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Builder& Raw(const std::vector<uint8_t>& bytes) {
        b.insert(b.end(), bytes.begin(), bytes.end());
        return *this;
    }
};

RecordSchema TinySchema() {
    using K = RecordKind;
    return {"T", {{"a", K::Int32}, {"s", K::String}, {"l", K::Int32List}, {"b", K::Bool}, {"f", K::Float}}};
}

// Agrees with the fixed parts and default knobs of TinyStream; a change to one needs the same
// change to the other.
RecordValue TinyValue() {
    return {{int32_t{5}, std::optional<std::string>{"hi"}, std::vector<int32_t>{1, 2}, true, 1.5f}};
}

// Writes the stream in order: header, library, class with member types and values, list object,
// array, end. Values without a knob are fixed, so a case changes just the field it names and the
// bytes after it keep their meaning unless that field is a length or a count.
std::vector<uint8_t> TinyStream(const Knobs& k = {}) {
    Builder w;
    w.U8(k.headerType).I32(k.rootId).I32(-1).I32(k.major).I32(0);
    w.U8(12).I32(2).Str(k.library);
    w.U8(k.classRecord).I32(1).Str(k.className).I32(k.memberCount);
    w.Str(k.memberA).Str("s").Str("l").Str("b").Str("f");
    // First one type byte per member in order, then in the next line the details for those that
    // need them: Int32 for a, the class name for l, Boolean for b and Single for f. The string s
    // needs none.
    w.U8(k.typeA).U8(1).U8(3).U8(0).U8(0);
    w.U8(k.primitiveA).Str(k.listClass).U8(1).U8(11);
    w.I32(k.classLibraryId);
    w.I32(5);
    // From here the member values follow in the same order. The string stands in place, the list
    // only as a reference.
    w.U8(k.stringRecord).I32(k.stringId).Raw(k.stringLength).Raw({'h', 'i'});
    w.U8(k.listMemberRecord).I32(k.listRef);
    w.U8(k.boolValue);
    // 1.5f is 0x3FC00000, written lowest byte first.
    w.Raw({0x00, 0x00, 0xC0, 0x3F});
    // The list object has id 4 and three members. Its class name is fixed here, since the
    // listClass knob damages the declared member type instead.
    w.U8(k.listRecord)
        .I32(4)
        .Str(kRecordInt32ListClass)
        .I32(3)
        .Str(k.listItemsName)
        .Str("_size")
        .Str("_version");
    w.U8(k.itemsType).U8(0).U8(0).U8(8).U8(8).U8(8);
    // The items are again a reference, to the array written next; then come the size and the
    // version.
    w.U8(9).I32(k.itemsRef).I32(k.listSize).I32(2);
    w.U8(15).I32(k.arrayId).I32(k.arrayLength).U8(k.arrayPrimitive);
    // The two zeros are the unused slots behind the list's two entries.
    const int32_t items[4] = {1, 2, 0, 0};
    for (int32_t i = 0; i < k.arrayItemsWritten; ++i) {
        // Keeps the index inside the table when a knob asks for more than four items.
        w.I32(i < 4 ? items[i] : 0);
    }
    w.Raw(k.beforeEnd);
    w.U8(k.endRecord);
    w.Raw(k.trailing);
    return w.b;
}

TEST(Records, TheHandBuiltStreamIsTheEncodersStream) {
    auto encoded = EncodeRecord(TinySchema(), TinyValue());
    ASSERT_TRUE(encoded.has_value());
    // The damage tests rest on this: since the undamaged stream equals the encoder's and decodes,
    // a refusal there comes from the changed knob.
    EXPECT_EQ(*encoded, TinyStream());
    auto decoded = DecodeRecord(TinySchema(), TinyStream());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(SameRecordValue(*decoded, TinyValue()));
}

TEST(Records, DamagedStreamsAreNoRecord) {
    struct Case {
        const char* what;
        Knobs knobs;
        const char* error; // a fragment of the reason
    };
    // Returns the default knobs with one change applied, so each row shows its damage and nothing
    // else.
    auto with = [](auto change) {
        Knobs k;
        change(k);
        return k;
    };
    // The rows go through the stream roughly from front to back, each with a fragment of the
    // expected reason. An empty fragment accepts any reason, for damage that makes the reader
    // misread what follows: with a member count of 4, the bytes of the name f are taken for the
    // first type bytes.
    const std::vector<Case> cases = {
        {"not a header", with([](Knobs& k) { k.headerType = 1; }), "serialization header"},
        {"zero root id", with([](Knobs& k) { k.rootId = 0; }), "not a positive object id"},
        {"root id is not the class", with([](Knobs& k) { k.rootId = 7; }), "is not the root id"},
        {"format version 2", with([](Knobs& k) { k.major = 2; }), "format version"},
        {"other library", with([](Knobs& k) { k.library = "Assembly-CSharp, Version=0.0.0.0"; }),
         "wrong library name"},
        {"class of another library", with([](Knobs& k) { k.classLibraryId = 3; }), "class library id"},
        {"class without types", with([](Knobs& k) { k.classRecord = 3; }), "class record"},
        {"wrong class name", with([](Knobs& k) { k.className = "VeskData"; }), "wrong class name"},
        {"member count too large", with([](Knobs& k) { k.memberCount = 0x7FFFFFFF; }), "member count"},
        {"negative member count", with([](Knobs& k) { k.memberCount = -1; }), "member count"},
        {"one member short", with([](Knobs& k) { k.memberCount = 4; }), ""},
        {"unknown member", with([](Knobs& k) { k.memberA = "z"; }), "no member z"},
        {"Int32 member as Single", with([](Knobs& k) { k.primitiveA = 11; }), "is Single (expected Int32)"},
        {"Int32 member as Int64", with([](Knobs& k) { k.primitiveA = 9; }), "primitive type 9"},
        {"Int32 member as object", with([](Knobs& k) { k.typeA = 2; }), "binary type 2"},
        {"list of another type",
         with([](Knobs& k) { k.listClass = "System.Collections.Generic.List`1[[System.Int64, mscorlib]]"; }),
         "which the records do not use"},
        {"string length past the end", with([](Knobs& k) {
             // A properly written length of 2147483647, the largest Int32. It has to be compared
             // with the bytes left in the stream.
             k.stringLength = {0xFF, 0xFF, 0xFF, 0xFF, 0x07};
         }),
         "past the end"},
        {"string length of six bytes",
         with([](Knobs& k) { k.stringLength = {0x82, 0x80, 0x80, 0x80, 0x80, 0x00}; }), "bad length"},
        {"overlong string length", with([](Knobs& k) {
             // Means 2, as the single byte 02 does. It is refused so that a value has one
             // encoding.
             k.stringLength = {0x82, 0x00};
         }),
         "overlong"},
        {"string member as array", with([](Knobs& k) { k.stringRecord = 15; }), "holds record type 15"},
        {"string reference to nothing", with([](Knobs& k) { k.stringRecord = 9; }), ""},
        {"string id is the root's", with([](Knobs& k) { k.stringId = 1; }), "used twice"},
        {"Boolean 2", with([](Knobs& k) { k.boolValue = 2; }), "Boolean member b holds 2"},
        {"null list", with([](Knobs& k) { k.listMemberRecord = 10; }), "null list"},
        {"list reference to the string", with([](Knobs& k) { k.listRef = 3; }), "not a list"},
        {"list reference to nothing", with([](Knobs& k) { k.listRef = 99; }), "not a list"},
        {"list record of another kind", with([](Knobs& k) { k.listRecord = 5; }), "unexpected record type 5"},
        {"list member renamed", with([](Knobs& k) { k.listItemsName = "items"; }), "list member name"},
        {"list items typed as objects", with([](Knobs& k) { k.itemsType = 5; }), "list member type"},
        {"items reference to nothing", with([](Knobs& k) { k.itemsRef = 42; }), "not an Int32 array"},
        {"list size past its array", with([](Knobs& k) { k.listSize = 5; }), "exceeds"},
        {"negative list size", with([](Knobs& k) { k.listSize = -1; }), "negative list size"},
        {"huge array length", with([](Knobs& k) {
             // Claims 2147483647 entries with four present, so the claim must fail against the
             // remaining bytes.
             k.arrayLength = 0x7FFFFFFF;
             k.arrayItemsWritten = 4;
         }),
         "array length"},
        {"negative array length", with([](Knobs& k) { k.arrayLength = -4; }), "array length"},
        {"array of bytes", with([](Knobs& k) { k.arrayPrimitive = 2; }), "element type"},
        {"array id twice", with([](Knobs& k) { k.arrayId = 4; }), "used twice"},
        {"an array nobody uses",
         with([](Knobs& k) { k.beforeEnd = {15, 9, 0, 0, 0, 1, 0, 0, 0, 8, 7, 0, 0, 0}; }),
         "not referred to"},
        {"an unknown record", with([](Knobs& k) { k.beforeEnd = {0x16}; }), "unexpected record type 22"},
        {"a second header", with([](Knobs& k) { k.beforeEnd = {0}; }), "unexpected record type 0"},
        {"no message end", with([](Knobs& k) { k.endRecord = 0x55; }), "unexpected record type 85"},
        {"bytes after the end", with([](Knobs& k) { k.trailing = {0}; }), "after the message end"},
        {"a second message", with([](Knobs& k) { k.trailing = TinyStream(); }), "after the message end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto decoded = DecodeRecord(TinySchema(), TinyStream(c.knobs), &error);
        EXPECT_FALSE(decoded.has_value());
        // Checked separately, because the search below succeeds for rows with an empty fragment
        // whatever the error holds.
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(Records, EveryTruncationIsNoRecord) {
    std::vector<std::pair<RecordSchema, std::vector<uint8_t>>> streams;
    for (const auto& fixture : kRecordFixtures) {
        streams.emplace_back(fixture.schema(), FixtureBytes(fixture.name));
    }
    streams.emplace_back(TinySchema(), TinyStream());
    for (const auto& [schema, bytes] : streams) {
        // Runs from no bytes at all to one byte short of the full stream, so a cut falls inside
        // each field and also exactly between records.
        for (size_t n = 0; n < bytes.size(); ++n) {
            std::string error;
            auto decoded = DecodeRecord(schema, std::span(bytes.data(), n), &error);
            ASSERT_FALSE(decoded.has_value()) << schema.className << " cut at " << n;
            ASSERT_FALSE(error.empty());
        }
    }
}

TEST(Records, FlippedBytesNeverCrashAndWhatDecodesIsConsistent) {
    size_t rejected = 0, accepted = 0;
    for (const auto& fixture : kRecordFixtures) {
        const RecordSchema schema = fixture.schema();
        const std::vector<uint8_t> original = FixtureBytes(fixture.name);
        for (size_t pos = 0; pos < original.size(); ++pos) {
            // One mask changes the lowest bit, which gives a near value such as the next id; the
            // other inverts the whole byte, which turns small lengths and counts into large or
            // negative ones.
            for (uint8_t mask : {0x01, 0xFF}) {
                std::vector<uint8_t> bytes = original;
                bytes[pos] ^= mask;
                std::string error;
                auto decoded = DecodeRecord(schema, bytes, &error);
                if (!decoded) {
                    ASSERT_FALSE(error.empty());
                    ++rejected;
                    continue;
                }
                ++accepted;
                // Whatever decodes is a well-formed value that survives its own round trip.
                ASSERT_EQ(CheckRecordValue(schema, *decoded), "");
                // The changed bytes themselves need not come back, because just the values are
                // compared after a second pass.
                auto again = DecodeRecord(schema, *EncodeRecord(schema, *decoded));
                ASSERT_TRUE(again.has_value());
                ASSERT_TRUE(SameRecordValue(*again, *decoded));
            }
        }
    }
    // Values (ints, floats) absorb most flips; the structure rejects the rest.
    EXPECT_GT(rejected, 500u);
    EXPECT_GT(accepted, 500u);
}

// The checked schema writes its head from bytes made once, and takes a stream that starts with
// that head without reading it again: every cut and every flipped byte must still give what the
// full reader gives.
TEST(Records, TheCheckedSchemaDecodesAsTheFullReaderDoes) {
    for (const auto& fixture : kRecordFixtures) {
        const RecordSchema schema = fixture.schema();
        // Of gives an optional, so a schema can be turned down before it is used for decoding.
        const auto checked = CheckedRecordSchema::Of(schema);
        ASSERT_TRUE(checked.has_value());
        const std::vector<uint8_t> original = FixtureBytes(fixture.name);
        // Decodes the same bytes both ways and demands the same outcome, down to the wording of
        // the error. The checked side takes text, hence the encoding step. A failed ASSERT leaves
        // just this lambda, and the loops go on.
        auto same = [&](const std::vector<uint8_t>& bytes, const std::string& what) {
            std::string plainError, checkedError;
            auto plain = DecodeRecord(schema, bytes, &plainError);
            auto fast = DecodeRecordText(*checked, Base64::Encode(bytes), &checkedError);
            ASSERT_EQ(plain.has_value(), fast.has_value()) << what;
            if (plain) {
                ASSERT_TRUE(SameRecordValue(*plain, *fast)) << what;
            } else {
                ASSERT_EQ(plainError, checkedError) << what;
            }
        };
        same(original, fixture.name);
        // Its writer puts the same bytes as the plain one.
        const RecordValue value = *DecodeRecord(schema, original);
        EXPECT_EQ(EncodeRecordText(*checked, value), EncodeRecordText(schema, value)) << fixture.name;
        // Starts at 1, as zero bytes would give an empty text, for which the text form has its
        // "empty" reason.
        for (size_t n = 1; n < original.size(); ++n) {
            same(std::vector<uint8_t>(original.begin(), original.begin() + static_cast<long>(n)),
                 std::string(fixture.name) + " cut at " + std::to_string(n));
        }
        // A flip in the head means the stream no longer starts with the prepared bytes, which
        // forces the full reading; a flip after it tests the shortcut.
        for (size_t pos = 0; pos < original.size(); ++pos) {
            std::vector<uint8_t> bytes = original;
            bytes[pos] ^= 0x01;
            same(bytes, std::string(fixture.name) + " flipped at " + std::to_string(pos));
        }
    }
}

TEST(Records, TextFormRejectsWhatIsNotARecordText) {
    std::string error;
    EXPECT_FALSE(DecodeRecordText(DataSchema(), "", &error));
    EXPECT_NE(error.find("empty"), std::string::npos);
    EXPECT_FALSE(DecodeRecordText(DataSchema(), "not base64!", &error));
    EXPECT_NE(error.find("Base64"), std::string::npos);
    std::string text = FixtureText("fresh-Data");
    EXPECT_FALSE(DecodeRecordText(DataSchema(), text + "\n", &error)); // no line breaks
    // 400 is a multiple of 4, so this is valid Base64 for 300 bytes. The refusal has to come from
    // the record reader, which finds the stream cut.
    EXPECT_FALSE(DecodeRecordText(DataSchema(), text.substr(0, 400), &error));
    // Also valid Base64, for three zero bytes, too few for a header.
    EXPECT_FALSE(DecodeRecordText(DataSchema(), "AAAA", &error));
    EXPECT_FALSE(InspectRecord({}, &error));
}

} // namespace
} // namespace vesk
