/*
 * Checks where UI rectangles end up on screen and whether taps land there. Rectangles come from
 * anchors, pivot, size and scale, pass through the canvas scale into pixels, and can be placed by
 * layout groups or from a world point. Screen coordinates start at the bottom left with y upwards,
 * and the numbers assume a 1920 x 1080 screen unless a test sets another. Some tests only read
 * rectangles, while others tap a point, which also shows that layout and hit testing agree.
 */
#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiPlacement.h"

namespace vesk::testing {
namespace {

using UiLayout = UiTest;

TEST_F(UiLayout, ScreenRectsFollowAnchorsPivotSizeAndScale) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect screen;
    };
    // In the corner case the pivot sits at (1920 - 10, 1080 - 20) = (1910, 1060) and is the
    // rectangle's own top right, so taking off the size gives (1610, 1010). Between stretched
    // anchors the size is added to the span: 1920 - 100 = 1820 wide, with the missing 100 split
    // evenly by the centred pivot, so x is 50.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {860, 490, 200, 100}},
        {"top right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {300, 50},
         {-10, -20},
         {1610, 1010, 300, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}, {50, 100, 1820, 880}},
        {"stretched across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 10}, {0, 10, 1920, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = CreateUiObject(w, c.name, &root());
        auto* rt = o->GetComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->SetAnchoredPosition(c.anchoredPosition);
        Rect r = rt->ScreenRect();
        EXPECT_NEAR(r.x, c.screen.x, 1e-3);
        EXPECT_NEAR(r.y, c.screen.y, 1e-3);
        EXPECT_NEAR(r.width, c.screen.width, 1e-3);
        EXPECT_NEAR(r.height, c.screen.height, 1e-3);
    }
    // Transform scale (a pop tween) grows the rectangle about the pivot.
    GameObject* o = Box(&root(), "Pop", {500, 500}, {100, 100});
    o->transform().localScale = {2, 2, 1};
    EXPECT_EQ(o->GetComponent<RectTransform>()->ScreenRect(), (Rect{400, 400, 200, 200}));
}

TEST_F(UiLayout, CanvasScalerMapsCanvasUnitsToPixelsAndAnchorsFollowTheScreen) {
    auto* scaler = root().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    struct Case {
        int width, height;
        float match, scale;
    };
    // A match of 0 takes the width ratio and 1 the height ratio. For 3840 x 1080 these are 2 and
    // 1, and a match of 0.5 gives their geometric mean, the square root of 2.
    const Case cases[] = {
        {960, 540, 0, 0.5f}, {3840, 1080, 0, 2.f}, {3840, 1080, 1, 1.f}, {3840, 1080, 0.5f, 1.41421356f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                     std::to_string(c.match));
        w.Context<Screen>() = {c.width, c.height};
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5);
        EXPECT_NEAR(canvas->Size().x, c.width / c.scale, 1e-2);
    }

    // A button anchored to the top right keeps its place there when the screen changes.
    w.Context<Screen>() = {1920, 1080};
    scaler->matchWidthOrHeight = 0;
    Button* pause = Btn(&root(), "Pause", {0, 0}, {100, 100});
    auto* rt = pause->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->SetAnchoredPosition({-100, -100});
    EXPECT_TRUE(events().Click(*pause));
    EXPECT_EQ(events().Tap({1820, 980}), &pause->gameObject());
    // The button's centre is now at (1920 - 100) * 0.5 = 910 and (1080 - 100) * 0.5 = 490. Its
    // anchored position is in canvas units and doesn't change, and the old pixel position is off
    // the screen.
    w.Context<Screen>() = {960, 540}; // half scale: 100 units are 50 pixels
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{-100, -100}));
    EXPECT_EQ(events().Tap({910, 490}), &pause->gameObject());
    EXPECT_EQ(events().Tap({1820, 980}), nullptr);
    w.Context<Screen>() = {1200, 540}; // a wider screen: 1920 x 864 units at 0.625
    EXPECT_EQ(rt->ScreenRect().center(), (Vector2{1820 * 0.625f, 764 * 0.625f}));
}

TEST_F(UiLayout, MovingTheTransformMovesTheRectangleAndAnchoredPositionReadsIt) {
    Button* b = Btn(&root(), "Coin", {500, 500}, {100, 100});
    auto* rt = b->GetComponent<RectTransform>();
    b->transform().localPosition.y += 100; // what a move tween does
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{500, 600}));
    EXPECT_EQ(events().Tap({500, 600}), &b->gameObject());
    // This point was inside the button before the move, when it covered y from 450 to 550; now it
    // covers 550 to 650.
    EXPECT_EQ(events().Tap({500, 480}), nullptr);

    // A copy made at run time sits where the original is now.
    GameObject* copy = w.Instantiate(b->gameObject(), &root());
    EXPECT_EQ(copy->GetComponent<RectTransform>()->anchoredPosition(), (Vector2{500, 600}));
}

TEST_F(UiLayout, VerticalListStacksActiveEntriesAndTheFitterGrowsTheList) {
    GameObject* list = Box(&root(), "Quests", {300, 1080}, {400, 10});
    // With the pivot on the top edge, the list keeps its top at 1080 and grows downwards when the
    // fitter changes its height.
    list->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->paddingTop = 5;
    layout->childAlignment = TextAnchor::UpperCenter;
    list->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i) {
        GameObject* row = Box(list, "Row" + std::to_string(i), {0, 0}, {300, 50});
        row->AddComponent<Image>();
        rows.push_back(row);
    }
    // A hidden row takes neither height nor spacing, so the third row comes right after the first,
    // with a single gap of 10.
    rows[1]->SetActive(false);
    LayoutGroup::RebuildImmediate(*list->GetComponent<RectTransform>());

    EXPECT_EQ(list->GetComponent<RectTransform>()->Size(), (Vector2{400, 5 + 50 + 10 + 50}));
    // The list covers x from 100 to 500, so a centred row 300 wide starts at 150. Its top is 5
    // below the list's top and its bottom 55 below.
    EXPECT_EQ(rows[0]->GetComponent<RectTransform>()->ScreenRect(), (Rect{150, 1080 - 55, 300, 50}));
    EXPECT_EQ(rows[2]->GetComponent<RectTransform>()->ScreenRect(), (Rect{150, 1080 - 115, 300, 50}));

    // An entry nudged by a tween keeps its place while the list stays as it is...
    rows[0]->transform().localPosition.x += 50;
    w.Frames(1);
    EXPECT_EQ(rows[0]->GetComponent<RectTransform>()->ScreenRect().x, 200);
    // ...and showing an entry relays the list before the next tap lands.
    rows[1]->SetActive(true);
    // With all three rows shown, the last covers 125 to 175 below the top, so 140 hits it. In the
    // old layout it ended at 115 and the tap would miss.
    EXPECT_EQ(events().Tap({300, 1080 - 140}), rows[2]);
    // The new layout also takes back the nudge of 50.
    EXPECT_EQ(rows[0]->GetComponent<RectTransform>()->ScreenRect().x, 150);
}

TEST_F(UiLayout, GridFillsRowsFromTheTopLeft) {
    GameObject* grid = Box(&root(), "Slots", {960, 540}, {330, 400});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    // Cells take this size whatever their own is; the ones below are made 1 x 1. Three of them
    // with two gaps need 320 of the 330, and a fourth would need 430.
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(Box(grid, "Cell" + std::to_string(i), {0, 0}, {1, 1}));
    }
    g->RebuildImmediate();
    // Three columns fit in 330; the grid's top left is (795, 740).
    EXPECT_EQ(cells[2]->GetComponent<RectTransform>()->ScreenRect(), (Rect{795 + 220, 640, 100, 100}));
    // The fourth cell starts the second row: 740 - 100 - 10 - 100 = 530 for its lower edge. With
    // two fixed columns the third cell takes this place.
    EXPECT_EQ(cells[3]->GetComponent<RectTransform>()->ScreenRect(), (Rect{795, 530, 100, 100}));
    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 2;
    g->RebuildImmediate();
    EXPECT_EQ(cells[2]->GetComponent<RectTransform>()->ScreenRect(), (Rect{795, 530, 100, 100}));
}

TEST_F(UiLayout, WorldAnchoredPlacementGoesThroughTheMainCamera) {
    GameObject* cam = w.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5; // 10 high, 17.78 wide at 16:9
    cam->transform().localPosition = {2, 0, -10};
    auto* canvasRect = root().GetComponent<RectTransform>();

    // A point 2.5 units above the camera centre is a quarter of the view up: 270 canvas units.
    EXPECT_EQ(UiPlacement::WorldToCanvas(w, {2, 2.5f, 0}, *canvasRect), (Vector2{0, 270}));
    GameObject* prompt = CreateUiObject(w, "Prompt", &root());
    auto* rt = prompt->GetComponent<RectTransform>();
    UiPlacement::PlaceOverWorldPoint(w, *rt, {2, 2.5f, 0}, *canvasRect, {0, 80});
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{0, 350}));
    EXPECT_EQ(rt->ScreenRect().center(), (Vector2{960, 540 + 350}));

    // Canvas units are not pixels once the canvas scales.
    auto* scaler = root().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    w.Context<Screen>() = {960, 540};
    // Still 270, as the canvas is 1080 units high on the smaller screen too. Screen points do
    // change: 50 pixels right of the centre are 100 units at half scale.
    EXPECT_EQ(UiPlacement::WorldToCanvas(w, {2, 2.5f, 0}, *canvasRect), (Vector2{0, 270}));
    EXPECT_EQ(UiPlacement::ScreenToCanvas({480 + 50, 270}, *canvasRect), (Vector2{100, 0}));
    UiPlacement::PlaceAtScreenPoint(*rt, {480, 270 + 25});
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{0, 50}));
}

} // namespace
} // namespace vesk::testing
