/*
 * Passes event names to the tracker plugin and keeps the current instance in the world's context
 * instead of a static. Awake fills that slot, Instance reads it and OnDestroy empties it.
 */
#include "publisher/services/FirebaseNotificationContorller.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "publisher/services/ZentriksTrackerMgr.h"

namespace vesk {

namespace {

struct FirebaseNotificationSlot {
    Ref<FirebaseNotificationContorller> _instance;
};

} // namespace

VESK_DEFINE_COMPONENT(FirebaseNotificationContorller, "FirebaseNotificationContorller")

void FirebaseNotificationContorller::Bind(ClassBuilder& b) {
    b.Method("LogEvent", &FirebaseNotificationContorller::LogEvent);
}

FirebaseNotificationContorller* FirebaseNotificationContorller::Instance(World& world) {
    const auto* slot = world.FindContext<FirebaseNotificationSlot>();
    return slot ? slot->_instance.Get() : nullptr;
}

void FirebaseNotificationContorller::Awake() {
    world().Context<FirebaseNotificationSlot>()._instance = this;
}

void FirebaseNotificationContorller::OnDestroy() {
    // Empties the slot only if it still points here. When a later component has woken, the slot is
    // that one's, and clearing it would make Instance return null while it is alive.
    if (auto* slot = world().FindContext<FirebaseNotificationSlot>(); slot && slot->_instance == this) {
        slot->_instance.Reset();
    }
}

void FirebaseNotificationContorller::LogEvent(const std::string& eventName) {
    ZentriksTrackerMgr::Instance(world()).GetPlugin().OnRecordEvent(eventName);
}

} // namespace vesk
