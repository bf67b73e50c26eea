#pragma once

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/World.h"

#include <memory>
#include <string>
#include <vector>

namespace vesk::testing {

enum class Facing { Left, Right, Up, Down };

// Calls received by name, as "object.Method:arg", in order.
struct CallLog {
    std::vector<std::string> lines;
};

// A component with a field of every kind content can set.
class Keeper : public Component {
    VESK_COMPONENT(Keeper, Component)
public:
    static void Bind(ClassBuilder& b);

    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vector2 size;
    Vector3 offset;
    Color tint;
    Facing facing = Facing::Up;
    Ref<GameObject> target;
    Ref<Keeper> partner;
    std::vector<Ref<GameObject>> items;
    std::vector<int> numbers;
    std::string sprite;

    // What the partner's label read when this woke: values are all set before anything wakes.
    std::string partnerLabelAtAwake = "(not awake)";
    void Awake() override { partnerLabelAtAwake = partner ? partner->label : "(none)"; }
};

// A button stand-in: a listener list and a way to fire it.
class Clicker : public Component {
    VESK_COMPONENT(Clicker, Component)
public:
    static void Bind(ClassBuilder& b);
    std::shared_ptr<ListenerList> onClick = std::make_shared<ListenerList>();
    void Click() { onClick->Invoke(world()); }
};

// Methods callable by name, one per argument kind.
class Counter : public Component {
    VESK_COMPONENT(Counter, Component)
public:
    static void Bind(ClassBuilder& b);
    int total = 0;
    void Add(int n) {
        total += n;
        Note("Add:" + std::to_string(n));
    }
    void Mark(const std::string& s) { Note("Mark:" + s); }
    void Ping() { Note("Ping"); }
    void Grab(GameObject* o) { Note("Grab:" + (o ? o->Path() : std::string("null"))); }

private:
    void Note(const std::string& s) { world().Context<CallLog>().lines.push_back(name() + "." + s); }
};

// A component whose target the code uses unchecked.
class Needy : public Component {
    VESK_COMPONENT(Needy, Component)
public:
    static void Bind(ClassBuilder& b);
    Ref<GameObject> target;
};

void RegisterSceneTestClasses(World& world);

} // namespace vesk::testing

VESK_ENUM_NAMES(vesk::testing::Facing, "Left", "Right", "Up", "Down");
