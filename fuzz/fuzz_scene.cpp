// Scene files: bytes parsed and built against a small registry, every error collected, no crash.
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/ListenerList.h"
#include "platform/scene/SceneLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

enum class Mood { Calm, Angry, Sleepy };

} // namespace

VESK_ENUM_NAMES(Mood, "Calm", "Angry", "Sleepy");

namespace {

// Bind offers fields of many kinds (numbers, a bool, text, a vector, a colour, an enum, references
// and lists), so input naming a Crate can reach the conversion for these. Methods are bound with
// int, string, object and float arguments for the same reach.
class Crate : public vesk::Component {
    VESK_COMPONENT(Crate, vesk::Component)
public:
    static void Bind(vesk::ClassBuilder& b) {
        b.Field("count", &Crate::count);
        b.Field("weight", &Crate::weight);
        b.Field("open", &Crate::open);
        b.Field("label", &Crate::label);
        b.Field("offset", &Crate::offset);
        b.Field("tint", &Crate::tint);
        b.Field("mood", &Crate::mood);
        b.Field("other", &Crate::other);
        b.Field("twin", &Crate::twin);
        b.Field("items", &Crate::items);
        b.Field("sizes", &Crate::sizes);
        b.Method("Add", &Crate::Add);
        b.Method("Name", &Crate::Name);
        b.Method("Touch", &Crate::Touch);
        b.Method("Scale", &Crate::Scale);
    }
    int count = 0;
    float weight = 0;
    bool open = false;
    std::string label;
    vesk::Vector3 offset;
    vesk::Color tint;
    Mood mood = Mood::Calm;
    vesk::Ref<vesk::GameObject> other;
    vesk::Ref<Crate> twin;
    std::vector<vesk::Ref<vesk::GameObject>> items;
    std::vector<float> sizes;
    void Add(int n) { count += n; }
    void Name(const std::string& s) { label = s; }
    void Touch(vesk::GameObject* o) { other = o; }
    void Scale(float f) { weight *= f; }
};

class Lever : public vesk::Component {
    VESK_COMPONENT(Lever, vesk::Component)
public:
    static void Bind(vesk::ClassBuilder& b) {
        // Registered through Required, unlike the Crate fields, so input with a Lever and no
        // target takes a different path from an omitted plain field.
        b.Required("target", &Lever::target);
        b.Field("onPull", &Lever::onPull);
        b.Method("Pull", &Lever::Pull);
    }
    vesk::Ref<Crate> target;
    // The list exists from construction, so onPull is not null before any scene data is applied.
    std::shared_ptr<vesk::ListenerList> onPull = std::make_shared<vesk::ListenerList>();
    void Pull() {}
};

VESK_DEFINE_COMPONENT(Crate, "Crate")
VESK_DEFINE_COMPONENT(Lever, "Lever")

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vesk::World world;
    world.log().SetCapture(false);
    // Both classes are registered before the prefab is parsed and the scene is built, since those
    // texts name component types by string.
    world.classes().Add<Crate>();
    world.classes().Add<Lever>();
    vesk::ContentErrors errors;
    // The prefab's Crate refers to "./Lid", a child inside the same prefab, so input that uses Box
    // also exercises a reference that has to be resolved within the new instance.
    world.Context<vesk::SceneContent>().AddPrefab(vesk::ParsePrefab(
        "Box", {"Box.json", R"({"object": {"name": "Box", "id": "b", "components": [{"type": "Crate",
            "fields": {"other": "./Lid"}}], "children": [{"name": "Lid", "components": [{"type": "Crate"}]}]}})"},
        errors));
    // The input as one file, and split in two as one scene of two files.
    std::string text(reinterpret_cast<const char*>(data), size);
    const vesk::SceneSource one[] = {{"fuzz.json", text}};
    vesk::BuildResult r = vesk::BuildScene(world, "Fuzz", one);
    // Formatting is exercised as well, because messages can carry pieces of the input.
    for (const auto& e : r.errors) {
        (void)e.ToString();
    }
    // The cut may fall inside a token. With 5 bytes half is 2, so a.json gets 2 bytes and b.json
    // gets 3; with 0 or 1 byte a.json is empty.
    size_t half = size / 2;
    const vesk::SceneSource two[] = {{"a.json", text.substr(0, half)}, {"b.json", text.substr(half)}};
    vesk::BuildScene(world, "Fuzz", two, vesk::BuildMode::Validate);
    // What loaded also clones and wakes.
    for (vesk::GameObject* root : r.roots) {
        // The loop walks the build result, not the world, so a clone made here is not cloned
        // again.
        world.Instantiate(*root);
    }
    // One step of a sixtieth of a second comes last, so it runs with both the loaded objects and
    // their clones in the world.
    world.Step(1.f / 60.f);
    return 0;
}
