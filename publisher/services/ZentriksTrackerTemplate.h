#pragma once

#include "publisher/services/ADAnalyticsType.h"

#include <string>
#include <string_view>

namespace vesk {

class World;

// Base of an analytics add-on of the tracker fan-out. Every operation does nothing by default.
// Add-ons are made with the World they report from.
class ZentriksTrackerTemplate {
public:
    // The publisher's channel when no add-on names one.
    static constexpr std::string_view kDefaultChannelId = "oskel8";

    explicit ZentriksTrackerTemplate(World& world) : world_(world) {}
    ZentriksTrackerTemplate(const ZentriksTrackerTemplate&) = delete;
    ZentriksTrackerTemplate& operator=(const ZentriksTrackerTemplate&) = delete;
    virtual ~ZentriksTrackerTemplate() = default;

    virtual void Init() {}
    virtual std::string GetChannelID() { return std::string(kDefaultChannelId); }
    virtual void RecordUser() {}
    virtual void RecordServer(const std::string& /*serverName*/) {}
    virtual void OnRecordAdEvent(ADAnalyticsType /*adType*/, bool /*isSuccess*/) {}
    virtual void OnRecordEvent(const std::string& /*EventName*/) {}

protected:
    World& world() const { return world_; }

private:
    World& world_;
};

} // namespace vesk
