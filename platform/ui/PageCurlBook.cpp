/*
 * Keeps the open spread of a book and times its page turns. The turn methods and taps lead to
 * Begin, Update adds up the time, and Finish moves currentPage, shows the new pages and raises the
 * event. state_ guards the whole path: a turn starts from Idle and returns to it.
 */
#include "platform/ui/PageCurlBook.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(PageCurlBook, "PageCurlBook")

void PageCurlBook::Bind(ClassBuilder& b) {
    b.Field("pages", &PageCurlBook::pages);
    b.Field("currentPage", &PageCurlBook::currentPage);
    b.Field("turnDuration", &PageCurlBook::turnDuration);
    b.Field("interactable", &PageCurlBook::interactable);
    b.Field("leftPage", &PageCurlBook::leftPage);
    b.Field("rightPage", &PageCurlBook::rightPage);
    b.Method("TurnNext", &PageCurlBook::TurnNext);
    b.Method("TurnPrevious", &PageCurlBook::TurnPrevious);
    b.Method("SetPage", &PageCurlBook::SetPage);
}

float PageCurlBook::TurnProgress() const {
    // Drops back to 0 once a turn ends, rather than resting at 1.
    if (state_ == BookState::Idle || turnDuration <= 0) {
        return 0;
    }
    return std::min(1.f, static_cast<float>(elapsed_ / turnDuration));
}

void PageCurlBook::ShowSpread() {
    auto page = [this](int i) -> std::string {
        // The bounds check matters for the right page: with five pages the last spread starts at 4
        // and asks for page 5.
        return i >= 0 && i < PageCount() ? pages[static_cast<size_t>(i)] : "";
    };
    if (Image* l = leftPage.Get()) {
        l->sprite = page(currentPage);
    }
    if (Image* r = rightPage.Get()) {
        r->sprite = page(currentPage + 1);
    }
}

void PageCurlBook::SetPage(int page) {
    // The inner max keeps the upper bound at 0 for an empty book, as clamp needs ordered bounds.
    // Page 7 of 10 then opens spread 6.
    page = std::clamp(page, 0, std::max(PageCount() - 1, 0));
    currentPage = page - page % 2;
    state_ = BookState::Idle;
    ShowSpread();
}

void PageCurlBook::Begin(BookState state) {
    if (state_ != BookState::Idle) {
        return;
    }
    state_ = state;
    elapsed_ = 0;
    // Without a duration the turn ends, and the event fires, before TurnNext or TurnPrevious
    // returns.
    if (turnDuration <= 0) {
        Finish();
    }
}

void PageCurlBook::TurnNext() {
    if (CanTurnNext()) {
        Begin(BookState::TurningForward);
    }
}

void PageCurlBook::TurnPrevious() {
    if (CanTurnPrevious()) {
        Begin(BookState::TurningBackward);
    }
}

void PageCurlBook::Finish() {
    currentPage += state_ == BookState::TurningForward ? 2 : -2;
    // Set before the event, so that a listener can start the next turn.
    state_ = BookState::Idle;
    ShowSpread();
    onPageTurned.RaiseWith([&](auto&& call) { world().Guard(this, "onPageTurned", call); }, currentPage);
}

void PageCurlBook::OnEnable() {
    ShowSpread();
}

void PageCurlBook::Start() {
    ShowSpread(); // page images set up after the book woke
}

void PageCurlBook::Update() {
    if (state_ == BookState::Idle) {
        return;
    }
    elapsed_ += world().time().deltaTime;
    // The small tolerance lets a sum of frame times that lands just short through rounding finish
    // on this frame.
    if (elapsed_ + 1e-6 >= turnDuration) {
        Finish();
    }
}

void PageCurlBook::OnPointerClick(PointerEventData& data) {
    auto* rt = GetComponent<RectTransform>();
    Vector2 local;
    if (!interactable || !rt || !rt->ScreenToLocal(data.position, local)) {
        return;
    }
    if (local.x >= rt->LocalRect().center().x) {
        TurnNext();
    } else {
        TurnPrevious();
    }
}

} // namespace vesk
