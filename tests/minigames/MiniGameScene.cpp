/*
 * Defines the call-counting component once, under the name "CallSpy".
 */
#include "minigames/MiniGameScene.h"

namespace vesk::testing {

VESK_DEFINE_COMPONENT(CallSpy, "CallSpy")

} // namespace vesk::testing
