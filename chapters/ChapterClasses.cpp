#include "chapters/ChapterClasses.h"

#include "chapters/early/ChangeSceneNpc.h"
#include "chapters/early/DoctorController.h"
#include "chapters/early/FactoryManagerController.h"
#include "chapters/early/ShipEnmey.h"
#include "chapters/early/seaWorkManager.h"
#include "chapters/early/underWater.h"
#include "chapters/early/welding.h"
#include "chapters/late/Part6Cult.h"
#include "chapters/late/RememberPanelController.h"
#include "platform/engine/Binding.h"
#include "world/SKY_Ladder.h"
#include "world/SkyFloor.h"
#include "world/ladder.h"
#include "world/ladderWater.h"

namespace vesk {

void RegisterChapterClasses(ClassRegistry& registry) {
    registry.Add<ChangeSceneNpc>();
    registry.Add<ShipEnmey>();
    registry.Add<underWater>();
    registry.Add<welding>();
    registry.Add<ladder>();
    registry.Add<ladderWater>();
    registry.Add<SKY_Ladder>();
    registry.Add<SkyFloor>();
    registry.Add<seaWorkManager>();
    registry.Add<FactoryManagerController>();
    registry.Add<DoctorController>();
    registry.Add<RememberPanelController>();
    registry.Add<Part6Cult>();
}

} // namespace vesk
