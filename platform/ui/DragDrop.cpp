/*
 * Keeps items and slots paired through two pointers, the slot's item_ and the item's slot_, which
 * Drop updates together. A pointer drop on a slot, or on an item lying in one, goes through
 * DropDragged to the manager's Drop, which links the pair and moves the item. OnEndDrag then sends
 * back an item that no Drop accepted, so it relies on the drop event coming first.
 */
#include "platform/ui/DragDrop.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

namespace vesk {

VESK_DEFINE_COMPONENT(DragDropManager, "DragDropManager")
VESK_DEFINE_COMPONENT(DragDropSlot, "DragDropSlot")
VESK_DEFINE_COMPONENT(DragDropItem, "DragDropItem")

void DragDropManager::Bind(ClassBuilder& b) {
    b.Field("swapItems", &DragDropManager::swapItems);
    b.Field("onDrop", &DragDropManager::onDrop);
}

void DragDropSlot::Bind(ClassBuilder& b) {
    b.Required("id", &DragDropSlot::id);
}

DragDropSlot* DragDropManager::FindSlot(const std::string& slotId) const {
    for (DragDropSlot* s : gameObject().GetComponentsInChildren<DragDropSlot>(true)) {
        // With duplicate ids the first slot in the child list wins.
        if (s->id == slotId) {
            return s;
        }
    }
    return nullptr;
}

DragDropItem* DragDropManager::FindItem(const std::string& objectName) const {
    for (DragDropItem* i : gameObject().GetComponentsInChildren<DragDropItem>(true)) {
        if (i->gameObject().name() == objectName) {
            return i;
        }
    }
    return nullptr;
}

std::string DragDropManager::ObjectOnSlot(const std::string& slotId) const {
    DragDropSlot* s = FindSlot(slotId);
    DragDropItem* item = s ? s->Item() : nullptr;
    // An unknown slot and an empty one both give an empty string.
    return item ? item->gameObject().name() : std::string();
}

bool DragDropManager::DropObject(const std::string& objectName, const std::string& slotId) {
    DragDropItem* item = FindItem(objectName);
    DragDropSlot* slot = FindSlot(slotId);
    if (!item || !slot) {
        world().log().Warning("DragDropManager " + gameObject().Path() + ": no " +
                              (item ? "slot " : "item ") + (item ? slotId : objectName));
        return false;
    }
    return Drop(*item, *slot);
}

bool DragDropManager::Drop(DragDropItem& item, DragDropSlot& slot) {
    DragDropItem* other = slot.Item();
    DragDropSlot* from = item.Slot();
    if (other && other != &item) {
        // Refused before any link has changed, so the item still belongs to its old slot and
        // OnEndDrag can return it there.
        if (!swapItems) {
            return false;
        }
        // The displaced item takes over the old slot: with A in slot 1 and B in slot 2, dropping A
        // on 2 puts B in 1. If the incoming item had no slot, the displaced one ends up without a
        // slot and stays where it is.
        other->slot_ = from;
        if (from) {
            from->item_ = other;
            other->MoveTo(*from);
        }
    } else if (from && from != &slot) {
        // Empties the slot left behind. Dropping an item on its own slot skips this and merely
        // snaps it back into place.
        from->item_ = nullptr;
    }
    slot.item_ = &item;
    item.slot_ = &slot;
    item.MoveTo(slot);
    item.droppedThisDrag_ = true;
    // Links and positions are final by now, so listeners see the new arrangement. The local handle
    // keeps the call on this list even if a listener assigns another to onDrop.
    auto list = onDrop;
    list->Invoke(world());
    return true;
}

void DragDropManager::Report(DragDropItem& item) {
    if (item.reported_) {
        return;
    }
    // Set before the event is raised, so a handler that reports the same item again returns at
    // once and the count rises once per item.
    item.reported_ = true;
    reported_++;
    item.onReported.RaiseWith([&](auto&& call) { world().Guard(&item, "onReported", call); });
}

namespace {
void DropDragged(const PointerEventData& data, DragDropSlot& slot) {
    GameObject* dragged = data.drag.Get();
    auto* item = dragged ? dragged->GetComponent<DragDropItem>() : nullptr;
    DragDropManager* manager = item ? item->Manager() : nullptr;
    // Item and slot must share the same manager; a drop across two managers is ignored.
    if (manager && manager == slot.gameObject().GetComponentInParent<DragDropManager>()) {
        manager->Drop(*item, slot);
    }
}
} // namespace

void DragDropSlot::OnDrop(PointerEventData& data) {
    DropDragged(data, *this);
}

void DragDropItem::OnDrop(PointerEventData& data) {
    // An item lying in a slot passes the drop on to that slot; one without a slot ignores it.
    if (DragDropSlot* s = Slot()) {
        DropDragged(data, *s);
    }
}

DragDropManager* DragDropItem::Manager() const {
    return gameObject().GetComponentInParent<DragDropManager>();
}

// Aims at the centre of the slot's rectangle, which may differ from its position, and keeps the
// item's own z so that its depth does not change.
void DragDropItem::MoveTo(DragDropSlot& slot) {
    Vector3 target = slot.transform().position();
    if (auto* rt = slot.GetComponent<RectTransform>()) {
        rt->Refresh();
        Vector2 c = rt->LocalRect().center();
        target = slot.transform().TransformPoint({c.x, c.y, 0});
    }
    target.z = transform().position().z;
    transform().SetPosition(target);
}

void DragDropItem::Start() {
    if (DragDropManager* m = Manager()) {
        m->Report(*this);
    }
}

void DragDropItem::OnBeginDrag(PointerEventData&) {
    droppedThisDrag_ = false;
    // Used by OnEndDrag only for an item that has no slot to return to.
    dragStart_ = transform().position();
}

void DragDropItem::OnDrag(PointerEventData& data) {
    // Follow the finger: the screen movement mapped into the item's parent space.
    GameObject* parent = gameObject().parent();
    auto* prt = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!prt) {
        transform().Translate({data.delta.x, data.delta.y, 0});
        return;
    }
    Vector2 a, b;
    // Both ends of the movement are mapped and subtracted, so only the difference counts: (10, 5)
    // to (14, 8) moves the item by (4, 3). If either mapping fails, this step is skipped.
    if (prt->ScreenToLocal(data.position - data.delta, a) && prt->ScreenToLocal(data.position, b)) {
        transform().Translate({b.x - a.x, b.y - a.y, 0});
    }
}

void DragDropItem::OnEndDrag(PointerEventData&) {
    if (droppedThisDrag_) {
        return;
    }
    if (DragDropSlot* s = Slot()) {
        MoveTo(*s);
    } else {
        transform().SetPosition(dragStart_);
    }
}

} // namespace vesk
