#pragma once

#include "publisher/services/ZentriksTrackerTemplate.h"

#include <string>
#include <string_view>

namespace vesk {

// The attribution add-on of the analytics fan-out. The framework ships it, but nothing registers
// it: it runs only where a broadcast registers it.
class ZentriksTrackerAttribution : public ZentriksTrackerTemplate {
public:
    // A packaged text resource: {"AnalyticsApiKey": "..."}.
    static constexpr std::string_view kConfigResource = "AttributionConfig";

    explicit ZentriksTrackerAttribution(World& world) : ZentriksTrackerTemplate(world) {}

    void Init() override;
    std::string GetChannelID() override { return "googleplay"; }
    void OnRecordEvent(const std::string& EventName) override;

    const std::string& ApiKey() const { return apiKey; }

private:
    std::string apiKey = "API_KEY";
};

} // namespace vesk
