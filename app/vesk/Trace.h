#pragma once

#include "app/vesk/ScreenReader.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vesk {

class Button;
class Component;
class GameObject;
class World;

// What the screen shows, one line per change, in a fixed order. Lines: "scene S", "room R",
// "checkpoint N", "prompt LABEL" / "prompt hidden", "panel PATH shown" / "panel PATH hidden",
// "text PATH: \"...\"" and "state PATH: ..." for what a shown panel says and how its parts stand
// (a tile's turn, a bar's fill), "state NAME dissolve N%" for a world effect being worked on,
// "saved GameIndex=N", "saving failed", "ending N". Conversation lines come from TraceConversationView
// through the same sink.
//
// The trace learns which objects changed from the World's component enable events and looks only
// at those; the texts and parts of the shown panels are sampled a few times a second and printed
// once they hold still, so a tile's quarter turn prints its end, not its frames.
class Trace {
public:
    using Sink = std::function<void(const std::string&)>;

    // The interaction prompt on screen: a button kept over a world object.
    struct Prompt {
        Button* button = nullptr;
        std::string label;
    };

    static constexpr int kSampleFrames = 3;

    Trace(World& world, Sink sink);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // After every frame.
    void Observe();
    const Sink& sink() const { return sink_; }
    // Lines printed so far, conversation lines included: a command that changed nothing on screen
    // leaves it as it was.
    uint64_t LinesPrinted() const { return *lines_; }

    // Found by walking the scene: for commands, not for every frame.
    static std::optional<Prompt> VisiblePrompt(World& world);
    // Active direct children of the top canvases, by path; prompts and bubbles left out.
    static std::vector<std::string> ShownPanels(World& world);
    // The shown panels' objects, in draw order.
    static std::vector<GameObject*> ShownPanelObjects(World& world);

private:
    struct Panel {
        Ref<GameObject> object;
        std::string path;
        std::vector<int> order;
        std::map<std::string, std::string> seen;    // last sample, by part
        std::map<std::string, std::string> printed; // last printed, by part
        std::vector<screen::PartState> parts;       // the last reading
        bool quiet = false; // the last reading printed nothing and found every part as before
    };

    void Touched(Component& c);
    void ObserveGame();
    void ObservePrompt();
    void ObservePanels();
    void SampleParts(Panel& panel, bool shownNow);
    void ObserveEffects(bool sample);
    void ObserveBubbles(bool sample);

    World& world_;
    std::shared_ptr<uint64_t> lines_;
    Sink sink_;
    EventToken sceneToken_;
    EventToken enableToken_;
    bool rescan_ = true;
    uint64_t frame_ = 0;
    std::vector<Ref<GameObject>> touched_;
    std::vector<Ref<GameObject>> prompts_;
    std::vector<Panel> panels_;
    std::vector<Ref<GameObject>> effects_;
    std::map<uint64_t, std::pair<std::string, std::string>> effectStates_; // seen, printed
    std::vector<std::pair<Ref<GameObject>, std::string>> bubbles_;         // printed text
    std::optional<std::string> room_;
    std::optional<int> checkpoint_;
    std::string prompt_; // empty: none shown
    std::optional<int> savedIndex_;
    std::optional<std::vector<int>> endings_;
    bool saveFailed_ = false;
};

} // namespace vesk
