/*
 * Times the 2D physics engine on one crowded scene. Field builds a grid of triggers plus ten
 * moving bodies in its own World; one benchmark steps the physics alone, one steps the whole
 * World, and one casts a ray without stepping at all. Both stepping benchmarks take one untimed
 * step first, then call Wrap after each timed step so that the load stays steady however long the
 * run lasts.
 */
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>

namespace {

// Gives each trigger and mover a receiver, so the cost of delivering stay callbacks is part of the
// measured step.
class StayCounter : public vesk::Component {
    VESK_COMPONENT(StayCounter, vesk::Component)
public:
    int stays = 0;
    void OnTriggerStay2D(vesk::Collider2D&) override { stays++; }
};
VESK_DEFINE_COMPONENT(StayCounter, "StayCounter")

constexpr int kColumns = 40, kRows = 25; // 1,000 triggers a unit apart

// The World owns the bodies; movers only borrows pointers, which stay usable as long as no mover
// is destroyed.
struct Field {
    vesk::World world;
    std::vector<vesk::Rigidbody2D*> movers;

    Field() {
        for (int y = 0; y < kRows; ++y) {
            for (int x = 0; x < kColumns; ++x) {
                vesk::GameObject* o = world.CreateObject("Trigger");
                o->transform().localPosition = {static_cast<float>(x), static_cast<float>(y), 0};
                auto* box = o->AddComponent<vesk::BoxCollider2D>();
                // Boxes 0.8 wide at a spacing of 1 leave a gap of 0.2, so neighbouring triggers do
                // not touch.
                box->size = {0.8f, 0.8f};
                box->isTrigger = true;
                o->AddComponent<StayCounter>();
            }
        }
        for (int i = 0; i < 10; ++i) {
            vesk::GameObject* o = world.CreateObject("Mover");
            o->transform().localPosition = {0, 2.5f * static_cast<float>(i), 0};
            o->AddComponent<vesk::BoxCollider2D>();
            auto* body = o->AddComponent<vesk::Rigidbody2D>();
            body->bodyType = vesk::RigidbodyType2D::Kinematic;
            // Speeds run from 3 to 7.5 units a second, so a 0.02 s step moves a body by 0.06 to
            // 0.15 in x and 0.014 in y.
            body->velocity = {3 + 0.5f * static_cast<float>(i), 0.7f};
            o->AddComponent<StayCounter>();
            movers.push_back(body);
        }
    }

    // Keeps the movers crossing the field.
    void Wrap() {
        for (auto* body : movers) {
            // Taken by reference, so the resets below write straight into the transform.
            vesk::Vector3& p = body->transform().localPosition;
            if (p.x > kColumns) {
                p.x = 0;
            }
            if (p.y > kRows) {
                p.y = 0;
            }
        }
    }
};

// One physics step: 1,000 static triggers, 10 kinematic bodies moving through them.
void BM_PhysicsStep1000Triggers10Bodies(benchmark::State& state) {
    Field f;
    auto& physics = f.world.Context<vesk::PhysicsWorld2D>();
    // Untimed, so the first step's setup stays out of the figures.
    physics.Step(0.02f);
    for (auto _ : state) {
        physics.Step(0.02f);
        f.Wrap();
    }
    state.counters["contacts"] = static_cast<double>(physics.ContactCount());
}
BENCHMARK(BM_PhysicsStep1000Triggers10Bodies)->Unit(benchmark::kMicrosecond);

// The same field inside a whole frame (one fixed step) of the World.
void BM_PhysicsFrame1000Triggers10Bodies(benchmark::State& state) {
    Field f;
    f.world.Step(0.02f);
    for (auto _ : state) {
        f.world.Step(0.02f);
        f.Wrap();
    }
}
BENCHMARK(BM_PhysicsFrame1000Triggers10Bodies)->Unit(benchmark::kMicrosecond);

// One ray across the field, every collider a candidate.
void BM_PhysicsRaycastAmong1000(benchmark::State& state) {
    Field f;
    for (auto _ : state) {
        // With centred boxes, row 12 covers y 11.6 to 12.4, so the ray crosses all 40 of them and
        // ends at x = 49, past the last column. DoNotOptimize keeps the unused result alive.
        benchmark::DoNotOptimize(vesk::Physics2D::RaycastAll(f.world, {-1, 12.1f}, {1, 0}, 50));
    }
}
BENCHMARK(BM_PhysicsRaycastAmong1000)->Unit(benchmark::kMicrosecond);

} // namespace
