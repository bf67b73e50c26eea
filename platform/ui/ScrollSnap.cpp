/*
 * Keeps one child of the content centred in the viewport and changes pages on a swipe. OnDrag
 * moves the content freely along the paging axis, and OnEndDrag then either turns a page through
 * GoToPage or springs back through SnapTo. Both routes end in MoveContentWorld, which shifts the
 * content's anchored position. The page list is gathered anew on each use, so current_ is an index
 * into the children active at that moment and can mean another page once one is switched on or
 * off.
 */
#include "platform/ui/ScrollSnap.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(ScrollSnap, "ScrollSnap")

void ScrollSnap::Bind(ClassBuilder& b) {
    b.Field("content", &ScrollSnap::content);
    b.Field("viewport", &ScrollSnap::viewport);
    b.Field("horizontal", &ScrollSnap::horizontal);
    b.Field("startingPage", &ScrollSnap::startingPage);
    b.Field("swipeThreshold", &ScrollSnap::swipeThreshold);
    b.Method("GoToPage", &ScrollSnap::GoToPage);
    b.Method("NextPage", &ScrollSnap::NextPage);
    b.Method("PreviousPage", &ScrollSnap::PreviousPage);
}

std::vector<RectTransform*> ScrollSnap::Pages() const {
    std::vector<RectTransform*> out;
    if (RectTransform* c = content.Get()) {
        for (GameObject* child : c->gameObject().children()) {
            if (child->ActiveSelf()) {
                if (auto* rt = child->GetComponent<RectTransform>()) {
                    out.push_back(rt);
                }
            }
        }
    }
    return out;
}

int ScrollSnap::PageCount() const {
    return static_cast<int>(Pages().size());
}

RectTransform* ScrollSnap::View() {
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return GetComponent<RectTransform>();
}

// The anchored position is in the parent's space, so the world delta is converted first: under a
// parent scaled by 0.5, a world delta of 10 becomes 20. The callers make sure that content is set.
void ScrollSnap::MoveContentWorld(Vector3 worldDelta) {
    RectTransform* c = content.Get();
    GameObject* parent = c->gameObject().parent();
    Vector3 d = parent ? parent->transform().LocalToWorld().Inverse().ApplyVector(worldDelta) : worldDelta;
    Vector2 ap = c->anchoredPosition();
    c->SetAnchoredPosition(horizontal ? Vector2{ap.x + d.x, ap.y} : Vector2{ap.x, ap.y + d.y});
}

void ScrollSnap::SnapTo(int page) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) {
        return;
    }
    // The layout decides where the pages sit, so it has to run before their centres are measured.
    LayoutGroup::RebuildImmediate(*c);
    auto pages = Pages();
    if (page < 0 || page >= static_cast<int>(pages.size())) {
        return;
    }
    RectTransform* p = pages[static_cast<size_t>(page)];
    p->Refresh();
    v->Refresh();
    // A rectangle's local origin is its pivot, so the centre is taken explicitly; pages with
    // differing pivots still line up. World space is the common ground for page and viewport.
    Vector2 pc = p->LocalRect().center(), vc = v->LocalRect().center();
    Vector3 pageCentre = p->transform().TransformPoint({pc.x, pc.y, 0});
    Vector3 viewCentre = v->transform().TransformPoint({vc.x, vc.y, 0});
    Vector3 delta = viewCentre - pageCentre;
    if (horizontal) {
        delta.y = 0;
    } else {
        delta.x = 0;
    }
    MoveContentWorld(delta);
}

void ScrollSnap::GoToPage(int page) {
    int count = PageCount();
    if (count == 0) {
        return;
    }
    page = std::clamp(page, 0, count - 1);
    // Snaps even when the page stays the same, which realigns content that has drifted. The event
    // comes last, so listeners find the content placed and CurrentPage updated.
    SnapTo(page);
    if (page != current_) {
        current_ = page;
        onPageChanged.RaiseWith([&](auto&& call) { world().Guard(this, "onPageChanged", call); }, current_);
    }
}

void ScrollSnap::Awake() {
    current_ = std::max(startingPage, 0);
}

// Places the starting page without raising onPageChanged. Awake only rules out negative numbers;
// the upper bound is applied here, against the page count.
void ScrollSnap::Start() {
    int count = PageCount();
    current_ = count > 0 ? std::clamp(current_, 0, count - 1) : 0;
    SnapTo(current_);
}

void ScrollSnap::OnBeginDrag(PointerEventData&) {}

void ScrollSnap::OnDrag(PointerEventData& data) {
    RectTransform* v = View();
    if (!content.Get() || !v) {
        return;
    }
    // The content follows the finger along the paging axis.
    Vector2 a, b;
    v->ScreenToLocal(data.position - data.delta, a);
    v->ScreenToLocal(data.position, b);
    Vector3 worldA = v->transform().TransformPoint({a.x, a.y, 0});
    Vector3 worldB = v->transform().TransformPoint({b.x, b.y, 0});
    MoveContentWorld(worldB - worldA);
}

void ScrollSnap::OnEndDrag(PointerEventData& data) {
    Vector2 swipe = data.position - data.pressPosition;
    // With a threshold of 50, a horizontal swipe from x 400 to 330 gives -70 and asks for the next
    // page, while 400 to 370 gives -30 and springs back. So does a long swipe past the first or
    // last page.
    float along = horizontal ? swipe.x : swipe.y;
    // Pulling the content left (or up) brings the next page in.
    bool next = horizontal ? along < -swipeThreshold : along > swipeThreshold;
    bool previous = horizontal ? along > swipeThreshold : along < -swipeThreshold;
    if (next && current_ + 1 < PageCount()) {
        GoToPage(current_ + 1);
    } else if (previous && current_ > 0) {
        GoToPage(current_ - 1);
    } else {
        SnapTo(current_);
    }
}

} // namespace vesk
