/*
 * Places a part on a board slot from code by handing its object name to the DragDropManager above
 * it.
 */
#include "minigames/RandomDrag.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/DragDrop.h"

namespace vesk {

VESK_DEFINE_COMPONENT(RandomDrag, "RandomDrag")

void RandomDrag::Bind(ClassBuilder& b) {
    b.Method("SetRandom", &RandomDrag::SetRandom);
}

void RandomDrag::SetRandom(const std::string& panelId) {
    // The board is looked up through the parents on each call; without one, the part stays put and
    // a warning is logged.
    DragDropManager* kit = gameObject().GetComponentInParent<DragDropManager>();
    if (!kit) {
        world().log().Warning("RandomDrag " + gameObject().Path() + ": no drag-and-drop board");
        return;
    }
    kit->DropObject(gameObject().name(), panelId);
}

} // namespace vesk
