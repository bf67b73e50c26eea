/*
 * Hands the caller's registry the one tween component; it keeps nothing.
 */
#include "platform/tween/TweenClasses.h"

#include "platform/engine/Binding.h"
#include "platform/tween/TweenAnimation.h"

namespace vesk {

void RegisterTweenClasses(ClassRegistry& registry) {
    registry.Add<TweenAnimation>();
}

} // namespace vesk
