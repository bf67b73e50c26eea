/*
 * Fans each tracker call out to the registered add-ons through one shared walk, ForEachAddon.
 * GetChannelID is the exception: it takes its answer from the first add-on alone.
 */
#include "publisher/services/AddonBroadcast.h"

namespace vesk {

template <typename F>
void AddonBroadcast::ForEachAddon(F&& call) {
    // By index: an add-on may register another while it is being called.
    for (size_t i = 0; i < addons.size(); ++i) {
        // The raw pointer stays good if the call makes the vector grow, because moving a
        // unique_ptr leaves its object in place. The size is read again on each turn, so an add-on
        // registered meanwhile gets this call too.
        if (ZentriksTrackerTemplate* addon = addons[i].get()) {
            call(*addon);
        }
    }
}

void AddonBroadcast::Init() {
    ForEachAddon([](ZentriksTrackerTemplate& a) { a.Init(); });
}

std::string AddonBroadcast::GetChannelID() {
    if (addons.empty() || !addons.front()) {
        return std::string(kDefaultChannelId);
    }
    return addons.front()->GetChannelID();
}

void AddonBroadcast::RecordUser() {
    ForEachAddon([](ZentriksTrackerTemplate& a) { a.RecordUser(); });
}

void AddonBroadcast::RecordServer(const std::string& serverName) {
    ForEachAddon([&](ZentriksTrackerTemplate& a) { a.RecordServer(serverName); });
}

void AddonBroadcast::OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) {
    ForEachAddon([&](ZentriksTrackerTemplate& a) { a.OnRecordAdEvent(adType, isSuccess); });
}

void AddonBroadcast::OnRecordEvent(const std::string& EventName) {
    ForEachAddon([&](ZentriksTrackerTemplate& a) { a.OnRecordEvent(EventName); });
}

} // namespace vesk
