/*
 * Runs the fixed physics step and answers spatial queries over the registered colliders. A step
 * integrates bodies, caches one proxy per collider, pushes dynamic bodies out of solids, sweeps
 * for pairs, delivers callbacks and pulses sensors; later stages read what earlier ones left, so
 * the order matters. Contacts live in one vector sorted by key and survive between steps, which is
 * how a new touch is told from a lasting one. Callbacks may change colliders, bodies and contacts
 * in mid-delivery, so lists are snapshotted and keys looked up again. Queries ask the colliders
 * directly instead of using the step's proxies.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Sensor2D.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

// Solid contacts persist while the shapes are this close, so a body resting on the ground (pushed
// out to exactly touching each step) stays in contact instead of flickering.
constexpr float kContactSlop = 0.01f;
// Casts of unlimited length stop here (keeps the arithmetic finite).
constexpr float kLongestCast = 1e6f;

// A layer number outside 0..31 has no bit and passes any mask. The cast to unsigned avoids
// shifting a negative value. Mask 6 admits layers 1 and 2 of the numbered ones, mask -1 admits
// them all.
bool InMask(int mask, int layer) {
    return layer < 0 || layer > 31 || ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0;
}

// Null is accepted: a collider without a body counts as immovable.
bool IsDynamic(const PhysicsBody* b) {
    return b && b->Kind() == RigidbodyType2D::Dynamic;
}

Aabb2D Grow(const Aabb2D& box, float by) {
    return {box.min - Vector2{by, by}, box.max + Vector2{by, by}};
}

// The components a contact callback reaches on one side, in order: those of the collider's object,
// then of the body's when it sits higher up. `visit` returns false to stop.
template <typename Visit>
void ForEachReceiver(GameObject& colliderObject, PhysicsBody* body, uint8_t bit, Visit&& visit) {
    std::array<GameObject*, 2> targets{&colliderObject, nullptr};
    // A body on the collider's own object is not listed again, or its components would be called
    // twice for one contact.
    if (body && &body->gameObject() != targets[0]) {
        targets[1] = &body->gameObject();
    }
    for (GameObject* o : targets) {
        // An object on its way out hears nothing more; the other side still does.
        if (!o || o->IsPendingDestroy()) {
            continue;
        }
        for (const auto& comp : o->components()) {
            // A class that keeps the empty default would hear the contact for nothing.
            const ClassInfo* cls = comp->ExactClass();
            // A component without class information cannot be ruled out by its callback bits, so
            // it is still visited.
            if (cls && (cls->contactCallbacks & bit) == 0) {
                continue;
            }
            if (comp.get() != &o->transform() && comp->IsActiveAndEnabled() && !visit(*comp)) {
                return;
            }
        }
    }
}

} // namespace

PhysicsWorld2D::PhysicsWorld2D(World& world) : world_(world) {
    // All bits set: every pair of layers interacts until a setting clears it.
    layerMatrix_.fill(~0u);
    int ui = world.NameToLayer("UI");
    uiLayer_ = ui >= 0 ? ui : 5;
    // The callback holds a raw this, which is why the destructor has to remove the system. The
    // time step is read at each run, so later changes to it are followed.
    systemId_ = world.AddSystem(FramePhase::Physics, [this] { Step(world_.time().fixedDeltaTime); });
}

PhysicsWorld2D::~PhysicsWorld2D() {
    world_.RemoveSystem(systemId_);
}

// ---------------------------------------------------------------- settings

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        return;
    }
    // Both rows are written to keep the matrix symmetric, because LayersInteract reads only the
    // row of its first argument. Ignoring 3 and 8 clears bit 8 of row 3 and bit 3 of row 8.
    auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    if (ignore) {
        layerMatrix_[ua] &= ~(1u << b);
        layerMatrix_[ub] &= ~(1u << a);
    } else {
        layerMatrix_[ua] |= 1u << b;
        layerMatrix_[ub] |= 1u << a;
    }
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const {
    return !LayersInteract(a, b);
}

void PhysicsWorld2D::SetLayerCollisionMask(int layer, int mask) {
    // Replaces the layer's whole row and, through IgnoreLayerCollision, its bit in every other
    // row. The last call that covers a pair therefore decides it, whichever of the two layers it
    // was made for.
    for (int other = 0; other < 32; ++other) {
        IgnoreLayerCollision(layer, other, !InMask(mask, other));
    }
}

int PhysicsWorld2D::GetLayerCollisionMask(int layer) const {
    // An unknown layer reports all bits set, in line with LayersInteract, which lets such layers
    // meet everything.
    return layer >= 0 && layer < 32 ? static_cast<int>(layerMatrix_[static_cast<size_t>(layer)]) : -1;
}

bool PhysicsWorld2D::LayersInteract(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        return true;
    }
    return ((layerMatrix_[static_cast<size_t>(a)] >> b) & 1u) != 0;
}

void PhysicsWorld2D::SetSpaceResolver(std::function<PhysicsSpace(const GameObject&)> resolver) {
    resolver_ = std::move(resolver);
}

PhysicsSpace PhysicsWorld2D::ResolveSpace(const GameObject& object, ColliderSpace setting) const {
    // An explicit World or UI setting wins. Only Auto reaches the resolver, and the object's layer
    // decides only when no resolver is set.
    switch (setting) {
    case ColliderSpace::World:
        return PhysicsSpace::World;
    case ColliderSpace::UI:
        return PhysicsSpace::UI;
    case ColliderSpace::Auto:
        break;
    }
    if (resolver_) {
        return resolver_(object);
    }
    return object.layer() == uiLayer_ ? PhysicsSpace::UI : PhysicsSpace::World;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld2D::Add(Collider2D& c) {
    // Zero marks an unregistered collider, so a repeated Add changes nothing. Each registration
    // takes a fresh number and goes to the end of the list, so disabling and enabling a collider
    // moves it behind the others in query results.
    if (c.registration_ != 0) {
        return;
    }
    c.registration_ = nextRegistration_++;
    colliders_.push_back(&c);
    collidersVersion_++;
}

void PhysicsWorld2D::Remove(Collider2D& c) {
    if (c.registration_ == 0) {
        return;
    }
    c.registration_ = 0;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    collidersVersion_++;
    // contacts_ counts the stored contacts this collider takes part in, so the scan below is
    // skipped when there are none.
    if (c.contacts_ == 0) {
        return;
    }
    // Exits now, not at the next step: the pair is gone the moment the collider is.
    std::vector<ContactKey> mine;
    // The keys are gathered first because Send erases from the vector being walked, and its
    // callbacks may alter it further.
    for (const auto& [key, contact] : contacts_) {
        if (contact.a == &c || contact.b == &c) {
            mine.push_back(key);
        }
    }
    for (const ContactKey& key : mine) {
        Send(key, Phase::Exit);
    }
}

void PhysicsWorld2D::Add(PhysicsBody& b) {
    if (b.registration_ != 0) {
        return;
    }
    b.registration_ = nextRegistration_++;
    bodiesVersion_++;
    bodies_.push_back(&b);
    // try_emplace leaves an earlier entry alone: with two bodies on one object, the one registered
    // first owns the colliders.
    bodyByObject_.try_emplace(&b.gameObject(), &b);
}

void PhysicsWorld2D::Remove(PhysicsBody& b) {
    if (b.registration_ == 0) {
        return;
    }
    b.registration_ = 0;
    bodiesVersion_++;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
    auto it = bodyByObject_.find(&b.gameObject());
    if (it != bodyByObject_.end() && it->second == &b) {
        bodyByObject_.erase(it);
        // Another body on the same object takes over in registration order. Without this, BodyOf
        // would climb past the object to a parent's body or find none.
        for (PhysicsBody* other : bodies_) {
            if (&other->gameObject() == &b.gameObject()) {
                bodyByObject_.emplace(&other->gameObject(), other);
                break;
            }
        }
    }
}

void PhysicsWorld2D::Add(Sensor2D& s) {
    for (const auto& r : sensors_) {
        if (r == &s) {
            return;
        }
    }
    sensors_.emplace_back(&s);
}

void PhysicsWorld2D::Remove(Sensor2D& s) {
    // Entries whose sensor no longer exists are swept out along with the one asked for.
    sensors_.erase(std::remove_if(sensors_.begin(), sensors_.end(),
                                  [&s](const Ref<Sensor2D>& r) { return r == &s || !r; }),
                   sensors_.end());
}

PhysicsBody* PhysicsWorld2D::BodyOf(const GameObject& object) const {
    if (bodyByObject_.empty()) {
        return nullptr;
    }
    // The search starts at the object itself and climbs, so the nearest body wins over one higher
    // up.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (auto it = bodyByObject_.find(o); it != bodyByObject_.end()) {
            return it->second;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- step

void PhysicsWorld2D::Step(float dt) {
    if (Quiet()) {
        return;
    }
    // This number marks what the current step has seen: TryPair copies it into each contact it
    // confirms, and Deliver ends the contacts that carry another value.
    step_++;
    Integrate(dt);
    BuildProxies();
    // Runs before the pair search so that the manifolds handed to callbacks describe the corrected
    // positions. Pairs just pushed apart to touching are still found thanks to kContactSlop.
    PushOut();
    FindPairs();
    Deliver();
    PulseSensors();
}

void PhysicsWorld2D::Integrate(float dt) {
    for (PhysicsBody* b : bodies_) {
        // Kept from before the step changes anything. StopAlong later removes the speed into an
        // obstacle, so a landing reported from the current velocity would show no impact.
        b->stepVelocity_ = b->PlanarVelocity();
        b->Integrate(dt, *this);
    }
}

void PhysicsWorld2D::BuildProxies() {
    proxies_.resize(colliders_.size());
    // Slots index bodyProxies_ and have to be set before the collider loop, which files each proxy
    // under its body's slot.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        bodies_[i]->slot_ = static_cast<int>(i);
    }
    bodyProxies_.resize(bodies_.size());
    for (auto& list : bodyProxies_) {
        list.clear();
    }
    // Nothing moves while the proxies are built: colliders under one parent share its matrix.
    const uint64_t pass = ++matrixPass_;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        Proxy& p = proxies_[i];
        const GameObject& o = c->gameObject();
        const Transform::PassMatrix& memo = PlanarPassMatrix(c->transform(), pass);
        // Removing a collider moves the later ones down a place, so an index may still cache its
        // former owner. With registrations 1, 2, 3 and the second removed, index 1 caches 2 but
        // now meets 3, and both body and shape are worked out afresh.
        const bool same = p.registration == c->registration_;
        // Finding the body means climbing the hierarchy, so it is repeated only after a change in
        // the tree or in the set of bodies.
        if (!same || p.treeStamp != memo.treeChanged || p.bodiesVersion != bodiesVersion_) {
            p.body = BodyOf(o);
            p.treeStamp = memo.treeChanged;
            p.bodiesVersion = bodiesVersion_;
        }
        // The shape is rebuilt only when the matrix or the collider's own geometry changed. The
        // new shapeStamp then tells TryPair that a manifold stored for this collider is out of
        // date.
        if (!same || p.matrixStamp != memo.changed || !c->ShapeStillFor(p.shapeVersion)) {
            p.shape = c->WorldShapeUnder(memo.matrix);
            p.fat = Grow(p.shape.bounds, kContactSlop);
            p.matrixStamp = memo.changed;
            p.shapeVersion = c->ShapeVersion();
            p.shapeStamp = ++shapeStamps_;
        }
        // Nothing above tracks changes to these values, so they are copied at every step.
        p.collider = c;
        p.registration = c->registration_;
        p.space = ResolveSpace(o, c->space);
        p.layer = o.layer();
        p.contactLayers = c->contactLayers;
        p.trigger = c->isTrigger;
        p.id = c->InstanceId();
        if (p.body) {
            bodyProxies_[static_cast<size_t>(p.body->slot_)].push_back(static_cast<int>(i));
        }
    }
}

void PhysicsWorld2D::MoveBody(PhysicsBody& body, Vector2 delta) {
    Transform& t = body.transform();
    // The transform and the cached shapes move together, so the remaining push-out tests and the
    // pair search see the new place without a rebuild. The new stamp also forces fresh manifolds.
    t.SetPosition(t.position() + Vector3(delta));
    for (int i : bodyProxies_[static_cast<size_t>(body.slot_)]) {
        Proxy& p = proxies_[static_cast<size_t>(i)];
        p.shape.Translate(delta);
        p.fat = Grow(p.shape.bounds, kContactSlop);
        p.shapeVersion = 0; // rebuilt from the transform next step, as an unpushed one would be
        p.shapeStamp = ++shapeStamps_;
    }
}

void PhysicsWorld2D::PushOut() {
    std::vector<int>& solids = solids_;
    solids.clear();
    for (size_t i = 0; i < proxies_.size(); ++i) {
        if (!proxies_[i].trigger) {
            solids.push_back(static_cast<int>(i));
        }
    }
    for (PhysicsBody* body : bodies_) {
        if (!IsDynamic(body)) {
            continue;
        }
        const auto& mine = bodyProxies_[static_cast<size_t>(body->slot_)];
        for (int iteration = 0; iteration < pushIterations; ++iteration) {
            bool moved = false;
            for (int i : mine) {
                for (int j : solids) {
                    const Proxy& a = proxies_[static_cast<size_t>(i)];
                    const Proxy& b = proxies_[static_cast<size_t>(j)];
                    // The cheap tests come before Collide. The body's own colliders are skipped,
                    // and both contactLayers masks must admit the other side's layer, so one
                    // refusal is enough.
                    if (a.trigger || b.body == body || a.space != b.space ||
                        !a.shape.bounds.Overlaps(b.shape.bounds) || !LayersInteract(a.layer, b.layer) ||
                        !InMask(a.contactLayers, b.layer) || !InMask(b.contactLayers, a.layer)) {
                        continue;
                    }
                    Manifold2D m = Collide(a.shape, b.shape);
                    if (m.depth <= 0) {
                        continue;
                    }
                    // Two dynamic bodies share the correction by their inverse masses.
                    float share = 1;
                    PhysicsBody* other = IsDynamic(b.body) ? b.body : nullptr;
                    if (other) {
                        // Inverse masses 1 and 3 give a share of 0.25: at depth 0.4 this body
                        // moves 0.1 and the other 0.3, together the whole overlap. Two zero
                        // inverse masses would divide by zero, so they split evenly. Against
                        // anything not dynamic the share stays 1.
                        float ia = body->InverseMass(), ib = other->InverseMass();
                        share = ia + ib > 0 ? ia / (ia + ib) : 0.5f;
                    }
                    // Bit 1 cancels movement along x and bit 2 along y. A push that ends up zero
                    // does not count as a move, so a body frozen on both axes does not keep the
                    // loop going.
                    auto constrain = [](Vector2 v, int frozen) {
                        return Vector2{(frozen & 1) ? 0.f : v.x, (frozen & 2) ? 0.f : v.y};
                    };
                    Vector2 push = constrain(m.normal * (m.depth * share), body->FrozenAxes());
                    if (push != Vector2{}) {
                        MoveBody(*body, push);
                        body->StopAlong(m.normal);
                        moved = true;
                    }
                    if (other) {
                        Vector2 back = constrain(m.normal * (-m.depth * (1 - share)), other->FrozenAxes());
                        if (back != Vector2{}) {
                            MoveBody(*other, back);
                            other->StopAlong(-m.normal);
                            moved = true;
                        }
                    }
                }
            }
            // Leaving one obstacle can push a body into another, hence the repeated passes. A pass
            // without movement means it has settled; otherwise pushIterations sets the limit.
            if (!moved) {
                break;
            }
        }
    }
}

void PhysicsWorld2D::FindPairs() {
    // Sort and sweep along x. The order survives between steps, so an insertion sort is enough while
    // the set of colliders is unchanged.
    bool rebuilt = sweepVersion_ != collidersVersion_ || sweep_.size() != proxies_.size();
    // Entries refer to proxies by index, so they lose their meaning once the collider list
    // changes. The version catches a removal and an addition that leave the size the same.
    if (rebuilt) {
        sweep_.resize(proxies_.size());
        for (size_t i = 0; i < proxies_.size(); ++i) {
            sweep_[i].index = static_cast<int>(i);
        }
        sweepVersion_ = collidersVersion_;
    }
    // The intervals come from the grown bounds, so solids with a small gap between them still
    // reach TryPair.
    for (SweepEntry& e : sweep_) {
        const Proxy& p = proxies_[static_cast<size_t>(e.index)];
        e.minX = p.fat.min.x;
        e.maxX = p.fat.max.x;
        e.bodied = p.body != nullptr;
    }
    auto byMinX = [](const SweepEntry& x, const SweepEntry& y) { return x.minX < y.minX; };
    if (rebuilt) {
        std::sort(sweep_.begin(), sweep_.end(), byMinX);
    } else {
        // Shifts an entry left only past those with a larger minX. Colliders seldom change places
        // between two steps, so this usually takes about one comparison per entry.
        for (size_t i = 1; i < sweep_.size(); ++i) {
            SweepEntry e = sweep_[i];
            size_t j = i;
            for (; j > 0 && byMinX(e, sweep_[j - 1]); --j) {
                sweep_[j] = sweep_[j - 1];
            }
            sweep_[j] = e;
        }
    }
    // Pairs need a body on one side, so colliders without one are only tested against those with.
    activeBodied_.clear();
    activeOthers_.clear();
    // Tests an entry against one active list. Entries arrive by rising minX, so an active one that
    // ends before this start cannot meet any later one either: a span of 0..2 is dropped when an
    // entry starting at 3 arrives. The last element takes its place, and k stays put so that it is
    // examined too.
    auto scan = [this](std::vector<SweepEntry>& active, const SweepEntry& e) {
        const Proxy& p = proxies_[static_cast<size_t>(e.index)];
        for (size_t k = 0; k < active.size();) {
            if (active[k].maxX < e.minX) {
                active[k] = active.back();
                active.pop_back();
                continue;
            }
            const Proxy& q = proxies_[static_cast<size_t>(active[k].index)];
            if (p.body != q.body) {
                TryPair(p, q);
            }
            ++k;
        }
    };
    // An entry with a body is tested against both lists, one without only against the bodied. It
    // joins its list after the scan, so it never meets itself and each pair comes up once.
    for (const SweepEntry& e : sweep_) {
        scan(activeBodied_, e);
        if (e.bodied) {
            scan(activeOthers_, e);
            activeBodied_.push_back(e);
        } else {
            activeOthers_.push_back(e);
        }
    }
}

void PhysicsWorld2D::TryPair(const Proxy& p, const Proxy& q) {
    if (p.space != q.space || !p.fat.Overlaps(q.fat) || !LayersInteract(p.layer, q.layer) ||
        !InMask(p.contactLayers, q.layer) || !InMask(q.contactLayers, p.layer)) {
        return;
    }
    bool trigger = p.trigger || q.trigger;
    // Solid contacts need a dynamic body on at least one side. A trigger reacts to any body, so a
    // kinematic one entering it is still reported.
    if (!trigger && !IsDynamic(p.body) && !IsDynamic(q.body)) {
        return;
    }
    // Ordering by id gives one key per pair, however the sweep met it: ids 7 and 4 become a = 4
    // and b = 7, which also fixes who is side 0 and side 1. The trigger flag is part of the key,
    // so switching isTrigger ends the old contact and starts another.
    const Proxy& a = p.id < q.id ? p : q;
    const Proxy& b = p.id < q.id ? q : p;
    const ContactKey key{a.id, b.id, trigger};
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const ContactEntry& e, const ContactKey& k) { return e.first < k; });
    const bool known = it != contacts_.end() && it->first == key;
    // Neither shape changed since the last manifold: the same shapes give the same one.
    if (!known || it->second.stampA != a.shapeStamp || it->second.stampB != b.shapeStamp) {
        Manifold2D m = Collide(a.shape, b.shape);
        // Triggers count from exact touching, solids already from a gap within the slop: depth
        // -0.005 keeps a solid contact, -0.02 does not. Returning here leaves seen at its older
        // value, and that is what makes Deliver send the exit.
        if (trigger ? m.depth < 0 : m.depth < -kContactSlop) {
            return;
        }
        if (!known) {
            // Inserting at the position found by lower_bound keeps the vector sorted, which the
            // binary searches depend on. The two counters raised below are lowered again in
            // Forget.
            it = contacts_.emplace(it, key, Contact{});
            Contact& c = it->second;
            c.a = a.collider;
            c.b = b.collider;
            c.trigger = trigger;
            a.collider->contacts_++;
            b.collider->contacts_++;
        }
        it->second.manifold = m;
        it->second.stampA = a.shapeStamp;
        it->second.stampB = b.shapeStamp;
    }
    Contact& c = it->second;
    if (c.bodyA != a.body) {
        c.bodyA = a.body;
    }
    if (c.bodyB != b.body) {
        c.bodyB = b.body;
    }
    c.seen = step_;
    // A side without a body counts as standing still.
    Vector2 va = a.body ? a.body->stepVelocity_ : Vector2{};
    Vector2 vb = b.body ? b.body->stepVelocity_ : Vector2{};
    c.relativeVelocity = va - vb;
}

void PhysicsWorld2D::Deliver() {
    // The lists keep their capacity from step to step (taken, in case a callback steps the world).
    std::vector<Listed> gone = std::move(gone_), fresh = std::move(fresh_), staying = std::move(staying_);
    gone.clear();
    fresh.clear();
    staying.clear();
    // All contacts are sorted into the three lists before the first callback, since callbacks may
    // insert or erase entries here. The index kept beside each key is therefore only a hint for
    // Send.
    for (size_t i = 0; i < contacts_.size(); ++i) {
        const auto& [key, c] = contacts_[i];
        if (c.seen != step_) {
            gone.emplace_back(key, i);
        } else if (!c.entered[0] && !c.entered[1]) {
            fresh.emplace_back(key, i);
        } else {
            staying.emplace_back(key, i);
        }
    }
    // Exits go out first, so a receiver that moves from one collider to another in a single step
    // hears the leaving before the arrival.
    for (const auto& [key, at] : gone) {
        Send(key, Phase::Exit, at);
    }
    for (const auto& [key, at] : fresh) {
        Send(key, Phase::Enter, at);
    }
    for (const auto& [key, at] : staying) {
        Send(key, Phase::Stay, at);
    }
    gone_ = std::move(gone);
    fresh_ = std::move(fresh);
    staying_ = std::move(staying);
}

std::vector<PhysicsWorld2D::ContactEntry>::iterator PhysicsWorld2D::FindContact(const ContactKey& key) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const ContactEntry& e, const ContactKey& k) { return e.first < k; });
    return it != contacts_.end() && it->first == key ? it : contacts_.end();
}

std::vector<PhysicsWorld2D::ContactEntry>::const_iterator
PhysicsWorld2D::FindContact(const ContactKey& key) const {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const ContactEntry& e, const ContactKey& k) { return e.first < k; });
    return it != contacts_.end() && it->first == key ? it : contacts_.end();
}

void PhysicsWorld2D::Forget(Contact& c) {
    // A collider that no longer exists has no counter to lower.
    if (Collider2D* a = c.a.Get()) {
        a->contacts_--;
    }
    if (Collider2D* b = c.b.Get()) {
        b->contacts_--;
    }
}

bool PhysicsWorld2D::Quiet() const {
    // While the world tears down, objects go without notices between them.
    return world_.TearingDown() || world_.HasQuit();
}

void PhysicsWorld2D::Send(const ContactKey& key, Phase phase, size_t hint) {
    // The hint holds until an earlier erase shifts the vector. If the contacts at 2 and 5 both
    // end, erasing 2 moves the other to 4; index 5 then shows a different key or lies past the
    // end, and the search takes over.
    auto it = hint < contacts_.size() && contacts_[hint].first == key
                  ? contacts_.begin() + static_cast<ptrdiff_t>(hint)
                  : FindContact(key);
    if (it == contacts_.end()) {
        return;
    }
    if (phase == Phase::Exit) {
        // The contact is removed before anyone is told, so a callback that asks IsTouching gets
        // false and a repeated exit for the key finds nothing. The counters are settled even when
        // the world is quiet and no callback follows. Only sides that were marked as entered hear
        // the exit.
        Contact c = std::move(it->second);
        contacts_.erase(it);
        Forget(c);
        if (Quiet()) {
            return;
        }
        for (int side = 0; side < 2; ++side) {
            if (c.entered[static_cast<size_t>(side)]) {
                SendSide(c, side, Phase::Exit);
            }
        }
        return;
    }
    // A callback on one side may end the contact (disable a collider, deactivate an object); the
    // other side then hears neither enter nor exit.
    bool called = false;
    for (int side = 0; side < 2; ++side) {
        // A callback may have changed contacts_ and left the iterator dangling, so the contact is
        // looked up again after one has run.
        if (called) {
            it = FindContact(key);
        }
        if (it == contacts_.end()) {
            return;
        }
        // Marked before the call: if the callback ends the contact, the nested exit reaches this
        // side and passes over the one not yet entered.
        it->second.entered[static_cast<size_t>(side)] = true;
        if (!HasReceivers(it->second, side, phase)) {
            continue;
        }
        // The callbacks work on a copy because the stored entry may be moved or erased while they
        // run. Sides without a listener were skipped above and save that cost.
        Contact copy = it->second;
        called = true;
        SendSide(copy, side, phase);
    }
}

void PhysicsWorld2D::SendSide(const Contact& c, int side, Phase phase) {
    Collider2D* self = side == 0 ? c.a.Get() : c.b.Get();
    Collider2D* other = side == 0 ? c.b.Get() : c.a.Get();
    PhysicsBody* selfBody = side == 0 ? c.bodyA.Get() : c.bodyB.Get();
    PhysicsBody* otherBody = side == 0 ? c.bodyB.Get() : c.bodyA.Get();
    if (!self || !other) {
        return;
    }
    if (c.trigger) {
        switch (phase) {
        case Phase::Enter:
            Notify(c, side, "OnTriggerEnter2D", ClassInfo::kTriggerEnter,
                   [other](Component& x) { x.OnTriggerEnter2D(*other); });
            break;
        case Phase::Stay:
            Notify(c, side, "OnTriggerStay2D", ClassInfo::kTriggerStay,
                   [other](Component& x) { x.OnTriggerStay2D(*other); });
            break;
        case Phase::Exit:
            Notify(c, side, "OnTriggerExit2D", ClassInfo::kTriggerExit,
                   [other](Component& x) { x.OnTriggerExit2D(*other); });
            break;
        }
        return;
    }
    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    // These stay null when the body is missing or is not a Rigidbody2D.
    col.rigidbody = dynamic_cast<Rigidbody2D*>(otherBody);
    col.otherRigidbody = dynamic_cast<Rigidbody2D*>(selfBody);
    // Normal and relative velocity are stored from a's point of view, so side 1 gets them
    // reversed. With a falling at (0, -5) onto a resting b, a is told (0, -5) and b is told (0,
    // 5).
    float sign = side == 0 ? 1.f : -1.f;
    col.relativeVelocity = c.relativeVelocity * sign;
    // An exit carries no contact points, as the stored manifold dates from before the shapes
    // parted. The negated depth turns penetration into separation: 0.02 deep is reported as -0.02.
    if (phase != Phase::Exit) {
        col.contactCount = c.manifold.pointCount;
        for (int i = 0; i < c.manifold.pointCount; ++i) {
            col.contacts[static_cast<size_t>(i)] = {c.manifold.points[static_cast<size_t>(i)],
                                                    c.manifold.normal * sign, -c.manifold.depth};
        }
    }
    switch (phase) {
    case Phase::Enter:
        Notify(c, side, "OnCollisionEnter2D", ClassInfo::kCollisionEnter,
               [&col](Component& x) { x.OnCollisionEnter2D(col); });
        break;
    case Phase::Stay:
        Notify(c, side, "OnCollisionStay2D", ClassInfo::kCollisionStay,
               [&col](Component& x) { x.OnCollisionStay2D(col); });
        break;
    case Phase::Exit:
        Notify(c, side, "OnCollisionExit2D", ClassInfo::kCollisionExit,
               [&col](Component& x) { x.OnCollisionExit2D(col); });
        break;
    }
}

void PhysicsWorld2D::Notify(const Contact& c, int side, const char* callback, uint8_t bit,
                            const std::function<void(Component&)>& fn) {
    // Relies on SendSide having checked that both colliders exist.
    Collider2D& collider = side == 0 ? *c.a.Get() : *c.b.Get();
    PhysicsBody* body = side == 0 ? c.bodyA.Get() : c.bodyB.Get();
    // Receivers are collected before the first call because a callback may add or remove
    // components on the very objects being walked.
    std::vector<Ref<Component>> receivers;
    ForEachReceiver(collider.gameObject(), body, bit, [&receivers](Component& comp) {
        receivers.emplace_back(&comp);
        return true;
    });
    // A receiver may destroy either collider or body at once; the rest then hear nothing.
    const bool hadA = c.bodyA.Get() != nullptr, hadB = c.bodyB.Get() != nullptr;
    auto alive = [&] { return c.a && c.b && (!hadA || c.bodyA) && (!hadB || c.bodyB); };
    for (const auto& r : receivers) {
        Component* comp = r.Get();
        if (!alive()) {
            return;
        }
        // Checked again for each receiver, since an earlier callback may have disabled or
        // destroyed it.
        if (comp && comp->IsActiveAndEnabled()) {
            world_.Guard(comp, callback, [&] { fn(*comp); });
        }
    }
}

bool PhysicsWorld2D::HasReceivers(const Contact& c, int side, Phase phase) const {
    Collider2D* self = side == 0 ? c.a.Get() : c.b.Get();
    Collider2D* other = side == 0 ? c.b.Get() : c.a.Get();
    if (!self || !other) {
        return false;
    }
    uint8_t bit = 0;
    switch (phase) {
    case Phase::Enter:
        bit = c.trigger ? ClassInfo::kTriggerEnter : ClassInfo::kCollisionEnter;
        break;
    case Phase::Stay:
        bit = c.trigger ? ClassInfo::kTriggerStay : ClassInfo::kCollisionStay;
        break;
    case Phase::Exit:
        bit = c.trigger ? ClassInfo::kTriggerExit : ClassInfo::kCollisionExit;
        break;
    }
    bool any = false;
    // Returning false stops at the first listener; one is enough for the answer.
    ForEachReceiver(self->gameObject(), side == 0 ? c.bodyA.Get() : c.bodyB.Get(), bit, [&any](Component&) {
        any = true;
        return false;
    });
    return any;
}

void PhysicsWorld2D::PulseSensors() {
    // The pulses walk a copy, so a sensor added or removed by one of them does not disturb the
    // loop. A newly added sensor waits for the next step.
    std::vector<Ref<Sensor2D>> snapshot = sensors_;
    for (const auto& r : snapshot) {
        Sensor2D* s = r.Get();
        if (s && s->IsActiveAndEnabled() && s->pulseMode == SensorPulse::FixedStep) {
            s->Pulse();
        }
    }
}

// ---------------------------------------------------------------- queries

std::vector<RaycastHit2D> PhysicsWorld2D::Cast(const Shape2D* shape, Vector2 origin, Vector2 direction,
                                               float distance, const Filter& filter) const {
    std::vector<RaycastHit2D> hits;
    Vector2 dir = direction.Normalized();
    // Written as a negated comparison so that NaN is rejected along with negative distances. Zero
    // is allowed and tests the starting place only.
    if (dir == Vector2{} || !(distance >= 0)) {
        return hits;
    }
    if (!std::isfinite(distance)) {
        distance = kLongestCast;
    }
    // The box around start and end covers the whole path and rules out distant colliders cheaply.
    // Bounds (0, 0)..(1, 1) moved 5 along x end at (5, 0)..(6, 1), which gives (0, 0)..(6, 1).
    Aabb2D start = shape ? shape->bounds : Aabb2D{origin, origin};
    Aabb2D end{start.min + dir * distance, start.max + dir * distance};
    Aabb2D swept = start.Union(end);
    for (Collider2D* c : colliders_) {
        const GameObject& o = c->gameObject();
        if (!InMask(filter.layerMask, o.layer()) || (c->isTrigger && !filter.hitTriggers) ||
            ResolveSpace(o, c->space) != filter.space) {
            continue;
        }
        Shape2D target = c->WorldShape();
        if (!swept.Overlaps(target.bounds)) {
            continue;
        }
        CastHit2D h =
            shape ? ShapeCast(*shape, origin, dir, distance, target) : Raycast(origin, dir, distance, target);
        if (!h.hit) {
            continue;
        }
        RaycastHit2D hit;
        hit.collider = c;
        hit.rigidbody = dynamic_cast<Rigidbody2D*>(BodyOf(o));
        hit.point = h.point;
        hit.normal = h.normal;
        // Where the reference point stands at the moment of contact; for a bare ray this lies on
        // the ray at the hit distance.
        hit.centroid = origin + dir * h.distance;
        hit.distance = h.distance;
        // A zero-length cast would divide by zero, so its fraction is 0. For an unlimited cast the
        // fraction refers to kLongestCast: a hit at 250 gives 0.00025.
        hit.fraction = distance > 0 ? h.distance / distance : 0;
        hits.push_back(hit);
    }
    // The stable sort leaves hits at equal distance in registration order, which makes the first
    // hit predictable.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.distance < y.distance; });
    return hits;
}

std::vector<Collider2D*> PhysicsWorld2D::Overlap(const Shape2D& shape, const Filter& filter) const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : colliders_) {
        const GameObject& o = c->gameObject();
        if (!InMask(filter.layerMask, o.layer()) || (c->isTrigger && !filter.hitTriggers) ||
            ResolveSpace(o, c->space) != filter.space) {
            continue;
        }
        Shape2D target = c->WorldShape();
        // Depth 0 is included, so shapes that merely touch are reported as well.
        if (shape.bounds.Overlaps(target.bounds) && Collide(shape, target).depth >= 0) {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPoint(Vector2 point, const Filter& filter) const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : colliders_) {
        const GameObject& o = c->gameObject();
        if (!InMask(filter.layerMask, o.layer()) || (c->isTrigger && !filter.hitTriggers) ||
            ResolveSpace(o, c->space) != filter.space) {
            continue;
        }
        if (ContainsPoint(c->WorldShape(), point)) {
            out.push_back(c);
        }
    }
    return out;
}

bool PhysicsWorld2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    // The smaller id goes first, as in TryPair. Both trigger flags are tried because the pair may
    // be stored under either.
    uint64_t x = std::min(a.InstanceId(), b.InstanceId()), y = std::max(a.InstanceId(), b.InstanceId());
    return FindContact(ContactKey{x, y, false}) != contacts_.end() ||
           FindContact(ContactKey{x, y, true}) != contacts_.end();
}

std::vector<Collider2D*> PhysicsWorld2D::TriggerContactsOf(const GameObject& object) const {
    std::vector<Collider2D*> out;
    for (const auto& [key, c] : contacts_) {
        Collider2D* a = c.a.Get();
        Collider2D* b = c.b.Get();
        if (!c.trigger || !a || !b) {
            continue;
        }
        // The entered flag limits the list to contacts this side was already told about, so one
        // still waiting for its enter callback is left out.
        if (&a->gameObject() == &object && c.entered[0]) {
            out.push_back(b);
        } else if (&b->gameObject() == &object && c.entered[1]) {
            out.push_back(a);
        }
    }
    return out;
}

// ---------------------------------------------------------------- pointer

Collider2D* PhysicsWorld2D::TopmostAt(Vector2 point) const {
    Filter filter;
    filter.layerMask = ~(1 << 2); // not "Ignore Raycast"
    filter.hitTriggers = queriesHitTriggers;
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (Collider2D* c : OverlapPoint(point, filter)) {
        float z = c->transform().position().z;
        // A smaller z is in front. With equal z the later registered collider wins: for z values
        // 2, 0, 0 the third is chosen.
        if (!best || z <= bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

bool PhysicsWorld2D::HandlePointer(Vector2 worldPoint, PointerPhase phase) {
    // The components are held as refs before the first call, since a pointer callback may remove
    // components or destroy the object.
    auto send = [this](GameObject& o, const char* callback, void (Component::*method)()) {
        std::vector<Ref<Component>> receivers;
        for (const auto& comp : o.components()) {
            receivers.emplace_back(comp.get());
        }
        for (const auto& r : receivers) {
            if (Component* comp = r.Get(); comp && comp->IsActiveAndEnabled()) {
                world_.Guard(comp, callback, [comp, method] { (comp->*method)(); });
            }
        }
    };
    switch (phase) {
    case PointerPhase::Down: {
        Collider2D* hit = TopmostAt(worldPoint);
        // The object is remembered rather than the collider, so drag and up reach it wherever the
        // pointer has moved. A down on empty space clears the previous press.
        pressed_ = hit ? &hit->gameObject() : nullptr;
        if (!hit) {
            return false;
        }
        send(hit->gameObject(), "OnMouseDown", &Component::OnMouseDown);
        return true;
    }
    case PointerPhase::Drag:
        if (GameObject* o = pressed_.Get()) {
            send(*o, "OnMouseDrag", &Component::OnMouseDrag);
            return true;
        }
        return false;
    case PointerPhase::Up:
        if (GameObject* o = pressed_.Get()) {
            // Cleared before the callbacks run, so pointer input sent from within OnMouseUp finds
            // nothing pressed and a second up returns false.
            pressed_ = nullptr;
            send(*o, "OnMouseUp", &Component::OnMouseUp);
            return true;
        }
        return false;
    }
    return false;
}

} // namespace vesk
