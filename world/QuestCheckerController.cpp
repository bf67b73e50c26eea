#include "world/QuestCheckerController.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(QuestCheckerController, "QuestCheckerController")

} // namespace vesk
