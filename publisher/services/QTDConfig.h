#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace vesk {

class Log;

// The analytics add-on's configuration, a JSON object in the package assets. The ids are not
// secrets but belong to the publisher's account: the shipped file carries placeholders.
class QTDConfig {
public:
    // An id the file does not give is empty.
    struct QConfigFile {
        std::string AnalyticsAppID;
        std::string AnalyticsChannelID;
    };

    QConfigFile Config;

    void ReadConfig(Log& log, std::string_view json) { Config = Load(log, json); }

    // The configuration in `json`; an empty one (logged) when the text holds no JSON object or
    // cannot be read as one. Never throws: start-up goes on with empty ids.
    static QConfigFile Load(Log& log, std::string_view json);
};

void from_json(const nlohmann::json& j, QTDConfig::QConfigFile& file);

} // namespace vesk
