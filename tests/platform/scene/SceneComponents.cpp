/*
 * Defines the test components and ties the names used in scene files to their members. A world
 * must go through RegisterSceneTestClasses before it loads or builds a scene that uses them.
 */
#include "SceneComponents.h"

namespace vesk::testing {

VESK_DEFINE_COMPONENT(Keeper, "Keeper")
VESK_DEFINE_COMPONENT(Clicker, "Clicker")
VESK_DEFINE_COMPONENT(Counter, "Counter")
VESK_DEFINE_COMPONENT(Needy, "Needy")

void Keeper::Bind(ClassBuilder& b) {
    // These names are also the ones error messages show, as in "Keeper.count", so renaming one
    // means changing scene texts and expected errors.
    b.Field("count", &Keeper::count);
    b.Field("speed", &Keeper::speed);
    b.Field("flag", &Keeper::flag);
    b.Field("label", &Keeper::label);
    b.Field("size", &Keeper::size);
    b.Field("offset", &Keeper::offset);
    b.Field("tint", &Keeper::tint);
    b.Field("facing", &Keeper::facing);
    b.Field("target", &Keeper::target);
    b.Field("partner", &Keeper::partner);
    b.Field("items", &Keeper::items);
    b.Field("numbers", &Keeper::numbers);
    b.Field("sprite", &Keeper::sprite);
}

void Clicker::Bind(ClassBuilder& b) {
    b.Field("onClick", &Clicker::onClick);
    b.Method("Click", &Clicker::Click);
}

void Counter::Bind(ClassBuilder& b) {
    b.Field("total", &Counter::total);
    // The parameter decides which "arg" a listener may give: an int for Add, none for Ping.
    b.Method("Add", &Counter::Add);
    b.Method("Mark", &Counter::Mark);
    b.Method("Ping", &Counter::Ping);
    b.Method("Grab", &Counter::Grab);
}

void Needy::Bind(ClassBuilder& b) {
    // Required, unlike Field, makes leaving the value out an error: "missing required field".
    b.Required("target", &Needy::target);
}

void RegisterSceneTestClasses(World& world) {
    world.classes().Add<Keeper>();
    world.classes().Add<Clicker>();
    world.classes().Add<Counter>();
    world.classes().Add<Needy>();
}

} // namespace vesk::testing
