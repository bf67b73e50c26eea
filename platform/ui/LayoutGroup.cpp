/*
 * Measures and places the children of layout objects, and resizes objects to fit their content.
 * Groups and fitters join a per-world registry when they wake, and its system runs RebuildAll
 * after late update. Both that pass and the rebuild of a subtree go through RunInOrder, which
 * sorts by depth and calls Fit or the group's rebuild. The frame pass compares a list of numbers
 * describing the layout's inputs with the previous list and arranges on a difference; a direct
 * rebuild skips the comparison.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(LayoutGroup, "LayoutGroup")
VESK_DEFINE_COMPONENT(HorizontalOrVerticalLayoutGroup, "HorizontalOrVerticalLayoutGroup")
VESK_DEFINE_COMPONENT(HorizontalLayoutGroup, "HorizontalLayoutGroup")
VESK_DEFINE_COMPONENT(VerticalLayoutGroup, "VerticalLayoutGroup")
VESK_DEFINE_COMPONENT(GridLayoutGroup, "GridLayoutGroup")
VESK_DEFINE_COMPONENT(ContentSizeFitter, "ContentSizeFitter")

void LayoutGroup::Bind(ClassBuilder& b) {
    b.Field("paddingLeft", &LayoutGroup::paddingLeft);
    b.Field("paddingRight", &LayoutGroup::paddingRight);
    b.Field("paddingTop", &LayoutGroup::paddingTop);
    b.Field("paddingBottom", &LayoutGroup::paddingBottom);
    b.Field("childAlignment", &LayoutGroup::childAlignment);
    // The cast picks the overload without arguments; the static one taking a root shares the name,
    // so the bare address would be ambiguous.
    b.Method("RebuildImmediate", static_cast<void (LayoutGroup::*)()>(&LayoutGroup::RebuildImmediate));
}

void HorizontalOrVerticalLayoutGroup::Bind(ClassBuilder& b) {
    b.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
}

void GridLayoutGroup::Bind(ClassBuilder& b) {
    b.Field("cellSize", &GridLayoutGroup::cellSize);
    b.Field("spacing", &GridLayoutGroup::spacing);
    b.Field("constraint", &GridLayoutGroup::constraint);
    b.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void ContentSizeFitter::Bind(ClassBuilder& b) {
    b.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    b.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

// A friend of LayoutGroup, so that the free function RunInOrder can reach the private
// RebuildIfChanged.
struct LayoutPass {
    static void Run(LayoutGroup& g, bool onlyChanged) {
        if (onlyChanged) {
            g.RebuildIfChanged();
        } else {
            g.RebuildImmediate();
        }
    }
};

namespace {

// The world's layouts, so that keeping them current costs nothing for objects without one.
struct LayoutRegistry {
    explicit LayoutRegistry(World& w) : world(w) {
        // The callback captures this, so the registry must stay at one address and remove the
        // system when it dies; hence the destructor and the deleted copies.
        system = world.AddSystem(FramePhase::AfterLateUpdate, [this] { LayoutGroup::RebuildAll(world); });
    }
    ~LayoutRegistry() { world.RemoveSystem(system); }
    LayoutRegistry(const LayoutRegistry&) = delete;
    LayoutRegistry& operator=(const LayoutRegistry&) = delete;

    World& world;
    uint64_t system = 0;
    std::vector<Ref<Component>> members;
};

// Counts ancestors: 0 for an object without a parent, 2 for a grandchild of one.
int Depth(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) {
        d++;
    }
    return d;
}

void RunInOrder(const std::vector<Component*>& items, bool onlyChanged) {
    // Innermost first; on one object the fitter sizes it before its group places the children.
    struct Item {
        Component* c;
        int depth;
        ContentSizeFitter* fitter;
    };
    std::vector<Item> order;
    order.reserve(items.size());
    for (Component* c : items) {
        order.push_back({c, Depth(c->gameObject()), ComponentCast<ContentSizeFitter>(c)});
    }
    // An outer group must measure children whose own fitters have already run, so depth 3 goes
    // before depth 2. At equal depth fitters go before groups, and the stable sort leaves other
    // ties in their incoming order.
    std::stable_sort(order.begin(), order.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.fitter && !b.fitter;
    });
    for (const Item& item : order) {
        if (item.fitter) {
            item.fitter->Fit();
        } else if (auto* g = ComponentCast<LayoutGroup>(item.c)) {
            LayoutPass::Run(*g, onlyChanged);
        }
    }
}

} // namespace

void LayoutGroup::Awake() {
    world().Context<LayoutRegistry>().members.emplace_back(this);
}

void ContentSizeFitter::Awake() {
    world().Context<LayoutRegistry>().members.emplace_back(this);
}

void LayoutGroup::RebuildAll(World& world) {
    auto* registry = world.FindContext<LayoutRegistry>();
    if (!registry) {
        return;
    }
    auto& m = registry->members;
    // Components do not take themselves out of the registry, so references that no longer resolve
    // are dropped here. Disabled ones stay listed and are left out of this pass, ready for when
    // they are enabled again.
    m.erase(std::remove_if(m.begin(), m.end(), [](const Ref<Component>& r) { return !r; }), m.end());
    std::vector<Component*> live;
    for (auto& r : m) {
        if (r->IsActiveAndEnabled()) {
            live.push_back(r.Get());
        }
    }
    RunInOrder(live, true);
}

void LayoutGroup::RebuildImmediate(RectTransform& root) {
    // Collected from the subtree rather than the registry. Groups are added before fitters, but
    // RunInOrder sorts them, so that order does not matter.
    std::vector<Component*> items;
    for (auto* g : root.gameObject().GetComponentsInChildren<LayoutGroup>()) {
        if (g->Enabled()) {
            items.push_back(g);
        }
    }
    for (auto* f : root.gameObject().GetComponentsInChildren<ContentSizeFitter>()) {
        if (f->Enabled()) {
            items.push_back(f);
        }
    }
    RunInOrder(items, false);
}

void LayoutGroup::RebuildImmediate() {
    if (GetComponent<RectTransform>()) {
        // Records the inputs as well, so that the next frame pass has something current to compare
        // with.
        Inputs(lastInputs_);
        Arrange();
    }
}

// Settings are flattened to numbers so that noticing a change is a plain vector comparison. A new
// field that affects the layout must be appended here or in the subclass's override, or changing
// it will not trigger a rebuild.
void LayoutGroup::AppendSettings(std::vector<double>& out) const {
    out.insert(out.end(),
               {paddingLeft, paddingRight, paddingTop, paddingBottom, static_cast<double>(childAlignment)});
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<double>& out) const {
    LayoutGroup::AppendSettings(out);
    out.insert(out.end(), {spacing, Vertical() ? 1.0 : 0.0});
}

void GridLayoutGroup::AppendSettings(std::vector<double>& out) const {
    LayoutGroup::AppendSettings(out);
    out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<double>(constraint),
                           static_cast<double>(constraintCount)});
}

// Writes the settings, the group's size, then five numbers per active child in sibling order. The
// instance id makes a swap of two equally sized children show up. Positions are left out, which is
// why moving a child does not cause a rebuild. The caller must have checked that the group has a
// RectTransform.
void LayoutGroup::Inputs(std::vector<double>& inputs) {
    inputs.clear();
    AppendSettings(inputs);
    Vector2 size = GetComponent<RectTransform>()->Size();
    inputs.insert(inputs.end(), {size.x, size.y});
    // The children's sizes from the group's, measured once rather than up the tree per child.
    for (GameObject* child : gameObject().children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        if (auto* c = child->GetComponent<RectTransform>()) {
            Vector2 s = c->SizeIn(size);
            inputs.insert(inputs.end(),
                          {static_cast<double>(c->InstanceId()), s.x, s.y, c->pivot.x, c->pivot.y});
        }
    }
}

void LayoutGroup::RebuildIfChanged() {
    if (!GetComponent<RectTransform>()) {
        return;
    }
    // Two buffers taking turns: a layout that holds still costs no allocation.
    Inputs(nextInputs_);
    if (nextInputs_ == lastInputs_) {
        return;
    }
    // The inputs kept are those from before Arrange. When a grid resizes its children, the next
    // pass therefore sees a difference and arranges once more, then settles.
    lastInputs_.swap(nextInputs_);
    Arrange();
}

// Uses the same filter as Inputs. The two must stay in step, or a child could be placed without
// its changes being noticed.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (GameObject* child : gameObject().children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        if (auto* rt = child->GetComponent<RectTransform>()) {
            out.push_back(rt);
        }
    }
    return out;
}

void LayoutGroup::Place(RectTransform& child, Vector2 size, float x, float y) {
    // With both anchors on one point, sizeDelta is the size itself. The anchors must be set before
    // the position, which is measured from them.
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // The position is that of the pivot, and y grows upward, hence the minus. A 100 by 40 child
    // with a centred pivot placed at (10, 20) gets (60, -40).
    child.SetAnchoredPosition({x + child.pivot.x * size.x, -(y + (1 - child.pivot.y) * size.y)});
}

// Relies on TextAnchor running left to right in rows of three: value 5 gives column 2, so 1 here,
// and row 1, so 0.5 in AlignY.
float LayoutGroup::AlignX() const {
    return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f;
}

float LayoutGroup::AlignY() const {
    return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f;
}

// Adds the children up along the stack and takes the largest across it. Three children 40 high
// with spacing 10 need 140 plus the vertical padding in a column; without children the padding
// alone remains.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
    float along = 0, across = 0;
    auto children = LayoutChildren();
    for (RectTransform* c : children) {
        Vector2 s = c->Size();
        along += Vertical() ? s.y : s.x;
        across = std::max(across, Vertical() ? s.x : s.y);
    }
    if (children.size() > 1) {
        along += spacing * static_cast<float>(children.size() - 1);
    }
    float h = paddingLeft + paddingRight, v = paddingTop + paddingBottom;
    return Vertical() ? Vector2{across + h, along + v} : Vector2{along + h, across + v};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    Vector2 size = GetComponent<RectTransform>()->Size();
    Vector2 inner{size.x - paddingLeft - paddingRight, size.y - paddingTop - paddingBottom};
    Vector2 content = PreferredSize() - Vector2{paddingLeft + paddingRight, paddingTop + paddingBottom};
    // Alignment shares out the spare room, which is negative when the content is too big. Middle
    // alignment with 100 inside and 140 of content starts 20 above the padding edge, so the stack
    // overflows equally at both ends.
    float cursor = Vertical() ? paddingTop + (inner.y - content.y) * AlignY()
                              : paddingLeft + (inner.x - content.x) * AlignX();
    for (RectTransform* c : LayoutChildren()) {
        // Read before Place collapses the anchors. A child that stretched with the group thus
        // keeps its present size as a fixed one and stops following the group.
        Vector2 s = c->Size();
        if (Vertical()) {
            Place(*c, s, paddingLeft + (inner.x - s.x) * AlignX(), cursor);
            cursor += s.y + spacing;
        } else {
            Place(*c, s, cursor, paddingTop + (inner.y - s.y) * AlignY());
            cursor += s.x + spacing;
        }
    }
}

// The result is at least 1, so callers can divide by it.
int GridLayoutGroup::Columns(size_t count) const {
    int n = static_cast<int>(count);
    // A count below 1 is read as 1, which also keeps the division below from dividing by zero.
    int fixed = std::max(constraintCount, 1);
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        return fixed;
    case GridConstraint::FixedRowCount:
        // Rounds up: 7 children in 2 rows need 4 columns.
        return std::max(1, (n + fixed - 1) / fixed);
    case GridConstraint::Flexible:
    default: {
        auto* rt = GetComponent<RectTransform>();
        float inner = (rt ? rt->Size().x : 0) - paddingLeft - paddingRight;
        float step = cellSize.x + spacing.x;
        // A row of n cells has n - 1 gaps, so one gap is added to the room before dividing: 320
        // inside with cells of 100 and spacing 10 gives 330 / 110 = 3. A step of zero or less
        // gives one column.
        int fit = step > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step)) : 1;
        return std::max(1, fit);
    }
    }
}

Vector2 GridLayoutGroup::PreferredSize() {
    size_t n = LayoutChildren().size();
    int cols = Columns(n);
    // Columns left empty do not count: 2 children in a grid of 4 columns measure 2 columns wide.
    // With the Flexible constraint the column count comes from the present width, so the preferred
    // height depends on it too.
    int used = std::min(cols, static_cast<int>(n));
    int rows = n == 0 ? 0 : (static_cast<int>(n) + cols - 1) / cols;
    auto span = [](int count, float cell, float gap) {
        return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap : 0.f;
    };
    return {span(used, cellSize.x, spacing.x) + paddingLeft + paddingRight,
            span(rows, cellSize.y, spacing.y) + paddingTop + paddingBottom};
}

void GridLayoutGroup::Arrange() {
    auto children = LayoutChildren();
    Vector2 size = GetComponent<RectTransform>()->Size();
    Vector2 inner{size.x - paddingLeft - paddingRight, size.y - paddingTop - paddingBottom};
    Vector2 content = PreferredSize() - Vector2{paddingLeft + paddingRight, paddingTop + paddingBottom};
    // The block of cells is aligned as a whole; a short last row still starts at x0.
    float x0 = paddingLeft + (inner.x - content.x) * AlignX();
    float y0 = paddingTop + (inner.y - content.y) * AlignY();
    int cols = Columns(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        // With 4 columns, child 5 lands in column 1 of row 1. Place gets cellSize, which replaces
        // the child's own size.
        int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        Place(*children[i], cellSize, x0 + static_cast<float>(col) * (cellSize.x + spacing.x),
              y0 + static_cast<float>(row) * (cellSize.y + spacing.y));
    }
}

void ContentSizeFitter::Fit() {
    auto* rt = GetComponent<RectTransform>();
    auto* group = GetComponent<LayoutGroup>();
    if (!rt || !group || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)) {
        return;
    }
    Vector2 want = group->PreferredSize();
    Vector2 now = rt->Size();
    // An unconstrained axis is handed its present size, so SetSize leaves it as it is. Running
    // again with the same content likewise changes nothing, so Fit needs no change check.
    rt->SetSize({horizontalFit == FitMode::PreferredSize ? want.x : now.x,
                 verticalFit == FitMode::PreferredSize ? want.y : now.y});
}

} // namespace vesk
