/*
 * Passes each bound Backtrack call straight to the world's DialogueSystem, which does the
 * stepping; the component adds no fields of its own.
 */
#include "platform/dialogue/ConversationBacktracker.h"

#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ConversationBacktracker, "ConversationBacktracker")

void ConversationBacktracker::Bind(ClassBuilder& b) {
    b.Method("Backtrack", &ConversationBacktracker::Backtrack);
}

void ConversationBacktracker::Backtrack(bool toPreviousNonPlayerLine) {
    world().Context<DialogueSystem>().StepBack(toPreviousNonPlayerLine);
}

} // namespace vesk
