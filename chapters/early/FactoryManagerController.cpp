#include "chapters/early/FactoryManagerController.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vesk {

VESK_DEFINE_COMPONENT(FactoryManagerController, "FactoryManagerController")

void FactoryManagerController::Bind(ClassBuilder& b) {
    b.Field("isStartMove", &FactoryManagerController::isStartMove);
    b.Field("InitPos", &FactoryManagerController::InitPos);
    b.Field("AnchorPos", &FactoryManagerController::AnchorPos);
    b.Field("FactoryQuestManager", &FactoryManagerController::FactoryQuestManager);
    b.Method("SetPosition", &FactoryManagerController::SetPosition);
}

void FactoryManagerController::SetPosition(bool isOn) {
    isStartMove = false;
    if (Transform* at = isOn ? InitPos.Get() : AnchorPos.Get()) {
        transform().SetPosition(at->position());
    }
}

} // namespace vesk
