#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace vesk {

class World;

// Places the active children of its object. Children are anchored at the group's top left and keep
// their own sizes (grid cells excepted). Layouts are brought up to date after every frame's late
// update and before every hit test when something they depend on changed (a child shown, hidden,
// resized or added, the group resized), and at once on request; a child moved by a tween keeps its
// place until then.
class LayoutGroup : public Component {
    VESK_COMPONENT(LayoutGroup, Component)
public:
    static void Bind(ClassBuilder& b);

    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Lays out the children now.
    void RebuildImmediate();
    // Size the group needs for its children, padding included.
    virtual Vector2 PreferredSize() { return {}; }

    // Every layout of the world, innermost first.
    static void RebuildAll(World& world);
    // The layouts on and under `root`, innermost first.
    static void RebuildImmediate(RectTransform& root);

    void Awake() override;

protected:
    virtual void Arrange() {}
    // The group's own settings, for noticing changes.
    virtual void AppendSettings(std::vector<double>& out) const;
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts a child's top left corner at (x, y) measured right and down from the group's top left.
    static void Place(RectTransform& child, Vector2 size, float x, float y);
    float AlignX() const; // 0 left, 0.5 centre, 1 right
    float AlignY() const; // 0 top, 0.5 middle, 1 bottom

private:
    friend struct LayoutPass;
    // Rebuilds only when what the layout depends on differs from the last time.
    void RebuildIfChanged();
    void Inputs(std::vector<double>& out);
    std::vector<double> lastInputs_;
    std::vector<double> nextInputs_;
};

// One row or one column; the stack is aligned in the group by childAlignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    VESK_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    static void Bind(ClassBuilder& b);
    float spacing = 0;
    Vector2 PreferredSize() override;

protected:
    virtual bool Vertical() const = 0;
    void Arrange() override;
    void AppendSettings(std::vector<double>& out) const override;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    VESK_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
protected:
    bool Vertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    VESK_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
protected:
    bool Vertical() const override { return true; }
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size, filled row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
    VESK_COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    static void Bind(ClassBuilder& b);
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    Vector2 PreferredSize() override;

protected:
    void Arrange() override;
    void AppendSettings(std::vector<double>& out) const override;

private:
    int Columns(size_t count) const;
};

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its object to the preferred size of the layout group on it (lists that grow with their
// entries).
class ContentSizeFitter : public Component {
    VESK_COMPONENT(ContentSizeFitter, Component)
public:
    static void Bind(ClassBuilder& b);
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
    void Awake() override;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount");
VESK_ENUM_NAMES(vesk::FitMode, "Unconstrained", "PreferredSize");
