#include "minigames/Target.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Target, "Target")

void Target::Bind(ClassBuilder&) {}

void Target::OnCollisionEnter2D(const Collision2D&) {}

} // namespace vesk
