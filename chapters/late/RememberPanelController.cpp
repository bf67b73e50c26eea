#include "chapters/late/RememberPanelController.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(RememberPanelController, "RememberPanelController")

} // namespace vesk
