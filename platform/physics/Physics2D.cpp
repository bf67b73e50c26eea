/*
 * Translates static physics calls into work on the PhysicsWorld2D held as a context of the given
 * World, and keeps no state of its own. A query packs its mask, its space and the world's trigger
 * setting into a filter, builds a circle or box where one is needed, and passes them to a cast or
 * overlap scan. The single-result forms run the full list form and take its front, so they cost as
 * much as the list. Pointer input from the screen is first turned into a world point by the main
 * camera.
 */
#include "platform/physics/Physics2D.h"

#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace vesk {

namespace {

// The trigger setting is read at each call, so changing queriesHitTriggers affects the very next
// query.
PhysicsWorld2D::Filter MakeFilter(World& world, int mask, PhysicsSpace space) {
    PhysicsWorld2D::Filter f;
    f.layerMask = mask;
    f.space = space;
    f.hitTriggers = world.Context<PhysicsWorld2D>().queriesHitTriggers;
    return f;
}

// Cast sorts its hits by distance, so the front is the nearest one. A default RaycastHit2D stands
// for a miss.
RaycastHit2D First(const std::vector<RaycastHit2D>& hits) {
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

// The front is the collider registered earliest, not the closest one; null means nothing was
// found.
Collider2D* First(const std::vector<Collider2D*>& found) {
    return found.empty() ? nullptr : found.front();
}

} // namespace

int LayerMask::GetMask(const World& world, std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        int layer = world.NameToLayer(name);
        // The range check keeps the shift valid: a layer number outside 0..31 adds nothing to the
        // mask. Layers 3 and 8 give 8 | 256 = 264.
        if (layer >= 0 && layer < 32) {
            mask |= 1 << layer;
        }
    }
    return mask;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(World& world, Vector2 origin, Vector2 direction,
                                                float distance, int layerMask, PhysicsSpace space) {
    // The null shape makes Cast trace a bare ray. Cast normalizes the direction, so its length has
    // no effect, and a zero direction finds nothing.
    return world.Context<PhysicsWorld2D>().Cast(nullptr, origin, direction, distance,
                                                MakeFilter(world, layerMask, space));
}

RaycastHit2D Physics2D::Raycast(World& world, Vector2 origin, Vector2 direction, float distance,
                                int layerMask, PhysicsSpace space) {
    return First(RaycastAll(world, origin, direction, distance, layerMask, space));
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(World& world, Vector2 start, Vector2 end, int layerMask,
                                                 PhysicsSpace space) {
    // From (0, 0) to (3, 4) this passes direction (3, 4) and distance 5. When start equals end the
    // direction is zero and the list is empty, even if the point lies inside a collider.
    return RaycastAll(world, start, end - start, (end - start).Magnitude(), layerMask, space);
}

RaycastHit2D Physics2D::Linecast(World& world, Vector2 start, Vector2 end, int layerMask,
                                 PhysicsSpace space) {
    return First(LinecastAll(world, start, end, layerMask, space));
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(World& world, Vector2 origin, float radius,
                                                   Vector2 direction, float distance, int layerMask,
                                                   PhysicsSpace space) {
    // The circle already stands at the origin; the origin is passed again as the reference point
    // from which each hit's centroid is worked out.
    Shape2D circle = Shape2D::Circle(origin, radius);
    return world.Context<PhysicsWorld2D>().Cast(&circle, origin, direction, distance,
                                                MakeFilter(world, layerMask, space));
}

RaycastHit2D Physics2D::CircleCast(World& world, Vector2 origin, float radius, Vector2 direction,
                                   float distance, int layerMask, PhysicsSpace space) {
    return First(CircleCastAll(world, origin, radius, direction, distance, layerMask, space));
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(World& world, Vector2 origin, Vector2 size, float angle,
                                                Vector2 direction, float distance, int layerMask,
                                                PhysicsSpace space) {
    // The angle is in degrees and stays fixed during the sweep: the box slides without turning.
    Shape2D box = Shape2D::Box(origin, size, angle);
    return world.Context<PhysicsWorld2D>().Cast(&box, origin, direction, distance,
                                                MakeFilter(world, layerMask, space));
}

RaycastHit2D Physics2D::BoxCast(World& world, Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance, int layerMask, PhysicsSpace space) {
    return First(BoxCastAll(world, origin, size, angle, direction, distance, layerMask, space));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(World& world, Vector2 point, int layerMask,
                                                    PhysicsSpace space) {
    return world.Context<PhysicsWorld2D>().OverlapPoint(point, MakeFilter(world, layerMask, space));
}

Collider2D* Physics2D::OverlapPoint(World& world, Vector2 point, int layerMask, PhysicsSpace space) {
    return First(OverlapPointAll(world, point, layerMask, space));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(World& world, Vector2 center, float radius,
                                                     int layerMask, PhysicsSpace space) {
    return world.Context<PhysicsWorld2D>().Overlap(Shape2D::Circle(center, radius),
                                                   MakeFilter(world, layerMask, space));
}

Collider2D* Physics2D::OverlapCircle(World& world, Vector2 center, float radius, int layerMask,
                                     PhysicsSpace space) {
    return First(OverlapCircleAll(world, center, radius, layerMask, space));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(World& world, Vector2 center, Vector2 size, float angle,
                                                  int layerMask, PhysicsSpace space) {
    return world.Context<PhysicsWorld2D>().Overlap(Shape2D::Box(center, size, angle),
                                                   MakeFilter(world, layerMask, space));
}

Collider2D* Physics2D::OverlapBox(World& world, Vector2 center, Vector2 size, float angle, int layerMask,
                                  PhysicsSpace space) {
    return First(OverlapBoxAll(world, center, size, angle, layerMask, space));
}

void Physics2D::IgnoreLayerCollision(World& world, int a, int b, bool ignore) {
    // Contacts that already exist between the two layers are not cut here. The next pair search
    // skips them, and they then get their exit callbacks.
    world.Context<PhysicsWorld2D>().IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(World& world, int a, int b) {
    return world.Context<PhysicsWorld2D>().GetIgnoreLayerCollision(a, b);
}

Vector2 Physics2D::Gravity(World& world) {
    return world.Context<PhysicsWorld2D>().gravity;
}

void Physics2D::SetGravity(World& world, Vector2 gravity) {
    world.Context<PhysicsWorld2D>().gravity = gravity;
}

bool Physics2D::SendPointerAtWorldPoint(World& world, Vector2 worldPoint, PointerPhase phase) {
    return world.Context<PhysicsWorld2D>().HandlePointer(worldPoint, phase);
}

bool Physics2D::SendPointer(World& world, Vector2 screenPoint, PointerPhase phase) {
    Camera* camera = Camera::Main(world);
    // Without a camera a down has no world point to test and is refused. For drag and up the empty
    // point does no harm, since HandlePointer looks only at the pressed object then.
    if (!camera) {
        // Drag and up still reach whatever got the down.
        return phase != PointerPhase::Down && SendPointerAtWorldPoint(world, {}, phase);
    }
    Vector3 p = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return SendPointerAtWorldPoint(world, p.xy(), phase);
}

} // namespace vesk
