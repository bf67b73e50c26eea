#include "app/vesk/ScreenReader.h"

#include "app/vesk/TraceConversationView.h"
#include "core/GameManager.h"
#include "minigames/OutwallGameController.h"
#include "minigames/PictureGameItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteEffects.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "world/PlayerController.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <typeinfo>

namespace vesk::screen {

namespace {

// Zones wider than this frame a whole room (camera bounds, room sensors), not a place to go.
constexpr float kMaxZoneSize = 12;

std::string Lower(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

std::string Fixed(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

bool Under(const GameObject& o, const GameObject& ancestor) {
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (p == &ancestor) {
            return true;
        }
    }
    return false;
}

int QuarterTurn(const GameObject& o) {
    float z = o.transform().eulerAngles().z;
    int deg = static_cast<int>(std::lround(z)) % 360;
    return deg < 0 ? deg + 360 : deg;
}

// Whether any child of `o` with a button stands turned; asked once per parent, not per tile.
class TurnedChildren {
public:
    explicit TurnedChildren(const GameObject* parent) : parent_(parent) {}
    bool Any() {
        if (!known_) {
            known_ = true;
            if (parent_) {
                for (const GameObject* s : parent_->children()) {
                    if (s->GetComponent<Button>() && QuarterTurn(*s) != 0) {
                        any_ = true;
                        break;
                    }
                }
            }
        }
        return any_;
    }

private:
    const GameObject* parent_;
    bool known_ = false;
    bool any_ = false;
};

// Writes the parts over what the vector held, reusing its strings: a panel that holds still
// costs no allocation, and the caller learns whether anything differs from the last reading.
class PartWriter {
public:
    PartWriter(const GameObject& panel, std::vector<PartState>& out) : panel_(panel), out_(out) {}

    // The objects from below the panel down to the one being read.
    std::vector<const GameObject*> chain;

    // `state` appends the part's state to the string it is given.
    template <typename F>
    void Add(const GameObject& o, F&& state) {
        if (n_ == out_.size()) {
            out_.emplace_back();
            changed_ = true;
        }
        PartState& p = out_[n_++];
        scratch_.clear();
        AppendPath(o);
        Put(p.part);
        scratch_.clear();
        state(scratch_);
        Put(p.state);
    }

    // Which of the types the reader looks for a component is, by its dynamic type: a panel holds
    // a handful of classes, so most objects are passed over after a few pointer compares.
    enum : uint8_t { kButton = 1, kItem = 2, kPicture = 4, kLine = 8, kText = 16, kImage = 32 };
    uint8_t Kinds(const Component& c) {
        const std::type_info* type = &typeid(c);
        Known& slot = known_[(reinterpret_cast<uintptr_t>(type) >> 4) % known_.size()];
        if (slot.type != type) {
            slot.type = type;
            slot.kinds = (ComponentCast<const Button>(&c) ? kButton : 0) |
                         (ComponentCast<const DragDropItem>(&c) ? kItem : 0) |
                         (ComponentCast<const PictureGameItem>(&c) ? kPicture : 0) |
                         (ComponentCast<const OutwallLine>(&c) ? kLine : 0) |
                         (ComponentCast<const Text>(&c) ? kText : 0) |
                         (ComponentCast<const Image>(&c) ? kImage : 0);
        }
        return slot.kinds;
    }

    bool Finish() {
        if (n_ < out_.size()) {
            out_.resize(n_);
            changed_ = true;
        }
        return changed_;
    }

private:
    void Put(std::string& slot) {
        if (slot != scratch_) {
            slot.swap(scratch_);
            changed_ = true;
        }
    }

    // The names from the panel down joined by slashes, the panel itself by its own name.
    void AppendPath(const GameObject& o) {
        if (chain.empty() || &o == &panel_) {
            scratch_ += o.name();
            return;
        }
        // Below the deepest named object nothing takes a slash.
        size_t lastNamed = chain.size();
        for (size_t i = 0; i < chain.size(); ++i) {
            if (!chain[i]->name().empty()) {
                lastNamed = i;
            }
        }
        for (size_t i = 0; i < chain.size(); ++i) {
            scratch_ += chain[i]->name();
            if (lastNamed != chain.size() && i < lastNamed) {
                scratch_ += '/';
            }
        }
    }

    const GameObject& panel_;
    std::vector<PartState>& out_;
    std::string scratch_;
    struct Known {
        const std::type_info* type = nullptr;
        uint8_t kinds = 0;
    };
    std::array<Known, 64> known_{};
    size_t n_ = 0;
    bool changed_ = false;
};

// A text as one quoted line of at most 200 bytes.
void AppendQuoted(std::string& out, const std::string& text) {
    constexpr size_t kMax = 200;
    out += '"';
    const size_t start = out.size();
    for (char ch : text) {
        if (ch != '\r') {
            out += ch == '\n' || ch == '\t' ? ' ' : ch;
        }
    }
    if (out.size() - start > kMax) {
        size_t cut = kMax;
        // Back off UTF-8 continuation bytes so a character is never split.
        while (cut > 0 && (static_cast<unsigned char>(out[start + cut]) & 0xC0) == 0x80) {
            --cut;
        }
        out.resize(start + cut);
        out += "…";
    }
    out += '"';
}

void CollectParts(const GameObject& o, const GameObject& panel, TurnedChildren& siblings, PartWriter& out) {
    if (!o.ActiveInHierarchy()) {
        return;
    }
    uint8_t kinds = 0;
    for (const auto& c : o.components()) {
        kinds |= out.Kinds(*c);
    }
    if (&o != &panel) {
        out.chain.push_back(&o);
        if (auto* button = kinds & PartWriter::kButton ? o.GetComponent<Button>() : nullptr;
            button && button->IsActiveAndEnabled()) {
            // A tile that turns shows its turn; an upright one says so once it has a turned sibling.
            if (siblings.Any()) {
                out.Add(o,
                        [&](std::string& s) { ((s += "turned ") += std::to_string(QuarterTurn(o))) += "°"; });
            }
        }
    }
    // Where a dragged piece lies and how far a picture strip is pushed are what the eye reads.
    if (auto* item = kinds & PartWriter::kItem ? o.GetComponent<DragDropItem>() : nullptr;
        item && item->Slot()) {
        out.Add(o, [&](std::string& s) { (s += "on ") += item->Slot()->id; });
    }
    if ((kinds & PartWriter::kPicture) && o.GetComponent<PictureGameItem>()) {
        out.Add(o, [&](std::string& s) { (s += "shifted ") += Fixed(o.transform().localPosition.x); });
    }
    // The outer wall's sweeping line: whether it lies on the target is what the player watches for.
    if (auto* line = kinds & PartWriter::kLine ? o.GetComponent<OutwallLine>() : nullptr;
        line && line->IsActiveAndEnabled()) {
        out.Add(o, [&](std::string& s) { s += line->bIn ? "on the mark" : "off the mark"; });
    }
    constexpr uint8_t kShows = PartWriter::kText | PartWriter::kImage;
    for (const auto& c : o.components()) {
        if (!(kinds & kShows)) {
            break;
        }
        if (!(out.Kinds(*c) & kShows) || !c->IsActiveAndEnabled()) {
            continue;
        }
        if (auto* text = ComponentCast<const Text>(c.get())) {
            if (!text->text.empty()) {
                out.Add(o, [&](std::string& s) { AppendQuoted(s, text->text); });
            }
        } else if (auto* image = ComponentCast<const Image>(c.get());
                   image && (image->type == ImageType::Filled || image->fillAmount < 1)) {
            // A bar: a filled image, or one whose fill the game drives.
            int percent = static_cast<int>(std::lround(image->fillAmount * 100));
            out.Add(o, [&](std::string& s) { (s += std::to_string(percent)) += "% full"; });
        }
    }
    TurnedChildren turned(&o);
    for (const GameObject* child : o.children()) {
        CollectParts(*child, panel, turned, out);
    }
    if (&o != &panel) {
        out.chain.pop_back();
    }
}

// A character's talk trigger is named after its component ("NPCController"): it is known by the
// character that holds it. A room holding a "Bed" keeps the bed's own name.
std::string PlaceName(World& world, const GameObject& o) {
    const GameObject* parent = o.parent();
    if (!parent || !world.classes().Find(o.name()) || parent->children().size() != 1) {
        return o.name();
    }
    return parent->name();
}

} // namespace

GameObject* Player(World& world) {
    GameManager* gm = GameManager::Instance();
    if (!gm || &gm->world() != &world) {
        return nullptr;
    }
    PlayerController* pc = gm->playerController.Get();
    return pc && pc->gameObject().ActiveInHierarchy() ? &pc->gameObject() : nullptr;
}

std::vector<PointOfInterest> PointsOfInterest(World& world, float range) {
    std::vector<PointOfInterest> out;
    GameObject* player = Player(world);
    if (!player) {
        return out;
    }
    Vector2 me{player->transform().position().x, player->transform().position().y};
    for (Collider2D* c : world.FindObjectsOfType<Collider2D>()) {
        GameObject& o = c->gameObject();
        if (!c->isTrigger || !c->IsActiveAndEnabled() || o.IsPendingDestroy() || Under(o, *player)) {
            continue;
        }
        auto box = c->bounds();
        Vector2 size = box.max - box.min;
        if (size.x > kMaxZoneSize || size.y > kMaxZoneSize) {
            continue;
        }
        PointOfInterest p;
        p.object = &o;
        p.name = PlaceName(world, o);
        p.at = box.Center();
        p.offset = p.at - me;
        p.inside = me.x >= box.min.x && me.x <= box.max.x && me.y >= box.min.y && me.y <= box.max.y;
        if (std::fabs(p.offset.x) <= range && std::fabs(p.offset.y) <= range) {
            out.push_back(p);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const PointOfInterest& a, const PointOfInterest& b) {
        return a.offset.SqrMagnitude() < b.offset.SqrMagnitude();
    });
    return out;
}

std::string Direction(const PointOfInterest& point) {
    if (point.inside) {
        return "here";
    }
    std::string out;
    auto axis = [&](float v, const char* plus, const char* minus) {
        if (std::fabs(v) < 0.25f) {
            return;
        }
        if (!out.empty()) {
            out += ", ";
        }
        out += std::string(v > 0 ? plus : minus) + " " + Fixed(std::fabs(v));
    };
    axis(point.offset.x, "right", "left");
    axis(point.offset.y, "up", "down");
    return out.empty() ? "here" : out;
}

const PointOfInterest* FindPoint(const std::vector<PointOfInterest>& points, const std::string& name) {
    std::string want = Lower(name);
    for (const PointOfInterest& p : points) {
        if (Lower(p.name) == want) {
            return &p;
        }
    }
    return nullptr;
}

std::vector<PartState> PanelParts(const GameObject& panel) {
    std::vector<PartState> out;
    PanelParts(panel, out);
    return out;
}

bool PanelParts(const GameObject& panel, std::vector<PartState>& parts) {
    PartWriter out(panel, parts);
    TurnedChildren siblings(panel.parent());
    CollectParts(panel, panel, siblings, out);
    return out.Finish();
}

std::string WorldEffectState(const GameObject& object) {
    auto* effect = object.GetComponent<DissolveEffect>();
    if (!effect || !effect->IsActiveAndEnabled() || !object.ActiveInHierarchy()) {
        return {};
    }
    int percent = static_cast<int>(std::lround(effect->amount * 100));
    return object.name() + " dissolve " + std::to_string(percent) + "%";
}

std::string Shorten(const std::string& text, size_t max) {
    if (text.size() <= max) {
        return text;
    }
    size_t cut = max;
    // Back off UTF-8 continuation bytes so a character is never split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return text.substr(0, cut) + "…";
}

} // namespace vesk::screen
