#pragma once

// The record codec: one class record with primitive, string and List<int> members in the published
// binary object format (MS-NRBF), as a .NET BinaryFormatter writes and reads it.
//
// The writer produces the stream the reference writer produces for the same values: serialization
// header, library record, the class record with member names and types, the member values (strings
// as string records, a string equal to one written before as a member reference, a missing string
// as a null record, a list as a reference to an object written after the class), each list as the
// system class `List<int>` (`_items`, `_size`, `_version`; a second list reuses the first's metadata
// through a class-with-id record), each list's items array (capacity grown like the list's: 4, 8,
// 16, ...; an empty list shares one empty array), message end. Object ids are numbered as the
// reference writer numbers them.
//
// The reader accepts exactly those shapes, bounded by the input: any other record type, a wrong
// class or library name, a member type that does not match the schema, a length or count that does
// not fit the remaining bytes, an unresolved or unused reference, or bytes after the message end
// give "no record" (nullopt and the reason). Members are matched by name; each schema member must be
// present once.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vesk {

// The member kinds the records use.
enum class RecordKind : uint8_t {
    Bool,      // Boolean
    Int32,     // Int32
    Float,     // Single
    String,    // String (may be null)
    Int32List, // System.Collections.Generic.List<Int32>
};

std::string_view RecordKindName(RecordKind kind);

struct RecordMember {
    std::string name;
    RecordKind kind = RecordKind::Int32;
    bool operator==(const RecordMember&) const = default;
};

// A record class: its name as the stream carries it ("VeskData", "GameManager+Data") and its
// serialised members in declaration order.
struct RecordSchema {
    std::string className;
    std::vector<RecordMember> members;

    std::optional<size_t> IndexOf(std::string_view memberName) const;
    bool operator==(const RecordSchema&) const = default;
};

// One member's value; the alternative's index is the member's RecordKind.
using RecordField = std::variant<bool, int32_t, float, std::optional<std::string>, std::vector<int32_t>>;

// The values of one record, one per schema member, in schema order.
struct RecordValue {
    std::vector<RecordField> fields;
};

// false, 0, 0.0, null string, empty list for every member.
RecordValue DefaultRecordValue(const RecordSchema& schema);
// Empty when the value fits the schema (one field per member, of the member's kind, strings valid
// UTF-8), else what is wrong.
std::string CheckRecordValue(const RecordSchema& schema, const RecordValue& value);
// Field by field; floats compare bit for bit (so NaN equals the same NaN, and 0.0 differs from -0.0).
bool SameRecordValue(const RecordValue& a, const RecordValue& b);

// The library name our streams carry (fixed for good: stored records must stay readable).
inline constexpr std::string_view kRecordLibraryName =
    "VeskRecords, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kRecordInt32ListClass =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// Larger streams (or texts decoding to more) are refused by the reader and never written.
inline constexpr size_t kMaxRecordBytes = 4u * 1024u * 1024u;

// The stream for `value`; nullopt (and the reason) when the value does not fit the schema.
std::optional<std::vector<uint8_t>> EncodeRecord(const RecordSchema& schema, const RecordValue& value,
                                                 std::string* error = nullptr);
// The record in `bytes`, or nullopt and the reason.
std::optional<RecordValue> DecodeRecord(const RecordSchema& schema, std::span<const uint8_t> bytes,
                                        std::string* error = nullptr);

// The stored "record text": Base64 of the stream. An empty text decodes to no record.
std::optional<std::string> EncodeRecordText(const RecordSchema& schema, const RecordValue& value,
                                            std::string* error = nullptr);
std::optional<RecordValue> DecodeRecordText(const RecordSchema& schema, std::string_view text,
                                            std::string* error = nullptr);

// A schema checked once, for callers that encode and decode with it again and again (the game's two
// records): the functions taking it do not check the schema each time.
class CheckedRecordSchema {
public:
    // nullopt, and the reason, for a schema the functions above would refuse.
    static std::optional<CheckedRecordSchema> Of(RecordSchema schema, std::string* error = nullptr);
    const RecordSchema& schema() const { return schema_; }

private:
    friend std::optional<std::string> EncodeRecordText(const CheckedRecordSchema&, const RecordValue&,
                                                       std::string*);
    friend std::optional<RecordValue> DecodeRecordText(const CheckedRecordSchema&, std::string_view,
                                                       std::string*);
    explicit CheckedRecordSchema(RecordSchema schema) : schema_(std::move(schema)) {}
    RecordSchema schema_;
    // The head our writer puts before the values: a stream that starts with it is not read twice.
    std::vector<uint8_t> head_;
};
std::optional<std::string> EncodeRecordText(const CheckedRecordSchema& schema, const RecordValue& value,
                                            std::string* error = nullptr);
std::optional<RecordValue> DecodeRecordText(const CheckedRecordSchema& schema, std::string_view text,
                                            std::string* error = nullptr);

// The schema a stream declares (class name, members and their kinds), read from its header and
// class record only; nullopt when the stream does not start like a record of ours.
std::optional<RecordSchema> InspectRecord(std::span<const uint8_t> bytes, std::string* error = nullptr);

} // namespace vesk
