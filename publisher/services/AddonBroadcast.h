#pragma once

#include "publisher/services/ZentriksTrackerTemplate.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace vesk {

// Forwards every call to its add-ons in registration order. An add-on that throws ends the walk
// and the exception reaches the caller.
class AddonBroadcast : public ZentriksTrackerTemplate {
public:
    explicit AddonBroadcast(World& world) : ZentriksTrackerTemplate(world) {}

    // Appends a new T, unless an add-on of exactly type T (not a subclass) is there already.
    template <typename T>
    void RegisterAddon() {
        for (const auto& addon : addons) {
            const ZentriksTrackerTemplate* existing = addon.get();
            if (existing != nullptr && typeid(*existing) == typeid(T)) {
                return;
            }
        }
        addons.push_back(std::make_unique<T>(world()));
    }

    const std::vector<std::unique_ptr<ZentriksTrackerTemplate>>& Addons() const { return addons; }

    void Init() override;
    // The first add-on's channel, or the publisher's default when there is none.
    std::string GetChannelID() override;
    void RecordUser() override;
    void RecordServer(const std::string& serverName) override;
    void OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) override;
    void OnRecordEvent(const std::string& EventName) override;

private:
    template <typename F>
    void ForEachAddon(F&& call);

    std::vector<std::unique_ptr<ZentriksTrackerTemplate>> addons;
};

} // namespace vesk
