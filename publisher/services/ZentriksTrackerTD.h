#pragma once

#include "publisher/services/QTDConfig.h"
#include "publisher/services/ZentriksTrackerTemplate.h"

#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// The analytics SDK add-on: on Android starts tracking with the ids of its configuration file,
// registers the device as an anonymous account, and sends story events and "adevent".
class ZentriksTrackerTD : public ZentriksTrackerTemplate {
public:
    // In the package assets.
    static constexpr std::string_view kConfigFile = "AnalyticsConfig.json";

    explicit ZentriksTrackerTD(World& world) : ZentriksTrackerTemplate(world) {}

    // Android only, once.
    void Init() override;
    // The configured channel once initialised, the publisher's default before.
    std::string GetChannelID() override;
    void RecordUser() override;
    void RecordServer(const std::string& serverName) override;
    // Sent at once, initialised or not.
    void OnRecordEvent(const std::string& EventName) override;
    void OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) override;

    bool IsInitialized() const { return m_bInitialized; }
    const std::optional<QTDConfig>& Config() const { return mConfig; }
    const std::string& UserId() const { return userId; }

private:
    bool m_bInitialized = false;
    std::optional<QTDConfig> mConfig;
    std::string userId = "0";
};

} // namespace vesk
