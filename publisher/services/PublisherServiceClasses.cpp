#include "publisher/services/PublisherServiceClasses.h"

#include "platform/engine/Binding.h"
#include "publisher/services/AdManager.h"
#include "publisher/services/FirebaseNotificationContorller.h"
#include "publisher/services/ZentriksTrackerMgr.h"

namespace vesk {

void RegisterPublisherServiceClasses(ClassRegistry& registry) {
    registry.Add<AdManager>();
    registry.Add<FirebaseNotificationContorller>();
    registry.Add<ZentriksTrackerMgr>();
}

} // namespace vesk
