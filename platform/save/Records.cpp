/*
 * Writes records as MS-NRBF binary streams, the .NET binary serialization format, and reads them
 * back against a schema, optionally wrapped in Base64. A stream is a head (header, library, class
 * layout), the member values in order, then the lists and their arrays as separate objects joined
 * by id. Encoding checks the value, numbers the objects through IdNumbering and queues the lists
 * for after the class. Decoding matches the head to the schema, reads the values, collects the
 * later objects and joins them at the end. CheckedRecordSchema checks a schema once and keeps its
 * head bytes for both directions.
 */
#include "platform/save/Records.h"

#include "platform/save/Base64.h"
#include "platform/save/Utf8Check.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace vesk {

namespace {

// MS-NRBF record types (2.1.2.1) used here.
enum : uint8_t {
    kSerializedStreamHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kArraySinglePrimitive = 15,
};

// Binary types (2.1.2.2) and primitive types (2.1.2.3).
enum : uint8_t {
    kBtPrimitive = 0,
    kBtString = 1,
    kBtObject = 2,
    kBtSystemClass = 3,
    kBtClass = 4,
    kBtObjectArray = 5,
    kBtStringArray = 6,
    kBtPrimitiveArray = 7,
};
enum : uint8_t {
    kPtBoolean = 1,
    kPtInt32 = 8,
    kPtSingle = 11,
};

// The fields of List<int> in stream order. The writer emits these names and the reader demands
// them, so both sides depend on this order.
constexpr std::string_view kListMembers[3] = {"_items", "_size", "_version"};

// A caller that passes no error pointer just loses the reason.
bool SetError(std::string* error, std::string message) {
    if (error) {
        *error = std::move(message);
    }
    return false;
}

// Copies the bits unchanged, so negative zero and NaN payloads survive a round trip.
uint32_t FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float BitsFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Returns an empty string for a sound schema, otherwise the reason. The functions that take a
// schema as sound rely on this having run.
std::string CheckSchema(const RecordSchema& schema) {
    if (schema.className.empty() || !save_detail::IsValidUtf8(schema.className)) {
        return "schema has an empty or malformed class name";
    }
    // Duplicates through sorted hashes (this runs on every encode and decode).
    std::vector<std::pair<size_t, size_t>> hashes; // (hash, member)
    hashes.reserve(schema.members.size());
    for (size_t i = 0; i < schema.members.size(); ++i) {
        const auto& m = schema.members[i];
        if (m.name.empty() || !save_detail::IsValidUtf8(m.name)) {
            return "schema " + schema.className + " has an empty or malformed member name";
        }
        // The kind may hold a number outside the enum, so it is tested before anything switches on
        // it or uses it as an index.
        if (static_cast<uint8_t>(m.kind) > static_cast<uint8_t>(RecordKind::Int32List)) {
            return "schema " + schema.className + " member " + m.name + " has an unknown kind";
        }
        hashes.emplace_back(std::hash<std::string_view>{}(m.name), i);
    }
    // Sorting puts equal hashes side by side, so names need comparing only within such a run.
    std::sort(hashes.begin(), hashes.end());
    for (size_t i = 1; i < hashes.size(); ++i) {
        // Walks back through the run of equal hashes. For hashes 5, 5, 9 the second entry is
        // compared with the first and the third with none. Comparing the names themselves keeps
        // two different names that share a hash from being taken for duplicates.
        for (size_t j = i; j > 0 && hashes[j - 1].first == hashes[i].first; --j) {
            const std::string& name = schema.members[hashes[i].second].name;
            if (schema.members[hashes[j - 1].second].name == name) {
                return "schema " + schema.className + " names member " + name + " twice";
            }
        }
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Writer

class ByteWriter {
public:
    explicit ByteWriter(size_t reserve) { out_.reserve(reserve); }
    void U8(uint8_t v) { out_.push_back(v); }
    // Lowest byte first, so 1 becomes 01 00 00 00. Shifting makes this independent of the
    // machine's own byte order.
    void I32(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
        out_.insert(out_.end(), b, b + 4);
    }
    void F32(float f) { I32(static_cast<int32_t>(FloatBits(f))); }
    // LengthPrefixedString: 7-bit encoded byte count, then the UTF-8 bytes.
    void String(std::string_view s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        // Seven bits go out at a time, lowest first, with the top bit set while more follow: 300
        // becomes AC 02.
        while (n >= 0x80) {
            out_.push_back(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        out_.push_back(static_cast<uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.end());
    }
    // Handed out by reference so that the finished buffer can be moved out and known head bytes
    // appended to it.
    std::vector<uint8_t>& Bytes() { return out_; }

private:
    std::vector<uint8_t> out_;
};

// Object ids as the reference writer hands them out: every id request for an object other than
// the one asked about just before consumes a number, whether the object is new or not.
class IdNumbering {
public:
    enum class Kind { None, Root, Library, String, List, Array, EmptyArray };

    // For objects that are never asked about again by content: the root, the library, lists and
    // non-empty arrays. Recording them as the previous object matters, because it ends a run of
    // equal strings.
    int32_t Fresh(Kind kind) {
        const int32_t id = next_++;
        prev_ = kind;
        prevId_ = id;
        return id;
    }
    // {id, isNew}
    std::pair<int32_t, bool> ForString(std::string_view s) {
        // Asking for the same string twice in a row consumes no number.
        if (prev_ == Kind::String && prevString_ == s) {
            return {prevId_, false};
        }
        // The number is taken before the lookup and is lost if the string is known. Starting at 3,
        // the strings a, b, a, c get 3, 4, 3 and 6, since the second a used up 5.
        const int32_t candidate = next_++;
        auto [it, inserted] = strings_.try_emplace(s, candidate);
        prev_ = Kind::String;
        // The numbering keeps views, not copies, so the strings of the record being encoded must
        // stay alive and unchanged while it is in use.
        prevString_ = s;
        prevId_ = it->second;
        return {it->second, inserted};
    }
    // Empty lists share a single array object. As with strings, a repeat right after itself is
    // free, and a repeat after some other object uses up a number.
    std::pair<int32_t, bool> ForEmptyArray() {
        if (prev_ == Kind::EmptyArray) {
            return {prevId_, false};
        }
        const int32_t candidate = next_++;
        const bool isNew = emptyArray_ == 0;
        if (isNew) {
            emptyArray_ = candidate;
        }
        prev_ = Kind::EmptyArray;
        prevId_ = emptyArray_;
        return {emptyArray_, isNew};
    }

private:
    int32_t next_ = 1;
    Kind prev_ = Kind::None;
    int32_t prevId_ = 0;
    std::string_view prevString_;
    int32_t emptyArray_ = 0;
    std::unordered_map<std::string_view, int32_t> strings_;
};

// The capacity List<int> has after `n` Add calls from empty: 0, then 4, doubling.
int64_t ListCapacity(size_t n) {
    if (n == 0) {
        return 0;
    }
    // Five items give 8 and nine give 16. The slack is part of the stream, since the array is
    // written at its full capacity.
    int64_t c = 4;
    while (static_cast<size_t>(c) < n) {
        c *= 2;
    }
    // The runtime caps arrays below 2^31; fall back to the exact size there.
    if (c > 0x7FFFFFC7) {
        c = static_cast<int64_t>(n);
    }
    return c;
}

// Meant for the three primitive kinds. The default stands for Float, so strings and lists must be
// kept away from it, as WriteHead does.
uint8_t PrimitiveOf(RecordKind kind) {
    switch (kind) {
    case RecordKind::Bool:
        return kPtBoolean;
    case RecordKind::Int32:
        return kPtInt32;
    default:
        return kPtSingle;
    }
}

// ---------------------------------------------------------------------------------------------
// Reader

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> in) : in_(in) {}

    size_t Pos() const { return pos_; }
    // pos_ never passes the end of the input, so this subtraction cannot wrap; reads test it
    // before they advance.
    size_t Remaining() const { return in_.size() - pos_; }
    bool AtEnd() const { return pos_ == in_.size(); }
    void Skip(size_t n) { pos_ += std::min(n, Remaining()); }
    const std::string& Error() const { return error_; }

    bool Fail(std::string message) {
        // The first failure keeps its message and offset, and later ones are dropped. Returning
        // false lets a caller report and leave in one statement.
        if (error_.empty()) {
            error_ = std::move(message) + " (offset " + std::to_string(pos_) + ")";
        }
        return false;
    }
    bool U8(uint8_t& v, std::string_view what) {
        if (Remaining() < 1) [[unlikely]] {
            EndsInside(what);
            return false;
        }
        v = in_[pos_++];
        return true;
    }
    bool I32(int32_t& v, std::string_view what) {
        if (Remaining() < 4) [[unlikely]] {
            EndsInside(what);
            return false;
        }
        // Each byte is widened to unsigned before its shift, so a high byte of 0x80 or more does
        // not shift into a sign bit.
        uint32_t u = uint32_t(in_[pos_]) | (uint32_t(in_[pos_ + 1]) << 8) | (uint32_t(in_[pos_ + 2]) << 16) |
                     (uint32_t(in_[pos_ + 3]) << 24);
        pos_ += 4;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool F32(float& v, std::string_view what) {
        int32_t bits;
        if (!I32(bits, what)) {
            return false;
        }
        v = BitsFloat(static_cast<uint32_t>(bits));
        return true;
    }
    // A positive object id.
    bool Id(int32_t& v, std::string_view what) {
        if (!I32(v, what)) {
            return false;
        }
        // ObjectTable marks an empty slot with 0, so an id of 0 must not get past here.
        if (v <= 0) {
            return Fail(std::string(what) + " " + std::to_string(v) + " is not a positive object id");
        }
        return true;
    }
    // LengthPrefixedString with a minimal 7-bit length of at most five bytes, valid UTF-8; the view
    // points into the input.
    bool View(std::string_view& s, std::string_view what) {
        uint32_t length = 0;
        int shift = 0;
        for (int i = 0;; ++i) {
            uint8_t b = 0;
            if (!U8(b, what)) {
                return false;
            }
            // Four bytes have supplied 28 bits, so the fifth may add just three more, which keeps
            // the length below 2^31. The mask also covers the continuation bit, so a sixth byte is
            // never read.
            if (i == 4 && (b & 0xF8) != 0) {
                return Fail("bad length of " + std::string(what));
            }
            length |= uint32_t(b & 0x7F) << shift;
            if ((b & 0x80) == 0) {
                // A last byte of zero adds nothing: 85 00 would mean 5, just as 05 does. Refusing
                // it leaves one spelling for each length.
                if (i > 0 && b == 0) {
                    return Fail("overlong length of " + std::string(what));
                }
                break;
            }
            shift += 7;
        }
        // Must come before the view is built, which would otherwise reach beyond the input.
        if (length > Remaining()) {
            return Fail("length " + std::to_string(length) + " of " + std::string(what) +
                        " runs past the end of the stream");
        }
        std::string_view view(reinterpret_cast<const char*>(in_.data() + pos_), length);
        if (!save_detail::IsValidUtf8(view)) {
            return Fail(std::string(what) + " is not valid UTF-8");
        }
        s = view;
        pos_ += length;
        return true;
    }
    bool Expect(uint8_t want, std::string_view what) {
        uint8_t b = 0;
        if (!U8(b, what)) {
            return false;
        }
        if (b != want) {
            // Steps back so that the reported offset is that of the wrong byte, not the one after
            // it.
            pos_--;
            return Fail("expected " + std::string(what) + " (record type " + std::to_string(want) +
                        "), found " + std::to_string(b));
        }
        return true;
    }
    bool ExpectString(std::string_view want, std::string_view what) {
        std::string_view s;
        if (!View(s, what)) {
            return false;
        }
        if (s != want) {
            return Fail("wrong " + std::string(what) + " \"" + std::string(s) + "\" (expected \"" +
                        std::string(want) + "\")");
        }
        return true;
    }

private:
    // Out of line, so that the reads stay small enough to inline.
    [[gnu::noinline]] void EndsInside(std::string_view what) {
        Fail("stream ends inside " + std::string(what));
    }

    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    std::string error_;
};

// The objects of one stream by id, each with its string when it is one. Open addressing: a stream
// holds a handful of objects, a hostile one may hold very many, and ids are positive (0 is empty).
class ObjectTable {
public:
    // The slot count has to stay a power of two, because SlotOf uses it as a mask; Grow keeps that
    // by doubling.
    ObjectTable() : slots_(16) {}

    // False when the id is taken.
    bool Insert(int32_t id) { return Add(id, false) != nullptr; }
    // A string object, its text set once read; null when the id is taken.
    std::string_view* InsertString(int32_t id) { return Add(id, true); }
    // The string written as object `id`, or nullopt when no string has that id.
    std::optional<std::string_view> StringOf(int32_t id) {
        // For an unknown id this is the empty slot where the search ended, hence the test for 0.
        const Slot& slot = SlotOf(id);
        if (slot.id == 0 || !slot.isString) {
            return std::nullopt;
        }
        return slot.text;
    }

private:
    struct Slot {
        int32_t id = 0;
        bool isString = false;
        std::string_view text;
    };
    std::string_view* Add(int32_t id, bool isString) {
        // Keeps the table at most half full: 16 slots take 8 objects, and the ninth doubles them
        // to 32. SlotOf needs this, since its search ends only at the id itself or at an empty
        // slot.
        if ((count_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        Slot& slot = SlotOf(id);
        if (slot.id != 0) {
            return nullptr;
        }
        slot = {id, isString, {}};
        ++count_;
        // This pointer holds until the next insertion, which may move the slots. A caller must
        // store the text before adding another object.
        return &slot.text;
    }
    Slot& SlotOf(int32_t id) {
        const size_t mask = slots_.size() - 1;
        // The multiplication wraps and scatters neighbouring ids. Collisions step on to the next
        // slot, going round at the end of the table.
        size_t i = (static_cast<uint32_t>(id) * 2654435761u) & mask;
        while (slots_[i].id != 0 && slots_[i].id != id) {
            i = (i + 1) & mask;
        }
        return slots_[i];
    }
    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        // After the swap, old holds the previous entries and slots_ the larger empty table.
        // Entries are placed anew because the wider mask changes their positions.
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.id != 0) {
                SlotOf(slot.id) = slot;
            }
        }
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

// The names are views, so the input bytes must outlive the members.
struct StreamMember {
    std::string_view name; // into the input
    RecordKind kind;
};

// The root class as the stream declares it.
struct StreamHead {
    int32_t rootId = 0;
    std::string_view className;
    std::vector<StreamMember> members;
};

// Serialization header, library record and the root class's metadata (up to its values).
bool ReadHead(ByteReader& r, StreamHead& head) {
    if (!r.Expect(kSerializedStreamHeader, "serialization header")) {
        return false;
    }
    int32_t rootId, headerId, major, minor;
    // The header id is read to get past it and is not compared with anything; the version is
    // tested next.
    if (!r.Id(rootId, "root id") || !r.I32(headerId, "header id") || !r.I32(major, "major version") ||
        !r.I32(minor, "minor version")) {
        return false;
    }
    if (major != 1 || minor != 0) {
        return r.Fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                      " (expected 1.0)");
    }
    if (!r.Expect(kBinaryLibrary, "library record")) {
        return false;
    }
    int32_t libraryId;
    if (!r.Id(libraryId, "library id") || !r.ExpectString(kRecordLibraryName, "library name")) {
        return false;
    }
    if (!r.Expect(kClassWithMembersAndTypes, "class record")) {
        return false;
    }
    int32_t objectId, count;
    if (!r.Id(objectId, "class object id")) {
        return false;
    }
    // The first object has to be the root itself, since the values that follow are read as the
    // root's.
    if (objectId != rootId) {
        return r.Fail("class object id " + std::to_string(objectId) + " is not the root id " +
                      std::to_string(rootId));
    }
    if (!r.View(head.className, "class name") || !r.I32(count, "member count")) {
        return false;
    }
    // Every member takes at least a name length byte and a type byte.
    if (count < 0 || static_cast<size_t>(count) > r.Remaining() / 2) {
        return r.Fail("member count " + std::to_string(count) + " does not fit the stream");
    }
    std::vector<std::string_view> names(static_cast<size_t>(count));
    for (auto& name : names) {
        if (!r.View(name, "member name")) {
            return false;
        }
    }
    // The stream groups its columns: the names, then the type bytes, then the extra type details.
    // A member is therefore put together in the third pass.
    std::vector<uint8_t> types(static_cast<size_t>(count));
    for (auto& t : types) {
        if (!r.U8(t, "member type")) {
            return false;
        }
    }
    head.members.clear();
    head.members.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = names[i];
        RecordKind kind;
        // The details differ by type: a primitive adds one byte, a system class adds its name and
        // a string adds nothing. Reading the wrong amount here would shift everything after it.
        switch (types[i]) {
        case kBtPrimitive: {
            uint8_t p;
            if (!r.U8(p, "primitive type")) {
                return false;
            }
            if (p == kPtBoolean) {
                kind = RecordKind::Bool;
            } else if (p == kPtInt32) {
                kind = RecordKind::Int32;
            } else if (p == kPtSingle) {
                kind = RecordKind::Float;
            } else {
                return r.Fail("member " + std::string(name) + " has primitive type " + std::to_string(p) +
                              ", which the records do not use");
            }
            break;
        }
        case kBtString:
            kind = RecordKind::String;
            break;
        case kBtSystemClass: {
            std::string_view cls;
            if (!r.View(cls, "member class name")) {
                return false;
            }
            if (cls != kRecordInt32ListClass) {
                return r.Fail("member " + std::string(name) + " has class " + std::string(cls) +
                              ", which the records do not use");
            }
            kind = RecordKind::Int32List;
            break;
        }
        default:
            return r.Fail("member " + std::string(name) + " has binary type " + std::to_string(types[i]) +
                          ", which the records do not use");
        }
        head.members.push_back({names[i], kind});
    }
    int32_t classLibrary;
    if (!r.I32(classLibrary, "class library id")) {
        return false;
    }
    // The class must belong to the library record read above, whose name has been checked.
    if (classLibrary != libraryId) {
        return r.Fail("class library id " + std::to_string(classLibrary) + " is not the library record's " +
                      std::to_string(libraryId));
    }
    head.rootId = rootId;
    return true;
}

struct ListObject {
    int32_t itemsId = 0;
    int32_t size = 0;
    bool used = false;
};

struct ArrayObject {
    std::vector<int32_t> items;
    bool used = false;
};

// Reads the values of a list, which look the same whether its class was spelled out or borrowed.
// The items array may come later in the stream, so just its id is kept. The caller has already
// registered listId as unused, so emplace always adds an entry.
bool ReadListValues(ByteReader& r, int32_t listId, std::unordered_map<int32_t, ListObject>& lists) {
    ListObject list;
    int32_t version;
    if (!r.Expect(kMemberReference, "reference to the list's items")) {
        return false;
    }
    if (!r.Id(list.itemsId, "items reference") || !r.I32(list.size, "list size") ||
        !r.I32(version, "list version")) {
        return false;
    }
    // The size is later cast to an unsigned type, where a negative number would turn huge.
    if (list.size < 0) {
        return r.Fail("negative list size " + std::to_string(list.size));
    }
    lists.emplace(listId, list);
    return true;
}

bool ReadListMetadata(ByteReader& r) {
    if (!r.ExpectString(kRecordInt32ListClass, "list class name")) {
        return false;
    }
    int32_t count;
    if (!r.I32(count, "list member count")) {
        return false;
    }
    // The layout is fixed, so any other count is refused rather than skipped over.
    if (count != 3) {
        return r.Fail("list has " + std::to_string(count) + " members (expected 3)");
    }
    for (std::string_view name : kListMembers) {
        if (!r.ExpectString(name, "list member name")) {
            return false;
        }
    }
    // Three binary types for the members, then their details in the same order: the array's
    // element type and the two primitives' types.
    static constexpr uint8_t kTypes[6] = {kBtPrimitiveArray, kBtPrimitive, kBtPrimitive,
                                          kPtInt32,          kPtInt32,     kPtInt32};
    for (uint8_t want : kTypes) {
        uint8_t b;
        if (!r.U8(b, "list member type")) {
            return false;
        }
        if (b != want) {
            return r.Fail("list member type " + std::to_string(b) + " (expected " + std::to_string(want) +
                          ")");
        }
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------

std::string_view RecordKindName(RecordKind kind) {
    switch (kind) {
    case RecordKind::Bool:
        return "Boolean";
    case RecordKind::Int32:
        return "Int32";
    case RecordKind::Float:
        return "Single";
    case RecordKind::String:
        return "String";
    case RecordKind::Int32List:
        return "List<Int32>";
    }
    return "?";
}

// Searches in order and returns the first match, which is the only one in a schema that passed
// CheckSchema.
std::optional<size_t> RecordSchema::IndexOf(std::string_view memberName) const {
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == memberName) {
            return i;
        }
    }
    return std::nullopt;
}

// Adds one field per member in schema order, each holding the alternative its kind calls for, so
// for a sound schema the result passes CheckRecordValue. A string starts as null, which is not the
// same as empty, while a list starts empty because lists have no null.
RecordValue DefaultRecordValue(const RecordSchema& schema) {
    RecordValue v;
    v.fields.reserve(schema.members.size());
    for (const auto& m : schema.members) {
        switch (m.kind) {
        case RecordKind::Bool:
            v.fields.emplace_back(false);
            break;
        case RecordKind::Int32:
            v.fields.emplace_back(int32_t{0});
            break;
        case RecordKind::Float:
            v.fields.emplace_back(0.0f);
            break;
        case RecordKind::String:
            v.fields.emplace_back(std::optional<std::string>{});
            break;
        case RecordKind::Int32List:
            v.fields.emplace_back(std::vector<int32_t>{});
            break;
        }
    }
    return v;
}

std::string CheckRecordValue(const RecordSchema& schema, const RecordValue& value) {
    if (value.fields.size() != schema.members.size()) {
        return "record " + schema.className + " has " + std::to_string(value.fields.size()) + " values for " +
               std::to_string(schema.members.size()) + " members";
    }
    for (size_t i = 0; i < schema.members.size(); ++i) {
        const auto& m = schema.members[i];
        // The kind's number doubles as the index of the variant's alternative. The enum and the
        // variant must therefore keep the same order, and a new kind needs its alternative at the
        // same place.
        if (value.fields[i].index() != static_cast<size_t>(m.kind)) {
            return "record " + schema.className + " member " + m.name +
                   " holds a value of the wrong kind (expected " + std::string(RecordKindName(m.kind)) + ")";
        }
        if (m.kind == RecordKind::String) {
            const auto& s = std::get<std::optional<std::string>>(value.fields[i]);
            // A null string has no text to check and passes.
            if (s && !save_detail::IsValidUtf8(*s)) {
                return "record " + schema.className + " member " + m.name + " is not valid UTF-8";
            }
        }
        if (m.kind == RecordKind::Int32List) {
            // An item takes four bytes, so a longer list could not fit in a record. Refusing it
            // here also keeps the size casts in the encoder within range.
            if (std::get<std::vector<int32_t>>(value.fields[i]).size() > kMaxRecordBytes / 4) {
                return "record " + schema.className + " member " + m.name + " is too long";
            }
        }
    }
    return {};
}

bool SameRecordValue(const RecordValue& a, const RecordValue& b) {
    if (a.fields.size() != b.fields.size()) {
        return false;
    }
    for (size_t i = 0; i < a.fields.size(); ++i) {
        const auto& x = a.fields[i];
        const auto& y = b.fields[i];
        if (x.index() != y.index()) {
            return false;
        }
        if (std::holds_alternative<float>(x)) {
            // Compares bits rather than numbers: a NaN equals the same NaN, while 0.0 and -0.0
            // differ. Two values thus count as the same when they would be written alike.
            if (FloatBits(std::get<float>(x)) != FloatBits(std::get<float>(y))) {
                return false;
            }
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

namespace {
// Declared ahead for the public functions that come before the definitions. The default arguments
// stand here, and an empty knownHead means that the head is written or read in full.
std::optional<std::vector<uint8_t>> EncodeWithSchema(const RecordSchema& schema, const RecordValue& value,
                                                     std::string* error,
                                                     std::span<const uint8_t> knownHead = {});
std::optional<RecordValue> DecodeWithSchema(const RecordSchema& schema, std::span<const uint8_t> bytes,
                                            std::string* error, std::span<const uint8_t> knownHead = {});
std::vector<uint8_t> HeadBytes(const RecordSchema& schema);
} // namespace

std::optional<std::vector<uint8_t>> EncodeRecord(const RecordSchema& schema, const RecordValue& value,
                                                 std::string* error) {
    // This overload checks the schema on every call; callers that encode many records can check
    // once through CheckedRecordSchema::Of.
    if (std::string problem = CheckSchema(schema); !problem.empty()) {
        SetError(error, std::move(problem));
        return std::nullopt;
    }
    return EncodeWithSchema(schema, value, error);
}

std::optional<RecordValue> DecodeRecord(const RecordSchema& schema, std::span<const uint8_t> bytes,
                                        std::string* error) {
    if (std::string problem = CheckSchema(schema); !problem.empty()) {
        SetError(error, std::move(problem));
        return std::nullopt;
    }
    return DecodeWithSchema(schema, bytes, error);
}

std::optional<CheckedRecordSchema> CheckedRecordSchema::Of(RecordSchema schema, std::string* error) {
    if (std::string problem = CheckSchema(schema); !problem.empty()) {
        SetError(error, std::move(problem));
        return std::nullopt;
    }
    CheckedRecordSchema checked(std::move(schema));
    // Built from the stored schema, since the parameter has been moved from by now.
    checked.head_ = HeadBytes(checked.schema_);
    return checked;
}

namespace {
// Which schema member each stream member fills; false (the reason in `r`) when they differ.
bool MatchMembers(ByteReader& r, const RecordSchema& schema, const StreamHead& head,
                  std::vector<size_t>& target) {
    if (head.className != schema.className) {
        return r.Fail("wrong class name \"" + std::string(head.className) + "\" (expected \"" +
                      schema.className + "\")");
    }
    // With equal counts, no unknown name and no repeat, every schema member ends up filled exactly
    // once. The decoder counts on this and does not look for gaps.
    if (head.members.size() != schema.members.size()) {
        return r.Fail("class " + schema.className + " has " + std::to_string(head.members.size()) +
                      " members (expected " + std::to_string(schema.members.size()) + ")");
    }
    // For a schema of a, b and a stream of b, a this becomes 1, 0: the first stream value goes to
    // the second field.
    target.assign(head.members.size(), 0);
    std::vector<bool> filled(schema.members.size(), false);
    for (size_t i = 0; i < head.members.size(); ++i) {
        const auto& sm = head.members[i];
        // Usually the stream lists the members in the schema's order.
        auto index = schema.members[i].name == sm.name ? std::optional<size_t>{i} : schema.IndexOf(sm.name);
        if (!index) {
            return r.Fail("class " + schema.className + " has no member " + std::string(sm.name));
        }
        if (filled[*index]) {
            return r.Fail("member " + std::string(sm.name) + " appears twice");
        }
        // Kinds must match exactly, because the decoder reads the values by the schema's kind and
        // would misread the bytes of another.
        if (schema.members[*index].kind != sm.kind) {
            return r.Fail("member " + std::string(sm.name) + " is " + std::string(RecordKindName(sm.kind)) +
                          " (expected " + std::string(RecordKindName(schema.members[*index].kind)) + ")");
        }
        filled[*index] = true;
        target[i] = *index;
    }
    return true;
}

// The serialization header, library record and class record (up to the values) for `schema`.
void WriteHead(ByteWriter& w, const RecordSchema& schema, int32_t rootId, int32_t libraryId) {
    w.U8(kSerializedStreamHeader);
    w.I32(rootId);
    // The header id, then version 1 and 0, the pair that ReadHead insists on.
    w.I32(-1);
    w.I32(1);
    w.I32(0);

    w.U8(kBinaryLibrary);
    w.I32(libraryId);
    w.String(kRecordLibraryName);

    w.U8(kClassWithMembersAndTypes);
    w.I32(rootId);
    w.String(schema.className);
    w.I32(static_cast<int32_t>(schema.members.size()));
    for (const auto& m : schema.members) {
        w.String(m.name);
    }
    // Types first and their details in a second loop, which is the order ReadHead takes them in. A
    // string has no details and is passed over there.
    for (const auto& m : schema.members) {
        switch (m.kind) {
        case RecordKind::String:
            w.U8(kBtString);
            break;
        case RecordKind::Int32List:
            w.U8(kBtSystemClass);
            break;
        default:
            w.U8(kBtPrimitive);
            break;
        }
    }
    for (const auto& m : schema.members) {
        if (m.kind == RecordKind::Int32List) {
            w.String(kRecordInt32ListClass);
        } else if (m.kind != RecordKind::String) {
            w.U8(PrimitiveOf(m.kind));
        }
    }
    // Ties the class to the library record above; the reader refuses a different id.
    w.I32(libraryId);
}

// What our writer puts before the values, with the ids it hands out first (root 1, library 2).
std::vector<uint8_t> HeadBytes(const RecordSchema& schema) {
    ByteWriter w(256 + schema.members.size() * 24);
    WriteHead(w, schema, 1, 2);
    return std::move(w.Bytes());
}

// The schema is known to be sound here; `knownHead`, when given, is HeadBytes(schema).
std::optional<std::vector<uint8_t>> EncodeWithSchema(const RecordSchema& schema, const RecordValue& value,
                                                     std::string* error, std::span<const uint8_t> knownHead) {
    // Checking first means that the std::get calls below find the alternative they ask for and do
    // not throw.
    if (std::string problem = CheckRecordValue(schema, value); !problem.empty()) {
        SetError(error, std::move(problem));
        return std::nullopt;
    }

    ByteWriter w(512 + schema.members.size() * 24);
    IdNumbering ids;
    // These two numbers are consumed even when the head is copied ready-made, so that the objects
    // after it start at 3 either way.
    const int32_t rootId = ids.Fresh(IdNumbering::Kind::Root);
    const int32_t libraryId = ids.Fresh(IdNumbering::Kind::Library);

    if (knownHead.empty()) {
        WriteHead(w, schema, rootId, libraryId);
    } else {
        // The same bytes: the first two ids are always 1 and 2.
        w.Bytes().insert(w.Bytes().end(), knownHead.begin(), knownHead.end());
    }

    // Objects written after the class, first come first written: lists, then their arrays.
    struct Pending {
        bool isList;
        size_t member;
        int32_t id;
    };
    // Lists cannot stand inside the class record, so they wait here until its values are complete.
    std::vector<Pending> queue;
    // Take the members "x", the list [7] and "x" again. The first string gets id 3 and the list 4.
    // The second "x" uses up 5 but is written as a reference to 3, and the list's array then gets
    // 6.
    for (size_t i = 0; i < schema.members.size(); ++i) {
        const RecordField& f = value.fields[i];
        switch (schema.members[i].kind) {
        case RecordKind::Bool:
            w.U8(std::get<bool>(f) ? 1 : 0);
            break;
        case RecordKind::Int32:
            w.I32(std::get<int32_t>(f));
            break;
        case RecordKind::Float:
            w.F32(std::get<float>(f));
            break;
        case RecordKind::String: {
            const auto& s = std::get<std::optional<std::string>>(f);
            // Null is a single marker byte. An empty string is a real object with an id and a
            // length of 0, so the two stay distinct when read back.
            if (!s) {
                w.U8(kObjectNull);
                break;
            }
            auto [id, isNew] = ids.ForString(*s);
            if (isNew) {
                w.U8(kBinaryObjectString);
                w.I32(id);
                w.String(*s);
            } else {
                w.U8(kMemberReference);
                w.I32(id);
            }
            break;
        }
        case RecordKind::Int32List: {
            const int32_t id = ids.Fresh(IdNumbering::Kind::List);
            w.U8(kMemberReference);
            w.I32(id);
            queue.push_back({true, i, id});
            break;
        }
        }
    }
    int32_t listMetadataId = 0;
    // The queue grows while it is walked, hence the index loop. Lists were queued first, so two
    // lists are written before their two arrays.
    for (size_t q = 0; q < queue.size(); ++q) {
        // A copy, because the push_back below may move the queue's storage.
        const Pending item = queue[q];
        const auto& items = std::get<std::vector<int32_t>>(value.fields[item.member]);
        if (item.isList) {
            // The first list spells out the class of List<int>, and later lists name that first
            // one by id instead of repeating it.
            if (listMetadataId == 0) {
                listMetadataId = item.id;
                w.U8(kSystemClassWithMembersAndTypes);
                w.I32(item.id);
                w.String(kRecordInt32ListClass);
                w.I32(3);
                for (std::string_view name : kListMembers) {
                    w.String(name);
                }
                w.U8(kBtPrimitiveArray);
                w.U8(kBtPrimitive);
                w.U8(kBtPrimitive);
                w.U8(kPtInt32);
                w.U8(kPtInt32);
                w.U8(kPtInt32);
            } else {
                w.U8(kClassWithId);
                w.I32(item.id);
                w.I32(listMetadataId);
            }
            // An empty list asks for the shared empty array, while a filled one always gets its
            // own, even when two lists hold equal items.
            auto [arrayId, isNew] =
                items.empty() ? ids.ForEmptyArray() : std::pair{ids.Fresh(IdNumbering::Kind::Array), true};
            w.U8(kMemberReference);
            w.I32(arrayId);
            w.I32(static_cast<int32_t>(items.size()));
            w.I32(static_cast<int32_t>(items.size())); // _version: one per Add
            // The shared empty array is queued just once, by the first list that needs it;
            // queueing it again would use its id twice.
            if (isNew) {
                queue.push_back({false, item.member, arrayId});
            }
        } else {
            // Five items are written as an array of 8, the five values and then three zeros. The
            // list's own size tells a reader where the real items stop.
            const int64_t capacity = ListCapacity(items.size());
            w.U8(kArraySinglePrimitive);
            w.I32(item.id);
            w.I32(static_cast<int32_t>(capacity));
            w.U8(kPtInt32);
            for (int32_t v : items) {
                w.I32(v);
            }
            for (int64_t k = static_cast<int64_t>(items.size()); k < capacity; ++k) {
                w.I32(0);
            }
        }
        // Tested after each object, so an oversized record is abandoned early instead of being
        // built to the end.
        if (w.Bytes().size() > kMaxRecordBytes) {
            SetError(error, "record " + schema.className + " is larger than " +
                                std::to_string(kMaxRecordBytes) + " bytes");
            return std::nullopt;
        }
    }
    w.U8(kMessageEnd);
    // Repeated for the end byte and for records without lists, which never enter the loop above.
    if (w.Bytes().size() > kMaxRecordBytes) {
        SetError(error, "record " + schema.className + " is larger than " + std::to_string(kMaxRecordBytes) +
                            " bytes");
        return std::nullopt;
    }
    return std::move(w.Bytes());
}

std::optional<RecordValue> DecodeWithSchema(const RecordSchema& schema, std::span<const uint8_t> bytes,
                                            std::string* error, std::span<const uint8_t> knownHead) {
    if (bytes.size() > kMaxRecordBytes) {
        SetError(error, "record stream of " + std::to_string(bytes.size()) + " bytes is too large");
        return std::nullopt;
    }
    ByteReader r(bytes);
    StreamHead head;
    // The reader keeps the reason, so every failure leaves through here; the fixed text covers a
    // failure that set no message.
    auto fail = [&]() -> std::optional<RecordValue> {
        SetError(error, r.Error().empty() ? std::string("unreadable record") : r.Error());
        return std::nullopt;
    };
    // Stream member i fills schema member target[i].
    std::vector<size_t> target;
    if (!knownHead.empty() && bytes.size() >= knownHead.size() &&
        std::equal(knownHead.begin(), knownHead.end(), bytes.begin())) {
        // Byte for byte the head our writer puts before the values: reading it would give root 1
        // and the schema's members in its order.
        r.Skip(knownHead.size());
        head.rootId = 1;
        target.resize(schema.members.size());
        for (size_t i = 0; i < target.size(); ++i) {
            target[i] = i;
        }
    } else if (!ReadHead(r, head) || !MatchMembers(r, schema, head, target)) {
        return fail();
    }
    // Taken from target because head.members stays empty when the known head was skipped.
    const size_t memberCount = target.size();

    // Every member is present once (checked above), so each field is set below; lists last.
    RecordValue value;
    value.fields.resize(schema.members.size());
    ObjectTable objects;
    // Claims the root's id, so a later object that reuses it is refused.
    objects.Insert(head.rootId);
    std::vector<std::pair<size_t, int32_t>> listRefs; // (schema member, list id)
    auto newObject = [&](int32_t id) {
        if (!objects.Insert(id)) {
            return r.Fail("object id " + std::to_string(id) + " is used twice");
        }
        return true;
    };

    for (size_t i = 0; i < memberCount; ++i) {
        // Values come in stream order and land in schema order, so a stream with reordered members
        // still fills the right fields.
        const size_t m = target[i];
        const std::string& name = schema.members[m].name;
        RecordField& field = value.fields[m];
        switch (schema.members[m].kind) {
        case RecordKind::Bool: {
            uint8_t b;
            if (!r.U8(b, name)) {
                return fail();
            }
            // Bytes other than 0 and 1 are refused rather than read as true.
            if (b > 1) {
                r.Fail("Boolean member " + name + " holds " + std::to_string(b));
                return fail();
            }
            field = b == 1;
            break;
        }
        case RecordKind::Int32: {
            int32_t v;
            if (!r.I32(v, name)) {
                return fail();
            }
            field = v;
            break;
        }
        case RecordKind::Float: {
            float v;
            if (!r.F32(v, name)) {
                return fail();
            }
            field = v;
            break;
        }
        case RecordKind::String: {
            uint8_t type;
            if (!r.U8(type, name)) {
                return fail();
            }
            if (type == kObjectNull) {
                field.emplace<std::optional<std::string>>();
            } else if (type == kBinaryObjectString) {
                int32_t id;
                std::string_view s;
                if (!r.Id(id, "string id")) {
                    return fail();
                }
                // The id is claimed before the text is read. No other object is inserted until the
                // text is stored, so the pointer stays valid.
                std::string_view* text = objects.InsertString(id);
                if (!text) {
                    r.Fail("object id " + std::to_string(id) + " is used twice");
                    return fail();
                }
                if (!r.View(s, name)) {
                    return fail();
                }
                *text = s;
                field.emplace<std::optional<std::string>>(std::in_place, s);
            } else if (type == kMemberReference) {
                int32_t id;
                if (!r.Id(id, "string reference")) {
                    return fail();
                }
                // References to strings reach backwards only: one that comes before its string
                // finds nothing and fails, as does one to the root.
                std::optional<std::string_view> text = objects.StringOf(id);
                if (!text) {
                    r.Fail("member " + name + " refers to " + std::to_string(id) +
                           ", not a string written before");
                    return fail();
                }
                field.emplace<std::optional<std::string>>(std::in_place, *text);
            } else {
                r.Fail("String member " + name + " holds record type " + std::to_string(type));
                return fail();
            }
            break;
        }
        case RecordKind::Int32List: {
            uint8_t type;
            if (!r.U8(type, name)) {
                return fail();
            }
            // The value itself must be a reference. A null list is refused because the record's
            // field has no way to hold one.
            if (type != kMemberReference) {
                r.Fail("list member " + name + " holds record type " + std::to_string(type) +
                       (type == kObjectNull ? " (a null list)" : ""));
                return fail();
            }
            int32_t id;
            if (!r.Id(id, "list reference")) {
                return fail();
            }
            // The list comes after the class, so the reference is only noted and is resolved once
            // the whole stream has been read.
            listRefs.emplace_back(m, id);
            break;
        }
        }
    }

    // The objects after the class: lists and their items arrays, in any order, then the end.
    std::unordered_map<int32_t, ListObject> lists;
    std::unordered_map<int32_t, ArrayObject> arrays;
    std::unordered_set<int32_t> listMetadata;
    // Each round consumes at least the type byte or fails, so a stream without an end record stops
    // with an error at its end.
    for (;;) {
        uint8_t type;
        if (!r.U8(type, "record type")) {
            return fail();
        }
        if (type == kMessageEnd) {
            break;
        }
        int32_t id;
        switch (type) {
        case kSystemClassWithMembersAndTypes:
            // The order of these calls is the order of the bytes, and the first failure stops the
            // chain with its own message.
            if (!r.Id(id, "list object id") || !newObject(id) || !ReadListMetadata(r) ||
                !ReadListValues(r, id, lists)) {
                return fail();
            }
            // Added after the list has been read in full, so a list cannot serve as the class
            // source for itself or for an earlier object.
            listMetadata.insert(id);
            break;
        case kClassWithId: {
            int32_t metadataId;
            if (!r.Id(id, "object id") || !newObject(id) || !r.Id(metadataId, "metadata id")) {
                return fail();
            }
            if (listMetadata.count(metadataId) == 0) {
                r.Fail("object " + std::to_string(id) + " takes its class from " +
                       std::to_string(metadataId) + ", which is not a list written before");
                return fail();
            }
            if (!ReadListValues(r, id, lists)) {
                return fail();
            }
            break;
        }
        case kArraySinglePrimitive: {
            int32_t length;
            uint8_t primitive;
            if (!r.Id(id, "array object id") || !newObject(id) || !r.I32(length, "array length") ||
                !r.U8(primitive, "array element type")) {
                return fail();
            }
            if (primitive != kPtInt32) {
                r.Fail("array " + std::to_string(id) + " has element type " + std::to_string(primitive) +
                       " (expected Int32)");
                return fail();
            }
            // Tested before the resize, so a false length cannot claim more memory than the input
            // could fill.
            if (length < 0 || static_cast<size_t>(length) > r.Remaining() / 4) {
                r.Fail("array length " + std::to_string(length) + " does not fit the stream");
                return fail();
            }
            ArrayObject array;
            array.items.resize(static_cast<size_t>(length));
            for (auto& item : array.items) {
                // The result needs no test, since the length check has shown that four bytes are
                // there for each item.
                r.I32(item, "array item");
            }
            arrays.emplace(id, std::move(array));
            break;
        }
        default:
            r.Fail("unexpected record type " + std::to_string(type));
            return fail();
        }
    }
    // The end record must be the last byte, so data appended to a valid stream makes it invalid.
    if (!r.AtEnd()) {
        r.Fail(std::to_string(r.Remaining()) + " bytes after the message end");
        return fail();
    }

    // Follows each member to its list and on to the list's array, marking both as used. Two
    // members may name the same list and two lists the same array; each member gets its own copy
    // of the items.
    for (const auto& [member, listId] : listRefs) {
        const std::string& name = schema.members[member].name;
        auto list = lists.find(listId);
        if (list == lists.end()) {
            r.Fail("member " + name + " refers to " + std::to_string(listId) + ", which is not a list");
            return fail();
        }
        list->second.used = true;
        auto array = arrays.find(list->second.itemsId);
        if (array == arrays.end()) {
            r.Fail("list " + std::to_string(listId) + " refers to " + std::to_string(list->second.itemsId) +
                   ", which is not an Int32 array");
            return fail();
        }
        array->second.used = true;
        const auto& items = array->second.items;
        // The array may be longer than the list, as with capacity slack, but not shorter. Size 5
        // over an array of 8 takes the first five items, while size 9 is refused.
        if (static_cast<size_t>(list->second.size) > items.size()) {
            r.Fail("list " + std::to_string(listId) + " size " + std::to_string(list->second.size) +
                   " exceeds its array's length " + std::to_string(items.size()));
            return fail();
        }
        value.fields[member] = std::vector<int32_t>(items.begin(), items.begin() + list->second.size);
    }
    // Objects that nothing refers to would be lost without notice, so a stream that carries one is
    // refused.
    for (const auto& [id, list] : lists) {
        if (!list.used) {
            r.Fail("list " + std::to_string(id) + " is not referred to");
            return fail();
        }
    }
    for (const auto& [id, array] : arrays) {
        if (!array.used) {
            r.Fail("array " + std::to_string(id) + " is not referred to");
            return fail();
        }
    }
    return value;
}

} // namespace

std::optional<std::string> EncodeRecordText(const RecordSchema& schema, const RecordValue& value,
                                            std::string* error) {
    auto bytes = EncodeRecord(schema, value, error);
    if (!bytes) {
        return std::nullopt;
    }
    return Base64::Encode(*bytes);
}

std::optional<std::string> EncodeRecordText(const CheckedRecordSchema& schema, const RecordValue& value,
                                            std::string* error) {
    // Passes the stored head, so neither the schema check nor the head is worked out again for
    // each record.
    auto bytes = EncodeWithSchema(schema.schema(), value, error, schema.head_);
    if (!bytes) {
        return std::nullopt;
    }
    return Base64::Encode(*bytes);
}

namespace {
template <typename Decode>
std::optional<RecordValue> DecodeText(std::string_view text, std::string* error, Decode decode) {
    // Base64 would accept an empty text as zero bytes, so it is turned away here with a clearer
    // reason.
    if (text.empty()) {
        SetError(error, "empty record text");
        return std::nullopt;
    }
    // Four characters make up to three bytes, so this estimates the size before decoding allocates
    // it. The 3 extra bytes leave room for padding, and the decoder applies the exact limit
    // afterwards.
    if (text.size() / 4 * 3 > kMaxRecordBytes + 3) {
        SetError(error, "record text of " + std::to_string(text.size()) + " characters is too long");
        return std::nullopt;
    }
    std::string problem;
    auto bytes = Base64::Decode(text, &problem);
    if (!bytes) {
        SetError(error, "record text is not Base64: " + problem);
        return std::nullopt;
    }
    return decode(*bytes);
}
} // namespace

std::optional<RecordValue> DecodeRecordText(const CheckedRecordSchema& schema, std::string_view text,
                                            std::string* error) {
    return DecodeText(text, error, [&](const std::vector<uint8_t>& bytes) {
        // Hands over the stored head, so a stream that begins with exactly those bytes skips
        // parsing and matching it.
        return DecodeWithSchema(schema.schema(), bytes, error, schema.head_);
    });
}

std::optional<RecordValue> DecodeRecordText(const RecordSchema& schema, std::string_view text,
                                            std::string* error) {
    return DecodeText(text, error,
                      [&](const std::vector<uint8_t>& bytes) { return DecodeRecord(schema, bytes, error); });
}

std::optional<RecordSchema> InspectRecord(std::span<const uint8_t> bytes, std::string* error) {
    if (bytes.size() > kMaxRecordBytes) {
        SetError(error, "record stream of " + std::to_string(bytes.size()) + " bytes is too large");
        return std::nullopt;
    }
    ByteReader r(bytes);
    StreamHead head;
    // Stops where the values begin. A result therefore describes the declared layout and does not
    // show that the rest of the stream can be read.
    if (!ReadHead(r, head)) {
        SetError(error, r.Error());
        return std::nullopt;
    }
    RecordSchema schema;
    // The head holds views into the input, so the names are copied for a schema that can outlive
    // the bytes.
    schema.className = std::string(head.className);
    schema.members.reserve(head.members.size());
    for (const auto& m : head.members) {
        schema.members.push_back({std::string(m.name), m.kind});
    }
    return schema;
}

} // namespace vesk
