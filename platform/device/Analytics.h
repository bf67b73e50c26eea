#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vesk {

using AnalyticsValue = std::variant<int64_t, double, std::string>;

struct AnalyticsEvent {
    std::string name;
    std::string label;
    // In the order they were given.
    std::vector<std::pair<std::string, AnalyticsValue>> params;
};

// Stand-in for the analytics SDK: records what the game sends and sends nothing anywhere.
class AnalyticsSdk {
public:
    void EnableExceptionReports(bool on) { exceptionReports_ = on; }
    bool ExceptionReports() const { return exceptionReports_; }

    void StartTracking(std::string appId, std::string channelId);
    bool Started() const { return started_; }
    const std::string& AppId() const { return appId_; }
    const std::string& ChannelId() const { return channelId_; }

    void RegisterAccount(std::string accountId, int accountType, std::string accountName);
    const std::string& AccountId() const { return accountId_; }
    int AccountType() const { return accountType_; }
    const std::string& AccountName() const { return accountName_; }

    void TrackEvent(AnalyticsEvent event);
    void TrackEvent(std::string name) { TrackEvent(AnalyticsEvent{std::move(name), {}, {}}); }

    // The most recent events (older ones are dropped past a few thousand).
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    size_t Count(std::string_view name) const;
    const AnalyticsEvent* Last() const { return events_.empty() ? nullptr : &events_.back(); }
    void Clear() { events_.clear(); }

private:
    bool exceptionReports_ = false;
    bool started_ = false;
    std::string appId_;
    std::string channelId_;
    std::string accountId_;
    int accountType_ = 0;
    std::string accountName_;
    std::vector<AnalyticsEvent> events_;
};

} // namespace vesk
