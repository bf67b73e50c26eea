#pragma once

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vesk::testing {

// Stand-ins for a sprite or image (colour and fill) and a canvas group (alpha), with the bound
// field names the real ones use.
class TintProbe : public Component {
    VESK_COMPONENT(TintProbe, Component)
public:
    static void Bind(ClassBuilder& b);
    Color color = Color::white();
    float fillAmount = 1;
};

class GroupProbe : public Component {
    VESK_COMPONENT(GroupProbe, Component)
public:
    static void Bind(ClassBuilder& b);
    float alpha = 1;
};

// Hosts sequences in tests.
class TweenHost : public Component {
    VESK_COMPONENT(TweenHost, Component)
};

// What callbacks saw, in order.
struct TweenCalls {
    std::vector<std::string> lines;
    std::function<void()> Note(std::string line) {
        return [this, line] { lines.push_back(line); };
    }
    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : lines) {
            n += l == line;
        }
        return n;
    }
};

// Runs `fn` once, inside the next frame (before its tween phase).
inline void DuringNextFrame(World& w, std::function<void()> fn) {
    auto done = std::make_shared<bool>(false);
    w.AddSystem(FramePhase::UI, [fn = std::move(fn), done] {
        if (!*done) {
            *done = true;
            fn();
        }
    });
}

} // namespace vesk::testing
