/*
 * Supplies the adapter without ads: Init only warns, and both show calls run the success callback
 * before they return, so callers must be ready for it to fire inside their own call.
 */
#include "publisher/services/ZentriksAdTemplate.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ZentriksAdTemplate, "ZentriksAdTemplate")
VESK_DEFINE_COMPONENT(ZentriksAdPCStub, "ZentriksAdPCStub")

void ZentriksAdPCStub::Init() {
    world().log().Warning("[ZentriksAdPCStub::Init] Init ZentriksAdPCStub");
}

void ZentriksAdPCStub::ShowRewardAd(Action successCallback, Action /*failCallback*/) {
    // Calling an empty std::function throws, so a missing callback is skipped.
    if (successCallback) {
        successCallback();
    }
}

void ZentriksAdPCStub::ShowInterstitial(Action successCallback, Action /*failCallback*/) {
    if (successCallback) {
        successCallback();
    }
}

} // namespace vesk
