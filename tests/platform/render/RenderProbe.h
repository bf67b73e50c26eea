#pragma once

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

#include <string>
#include <vector>

namespace vesk::testing {

// Calls that reached a RenderProbe by name, as "object.Method[:arg]@frame".
struct CallLog {
    std::vector<std::string> lines;
    size_t Count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& l : lines) {
            n += l.rfind(prefix, 0) == 0;
        }
        return n;
    }
};

// Methods for animation events and waypoint calls to reach.
class RenderProbe : public Component {
    VESK_COMPONENT(RenderProbe, Component)
public:
    static void Bind(ClassBuilder& b);

    void Begin() { Record("Begin"); }
    void Step() { Record("Step"); }
    void Mark(const std::string& what) { Record("Mark:" + what); }
    void Count(int n) { Record("Count:" + std::to_string(n)); }
    // Switches the object's animator from inside an event.
    void Switch(const std::string& state);
    void Hide() { gameObject().SetActive(false); }

private:
    void Record(const std::string& what);
};

} // namespace vesk::testing
