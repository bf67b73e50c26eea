#include "world/QuestUpdate.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(QuestUpdate, "QuestUpdate")

void QuestUpdate::SetQuest(QuestCheckerController::CheckerType checkerType) {
    setQuestCalls++;
    lastQuest = checkerType;
}

} // namespace vesk
