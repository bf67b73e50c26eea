/*
 * Runs a queue of items flying to a target and raises events as they land. Play appends items with
 * their launch times, ItemPosition derives a place from the clock on request, and Update removes
 * the items that have arrived. The queue stays sorted by launch time, which lets Update look at
 * the front alone.
 */
#include "platform/render/CollectEffect.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace vesk {

namespace {
// Tolerance in seconds, so rounding in the time sums cannot delay an arrival by a frame.
constexpr double kEps = 1e-6;
} // namespace

VESK_DEFINE_COMPONENT(CollectEffect, "CollectEffect")

void CollectEffect::Bind(ClassBuilder& b) {
    b.Field("target", &CollectEffect::target);
    b.Field("sprite", &CollectEffect::sprite);
    b.Field("flightTime", &CollectEffect::flightTime);
    b.Field("interval", &CollectEffect::interval);
    b.Field("unscaledTime", &CollectEffect::unscaledTime);
}

double CollectEffect::Now() const {
    const Time& t = world().time();
    return unscaledTime ? t.unscaledTime : t.time;
}

Vector3 CollectEffect::Destination() const {
    Transform* t = target.Get();
    return t ? t->position() : transform().position();
}

void CollectEffect::Play(Vector3 worldFrom, int count) {
    const double now = Now();
    // A second play while items fly queues behind the last one.
    double next = now;
    for (const Item& item : items_) {
        // With interval 0.1, three items played at time 10 launch at 10, 10.1 and 10.2; another
        // play at 10.05 then starts at 10.3. A negative interval counts as 0, which keeps the
        // queue in order.
        next = std::max(next, item.launchAt + std::max(0.f, interval));
    }
    for (int i = 0; i < count; ++i) {
        items_.push_back({worldFrom, next + i * static_cast<double>(std::max(0.f, interval))});
    }
}

Vector3 CollectEffect::ItemPosition(size_t index) const {
    if (index >= items_.size()) {
        return {};
    }
    const Item& item = items_[index];
    // A flight time of 0 or less counts as arrived, which avoids dividing by zero. The destination
    // is read afresh on each call, so items follow a moving target.
    const double t = flightTime > 0 ? (Now() - item.launchAt) / flightTime : 1.0;
    return Vector3::Lerp(item.from, Destination(), static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

void CollectEffect::Update() {
    if (items_.empty()) {
        return;
    }
    const double now = Now();
    const double flight = std::max(0.f, flightTime);
    // A handler may destroy this component, so the loop goes through the Ref and tests it again
    // after raising.
    Ref<CollectEffect> self(this);
    World& w = world();
    auto guard = [&](auto&& call) { w.Guard(self.Get(), "CollectEffect", call); };
    while (self && !self->items_.empty() && now + kEps >= self->items_.front().launchAt + flight) {
        self->items_.erase(self->items_.begin());
        // Noted before the event, since a handler that calls Play refills the queue and would
        // otherwise hide that the last item had landed.
        const bool last = self->items_.empty();
        self->onItemArrived.RaiseWith(guard);
        if (last && self) {
            self->onComplete.RaiseWith(guard);
        }
    }
}

} // namespace vesk
