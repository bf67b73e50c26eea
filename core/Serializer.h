#pragma once

#include "core/GameData.h"
#include "core/RecordBinding.h"
#include "core/VeskData.h"

#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// The record texts of the save file: Base64 of each record's binary serialisation.
class Serializer {
public:
    static std::string ObjectToStringSerialize(const VeskData& record);
    static std::string ObjectToStringSerialize(const GameManagerData& record);
    // Nothing for an absent or empty text, or one that is not a readable record of the class.
    static std::optional<VeskData> Deserialize(std::string_view text, std::string* error = nullptr);
    static std::optional<GameManagerData> DeserializeData(std::string_view text,
                                                          std::string* error = nullptr);

    static const RecordBinding<VeskData>& VeskDataBinding();
    static const RecordBinding<GameManagerData>& DataBinding();
};

} // namespace vesk
