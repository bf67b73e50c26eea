/*
 * Turns physics queries into a nearest-first list of objects and events for its changes. Pulse is
 * the shared path: a subclass's Detect supplies candidates, then Pulse sorts and filters them,
 * stores the list and compares it with the previous one. The ray sensor casts a line or circle,
 * the area sensor overlaps a shape, and the trigger sensor reads contacts the physics world
 * already holds. Enabling registers the sensor with PhysicsWorld2D, and Update pulses only in
 * EachFrame mode.
 */
#include "platform/physics/Sensor2D.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(Sensor2D, "Sensor2D")
VESK_DEFINE_COMPONENT(RaySensor2D, "RaySensor2D")
VESK_DEFINE_COMPONENT(AreaSensor2D, "AreaSensor2D")
VESK_DEFINE_COMPONENT(TriggerSensor2D, "TriggerSensor2D")

void Sensor2D::Bind(ClassBuilder& b) {
    b.Field("layers", &Sensor2D::layers);
    b.Field("detectTriggers", &Sensor2D::detectTriggers);
    b.Field("pulseMode", &Sensor2D::pulseMode);
    b.Field("space", &Sensor2D::space);
    b.Field("ignoreList", &Sensor2D::ignoreList);
    b.Method("Pulse", &Sensor2D::Pulse);
    b.Method("ClearIgnoreList", &Sensor2D::ClearIgnoreList);
}

void RaySensor2D::Bind(ClassBuilder& b) {
    b.Field("length", &RaySensor2D::length);
    b.Field("direction", &RaySensor2D::direction);
    b.Field("worldSpace", &RaySensor2D::worldSpace);
    b.Field("radius", &RaySensor2D::radius);
    b.Field("obstructedBy", &RaySensor2D::obstructedBy);
}

void AreaSensor2D::Bind(ClassBuilder& b) {
    b.Field("shape", &AreaSensor2D::shape);
    b.Field("offset", &AreaSensor2D::offset);
    b.Field("size", &AreaSensor2D::size);
    b.Field("radius", &AreaSensor2D::radius);
}

// ---------------------------------------------------------------- base

std::vector<GameObject*> Sensor2D::DetectedObjects() const {
    std::vector<GameObject*> out;
    out.reserve(detected_.size());
    for (const auto& r : detected_) {
        if (GameObject* o = r.Get()) {
            out.push_back(o);
        }
    }
    return out;
}

GameObject* Sensor2D::GetNearest() const {
    // The order is that of the last pulse; objects that have moved since are not sorted again.
    for (const auto& r : detected_) {
        if (GameObject* o = r.Get()) {
            return o;
        }
    }
    return nullptr;
}

bool Sensor2D::IsDetected(const GameObject* object) const {
    // A destroyed entry reads as null, so without the first test a null argument could match it.
    return object && std::any_of(detected_.begin(), detected_.end(),
                                 [object](const Ref<GameObject>& r) { return r.Get() == object; });
}

void Sensor2D::AddIgnore(GameObject* object) {
    if (object) {
        ignoreList.emplace_back(object);
    }
}

bool Sensor2D::Ignores(const GameObject& object) const {
    if (&object == &gameObject()) {
        return true;
    }
    return std::any_of(ignoreList.begin(), ignoreList.end(),
                       [&object](const Ref<GameObject>& r) { return r.Get() == &object; });
}

PhysicsWorld2D& Sensor2D::Physics() const {
    return world().Context<PhysicsWorld2D>();
}

PhysicsWorld2D::Filter Sensor2D::QueryFilter(int mask) const {
    PhysicsWorld2D::Filter f;
    f.layerMask = mask;
    // Resolved for each query, so a change to the space field takes effect at the next pulse.
    f.space = Physics().ResolveSpace(gameObject(), space);
    f.hitTriggers = detectTriggers;
    return f;
}

float Sensor2D::DistanceTo(const GameObject& object) const {
    return Vector2::Distance(transform().position().xy(), object.transform().position().xy());
}

void Sensor2D::Pulse() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    std::vector<Candidate> found;
    Detect(found);
    // Sorting before duplicates are dropped keeps an object's nearest entry: hits at 3 and 1 leave
    // it ranked at 1. Equal distances keep the order Detect gave them.
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate& x, const Candidate& y) { return x.distance < y.distance; });
    std::vector<Ref<GameObject>> now;
    for (const Candidate& c : found) {
        if (!c.object || Ignores(*c.object) || !c.object->ActiveInHierarchy() ||
            std::any_of(now.begin(), now.end(),
                        [&c](const Ref<GameObject>& r) { return r.Get() == c.object; })) {
            continue;
        }
        now.emplace_back(c.object);
    }
    // The new list is in place before any event, so handlers that ask the sensor see the current
    // result. The loops below walk the local copies, which a nested Pulse cannot change.
    std::vector<Ref<GameObject>> before = std::move(detected_);
    detected_ = now;

    auto contains = [](const std::vector<Ref<GameObject>>& list, const GameObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r.Get() == o; });
    };
    World& w = world();
    auto guard = [&w, this](const char* name) {
        return [&w, this, name](auto&& call) { w.Guard(this, name, call); };
    };
    // Losses are raised before new detections. The reference is read again on each turn because an
    // earlier handler may have destroyed the object; a destroyed object gets no lost event.
    for (const auto& r : before) {
        if (GameObject* o = r.Get(); o && !contains(now, o)) {
            OnLostDetection.RaiseWith(guard("OnLostDetection"), o, this);
        }
    }
    for (const auto& r : now) {
        if (GameObject* o = r.Get(); o && !contains(before, o)) {
            OnDetected.RaiseWith(guard("OnDetected"), o, this);
        }
    }
}

void Sensor2D::OnEnable() {
    Physics().Add(*this);
}

void Sensor2D::OnDisable() {
    detected_.clear();
    // The lookup may yield null, so disabling also works when no physics world is present.
    if (PhysicsWorld2D* physics = world().FindContext<PhysicsWorld2D>()) {
        physics->Remove(*this);
    }
}

void Sensor2D::Update() {
    if (pulseMode == SensorPulse::EachFrame) {
        Pulse();
    }
}

// ---------------------------------------------------------------- ray

Vector2 RaySensor2D::WorldDirection() const {
    // Normalizing removes any scale the transform adds, so length stays in world units: (2,0)
    // under a quarter turn becomes (0,1).
    Vector2 d = worldSpace ? direction : transform().LocalToWorld().ApplyVector(Vector3(direction)).xy();
    return d.Normalized();
}

void RaySensor2D::Detect(std::vector<Candidate>& out) {
    Vector2 dir = WorldDirection();
    if (dir == Vector2{}) {
        return;
    }
    Vector2 origin = transform().position().xy();
    // Obstructing layers join the query even when they are not detected; otherwise the cast would
    // pass through them unseen.
    PhysicsWorld2D::Filter filter = QueryFilter(layers | obstructedBy);
    Shape2D circle = Shape2D::Circle(origin, radius);
    auto hits = Physics().Cast(radius > 0 ? &circle : nullptr, origin, dir, length, filter);
    for (const RaycastHit2D& h : hits) {
        GameObject& o = h.gameObject();
        // Skipped before the obstruction test, so an ignored object does not block the ray either.
        if (Ignores(o)) {
            continue;
        }
        // Layer 3 gives 8; a layer outside 0 to 31 gives 0 and so neither counts as detected nor
        // obstructs.
        int bit = o.layer() >= 0 && o.layer() < 32 ? 1 << o.layer() : 0;
        if (layers & bit) {
            out.push_back({&o, h.distance});
        }
        // Tested after the push, so an object on both masks is reported and then ends the ray.
        if (obstructedBy & bit) {
            break;
        }
    }
}

// ---------------------------------------------------------------- area

Shape2D AreaSensor2D::WorldShape() const {
    Affine m = PlanarLocalToWorld(transform());
    return shape == SensorShape::Box ? BoxShapeUnder(m, offset, size, 0)
                                     : CircleShapeUnder(m, offset, radius);
}

void AreaSensor2D::Detect(std::vector<Candidate>& out) {
    for (Collider2D* c : Physics().Overlap(WorldShape(), QueryFilter(layers))) {
        // The distance runs to the object's position, not to the collider's edge. An object with
        // several colliders may be added repeatedly; Pulse keeps one.
        out.push_back({&c->gameObject(), DistanceTo(c->gameObject())});
    }
}

// ---------------------------------------------------------------- trigger

void TriggerSensor2D::Detect(std::vector<Candidate>& out) {
    for (Collider2D* c : Physics().TriggerContactsOf(gameObject())) {
        GameObject& o = c->gameObject();
        int bit = o.layer() >= 0 && o.layer() < 32 ? 1 << o.layer() : 0;
        // These contacts do not come from a filtered query, so the layer and trigger settings are
        // applied by hand.
        if ((layers & bit) && (detectTriggers || !c->isTrigger)) {
            out.push_back({&o, DistanceTo(o)});
        }
    }
}

} // namespace vesk
