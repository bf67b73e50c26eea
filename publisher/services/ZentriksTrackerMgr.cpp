/*
 * Creates the analytics broadcast with its one add-on at the first access and starts it once.
 * GetChannelID takes the same path, so it needs no earlier Init.
 */
#include "publisher/services/ZentriksTrackerMgr.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "publisher/services/ZentriksTrackerTD.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ZentriksTrackerMgr, "ZentriksTrackerMgr")

void ZentriksTrackerMgr::Init() {
    if (isInit) {
        return;
    }
    // Set before the add-ons start, so a nested Init call returns at once.
    isInit = true;
    gameObject().SetName("ZentriksTrackerMgr");
    GetPlugin().Init();
}

AddonBroadcast& ZentriksTrackerMgr::GetPlugin() {
    if (!m_AddonBroadcast) {
        m_AddonBroadcast = std::make_unique<AddonBroadcast>(world());
        m_AddonBroadcast->RegisterAddon<ZentriksTrackerTD>();
    }
    return *m_AddonBroadcast;
}

std::string ZentriksTrackerMgr::GetChannelID() {
    return GetPlugin().GetChannelID();
}

} // namespace vesk
