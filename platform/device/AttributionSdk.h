#pragma once

#include <string>
#include <vector>

namespace vesk {

// Stand-in for an attribution service's SDK, kept per World (world.Context<AttributionSdk>()):
// records the key of every connect and every event sent.
class AttributionSdk {
public:
    void Connect(std::string apiKey) { connects_.push_back(std::move(apiKey)); }
    void SendEvent(std::string name) { events_.push_back(std::move(name)); }
    const std::vector<std::string>& Connects() const { return connects_; }
    const std::vector<std::string>& Events() const { return events_; }

private:
    std::vector<std::string> connects_;
    std::vector<std::string> events_;
};

} // namespace vesk
