#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"

#include <vector>

namespace vesk {

enum class SensorPulse {
    FixedStep, // after each physics step
    EachFrame, // in the sensor's Update
    Manual,    // only through Pulse()
};

// The sensor package: a sensor lists the objects it detects, nearest first, and raises an event
// for each object it starts or stops detecting. It never detects its own object, nor anything on its
// ignore list. Disabling a sensor empties its list without lost events; it detects afresh on the
// next pulse after it is enabled again.
class Sensor2D : public Component {
    VESK_COMPONENT(Sensor2D, Component)
public:
    static void Bind(ClassBuilder& b);

    int layers = -1; // detection mask
    bool detectTriggers = true;
    SensorPulse pulseMode = SensorPulse::FixedStep;
    ColliderSpace space = ColliderSpace::Auto;
    std::vector<Ref<GameObject>> ignoreList;

    Event<GameObject*, Sensor2D*> OnDetected;
    Event<GameObject*, Sensor2D*> OnLostDetection;

    // As of the last pulse, nearest first; destroyed objects drop out.
    std::vector<GameObject*> DetectedObjects() const;
    GameObject* GetNearest() const;
    bool IsDetected(const GameObject* object) const;
    void Pulse();
    void AddIgnore(GameObject* object);
    void ClearIgnoreList() { ignoreList.clear(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    struct Candidate {
        GameObject* object = nullptr;
        float distance = 0;
    };
    virtual void Detect(std::vector<Candidate>& out) = 0;
    bool Ignores(const GameObject& object) const;
    PhysicsWorld2D::Filter QueryFilter(int mask) const;
    PhysicsWorld2D& Physics() const;
    // Distance from the sensor to an object, for the area and trigger sensors' order.
    float DistanceTo(const GameObject& object) const;

private:
    std::vector<Ref<GameObject>> detected_;
};

// Detects what a ray (or, with a radius, a circle swept along it) meets from the sensor's position.
// The direction is local to the object (rotation and flips turn it) unless worldSpace; the length is
// in world units. Detection stops after the first object on an obstructing layer.
class RaySensor2D : public Sensor2D {
    VESK_COMPONENT(RaySensor2D, Sensor2D)
public:
    static void Bind(ClassBuilder& b);
    float length = 1;
    Vector2 direction{1, 0};
    bool worldSpace = false;
    float radius = 0;
    int obstructedBy = 0;

    Vector2 WorldDirection() const;

protected:
    void Detect(std::vector<Candidate>& out) override;
};

enum class SensorShape { Box, Circle };

// Detects what overlaps a box or circle placed like a collider on the sensor's object.
class AreaSensor2D : public Sensor2D {
    VESK_COMPONENT(AreaSensor2D, Sensor2D)
public:
    static void Bind(ClassBuilder& b);
    SensorShape shape = SensorShape::Box;
    Vector2 offset;
    Vector2 size{1, 1};
    float radius = 0.5f;

    Shape2D WorldShape() const;

protected:
    void Detect(std::vector<Candidate>& out) override;
};

// Detects what is inside the trigger colliders of its own object, under the physics step's pair rule.
class TriggerSensor2D : public Sensor2D {
    VESK_COMPONENT(TriggerSensor2D, Sensor2D)
protected:
    void Detect(std::vector<Candidate>& out) override;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::SensorPulse, "FixedStep", "EachFrame", "Manual");
VESK_ENUM_NAMES(vesk::SensorShape, "Box", "Circle");
