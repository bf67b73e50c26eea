/*
 * Defines the calendar clue component, which binds nothing of its own.
 */
#include "chapters/early/Calendar_Manager.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Calendar_Manager, "Calendar_Manager")

void Calendar_Manager::Bind(ClassBuilder& /*b*/) {}

} // namespace vesk
