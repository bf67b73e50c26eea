#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The chapter-5 prison flashback panel. This is the part the memory fade calls; the rest follows.
class RememberPanelController : public Component {
    VESK_COMPONENT(RememberPanelController, Component)
public:
    // Ends the flashback at the memory fade's midpoint.
    void CompleteView() { completeViewCalls++; }
    int completeViewCalls = 0;
};

} // namespace vesk
