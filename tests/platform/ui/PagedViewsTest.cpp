/*
 * Checks views that show their content a part at a time: a snapping pager, a scroll list, a
 * two-page book and a group that appears and disappears. The tests drag, tap or call the component
 * and then compare its position or state with the changes it reported. The pager and the list
 * settle within the event calls, while the book and the group run on time, so their tests step the
 * world up to one frame before an end and then over it.
 */
#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PageCurlBook.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/UiAppearGroup.h"

namespace vesk::testing {
namespace {

// Seven full-width pages side by side in a horizontal row, seen through a masked view.
using UiPagedViews = UiTest;

class UiScrollSnap : public UiTest {
protected:
    UiScrollSnap() {
        GameObject* view = Box(&root(), "Map", {960, 540}, {1000, 600});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        GameObject* content = CreateUiObject(w, "Content", view);
        auto* crt = content->GetComponent<RectTransform>();
        // Anchor and pivot are both at the left middle, so an offset of 0 shows the first page,
        // and each further page lies 1000 more to the left.
        crt->anchorMin = crt->anchorMax = crt->pivot = {0, 0.5f};
        crt->sizeDelta = {7000, 600};
        crt->SetAnchoredPosition({0, 0});
        content->AddComponent<HorizontalLayoutGroup>();
        for (int i = 0; i < 7; ++i) {
            GameObject* page = CreateUiObject(w, "Page" + std::to_string(i), content);
            page->GetComponent<RectTransform>()->sizeDelta = {1000, 600};
            page->AddComponent<Image>();
        }
        snap = view->AddComponent<ScrollSnap>();
        snap->content = crt;
        snap->onPageChanged.Add([this](int p) { changes.push_back(p); });
        w.Frames(1);
    }
    // The page under the middle of the view.
    std::string Shown() {
        // Sends a real tap, so the answer comes from hit testing the moved pages and not from the
        // pager's own page number.
        GameObject* hit = events().Tap({960, 540});
        return hit ? hit->name() : "none";
    }
    ScrollSnap* snap = nullptr;
    std::vector<int> changes;
};

TEST_F(UiScrollSnap, GoToPagePutsThePageInViewAndReportsChanges) {
    EXPECT_EQ(snap->PageCount(), 7);
    EXPECT_EQ(Shown(), "Page0");
    snap->GoToPage(3);
    EXPECT_EQ(snap->CurrentPage(), 3);
    EXPECT_EQ(Shown(), "Page3");
    snap->GoToPage(3);
    snap->GoToPage(99); // clamped to the last page
    EXPECT_EQ(Shown(), "Page6");
    snap->NextPage();
    snap->PreviousPage();
    // Going to the page already shown and going past the last one report nothing, so only real
    // changes are listed: 3, then 99 clamped to 6, then 5.
    EXPECT_EQ(changes, (std::vector<int>{3, 6, 5}));
}

TEST_F(UiScrollSnap, ASwipeTurnsOnePageAndAShortOneSpringsBack) {
    // A pull of 300 on pages 1000 wide is enough to turn one page, while the pull of 30 below is
    // not.
    events().Drag({1300, 540}, {1000, 540}); // content pulled left
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_EQ(Shown(), "Page1");
    events().Drag({1000, 540}, {1030, 540}); // under the threshold
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_EQ(Shown(), "Page1");
    events().Drag({800, 540}, {1200, 540});
    events().Drag({800, 540}, {1200, 540}); // nothing before the first page
    EXPECT_EQ(snap->CurrentPage(), 0);
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

TEST_F(UiPagedViews, ScrollListMovesItsContentByDragAndWheelWithinItsEnds) {
    GameObject* view = Box(&root(), "List", {960, 540}, {400, 400});
    view->AddComponent<Image>();
    GameObject* content = CreateUiObject(w, "Content", view);
    auto* crt = content->GetComponent<RectTransform>();
    // The content hangs from the top of the view. It is 1000 high in a view of 400, which leaves
    // 600 to travel; a normalized position of 1 is the top and 0 the bottom.
    crt->anchorMin = crt->anchorMax = crt->pivot = {0.5f, 1};
    crt->sizeDelta = {400, 1000};
    auto* list = view->AddComponent<ScrollRect>();
    list->content = crt;
    list->horizontal = false;
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1.f); // at the top

    events().Drag({960, 500}, {960, 800}); // pulls the content up by 300 of its 600 of travel
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0.5f, 1e-4);
    // Pulls up by 600 with only 300 left, so the list stops at 600. x would move as well if
    // horizontal were still on.
    events().Drag({960, 400}, {1500, 1000}); // sideways is ignored, the end clamps
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0.f, 1e-4);
    EXPECT_NEAR(crt->anchoredPosition().y, 600, 1e-3);

    Input& input = w.Context<Input>();
    input.SetMousePosition({960, 540});
    input.AddScroll({0, 5}); // wheel up: five notches towards the top
    w.Frames(1);
    // Five notches take 100 off the offset, 20 each.
    EXPECT_NEAR(crt->anchoredPosition().y, 500, 1e-3);
    list->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(crt->anchoredPosition().y, 0, 1e-3);

    // A row's button: a tap clicks it, a drag that starts on it scrolls the list instead.
    Button* row = Btn(content, "Row", {200, 900}, {400, 100});
    int clicks = 0;
    row->onClick->AddListener([&] { clicks++; });
    EXPECT_TRUE(events().Click(*row));
    events().Drag({960, 690}, {960, 790});
    // Still 1: the drag began on the button but counted as scrolling, not as a click.
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(crt->anchoredPosition().y, 100, 1e-3);
}

TEST_F(UiPagedViews, PageCurlBookTurnsAsTimedStateWithAnEventAtTheEnd) {
    GameObject* o = Box(&root(), "Calendar", {960, 540}, {1200, 800});
    o->AddComponent<Image>();
    auto* book = o->AddComponent<PageCurlBook>();
    book->pages = {"p0", "p1", "p2", "p3", "p4"};
    book->turnDuration = 0.5f;
    auto* left = Img(o, "Left", {300, 400}, {600, 800});
    // Lets taps on the left page through to the book, which has to receive them to turn.
    left->raycastTarget = false;
    book->leftPage = left;
    std::vector<int> turned;
    book->onPageTurned.Add([&](int p) { turned.push_back(p); });
    w.Frames(1);
    EXPECT_EQ(left->sprite, "p0");

    events().Tap({1400, 540}); // right half
    EXPECT_EQ(book->State(), BookState::TurningForward);
    // Were this call kept for later, the book would go on turning after the first turn and not be
    // idle below.
    book->TurnNext(); // ignored while turning
    w.Frames(29);
    // The page number changes only when the turn ends, after 30 frames for 0.5 s, so one frame
    // earlier it is still 0.
    EXPECT_EQ(book->currentPage, 0);
    EXPECT_NEAR(book->TurnProgress(), 29 / 30.f, 1e-4);
    w.Frames(1);
    EXPECT_EQ(book->State(), BookState::Idle);
    EXPECT_EQ(book->currentPage, 2);
    EXPECT_EQ(left->sprite, "p2");

    book->TurnNext();
    w.Advance(0.5);
    // A turn moves by two pages. From 4 the next would be 6, but there are only five pages, so the
    // book stays idle.
    book->TurnNext(); // the last spread: no further page
    EXPECT_EQ(book->State(), BookState::Idle);
    events().Tap({500, 540}); // left half
    w.Advance(0.5);
    EXPECT_EQ(turned, (std::vector<int>{2, 4, 2}));
    // The left page always has an even number here, so asking for page 3 opens the spread of 2 and
    // 3.
    book->SetPage(3);
    EXPECT_EQ(book->currentPage, 2);
}

TEST_F(UiPagedViews, AppearGroupShowsAndHidesItsElementsOverItsDurations) {
    GameObject* o = Box(&root(), "DroneDone", {960, 540}, {400, 400});
    auto* group = o->AddComponent<CanvasGroup>();
    GameObject* a = Box(o, "A", {0, 0}, {10, 10});
    GameObject* b = Box(o, "B", {0, 0}, {10, 10});
    // The elements start hidden, so the check after Appear shows that the group itself switches
    // them on, before any frame has run.
    a->SetActive(false);
    b->SetActive(false);
    auto* anim = o->AddComponent<UiAppearGroup>();
    anim->appearDuration = 0.5f;
    anim->disappearDuration = 0.25f;
    anim->disappearAfter = 1;
    std::vector<std::string> heard;
    anim->onAppearEnd.Add([&] { heard.push_back("appeared"); });
    anim->onDisappearEnd.Add([&] { heard.push_back("gone"); });

    anim->Appear();
    EXPECT_TRUE(a->ActiveSelf() && b->ActiveSelf());
    w.Frames(15);
    // 15 of the 30 frames of appearing, so the alpha is halfway.
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
    w.Frames(15);
    EXPECT_EQ(anim->State(), AppearState::Shown);
    EXPECT_EQ(heard, (std::vector<std::string>{"appeared"}));
    // Waiting takes 60 frames and disappearing 15, so after 74 the group is one frame short of
    // hidden.
    w.Frames(60 + 14); // shown for 1 s, then 0.25 s of disappearing
    EXPECT_EQ(anim->State(), AppearState::Disappearing);
    w.Frames(1);
    EXPECT_EQ(anim->State(), AppearState::Hidden);
    EXPECT_EQ(heard, (std::vector<std::string>{"appeared", "gone"}));
    EXPECT_FALSE(a->ActiveSelf() || b->ActiveSelf());
    EXPECT_TRUE(o->ActiveSelf()); // the group itself stays, ready for the next time
}

} // namespace
} // namespace vesk::testing
