#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/PointerEvents.h"

#include <vector>

namespace vesk {

// A scratch-off surface over its rectangle, kept as a grid of cells. Rubbing (pressing and
// dragging, or ScratchAt from code) clears every cell whose centre lies within the brush radius of
// the stroke. onProgress carries the cleared fraction (0 to 1) whenever it changes;
// onThreshold fires once when it first reaches completeThreshold.
class ScratchCard : public Component, public IPointerDownHandler, public IDragHandler {
    VESK_COMPONENT(ScratchCard, Component)
public:
    static void Bind(ClassBuilder& b);

    int gridWidth = 64;
    int gridHeight = 64;
    float brushRadius = 40; // canvas units
    float completeThreshold = 1;
    bool interactable = true;
    Event<float> onProgress;
    Event<> onThreshold;

    // Rubs at a screen point, or along the segment from `from` to `to`.
    void ScratchAt(Vector2 screenPoint);
    void ScratchLine(Vector2 fromScreen, Vector2 toScreen);
    float Progress() const;
    bool IsCleared(int x, int y) const;
    // Clears the whole card at once.
    void FillInstantly();
    // Covers the card again.
    void ResetCard();
    // Forgets what was reported: the next change reports again and the threshold can fire again.
    void ResetProgress();

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }
    void Awake() override;

private:
    void EnsureGrid();
    bool Stamp(Vector2 local);
    void Report();

    std::vector<bool> cleared_;
    int clearedCount_ = 0;
    float reported_ = 0;
    bool thresholdRaised_ = false;
};

} // namespace vesk
