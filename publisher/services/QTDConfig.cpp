/*
 * Turns the analytics configuration text into a QConfigFile, with empty ids as the answer to
 * unusable text. Load filters and catches, while from_json does the member reading for the JSON
 * library.
 */
#include "publisher/services/QTDConfig.h"

#include "platform/log/Log.h"
#include "publisher/framework/FrameworkUtils.h"

#include <nlohmann/json.hpp>

namespace vesk {

void from_json(const nlohmann::json& j, QTDConfig::QConfigFile& file) {
    FrameworkUtils::ExpectObject(j, "QConfigFile");
    FrameworkUtils::ReadMember(j, "AnalyticsAppID", file.AnalyticsAppID);
    FrameworkUtils::ReadMember(j, "AnalyticsChannelID", file.AnalyticsChannelID);
}

QTDConfig::QConfigFile QTDConfig::Load(Log& log, std::string_view json) {
    // Only the presence of both braces is tested, not their order: empty text stops here, while
    // "}{" goes on to the parser and its error handling.
    if (json.find('{') == std::string_view::npos || json.find('}') == std::string_view::npos) {
        log.Warning("Load QConfigFile... failed");
        return QConfigFile{};
    }
    // A broken file must not stop the start-up: it reads as an empty configuration.
    try {
        QConfigFile file = FrameworkUtils::JsonDeserialize<QConfigFile>(json).value_or(QConfigFile{});
        log.Info("Load QConfigFile... ok");
        return file;
    } catch (const std::exception& e) {
        log.Warning(std::string("Load QConfigFile... failed: ") + e.what());
        return QConfigFile{};
    }
}

} // namespace vesk
