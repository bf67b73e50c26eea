/*
 * Moves the transform to the end of its parent's child list on each enable.
 */
#include "presentation/SetAsLastSibling.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/Transform.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SetAsLastSibling, "SetAsLastSibling")

void SetAsLastSibling::OnEnable() {
    transform().SetAsLastSibling();
}

} // namespace vesk
