/*
 * Reads an API key from a packaged JSON text, connects the attribution SDK with it and sends
 * events by name. A missing resource, a parse error or a text without a key leaves the default key
 * in place, and the connection is still made.
 */
#include "publisher/services/ZentriksTrackerAttribution.h"

#include "platform/device/AttributionSdk.h"
#include "platform/engine/World.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/framework/FrameworkUtils.h"
#include "publisher/framework/ZKAppState.h"

#include <nlohmann/json.hpp>

namespace vesk {

void ZentriksTrackerAttribution::Init() {
    if (const auto text = FrameworkContext::Of(world()).resources().LoadText(kConfigResource)) {
        try {
            const nlohmann::json j = FrameworkUtils::Parse(*text);
            std::string key;
            if (j.is_object()) {
                FrameworkUtils::ReadMember(j, "AnalyticsApiKey", key);
            }
            // An absent member and an empty string both leave key empty, so neither replaces the
            // default.
            if (!key.empty()) {
                apiKey = key;
            }
        } catch (const std::exception& e) {
            world().log().Error(std::string("[ZentriksTrackerAttribution] ") + e.what());
        }
    }
    ZKAppState::Instance(world()).BindEvent_OnGameIsFocused([] {},
                                                            "ZentriksTrackerAttribution->OnGameIsFocused");
    world().Context<AttributionSdk>().Connect(apiKey);
}

void ZentriksTrackerAttribution::OnRecordEvent(const std::string& EventName) {
    AttributionSdk& sdk = world().Context<AttributionSdk>();
    // An event may come before Init, in which case this connects with the default key.
    sdk.Connect(apiKey);
    sdk.SendEvent(EventName);
}

} // namespace vesk
