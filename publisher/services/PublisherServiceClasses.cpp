/*
 * Hands the class registry the fifteen component types of the publisher services in one pass. They
 * include types that code adds at run time, such as ZKADSDK and the ad adapters, as well as
 * SimpleWebview, which is looked up on an instantiated prefab.
 */
#include "publisher/services/PublisherServiceClasses.h"

#include "platform/engine/Binding.h"
#include "publisher/services/AdManager.h"
#include "publisher/services/FirebaseNotificationContorller.h"
#include "publisher/services/GameAdManager.h"
#include "publisher/services/OskelRec.h"
#include "publisher/services/SimpleWebview.h"
#include "publisher/services/ZKADSDK.h"
#include "publisher/services/ZentriksAdMgr.h"
#include "publisher/services/ZentriksAppRate.h"
#include "publisher/services/ZentriksNativeShare.h"
#include "publisher/services/ZentriksTrackerMgr.h"
#include "publisher/services/ZentriksZKADSDKAndroid.h"

namespace vesk {

void RegisterPublisherServiceClasses(ClassRegistry& registry) {
    registry.Add<AdManager>();
    registry.Add<BannerController>();
    registry.Add<FirebaseNotificationContorller>();
    registry.Add<ZentriksTrackerMgr>();
    registry.Add<GameAdManager>();
    registry.Add<ZentriksAdMgr>();
    registry.Add<ZentriksAdPCStub>();
    registry.Add<ZentriksZKADSDKAndroid>();
    registry.Add<ZKADSDK>();
    registry.Add<OskelRec>();
    registry.Add<ZentriksAppRate>();
    // Some headers declare two components, so a new class in an existing header needs its own line
    // here; including the header registers nothing.
    registry.Add<InappReview>();
    registry.Add<SimpleWebview>();
    registry.Add<GViewButton>();
    registry.Add<ZentriksNativeShare>();
}

} // namespace vesk
