#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/PointerEvents.h"

namespace vesk {

class RectTransform;

// Pages that snap into the viewport: the active children of the content, in order. A swipe longer
// than the threshold turns one page; a shorter one springs back. Going to a page places it at
// once; onPageChanged fires when the current page changes.
class ScrollSnap : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    VESK_COMPONENT(ScrollSnap, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // empty: this object's rectangle
    bool horizontal = true;
    int startingPage = 0;
    float swipeThreshold = 50; // screen pixels
    Event<int> onPageChanged;

    int CurrentPage() const { return current_; }
    int PageCount() const;
    void GoToPage(int page);
    void NextPage() { GoToPage(current_ + 1); }
    void PreviousPage() { GoToPage(current_ - 1); }

    void Awake() override;
    void Start() override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

private:
    std::vector<RectTransform*> Pages() const;
    RectTransform* View();
    void SnapTo(int page);
    void MoveContentWorld(Vector3 worldDelta);

    int current_ = 0;
};

} // namespace vesk
