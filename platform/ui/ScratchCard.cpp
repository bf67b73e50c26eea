/*
 * Turns presses and drags into cleared cells of a grid and reports the cleared fraction.
 * OnPointerDown and OnDrag hand screen points to ScratchLine, which maps them to local space, lays
 * a row of Stamp calls along the stroke and calls Report once at the end if a cell changed.
 * cleared_ and clearedCount_ must change together, because Progress divides the count by the cell
 * total without recounting. reported_ and thresholdRaised_ outlive ResetCard, so a new round with
 * fresh events needs ResetProgress as well.
 */
#include "platform/ui/ScratchCard.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(ScratchCard, "ScratchCard")

void ScratchCard::Bind(ClassBuilder& b) {
    b.Field("gridWidth", &ScratchCard::gridWidth);
    b.Field("gridHeight", &ScratchCard::gridHeight);
    b.Field("brushRadius", &ScratchCard::brushRadius);
    b.Field("completeThreshold", &ScratchCard::completeThreshold);
    b.Field("interactable", &ScratchCard::interactable);
    b.Method("FillInstantly", &ScratchCard::FillInstantly);
    b.Method("ResetCard", &ScratchCard::ResetCard);
    b.Method("ResetProgress", &ScratchCard::ResetProgress);
}

void ScratchCard::Awake() {
    if (!GetComponent<RectTransform>()) {
        gameObject().AddComponent<RectTransform>();
    }
    EnsureGrid();
}

// The sizes are public fields that can change after Awake, so the methods that write to the grid
// call this first. A size below 1 becomes 1, which keeps Stamp from dividing by zero. A different
// cell count discards the scratches made so far.
void ScratchCard::EnsureGrid() {
    gridWidth = std::max(gridWidth, 1);
    gridHeight = std::max(gridHeight, 1);
    size_t cells = static_cast<size_t>(gridWidth) * static_cast<size_t>(gridHeight);
    if (cleared_.size() != cells) {
        cleared_.assign(cells, false);
        clearedCount_ = 0;
    }
}

float ScratchCard::Progress() const {
    return cleared_.empty() ? 0.f : static_cast<float>(clearedCount_) / static_cast<float>(cleared_.size());
}

bool ScratchCard::IsCleared(int x, int y) const {
    if (x < 0 || y < 0 || x >= gridWidth || y >= gridHeight || cleared_.empty()) {
        return false;
    }
    return cleared_[static_cast<size_t>(y) * static_cast<size_t>(gridWidth) + static_cast<size_t>(x)];
}

bool ScratchCard::Stamp(Vector2 local) {
    auto* rt = GetComponent<RectTransform>();
    Rect r = rt->LocalRect();
    if (r.width <= 0 || r.height <= 0) {
        return false;
    }
    float cw = r.width / static_cast<float>(gridWidth), ch = r.height / static_cast<float>(gridHeight);
    // Only cells in the brush's bounding box are visited, cut to the grid so the index stays in
    // range. With r.x -320, cells 10 wide, a brush of 40 and local.x 0, x runs from 28 to 36; cell
    // 36 has its centre at 45 and fails the distance test below.
    int x0 = std::max(0, static_cast<int>(std::floor((local.x - brushRadius - r.x) / cw)));
    int x1 = std::min(gridWidth - 1, static_cast<int>(std::floor((local.x + brushRadius - r.x) / cw)));
    int y0 = std::max(0, static_cast<int>(std::floor((local.y - brushRadius - r.y) / ch)));
    int y1 = std::min(gridHeight - 1, static_cast<int>(std::floor((local.y + brushRadius - r.y) / ch)));
    bool changed = false;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            Vector2 centre{r.x + (static_cast<float>(x) + 0.5f) * cw,
                           r.y + (static_cast<float>(y) + 0.5f) * ch};
            if ((centre - local).SqrMagnitude() > brushRadius * brushRadius) {
                continue;
            }
            size_t i = static_cast<size_t>(y) * static_cast<size_t>(gridWidth) + static_cast<size_t>(x);
            if (!cleared_[i]) {
                cleared_[i] = true;
                clearedCount_++;
                changed = true;
            }
        }
    }
    return changed;
}

void ScratchCard::ScratchAt(Vector2 screenPoint) {
    ScratchLine(screenPoint, screenPoint);
}

void ScratchCard::ScratchLine(Vector2 fromScreen, Vector2 toScreen) {
    EnsureGrid();
    auto* rt = GetComponent<RectTransform>();
    Vector2 a, b;
    if (!rt->ScreenToLocal(fromScreen, a) || !rt->ScreenToLocal(toScreen, b)) {
        return;
    }
    // Stamps half a brush apart cover the stroke without gaps.
    float length = Vector2::Distance(a, b);
    // A stroke of 100 with a brush of 40 gives ceil(100 / 20) = 5 steps, so 6 stamps including
    // both ends. A press has length 0 and stamps once.
    int steps = brushRadius > 0 ? static_cast<int>(std::ceil(length / (brushRadius * 0.5f))) : 0;
    bool changed = false;
    for (int i = 0; i <= steps; ++i) {
        float t = steps > 0 ? static_cast<float>(i) / static_cast<float>(steps) : 0.f;
        // Stamp comes first so that || cannot skip it once a cell has changed.
        changed = Stamp(Vector2::Lerp(a, b, t)) || changed;
    }
    if (changed) {
        Report();
    }
}

void ScratchCard::Report() {
    float p = Progress();
    if (p == reported_) {
        return;
    }
    reported_ = p;
    // An onProgress listener may destroy this card, so members are touched afterwards only if self
    // still holds.
    Ref<ScratchCard> self(this);
    onProgress.RaiseWith([&](auto&& call) { world().Guard(this, "onProgress", call); }, p);
    if (self && !thresholdRaised_ && p >= completeThreshold) {
        thresholdRaised_ = true;
        onThreshold.RaiseWith([&](auto&& call) { world().Guard(this, "onThreshold", call); });
    }
}

void ScratchCard::FillInstantly() {
    EnsureGrid();
    std::fill(cleared_.begin(), cleared_.end(), true);
    clearedCount_ = static_cast<int>(cleared_.size());
    Report();
}

// Raises no event; filling again after a reported 1 stays silent until ResetProgress.
void ScratchCard::ResetCard() {
    EnsureGrid();
    std::fill(cleared_.begin(), cleared_.end(), false);
    clearedCount_ = 0;
}

void ScratchCard::ResetProgress() {
    reported_ = 0;
    thresholdRaised_ = false;
}

void ScratchCard::OnPointerDown(PointerEventData& data) {
    if (interactable) {
        ScratchAt(data.position);
    }
}

void ScratchCard::OnDrag(PointerEventData& data) {
    if (interactable) {
        // Starting from the previous pointer position joins successive drag events into one
        // unbroken stroke.
        ScratchLine(data.position - data.delta, data.position);
    }
}

} // namespace vesk
