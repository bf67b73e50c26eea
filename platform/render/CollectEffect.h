#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

#include <string>
#include <vector>

namespace vesk {

// The coin-collect effect: items that fly from where something was collected to a target (a HUD
// counter, say), one after another. Each arrival raises onItemArrived; onComplete follows the
// last item in flight.
class CollectEffect : public Component {
    VESK_COMPONENT(CollectEffect, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Transform> target; // none: the items fly to this object
    std::string sprite;
    float flightTime = 0.8f; // seconds per item
    float interval = 0.1f;   // between the items of one play
    bool unscaledTime = false;

    Event<> onItemArrived;
    Event<> onComplete;

    struct Item {
        Vector3 from;
        double launchAt = 0;
    };

    // Sends `count` items from a world position.
    void Play(Vector3 worldFrom, int count = 1);
    bool IsPlaying() const { return !items_.empty(); }
    // Items launched or waiting to launch that have not arrived.
    int ItemsInFlight() const { return static_cast<int>(items_.size()); }
    const std::vector<Item>& Items() const { return items_; }
    // Where item i is now (its start until it launches).
    Vector3 ItemPosition(size_t index) const;

    void Update() override;
    void OnDisable() override { items_.clear(); }

private:
    double Now() const;
    Vector3 Destination() const;
    std::vector<Item> items_;
};

} // namespace vesk
