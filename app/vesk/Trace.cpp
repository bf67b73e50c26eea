/*
 * Turns the state of a running World into text lines by comparing it, once per Observe call, with
 * what was last reported. Component signals merely queue objects in touched_; Observe hands that
 * queue to the prompt, panel, effect and bubble readers in turn and then empties it. Those readers
 * keep Refs to what they found, so later frames check short lists instead of walking the scene.
 * Scene names do not wait for Observe but go out straight from their signal. All lines pass
 * through one sink, which also counts them.
 */
#include "app/vesk/Trace.h"

#include "app/vesk/ScreenReader.h"
#include "app/vesk/TraceConversationView.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteEffects.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "presentation/UiTargetManager.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

// Looks at ancestors only: a canvas on the object itself does not count, which is how callers tell
// a top canvas from a nested one.
bool UnderCanvas(const GameObject& o) {
    for (GameObject* p = o.parent(); p; p = p->parent()) {
        if (p->GetComponent<Canvas>()) {
            return true;
        }
    }
    return false;
}

std::string PromptLabel(const GameObject& o) {
    for (Text* t : o.GetComponentsInChildren<Text>()) {
        if (!t->text.empty()) {
            return TraceConversationView::OneLine(t->text);
        }
    }
    return o.name();
}

// A follower with a working button is a prompt; one without a button is left to BubbleText, so no
// object is both.
bool IsPrompt(const GameObject& o) {
    if (!o.GetComponent<UiTargetManager>()) {
        return false;
    }
    Button* button = o.GetComponent<Button>();
    return button && button->IsActiveAndEnabled() && !o.IsPendingDestroy();
}

// A speech bubble over the world: a follower without a button, with its line in a child "Text".
Text* BubbleText(const GameObject& o) {
    if (!o.GetComponent<UiTargetManager>() || o.GetComponent<Button>()) {
        return nullptr;
    }
    GameObject* child = o.FindChild("Text");
    return child ? child->GetComponent<Text>() : nullptr;
}

// A direct child of a shown top canvas, prompts and bubbles left out.
bool IsPanelSlot(const GameObject& o) {
    GameObject* parent = o.parent();
    if (!parent || o.GetComponent<UiTargetManager>()) {
        return false;
    }
    Canvas* canvas = parent->GetComponent<Canvas>();
    // The canvas must have no canvas above it, so children of a nested canvas count as parts of a
    // panel and not as panels.
    return canvas && !UnderCanvas(*parent);
}

bool IsShownPanel(const GameObject& o) {
    if (!IsPanelSlot(o) || !o.ActiveInHierarchy() || o.IsPendingDestroy()) {
        return false;
    }
    // IsPanelSlot has already proved that the parent and its canvas exist, so neither is checked
    // for null here.
    Canvas* canvas = o.parent()->GetComponent<Canvas>();
    return canvas->IsActiveAndEnabled();
}

// Pre-order position in the scene, to print what shows in one frame in draw order.
std::vector<int> OrderKey(const GameObject& o) {
    std::vector<int> key;
    // Built from the object up and then reversed. Sibling index 2 under the root at position 0
    // gives {2, 0}, turned into {0, 2}; vector comparison then puts it before its own children {0,
    // 2, n} and before the next sibling {0, 3}.
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (p->parent()) {
            key.push_back(p->SiblingIndex());
        } else {
            const auto& roots = p->world().Roots();
            key.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), p) - roots.begin()));
        }
    }
    std::reverse(key.begin(), key.end());
    return key;
}

// A state that opens with a quote is wording, anything else a condition: part Title with state
// "Go" in panel UI/Menu gives `text UI/Menu/Title: "Go"`, while Bar at 50% full gives `state
// UI/Menu/Bar: 50% full`.
std::string PartLine(const std::string& panel, const screen::PartState& part) {
    bool text = !part.state.empty() && part.state.front() == '"';
    return std::string(text ? "text " : "state ") + panel + "/" + part.part + ": " + part.state;
}

} // namespace

Trace::Trace(World& world, Sink sink) : world_(world), lines_(std::make_shared<uint64_t>(0)) {
    // The lambda holds its own share of the counter and does not go through `this`. It counts
    // before forwarding, so the receiver already finds its line included. The given sink must be
    // callable, as an empty std::function throws at the first line.
    sink_ = [lines = lines_, inner = std::move(sink)](const std::string& line) {
        ++*lines;
        inner(line);
    };
    sceneToken_ = world_.sceneLoaded.Add([this](const std::string& name) { sink_("scene " + name); });
    enableToken_ = world_.componentEnabledChanged.Add([this](Component& c, bool) { Touched(c); });
    // A save already on disk is not news; only what the game writes from now on.
    savedIndex_ = PlatformServices::Of(world_).Save().TryGetSavedInt("GameIndex");
}

// Both handlers capture `this`, so they must be gone before the members are; the World therefore
// has to outlive the Trace.
Trace::~Trace() {
    world_.sceneLoaded.Remove(sceneToken_);
    world_.componentEnabledChanged.Remove(enableToken_);
}

void Trace::Touched(Component& c) {
    GameObject& o = c.gameObject();
    // Several components of one object often change in a row, so a repeat of the last entry is
    // dropped. Other duplicates can remain, and the readers check their own lists before adding.
    if (!touched_.empty() && touched_.back().Get() == &o) {
        return;
    }
    touched_.emplace_back(&o);
    // A canvas switched on or off shows or hides every panel on it.
    if (ComponentCast<Canvas>(&c)) {
        for (GameObject* child : o.children()) {
            touched_.emplace_back(child);
        }
    }
}

// Walks the scene afresh and uses none of the trace's lists, so the answer does not depend on when
// Observe last ran. The first match wins, and the result is empty when no prompt shows.
std::optional<Trace::Prompt> Trace::VisiblePrompt(World& world) {
    std::optional<Prompt> found;
    world.ForEachObject(
        [&](GameObject& o) {
            if (!found && IsPrompt(o)) {
                found = Prompt{o.GetComponent<Button>(), PromptLabel(o)};
            }
        },
        false);
    return found;
}

// Applies the panel rule from the canvas side: direct children of an enabled top canvas, without
// the followers that serve as prompts and bubbles.
std::vector<GameObject*> Trace::ShownPanelObjects(World& world) {
    std::vector<GameObject*> out;
    world.ForEachObject(
        [&](GameObject& o) {
            Canvas* canvas = o.GetComponent<Canvas>();
            if (!canvas || !canvas->IsActiveAndEnabled() || UnderCanvas(o)) {
                return;
            }
            for (GameObject* child : o.children()) {
                if (child->ActiveInHierarchy() && !child->GetComponent<UiTargetManager>()) {
                    out.push_back(child);
                }
            }
        },
        false);
    return out;
}

std::vector<std::string> Trace::ShownPanels(World& world) {
    std::vector<std::string> out;
    for (GameObject* o : ShownPanelObjects(world)) {
        out.push_back(o->Path());
    }
    return out;
}

void Trace::ObserveGame() {
    GameManager* gm = GameManager::Instance();
    // The manager is a global instance and may belong to another World, whose progress must not
    // appear in this trace.
    if (!gm || &gm->world() != &world_) {
        return;
    }
    std::string room(EnumName(gm->roomPosition));
    if (room_ != room) {
        room_ = room;
        sink_("room " + room);
    }
    if (checkpoint_ != gm->GameIndex) {
        checkpoint_ = gm->GameIndex;
        sink_("checkpoint " + std::to_string(gm->GameIndex));
    }
    // Endings seen before this run are not news, nor is one read back after a reload emptied the
    // list for a frame: the trace keeps every ending it has seen.
    const std::vector<int>& endings = gm->data.EndingList;
    // The first reading only sets the marks. With {0, 1} at first nothing is printed; when the
    // list later reads {1, 1}, index 0 is new and gives "ending 0".
    const bool first = !endings_;
    if (first) {
        endings_.emplace();
    }
    // Grows but never shrinks, so marks survive a list that is shorter for a while and the
    // indexing below stays in range.
    if (endings_->size() < endings.size()) {
        endings_->resize(endings.size(), 0);
    }
    for (size_t i = 0; i < endings.size(); ++i) {
        if (endings[i] != 0 && (*endings_)[i] == 0) {
            (*endings_)[i] = 1;
            if (!first) {
                sink_("ending " + std::to_string(i));
            }
        }
    }
}

// Candidates come from touched_, so a prompt dropped from the list returns only after one of its
// components is switched again.
void Trace::ObservePrompt() {
    for (auto& r : touched_) {
        GameObject* o = r.Get();
        if (!o || !o->GetComponent<UiTargetManager>()) {
            continue;
        }
        bool listed = std::any_of(prompts_.begin(), prompts_.end(),
                                  [o](const Ref<GameObject>& p) { return p.Get() == o; });
        if (IsPrompt(*o) && !listed) {
            prompts_.emplace_back(o);
        }
    }
    std::erase_if(prompts_, [](const Ref<GameObject>& p) { return !p.Get() || !IsPrompt(*p.Get()); });
    GameObject* shown = nullptr;
    // Several prompts can be active at once; the earliest in scene order is reported, with keys
    // computed anew because objects can move among their siblings.
    for (auto& p : prompts_) {
        if (!shown || OrderKey(*p.Get()) < OrderKey(*shown)) {
            shown = p.Get();
        }
    }
    std::string label = shown ? PromptLabel(*shown) : std::string();
    // Labels are compared, not objects: a change between two prompts with the same wording prints
    // nothing.
    if (label != prompt_) {
        sink_(shown ? "prompt " + label : std::string("prompt hidden"));
        prompt_ = label;
    }
}

// Prints the parts whose state differs from the last printed one. For a panel already on screen
// the state must also match the previous sample, so values still in motion stay out of the trace.
void Trace::SampleParts(Panel& panel, bool shownNow) {
    GameObject* o = panel.object.Get();
    if (!o) {
        return;
    }
    const bool changed = screen::PanelParts(*o, panel.parts);
    // The same reading as last time, which settled: it would print nothing and change nothing.
    if (!changed && !shownNow && panel.quiet) {
        return;
    }
    const std::vector<screen::PartState>& parts = panel.parts;
    // The last tile set upright leaves no turned sibling, and a bar the game fills in full looks
    // like a plain image: the reader stops listing them, but that is a change, not a part gone.
    std::vector<screen::PartState> gone;
    for (const auto& [part, state] : panel.printed) {
        bool listed = std::any_of(parts.begin(), parts.end(),
                                  [&](const screen::PartState& p) { return p.part == part; });
        // A part printed as "turned 90°" and no longer listed is sampled as "turned 0°". It takes
        // the same steadiness test as listed parts, so one missed reading does not print it.
        if (!listed && state.rfind("turned ", 0) == 0) {
            // The length test keeps the subtraction from wrapping round and asks for something
            // before the six characters of "% full".
            gone.push_back({part, "turned 0°"});
        } else if (!listed && state.size() > 6 && state.compare(state.size() - 6, 6, "% full") == 0) {
            gone.push_back({part, "100% full"});
        }
    }
    bool printedAny = false;
    std::map<std::string, std::string> now;
    auto sample = [&](const screen::PartState& part) {
        now.emplace(part.part, part.state);
        auto printed = panel.printed.find(part.part);
        auto seen = panel.seen.find(part.part);
        // With "1" printed, samples 2, 3, 3 print once: 2 and the first 3 differ from the sample
        // before them, the second 3 matches it. A panel just shown skips the wait and prints all
        // its parts.
        bool steady = shownNow || (seen != panel.seen.end() && seen->second == part.state);
        if (steady && (printed == panel.printed.end() || printed->second != part.state)) {
            sink_(PartLine(panel.path, part));
            panel.printed[part.part] = part.state;
            printedAny = true;
        }
    };
    for (const screen::PartState& part : parts) {
        sample(part);
    }
    for (const screen::PartState& part : gone) {
        sample(part);
    }
    // Read again unchanged, it would find every part steady and nothing to print.
    panel.quiet = !printedAny && now == panel.seen;
    panel.seen = std::move(now);
}

void Trace::ObservePanels() {
    // Hidden panels are reported before new ones, from the stored path because the object may be
    // gone. Dropping the entry also forgets its printed parts, so a panel shown again lists them
    // anew.
    for (Panel& p : panels_) {
        GameObject* o = p.object.Get();
        if (!o || !IsShownPanel(*o)) {
            sink_("panel " + p.path + " hidden");
            p.object.Reset();
        }
    }
    std::erase_if(panels_, [](const Panel& p) { return !p.object.Get(); });

    std::vector<Panel> fresh;
    for (auto& r : touched_) {
        GameObject* o = r.Get();
        if (!o || !IsShownPanel(*o)) {
            continue;
        }
        auto same = [o](const Panel& p) { return p.object.Get() == o; };
        // touched_ may name an object twice in a frame, so the new panels are searched as well as
        // the known ones.
        if (std::any_of(panels_.begin(), panels_.end(), same) ||
            std::any_of(fresh.begin(), fresh.end(), same)) {
            continue;
        }
        fresh.push_back(Panel{Ref<GameObject>(o), o->Path(), OrderKey(*o), {}, {}, {}, false});
    }
    std::sort(fresh.begin(), fresh.end(), [](const Panel& a, const Panel& b) { return a.order < b.order; });
    for (Panel& p : fresh) {
        sink_("panel " + p.path + " shown");
    }
    // A second pass, so that all "shown" lines come before the parts. It does not wait for a
    // sample frame.
    for (Panel& p : fresh) {
        SampleParts(p, true);
    }
    if (frame_ % kSampleFrames == 0) {
        // The new panels are not in panels_ yet, so none is sampled twice in this frame.
        for (Panel& p : panels_) {
            SampleParts(p, false);
        }
    }
    if (fresh.empty()) {
        return; // still in order
    }
    for (Panel& p : fresh) {
        panels_.push_back(std::move(p));
    }
    std::sort(panels_.begin(), panels_.end(),
              [](const Panel& a, const Panel& b) { return a.order < b.order; });
}

// New effects are collected on every call, even without `sample`, because touched_ is emptied at
// the end of the frame and would otherwise lose them.
void Trace::ObserveEffects(bool sample) {
    for (auto& r : touched_) {
        GameObject* o = r.Get();
        if (!o || !o->GetComponent<DissolveEffect>()) {
            continue;
        }
        if (std::none_of(effects_.begin(), effects_.end(),
                         [o](const Ref<GameObject>& e) { return e.Get() == o; })) {
            effects_.emplace_back(o);
        }
    }
    std::erase_if(effects_, [](const Ref<GameObject>& e) { return !e.Get(); });
    if (!sample) {
        return;
    }
    for (auto& e : effects_) {
        GameObject* o = e.Get();
        auto* effect = o->GetComponent<DissolveEffect>();
        if (!effect || !o->ActiveInHierarchy()) {
            continue;
        }
        // In steps of a tenth: enough to watch a weld grow without a line per frame.
        int tenth = static_cast<int>(std::lround(effect->amount * 10));
        // An amount of 0.34 rounds to 3 tenths and reads 30%, 0.37 rounds to 4 and reads 40%;
        // changes within one step give the same text and no line.
        std::string state = o->name() + " dissolve " + std::to_string(tenth * 10) + "%";
        auto& [seen, printed] = effectStates_[o->InstanceId()];
        // An empty `seen` marks the first sample of this object, since a built state always holds
        // text.
        if (seen.empty()) {
            // Where it stands when the player first sees it is not a change.
            printed = state;
        } else if (state != printed) {
            sink_("state " + state);
            printed = state;
        }
        seen = state;
    }
}

void Trace::ObserveBubbles(bool sample) {
    for (const Ref<GameObject>& t : touched_) {
        GameObject* o = t.Get();
        auto same = [o](const auto& b) { return b.first.Get() == o; };
        if (o && BubbleText(*o) && std::none_of(bubbles_.begin(), bubbles_.end(), same)) {
            bubbles_.emplace_back(Ref<GameObject>(o), std::string());
        }
    }
    std::erase_if(bubbles_, [](const auto& b) { return !b.first.Get(); });
    if (!sample) {
        return;
    }
    for (auto& [ref, printed] : bubbles_) {
        GameObject* o = ref.Get();
        Text* text = BubbleText(*o);
        std::string line = text && o->ActiveInHierarchy() ? text->text : std::string();
        if (!line.empty() && line != printed) {
            sink_("bubble " + line);
        }
        // Stored even when empty, so a bubble sampled as hidden and then shown with the same words
        // is printed again.
        printed = line;
    }
}

void Trace::Observe() {
    if (rescan_) {
        // Objects that were there before the trace began: once, by walking the scene.
        rescan_ = false;
        // Feeding the whole scene through touched_ lets the readers find existing objects the same
        // way as new ones.
        world_.ForEachObject([this](GameObject& o) { touched_.emplace_back(&o); }, false);
    }
    // Advanced before the readers run, so panels, effects and bubbles sample on the same frames.
    ++frame_;
    ObserveGame();
    ObservePrompt();
    ObservePanels();
    ObserveEffects(frame_ % kSampleFrames == 0);
    ObserveBubbles(frame_ % kSampleFrames == 0);
    // Cleared only after the last reader, as all four take their new objects from this list.
    touched_.clear();

    // What the file holds, so a save that failed is never shown as saved.
    SaveStore& store = PlatformServices::Of(world_).Save();
    if (store.LastSaveFailed() != saveFailed_) {
        // Only the change to failed prints: repeated failures give one line, and recovery gives
        // none.
        saveFailed_ = store.LastSaveFailed();
        if (saveFailed_) {
            sink_("saving failed");
        }
    }
    std::optional<int> saved = store.TryGetSavedInt("GameIndex");
    // A save that rewrites the same number prints nothing. If the value disappears and comes back,
    // it is reported again, because the absence is remembered too.
    if (saved && saved != savedIndex_) {
        sink_("saved GameIndex=" + std::to_string(*saved));
    }
    savedIndex_ = saved;
}

} // namespace vesk
