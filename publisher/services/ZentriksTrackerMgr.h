#pragma once

#include "platform/engine/Component.h"
#include "publisher/framework/SingletonMono.h"
#include "publisher/services/AddonBroadcast.h"

#include <memory>
#include <string>

namespace vesk {

// The analytics fan-out of the framework: owns the broadcast that holds the analytics add-on.
// Reached through ZentriksTrackerMgr::Instance(world).
class ZentriksTrackerMgr : public SingletonMono<ZentriksTrackerMgr> {
    VESK_COMPONENT(ZentriksTrackerMgr, SingletonMono<ZentriksTrackerMgr>)

public:
    // Once: renames the object "ZentriksTrackerMgr" and initialises the add-ons.
    void Init();
    // Made with the analytics add-on on first use, also before Init.
    AddonBroadcast& GetPlugin();
    std::string GetChannelID();

    bool IsInit() const { return isInit; }

private:
    bool isInit = false;
    std::unique_ptr<AddonBroadcast> m_AddonBroadcast;
};

} // namespace vesk
