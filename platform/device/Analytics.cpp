/*
 * Keeps the latest tracking and account details, each call overwriting the previous ones, beside a
 * bounded in-memory list of events that can be counted by name.
 */
#include "platform/device/Analytics.h"

namespace vesk {

namespace {
constexpr size_t kMaxEvents = 4096;
}

void AnalyticsSdk::StartTracking(std::string appId, std::string channelId) {
    started_ = true;
    appId_ = std::move(appId);
    channelId_ = std::move(channelId);
}

void AnalyticsSdk::RegisterAccount(std::string accountId, int accountType, std::string accountName) {
    accountId_ = std::move(accountId);
    accountType_ = accountType;
    accountName_ = std::move(accountName);
}

void AnalyticsSdk::TrackEvent(AnalyticsEvent event) {
    if (events_.size() >= kMaxEvents) {
        // Dropping half at once spares shifting the list on every event: at 4096, the oldest 2048
        // go and the new one makes 2049.
        events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    }
    events_.push_back(std::move(event));
}

size_t AnalyticsSdk::Count(std::string_view name) const {
    size_t n = 0;
    for (const auto& e : events_) {
        if (e.name == name) {
            ++n;
        }
    }
    return n;
}

} // namespace vesk
