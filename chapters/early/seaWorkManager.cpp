#include "chapters/early/seaWorkManager.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(seaWorkManager, "seaWorkManager")

void seaWorkManager::Bind(ClassBuilder& b) {
    b.Method("StartConversation", &seaWorkManager::StartConversation);
}

} // namespace vesk
