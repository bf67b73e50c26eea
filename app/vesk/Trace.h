#pragma once

#include "platform/engine/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vesk {

class Button;
class World;

// What the screen shows, compared frame by frame: one line per change, in a fixed order.
// Lines: "scene S", "room R", "checkpoint N", "prompt LABEL" / "prompt hidden",
// "panel PATH shown" / "panel PATH hidden", "saved GameIndex=N", "saving failed". Conversation lines come
// from TraceConversationView through the same sink.
class Trace {
public:
    using Sink = std::function<void(const std::string&)>;

    // The interaction prompt on screen: a button kept over a world object.
    struct Prompt {
        Button* button = nullptr;
        std::string label;
    };

    Trace(World& world, Sink sink);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // After every frame.
    void Observe();
    const Sink& sink() const { return sink_; }

    static std::optional<Prompt> VisiblePrompt(World& world);
    // Active direct children of the top canvases, by path; prompts and bubbles left out.
    static std::vector<std::string> ShownPanels(World& world);

private:
    void ObservePanels();

    World& world_;
    Sink sink_;
    EventToken sceneToken_;
    std::optional<std::string> room_;
    std::optional<int> checkpoint_;
    std::string prompt_; // empty: none shown
    std::vector<std::string> panels_;
    std::optional<int> savedIndex_;
    bool saveFailed_ = false;
};

} // namespace vesk
