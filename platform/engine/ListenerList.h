#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vesk {

class World;

// A call authored in content: a method by name on one component, with its argument.
struct AuthoredCall {
    Ref<Component> target;
    std::string method;
    ArgValue arg;
};

// The listener list of a UI control (a button's onClick): authored calls from content plus
// run-time listeners. RemoveAllListeners drops only the run-time ones. Controls hold it through a
// shared pointer so two controls may share one list.
class ListenerList {
public:
    void AddAuthored(AuthoredCall call) { authored_.push_back(std::move(call)); }
    const std::vector<AuthoredCall>& Authored() const { return authored_; }
    void ClearAuthored() { authored_.clear(); }

    EventToken AddListener(std::function<void()> fn, const Object* owner = nullptr) {
        return runtime_.Add(std::move(fn), owner);
    }
    template <typename C>
    void AddListener(C* owner, void (C::*method)()) {
        runtime_.Add(owner, method);
    }
    template <typename C>
    void RemoveListener(C* owner, void (C::*method)()) {
        runtime_.Remove(owner, method);
    }
    void RemoveListener(EventToken token) { runtime_.Remove(token); }
    void RemoveAllListeners() { runtime_.Clear(); }
    size_t RuntimeCount() const { return runtime_.Count(); }

    // Authored calls first, then run-time listeners, each inside the World's guard.
    void Invoke(World& world);

private:
    std::vector<AuthoredCall> authored_;
    Event<> runtime_;
};

} // namespace vesk
