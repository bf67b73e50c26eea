#include "app/vesk/Trace.h"

#include "app/vesk/TraceConversationView.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "presentation/UiTargetManager.h"

#include <algorithm>

namespace vesk {

namespace {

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

} // namespace

Trace::Trace(World& world, Sink sink) : world_(world), sink_(std::move(sink)) {
    sceneToken_ = world_.sceneLoaded.Add([this](const std::string& name) { sink_("scene " + name); });
    // A save already on disk is not news; only what the game writes from now on.
    savedIndex_ = PlatformServices::Of(world_).Save().TryGetSavedInt("GameIndex");
}

Trace::~Trace() {
    world_.sceneLoaded.Remove(sceneToken_);
}

std::optional<Trace::Prompt> Trace::VisiblePrompt(World& world) {
    std::optional<Prompt> found;
    world.ForEachObject(
        [&](GameObject& o) {
            if (found || !o.GetComponent<UiTargetManager>()) {
                return;
            }
            Button* button = o.GetComponent<Button>();
            if (button && button->IsActiveAndEnabled()) {
                found = Prompt{button, PromptLabel(o)};
            }
        },
        false);
    return found;
}

std::vector<std::string> Trace::ShownPanels(World& world) {
    std::vector<std::string> out;
    world.ForEachObject(
        [&](GameObject& o) {
            Canvas* canvas = o.GetComponent<Canvas>();
            if (!canvas || !canvas->IsActiveAndEnabled() || UnderCanvas(o)) {
                return;
            }
            for (GameObject* child : o.children()) {
                if (child->ActiveInHierarchy() && !child->GetComponent<UiTargetManager>()) {
                    out.push_back(child->Path());
                }
            }
        },
        false);
    return out;
}

void Trace::ObservePanels() {
    std::vector<std::string> now = ShownPanels(world_);
    auto has = [](const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    };
    for (const std::string& p : panels_) {
        if (!has(now, p)) {
            sink_("panel " + p + " hidden");
        }
    }
    for (const std::string& p : now) {
        if (!has(panels_, p)) {
            sink_("panel " + p + " shown");
        }
    }
    panels_ = std::move(now);
}

void Trace::Observe() {
    if (GameManager* gm = GameManager::Instance(); gm && &gm->world() == &world_) {
        std::string room(EnumName(gm->roomPosition));
        if (room_ != room) {
            room_ = room;
            sink_("room " + room);
        }
        if (checkpoint_ != gm->GameIndex) {
            checkpoint_ = gm->GameIndex;
            sink_("checkpoint " + std::to_string(gm->GameIndex));
        }
    }

    std::optional<Prompt> prompt = VisiblePrompt(world_);
    std::string label = prompt ? prompt->label : std::string();
    if (label != prompt_) {
        sink_(prompt ? "prompt " + label : std::string("prompt hidden"));
        prompt_ = label;
    }

    ObservePanels();

    // What the file holds, so a save that failed is never shown as saved.
    SaveStore& store = PlatformServices::Of(world_).Save();
    if (store.LastSaveFailed() != saveFailed_) {
        saveFailed_ = store.LastSaveFailed();
        if (saveFailed_) {
            sink_("saving failed");
        }
    }
    std::optional<int> saved = store.TryGetSavedInt("GameIndex");
    if (saved && saved != savedIndex_) {
        sink_("saved GameIndex=" + std::to_string(*saved));
    }
    savedIndex_ = saved;
}

} // namespace vesk
