#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/ListenerList.h"
#include "platform/ui/PointerEvents.h"

#include <memory>
#include <string>

namespace vesk {

class DragDropItem;
class DragDropSlot;

// The drag-and-drop kit's board: slots with ids hold at most one item each. An item dragged onto a
// slot takes it; an item already there moves to the dragged item's old slot (or the drop is
// refused when swapping is off). Items and slots belong to the nearest manager above them.
class DragDropManager : public Component {
    VESK_COMPONENT(DragDropManager, Component)
public:
    static void Bind(ClassBuilder& b);

    bool swapItems = true;
    // After every drop, by a drag or by code.
    std::shared_ptr<ListenerList> onDrop = std::make_shared<ListenerList>();

    // Drops the item on the object named `objectName` onto the slot `slotId`; false (and a log
    // line) when either is unknown or the slot refuses.
    bool DropObject(const std::string& objectName, const std::string& slotId);
    // The name of the item's object on the slot; empty when the slot is empty or unknown.
    std::string ObjectOnSlot(const std::string& slotId) const;
    DragDropSlot* FindSlot(const std::string& slotId) const;
    DragDropItem* FindItem(const std::string& objectName) const;
    int ReportedCount() const { return reported_; }

    // Internal: the moves themselves.
    bool Drop(DragDropItem& item, DragDropSlot& slot);
    void Report(DragDropItem& item);

private:
    int reported_ = 0;
};

class DragDropSlot : public Component, public IDropHandler {
    VESK_COMPONENT(DragDropSlot, Component)
public:
    static void Bind(ClassBuilder& b);

    std::string id;

    DragDropItem* Item() const { return item_.Get(); }
    void OnDrop(PointerEventData& data) override;

private:
    friend class DragDropManager;
    Ref<DragDropItem> item_;
};

// A draggable piece. It reports to its manager when it starts (onReported), follows the finger
// while dragged, and goes back to its slot when released anywhere but on a slot that takes it.
// Released over another piece, it is dropped on that piece's slot.
class DragDropItem : public Component,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
    VESK_COMPONENT(DragDropItem, Component)
public:
    Event<> onReported;

    DragDropSlot* Slot() const { return slot_.Get(); }
    DragDropManager* Manager() const;
    bool IsReported() const { return reported_; }
    // Puts the item on the slot's centre.
    void MoveTo(DragDropSlot& slot);

    void Start() override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnDrop(PointerEventData& data) override;

private:
    friend class DragDropManager;
    Ref<DragDropSlot> slot_;
    bool reported_ = false;
    bool droppedThisDrag_ = false;
    Vector3 dragStart_;
};

} // namespace vesk
