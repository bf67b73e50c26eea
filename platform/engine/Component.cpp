/*
 * Forwards a component's requests to its object, world and sequence scheduler through gameObject_,
 * so all but SetEnabled and IsActiveAndEnabled need the component to be attached.
 */
#include "platform/engine/Component.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Component, "Component")

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}
const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) {
        return;
    }
    enabled_ = on;
    // While unattached or destroyed, only the flag changes and the world is not told.
    if (!gameObject_ || destroyed_) {
        return;
    }
    World& w = gameObject_->world();
    if (on) {
        if (gameObject_->ActiveInHierarchy() && !gameObject_->building_) {
            // Waking comes first, so a component that was disabled until now is woken before it is
            // enabled.
            w.WakeComponent(*this);
            w.EnableComponent(*this);
        }
    } else {
        w.DisableComponent(*this, false);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && !destroyed_;
}

// The sequence starts with this component as host, the key by which StopAllSequences later ends
// them together.
SequenceHandle Component::StartSequence(Sequence sequence) {
    return world().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    world().sequences().Stop(*this, handle);
}

void Component::StopAllSequences() {
    world().sequences().StopHostedBy(*this);
}

} // namespace vesk
