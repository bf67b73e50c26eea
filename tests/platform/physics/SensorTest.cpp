/*
 * Places sensors among boxes, steps the world and checks which objects each sensor lists and which
 * events it raises. A sensor renews its list on a pulse, which comes with the steps, with frames
 * or by hand depending on its mode, so a scene change shows only after the next pulse. Ray, area
 * and trigger sensors share the same list and events and differ in how they find objects. Lists
 * are compared in order, nearest first.
 */
#include "PhysicsTestKit.h"
#include "platform/physics/Sensor2D.h"

#include <gtest/gtest.h>

namespace vesk::testing::phys {
namespace {

using Lines = std::vector<std::string>;

Lines Names(const std::vector<GameObject*>& objects) {
    Lines out;
    for (const auto* o : objects) {
        out.push_back(o->name());
    }
    return out;
}

// Records a sensor's events as "Detected:X" and "Lost:X".
void Listen(Sensor2D& sensor, Lines& into) {
    sensor.OnDetected.Add([&into](GameObject* o, Sensor2D*) { into.push_back("Detected:" + o->name()); });
    sensor.OnLostDetection.Add([&into](GameObject* o, Sensor2D*) { into.push_back("Lost:" + o->name()); });
}

// An eye with its own collider looking along +x at Near (x 2), Far (x 5, layer 8), Wall (x 8, layer 9)
// and Beyond (x 9).
struct Corridor {
    TestWorld w;
    GameObject* eye = MakeBox(w, "Eye", {0, 0}, {1, 1});
    RaySensor2D* sensor = eye->AddComponent<RaySensor2D>();
    GameObject* nearBox = MakeBox(w, "Near", {2, 0}, {1, 1});
    GameObject* farBox = MakeBox(w, "Far", {5, 0}, {1, 1});
    GameObject* wall = MakeBox(w, "Wall", {8, 0}, {0.5f, 3});
    GameObject* beyond = MakeBox(w, "Beyond", {9, 0}, {1, 1});
    Corridor() {
        // Long enough for the whole row, since Beyond starts at 8.5. Tests that want Near alone
        // shorten it to 3.
        sensor->length = 10;
        farBox->SetLayer(8);
        wall->SetLayer(9);
    }
};

TEST(Sensors, RaySensorListsNearestFirstWithMasksIgnoresAndObstruction) {
    struct Case {
        const char* name;
        int layers;
        // Layers that stop the ray. This is separate from the layers to be listed, so a wall can
        // block the view without being reported.
        int obstructedBy;
        std::vector<const char*> ignore;
        Lines expect;
    };
    const Case cases[] = {
        {"everything along the ray, never itself", -1, 0, {}, {"Near", "Far", "Wall", "Beyond"}},
        {"detection mask", ~(1 << 8), 0, {}, {"Near", "Wall", "Beyond"}},
        {"an obstruction ends the ray after itself", -1, 1 << 9, {}, {"Near", "Far", "Wall"}},
        {"an obstruction that is not detected still blocks", ~(1 << 9), 1 << 9, {}, {"Near", "Far"}},
        {"ignore list", -1, 0, {"Near", "Wall"}, {"Far", "Beyond"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Corridor k;
        k.sensor->layers = c.layers;
        k.sensor->obstructedBy = c.obstructedBy;
        for (const char* n : c.ignore) {
            k.sensor->AddIgnore(k.w.FindObject(n));
        }
        Tick(k.w);
        EXPECT_EQ(Names(k.sensor->DetectedObjects()), c.expect);
        // The nearest object is the first of the list, so a row must expect at least one.
        EXPECT_EQ(k.sensor->GetNearest(), k.w.FindObject(c.expect.front()));
    }
}

TEST(Sensors, DetectedAndLostEventsOnEachPulse) {
    Corridor k;
    k.sensor->length = 3; // sees Near only
    Lines events;
    Listen(*k.sensor, events);
    GameObject* seenBy = nullptr;
    Sensor2D* from = nullptr;
    k.sensor->OnDetected.Add([&](GameObject* o, Sensor2D* s) {
        seenBy = o;
        from = s;
    });
    Tick(k.w, 3);
    // Three pulses saw the same object, but only the first sighting raises an event.
    EXPECT_EQ(events, (Lines{"Detected:Near"}));
    EXPECT_EQ(seenBy, k.nearBox);
    EXPECT_EQ(from, k.sensor);

    // Lost and found in one pulse: the lost event comes first.
    k.nearBox->transform().localPosition = {0, 5, 0};
    // The box now spans 2 to 3 and lies within the ray's length, while Near has left it.
    k.farBox->transform().localPosition = {2.5f, 0, 0};
    Tick(k.w);
    EXPECT_EQ(events, (Lines{"Detected:Near", "Lost:Near", "Detected:Far"}));
    EXPECT_TRUE(k.sensor->IsDetected(k.farBox));

    // A destroyed object drops out without an event.
    k.w.Destroy(k.farBox);
    Tick(k.w, 2);
    EXPECT_TRUE(k.sensor->DetectedObjects().empty());
    // Still the three events from before: the destruction added none.
    EXPECT_EQ(events.size(), 3u);
}

TEST(Sensors, DirectionTurnsWithTheObject) {
    Corridor k;
    GameObject* behind = MakeBox(k.w, "Behind", {-2, 0}, {1, 1});
    k.sensor->length = 3;
    // A negative x scale mirrors the ray without any rotation; the half turn further down must
    // lead to the same object.
    k.eye->transform().localScale = {-1, 1, 1}; // facing left
    Tick(k.w);
    EXPECT_EQ(k.sensor->DetectedObjects(), (std::vector<GameObject*>{behind}));
    k.eye->transform().localScale = {1, 1, 1};
    k.eye->transform().localEulerAngles = {0, 0, 180};
    Tick(k.w);
    EXPECT_EQ(k.sensor->DetectedObjects(), (std::vector<GameObject*>{behind}));
    // The eye is still turned by 180 degrees, so only ignoring its rotation can make the ray find
    // Near again.
    k.sensor->worldSpace = true; // (1, 0) in the world whatever the object does
    Tick(k.w);
    EXPECT_EQ(k.sensor->DetectedObjects(), (std::vector<GameObject*>{k.nearBox}));
}

TEST(Sensors, DisablingEmptiesTheListSilentlyAndPulseModes) {
    Corridor k;
    k.sensor->length = 3;
    Lines events;
    Listen(*k.sensor, events);
    Tick(k.w);
    k.sensor->SetEnabled(false);
    // The list empties at once, without waiting for a pulse.
    EXPECT_TRUE(k.sensor->DetectedObjects().empty());
    Tick(k.w);
    k.sensor->SetEnabled(true);
    Tick(k.w);
    // No lost event lies between the two sightings, and being enabled again makes the sensor
    // report Near as new.
    EXPECT_EQ(events, (Lines{"Detected:Near", "Detected:Near"}));

    // Manual: only an explicit pulse looks again.
    k.sensor->pulseMode = SensorPulse::Manual;
    k.nearBox->transform().localPosition = {0, 5, 0};
    Tick(k.w);
    // The step did not pulse, so the list still holds an object that has moved away.
    EXPECT_TRUE(k.sensor->IsDetected(k.nearBox));
    k.sensor->Pulse();
    EXPECT_FALSE(k.sensor->IsDetected(k.nearBox));

    // Each frame: a frame without a fixed step still looks.
    k.sensor->pulseMode = SensorPulse::EachFrame;
    k.nearBox->transform().localPosition = {2, 0, 0};
    k.w.Step(0.001f);
    // The four Ticks above made four fixed steps. A frame of 0.001 is too short for a fifth, so
    // the sighting must come from the frame itself.
    EXPECT_EQ(k.w.time().fixedStepCount, 4);
    EXPECT_TRUE(k.sensor->IsDetected(k.nearBox));
}

TEST(Sensors, AreaSensorFindsTheTileInItsCornerInTheInterfaceSpace) {
    TestWorld w;
    const int ui = w.NameToLayer("UI");
    GameObject* block = w.CreateObject("Block");
    block->SetLayer(ui);
    block->transform().localPosition = {100, 100, 0};
    GameObject* corner = w.CreateObject("LeftTop", block);
    corner->SetLayer(ui);
    // The sensor ends up at (50, 150) in the world. Its area of 20 by 20 covers 40 to 60 and 140
    // to 160.
    corner->transform().localPosition = {-50, 50, 0};
    auto* sensor = corner->AddComponent<AreaSensor2D>();
    sensor->size = {20, 20};
    // Tile1 is centred on the sensor. Tile3 begins at (55, 155) and reaches into the area with one
    // corner, while Tile2 begins at x 130 and stays clear.
    for (auto [name, at] : {std::pair{"Tile1", Vector2{50, 150}}, std::pair{"Tile2", Vector2{150, 150}},
                            std::pair{"Tile3", Vector2{75, 175}}}) {
        MakeBox(w, name, at, {40, 40})->SetLayer(ui);
    }
    MakeBox(w, "WorldThing", {50, 150}, {40, 40});
    Tick(w);
    // Both tiles reaching the corner, nearest first; the world object at the same place is not seen.
    EXPECT_EQ(Names(sensor->DetectedObjects()), (Lines{"Tile1", "Tile3"}));
    sensor->shape = SensorShape::Circle;
    // Tile3's nearest corner is 5 away on both axes, about 7.07 in all, so a radius of 4 no longer
    // reaches it.
    sensor->radius = 4;
    Tick(w);
    EXPECT_EQ(Names(sensor->DetectedObjects()), (Lines{"Tile1"}));
}

TEST(Sensors, TriggerSensorListsWhatIsInsideItsTrigger) {
    TestWorld w;
    GameObject* zone = MakeBox(w, "Zone", {0, 0}, {4, 4}, true);
    auto* sensor = zone->AddComponent<TriggerSensor2D>();
    Lines events;
    Listen(*sensor, events);
    GameObject* a = MakeBox(w, "A", {1, 0}, {1, 1});
    AddBody(a, RigidbodyType2D::Kinematic);
    GameObject* b = MakeBox(w, "B", {10, 0}, {1, 1});
    AddBody(b, RigidbodyType2D::Kinematic);
    MakeBox(w, "Bodiless", {0, 1}, {1, 1}); // no body: never a pair, so never inside
    Tick(w);
    EXPECT_EQ(Names(sensor->DetectedObjects()), (Lines{"A"}));
    // B is now 0.5 from the zone's centre and A is 1, so B comes first although it entered later.
    b->transform().localPosition = {0.5f, 0, 0};
    Tick(w);
    EXPECT_EQ(Names(sensor->DetectedObjects()), (Lines{"B", "A"}));
    // Switching an object off counts as leaving and raises a lost event, unlike destroying one
    // that a ray sensor has seen.
    a->SetActive(false);
    Tick(w);
    EXPECT_EQ(Names(sensor->DetectedObjects()), (Lines{"B"}));
    EXPECT_EQ(events, (Lines{"Detected:A", "Detected:B", "Lost:A"}));
}

} // namespace
} // namespace vesk::testing::phys
