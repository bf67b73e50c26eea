#pragma once

#include "platform/engine/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"

#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

namespace vesk {

class World;

// Layer masks are int bitmasks, one bit per layer number.
struct LayerMask {
    static int GetMask(const World& world, std::initializer_list<std::string_view> layerNames);
};

// The game's view of the 2D physics of a World: queries, layer matrix, gravity and pointer on
// colliders. Everything forwards to the World's PhysicsWorld2D.
class Physics2D {
public:
    static constexpr int AllLayers = -1;
    // Everything but layer 2, "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static RaycastHit2D Raycast(World& world, Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers,
                                PhysicsSpace space = PhysicsSpace::World);
    static std::vector<RaycastHit2D> RaycastAll(World& world, Vector2 origin, Vector2 direction,
                                                float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers,
                                                PhysicsSpace space = PhysicsSpace::World);
    // The segment from start to end.
    static RaycastHit2D Linecast(World& world, Vector2 start, Vector2 end,
                                 int layerMask = DefaultRaycastLayers,
                                 PhysicsSpace space = PhysicsSpace::World);
    static std::vector<RaycastHit2D> LinecastAll(World& world, Vector2 start, Vector2 end,
                                                 int layerMask = DefaultRaycastLayers,
                                                 PhysicsSpace space = PhysicsSpace::World);
    static RaycastHit2D CircleCast(World& world, Vector2 origin, float radius, Vector2 direction,
                                   float distance = Infinity, int layerMask = DefaultRaycastLayers,
                                   PhysicsSpace space = PhysicsSpace::World);
    static std::vector<RaycastHit2D> CircleCastAll(World& world, Vector2 origin, float radius,
                                                   Vector2 direction, float distance = Infinity,
                                                   int layerMask = DefaultRaycastLayers,
                                                   PhysicsSpace space = PhysicsSpace::World);
    static RaycastHit2D BoxCast(World& world, Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance = Infinity, int layerMask = DefaultRaycastLayers,
                                PhysicsSpace space = PhysicsSpace::World);
    static std::vector<RaycastHit2D> BoxCastAll(World& world, Vector2 origin, Vector2 size, float angle,
                                                Vector2 direction, float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers,
                                                PhysicsSpace space = PhysicsSpace::World);

    // Overlaps list colliders in registration order; the single forms return the first.
    static Collider2D* OverlapPoint(World& world, Vector2 point, int layerMask = DefaultRaycastLayers,
                                    PhysicsSpace space = PhysicsSpace::World);
    static std::vector<Collider2D*> OverlapPointAll(World& world, Vector2 point,
                                                    int layerMask = DefaultRaycastLayers,
                                                    PhysicsSpace space = PhysicsSpace::World);
    static Collider2D* OverlapCircle(World& world, Vector2 center, float radius,
                                     int layerMask = DefaultRaycastLayers,
                                     PhysicsSpace space = PhysicsSpace::World);
    static std::vector<Collider2D*> OverlapCircleAll(World& world, Vector2 center, float radius,
                                                     int layerMask = DefaultRaycastLayers,
                                                     PhysicsSpace space = PhysicsSpace::World);
    static Collider2D* OverlapBox(World& world, Vector2 center, Vector2 size, float angle,
                                  int layerMask = DefaultRaycastLayers,
                                  PhysicsSpace space = PhysicsSpace::World);
    static std::vector<Collider2D*> OverlapBoxAll(World& world, Vector2 center, Vector2 size, float angle,
                                                  int layerMask = DefaultRaycastLayers,
                                                  PhysicsSpace space = PhysicsSpace::World);

    static bool IsTouching(const Collider2D& a, const Collider2D& b) { return a.IsTouching(b); }
    static void IgnoreLayerCollision(World& world, int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(World& world, int a, int b);
    static Vector2 Gravity(World& world);
    static void SetGravity(World& world, Vector2 gravity);

    // Pointer on colliders for touches no UI element took: the screen point goes through the main
    // camera; down reaches the topmost collider's object, drag and up the object that got the down.
    // False when nothing took it (no camera, nothing under the point, nothing pressed).
    static bool SendPointer(World& world, Vector2 screenPoint, PointerPhase phase);
    static bool SendPointerAtWorldPoint(World& world, Vector2 worldPoint, PointerPhase phase);
};

} // namespace vesk
