#include "chapters/early/FactoryManagerController.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(FactoryManagerController, "FactoryManagerController")

void FactoryManagerController::Bind(ClassBuilder& b) {
    b.Field("isStartMove", &FactoryManagerController::isStartMove);
    b.Field("FactoryQuestManager", &FactoryManagerController::FactoryQuestManager);
}

} // namespace vesk
