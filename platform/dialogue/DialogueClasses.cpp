/*
 * Adds three component classes to the given registry; a new one needs its own Add call before
 * content can name it.
 */
#include "platform/dialogue/DialogueClasses.h"

#include "platform/dialogue/ConversationBacktracker.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/UiConversationView.h"
#include "platform/engine/Binding.h"

namespace vesk {

void RegisterDialogueClasses(ClassRegistry& registry) {
    registry.Add<ConversationTrigger>();
    registry.Add<ConversationBacktracker>();
    registry.Add<UiConversationView>();
}

} // namespace vesk
