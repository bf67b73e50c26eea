#pragma once

#include "platform/engine/PointerPhase.h"

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Geometry2D.h"

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vesk {

class GameObject;
class PhysicsBody;
class Sensor2D;
class World;

struct RaycastHit2D {
    Collider2D* collider = nullptr; // valid this frame; hold a Ref across frames
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point;    // on the collider's surface
    Vector2 normal;   // the surface normal there; against the ray when the cast starts inside
    Vector2 centroid; // where the cast shape's origin stands at the hit
    float distance = 0;
    float fraction = 0; // distance over the cast's length

    explicit operator bool() const { return collider != nullptr; }
    GameObject& gameObject() const { return collider->gameObject(); }
    Transform& transform() const { return collider->transform(); }
};

// The 2D physics of one World (its Context). Each fixed step, after FixedUpdate: bodies move
// (gravity, velocity, forces, MovePosition), dynamic bodies are pushed out of solid colliders, then
// the overlapping pairs are compared with the last step's to send enter, stay and exit.
//
// Pair rule: two colliders report when they share a space, their layers interact and at least one
// of them has a body of any type; if neither is a trigger, at least one body must be dynamic. Two
// colliders of one body never pair. A collider leaving the physics world (disabled, its object
// deactivated or destroyed) sends its exits at once; one joining sends enter at the next step.
// In one step exits go out first, then enters, then stays. Callbacks reach every enabled component
// of the collider's object and, when the body sits higher up, of the body's object; an object being
// deactivated or destroyed hears nothing, the other side does. The World tearing down or quitting
// sends no exits.
class PhysicsWorld2D {
public:
    explicit PhysicsWorld2D(World& world);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    World& world() const { return world_; }

    Vector2 gravity{0, -9.81f};
    Vector3 gravity3D{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    int pushIterations = 4;

    // Layer collision matrix; every pair interacts until told otherwise.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    void SetLayerCollisionMask(int layer, int mask);
    int GetLayerCollisionMask(int layer) const;
    bool LayersInteract(int a, int b) const;

    // How an object on ColliderSpace::Auto finds its space; the default puts the "UI" layer in the
    // UI space.
    void SetSpaceResolver(std::function<PhysicsSpace(const GameObject&)> resolver);
    PhysicsSpace ResolveSpace(const GameObject& object, ColliderSpace setting) const;

    // One fixed step; the World runs it in FramePhase::Physics.
    void Step(float dt);

    // Queries read the current transforms. Casts come nearest first (ties in registration order).
    struct Filter {
        int layerMask = -1;
        PhysicsSpace space = PhysicsSpace::World;
        bool hitTriggers = true;
    };
    // `shape` null: a ray. Otherwise the shape is swept from where it stands, `origin` its reference.
    std::vector<RaycastHit2D> Cast(const Shape2D* shape, Vector2 origin, Vector2 direction, float distance,
                                   const Filter& filter) const;
    std::vector<Collider2D*> Overlap(const Shape2D& shape, const Filter& filter) const;
    std::vector<Collider2D*> OverlapPoint(Vector2 point, const Filter& filter) const;

    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    // Colliders in entered trigger contact with a collider on `object`.
    std::vector<Collider2D*> TriggerContactsOf(const GameObject& object) const;
    // The nearest enabled body at or above `object`.
    PhysicsBody* BodyOf(const GameObject& object) const;

    // Pointer on colliders (world space): down goes to the topmost collider under the point
    // (nearest the camera, then the latest registered), drag and up to the object that got the down.
    // Returns whether an object took the event.
    bool HandlePointer(Vector2 worldPoint, PointerPhase phase);

    size_t ColliderCount() const { return colliders_.size(); }
    size_t ContactCount() const { return contacts_.size(); }

    // Registration, from the components' OnEnable and OnDisable.
    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    void Add(PhysicsBody& b);
    void Remove(PhysicsBody& b);
    void Add(Sensor2D& s);
    void Remove(Sensor2D& s);

private:
    // Kept from step to step: a collider whose transforms, values and chain of parents did not
    // change keeps its shape and body.
    struct Proxy {
        Collider2D* collider = nullptr;
        uint64_t registration = 0; // the collider's, when this was built for it
        PhysicsBody* body = nullptr;
        Shape2D shape;
        Aabb2D fat; // bounds grown by the contact slop
        PhysicsSpace space = PhysicsSpace::World;
        int layer = 0;
        int contactLayers = -1;
        bool trigger = false;
        uint64_t id = 0;
        uint64_t matrixStamp = 0, treeStamp = 0, bodiesVersion = 0; // what `shape` and `body` came from
        uint64_t shapeVersion = 0; // the collider's cached build; 0 after a push moved the shape
        uint64_t shapeStamp = 0;   // names this shape among all proxies' (for the contacts' manifolds)
    };
    struct ContactKey {
        uint64_t a = 0, b = 0; // instance ids, a < b
        bool trigger = false;
        auto operator<=>(const ContactKey&) const = default;
    };
    struct Contact {
        Ref<Collider2D> a, b;
        Ref<PhysicsBody> bodyA, bodyB;
        bool trigger = false;
        std::array<bool, 2> entered{}; // per side: enter sent, so exit is owed
        int64_t seen = 0;
        Manifold2D manifold;             // normal from b toward a
        Vector2 relativeVelocity;        // a's body minus b's
        uint64_t stampA = 0, stampB = 0; // the proxies' shapes `manifold` came from
    };
    using ContactEntry = std::pair<ContactKey, Contact>;
    // The x extent of one proxy, kept sorted from step to step (it hardly changes).
    struct SweepEntry {
        float minX = 0, maxX = 0;
        int index = 0;
        bool bodied = false;
    };
    enum class Phase { Enter, Stay, Exit };

    void Integrate(float dt);
    void BuildProxies();
    void PushOut();
    void MoveBody(PhysicsBody& body, Vector2 delta);
    void FindPairs();
    void TryPair(const Proxy& p, const Proxy& q);
    void Deliver();
    void PulseSensors();
    // `hint`: where the contact stood when the step listed it (checked, so any index will do).
    void Send(const ContactKey& key, Phase phase, size_t hint = SIZE_MAX);
    void SendSide(const Contact& c, int side, Phase phase);
    // `bit`: the callback's ClassInfo contact bit; components whose class keeps the default are skipped.
    void Notify(const Contact& c, int side, const char* callback, uint8_t bit,
                const std::function<void(Component&)>& fn);
    void Forget(Contact& c);
    std::vector<ContactEntry>::iterator FindContact(const ContactKey& key);
    std::vector<ContactEntry>::const_iterator FindContact(const ContactKey& key) const;
    // Whether SendSide would reach any component; most contacts have no listener for most phases.
    bool HasReceivers(const Contact& c, int side, Phase phase) const;
    bool Quiet() const;
    Collider2D* TopmostAt(Vector2 worldPoint) const;

    World& world_;
    uint64_t systemId_ = 0;
    uint64_t nextRegistration_ = 1;
    int64_t step_ = 0;
    uint64_t matrixPass_ = 0; // names each proxy build for PlanarLocalToWorld
    std::array<uint32_t, 32> layerMatrix_{};
    int uiLayer_ = 5;
    std::function<PhysicsSpace(const GameObject&)> resolver_;

    std::vector<Collider2D*> colliders_; // registration order
    std::vector<PhysicsBody*> bodies_;
    std::unordered_map<const GameObject*, PhysicsBody*> bodyByObject_;
    std::vector<Ref<Sensor2D>> sensors_;
    std::vector<ContactEntry> contacts_; // sorted by key
    uint64_t bodiesVersion_ = 1;         // bumped as bodies come and go
    uint64_t shapeStamps_ = 0;
    Ref<GameObject> pressed_;

    // Scratch kept between steps for its capacity.
    std::vector<Proxy> proxies_;
    std::vector<std::vector<int>> bodyProxies_;
    std::vector<int> solids_;
    std::vector<SweepEntry> sweep_;
    uint64_t collidersVersion_ = 0, sweepVersion_ = ~0ull;
    std::vector<SweepEntry> activeBodied_, activeOthers_;
    using Listed = std::pair<ContactKey, size_t>;
    std::vector<Listed> gone_, fresh_, staying_;
};

} // namespace vesk
