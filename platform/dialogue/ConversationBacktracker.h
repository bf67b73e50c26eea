#pragma once

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/Component.h"

namespace vesk {

// Lets a button of the conversation panel step the running conversation back one line.
class ConversationBacktracker : public Component {
    VESK_COMPONENT(ConversationBacktracker, Component)
public:
    static void Bind(ClassBuilder& b);

    // With `toPreviousNonPlayerLine`, menus in between are skipped too.
    void Backtrack(bool toPreviousNonPlayerLine);
};

} // namespace vesk
