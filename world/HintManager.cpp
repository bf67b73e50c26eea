#include "world/HintManager.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(HintManager, "HintManager")

} // namespace vesk
