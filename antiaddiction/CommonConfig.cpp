/*
 * Holds the World's one set of kit texts and merges in those the service sends at login. The core
 * reads them each time it opens a dialog, so an update shows from the next dialog on.
 */
#include "antiaddiction/CommonConfig.h"

#include "platform/engine/World.h"

#include <utility>

namespace vesk {

CommonConfig& CommonConfig::getInstance(World& world) {
    return world.Context<CommonConfig>();
}

void CommonConfig::updateFromMaps(const std::map<std::string, std::string>& map) {
    // Pairs each key with a pointer to the member it fills. A new text needs a row here, or its
    // key is ignored.
    const std::pair<const char*, std::string CommonConfig::*> fields[] = {
        {"mentionMessage", &CommonConfig::mentionMessage},
        {"unidentifyMessage", &CommonConfig::unidentifyMessage},
        {"strictLoginMessage", &CommonConfig::strictLoginMessage},
        {"denyLoginMessage", &CommonConfig::denyLoginMessage},
        {"strictRemainMessage", &CommonConfig::strictRemainMessage},
        {"strictLimitMessage", &CommonConfig::strictLimitMessage},
        {"payLimitUnidentify", &CommonConfig::payLimitUnidentify},
        {"payLimitDay8", &CommonConfig::payLimitDay8},
        {"payLimitDay15", &CommonConfig::payLimitDay15},
        {"payLimitDay17", &CommonConfig::payLimitDay17},
        {"payLimitMonth15", &CommonConfig::payLimitMonth15},
        {"payLimitMonth17", &CommonConfig::payLimitMonth17},
        {"mentionTitle", &CommonConfig::mentionTitle},
        {"mentionTitle2", &CommonConfig::mentionTitle2},
    };
    for (const auto& [name, member] : fields) {
        // A missing key keeps the present text, so a partial map is fine. A key with an empty
        // value does overwrite it.
        if (const auto found = map.find(name); found != map.end()) {
            this->*member = found->second;
        }
    }
}

} // namespace vesk
