/*
 * Runs the authored calls from a copy, so a called method may change the list, and a vanished
 * target costs a warning without stopping the rest.
 */
#include "platform/engine/ListenerList.h"

#include "platform/engine/World.h"

namespace vesk {

void ListenerList::Invoke(World& world) {
    auto calls = authored_;
    for (const AuthoredCall& call : calls) {
        if (Component* target = call.target.Get()) {
            world.CallMethod(*target, call.method, call.arg);
        } else {
            world.log().Warning("Listener target missing for method " + call.method);
        }
    }
    runtime_.RaiseWith([&](auto&& call) { world.Guard(nullptr, "listener", call); });
}

} // namespace vesk
