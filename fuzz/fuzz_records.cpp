// libFuzzer target: the record reader (MS-NRBF) on raw bytes and on Base64 record text.
// The first input byte picks the mode and the schema; the rest is the input.
//   bit 7 set:   the rest is record text (Base64), decoded with the chosen schema
//   bit 7 clear: the rest is a raw stream
//   low bits:    0 = the schema the stream itself declares (InspectRecord), 1 = the game's data
//                record (GameManager+Data), 2 = the game's quest record (VeskData), 3 = a small
//                record of every kind
// The game's two layouts also go through their record structs: a value read into the struct and
// written back is the same value (null strings included).
// Whatever decodes must encode again and decode to the same values; Base64 that decodes must be the
// canonical text of its bytes.

#include "core/Serializer.h"
#include "platform/save/Base64.h"
#include "platform/save/Records.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using vesk::RecordKind;
using vesk::RecordSchema;

RecordSchema EveryKind() {
    return {"T",
            {{"a", RecordKind::Int32},
             {"s", RecordKind::String},
             {"l", RecordKind::Int32List},
             {"b", RecordKind::Bool},
             {"f", RecordKind::Float},
             {"t", RecordKind::String},
             {"m", RecordKind::Int32List}}};
}

void CheckRoundTrip(const RecordSchema& schema, const vesk::RecordValue& value) {
    auto bytes = vesk::EncodeRecord(schema, value);
    if (!bytes) {
        std::abort(); // a decoded value always fits its schema
    }
    auto again = vesk::DecodeRecord(schema, *bytes);
    if (!again || !vesk::SameRecordValue(*again, value)) {
        std::abort();
    }
}

std::optional<vesk::RecordValue> Decode(const RecordSchema& schema, std::span<const uint8_t> bytes) {
    std::string error;
    auto value = vesk::DecodeRecord(schema, bytes, &error);
    if (value) {
        CheckRoundTrip(schema, *value);
    } else if (error.empty()) {
        std::abort(); // "no record" always says why
    }
    return value;
}

template <typename R>
void DecodeGameRecord(const vesk::RecordBinding<R>& binding, std::span<const uint8_t> bytes) {
    if (auto value = Decode(binding.Schema(), bytes)) {
        if (!vesk::SameRecordValue(binding.ToValue(binding.FromValue(*value)), *value)) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    static const RecordSchema kEvery = EveryKind();

    const uint8_t selector = data[0];
    std::span<const uint8_t> rest(data + 1, size - 1);

    std::vector<uint8_t> decoded;
    if (selector & 0x80) {
        std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
        auto bytes = vesk::Base64::Decode(text);
        if (!bytes) {
            return 0;
        }
        if (vesk::Base64::Encode(*bytes) != text) {
            std::abort();
        }
        decoded = std::move(*bytes);
        rest = decoded;
    }
    switch (selector & 0x3) {
    case 0:
        if (auto schema = vesk::InspectRecord(rest)) {
            // A stream may declare a member twice or an empty name; such a schema is refused whole.
            Decode(*schema, rest);
        }
        break;
    case 1:
        DecodeGameRecord(vesk::Serializer::DataBinding(), rest);
        break;
    case 2:
        DecodeGameRecord(vesk::Serializer::VeskDataBinding(), rest);
        break;
    default:
        Decode(kEvery, rest);
        break;
    }
    return 0;
}
