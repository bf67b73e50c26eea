#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"

#include <functional>

namespace vesk::testing {
namespace {

// One button at (500, 500) that counts its clicks.
struct ButtonScene : UiScene {
    ButtonScene() {
        button = Btn(&root(), "Play", {500, 500});
        button->onClick->AddListener([this] { clicks++; });
    }
    Button* button = nullptr;
    int clicks = 0;
};

class UiRaycast : public ::testing::Test, public ButtonScene {};

TEST_F(UiRaycast, AFullScreenOverlaySwallowsTheClickUnlessItStopsBeingATarget) {
    struct Case {
        const char* name;
        std::function<void(Image& overlay)> arrange;
        bool reachesButton;
    };
    const Case cases[] = {
        {"overlay on top, even fully transparent", [](Image& o) { o.color = Color::clear(); }, false},
        {"raycast target off", [](Image& o) { o.raycastTarget = false; }, true},
        {"overlay hidden", [](Image& o) { o.gameObject().SetActive(false); }, true},
        {"overlay image disabled", [](Image& o) { o.SetEnabled(false); }, true},
        {"group with blocksRaycasts off above the overlay",
         [](Image& o) { o.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, true},
        {"group with alpha 0 but still blocking",
         [](Image& o) { o.gameObject().AddComponent<CanvasGroup>()->alpha = 0; }, false},
        {"overlay moved below the button", [](Image& o) { o.gameObject().SetSiblingIndex(0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonScene t;
        Image* overlay = t.FullScreen(&t.root(), "Blocker");
        c.arrange(*overlay);
        EXPECT_EQ(t.events().Click(*t.button), c.reachesButton);
        EXPECT_EQ(t.clicks, c.reachesButton ? 1 : 0);
    }
}

TEST_F(UiRaycast, CanvasOrderDecidesBetweenCanvasesAndSiblingOrderInsideOne) {
    // A second button exactly over the first, in the same canvas: the later sibling is on top.
    Button* cover = Btn(&root(), "Cover", {500, 500});
    EXPECT_EQ(events().Tap({500, 500}), &cover->gameObject());
    cover->gameObject().SetSiblingIndex(0);
    EXPECT_EQ(events().Tap({500, 500}), &button->gameObject());
    EXPECT_EQ(clicks, 1);

    // A canvas earlier in the hierarchy but with a higher sorting order covers this one...
    Canvas* popup = MakeCanvas("Popup", 5);
    popup->gameObject().SetSiblingIndex(0);
    Image* sheet = FullScreen(&popup->gameObject(), "Sheet");
    EXPECT_FALSE(events().Click(*button));
    // ...and one of lower order lies under it, even when later in the hierarchy.
    popup->sortingOrder = -1;
    EXPECT_TRUE(events().Click(*button));
    // Equal orders: the later canvas is on top.
    popup->sortingOrder = 0;
    popup->gameObject().SetSiblingIndex(5);
    EXPECT_EQ(events().Tap({500, 500}), &sheet->gameObject());

    // A nested canvas that overrides sorting leaves its parent's draw order.
    popup->sortingOrder = -1;
    Canvas* nested = MakeCanvas("Nested", 10, &popup->gameObject());
    Image* top = FullScreen(&nested->gameObject(), "Top");
    EXPECT_EQ(events().Tap({500, 500}), &button->gameObject());
    nested->overrideSorting = true;
    EXPECT_EQ(events().Tap({500, 500}), &top->gameObject());
}

TEST_F(UiRaycast, AControlThatCannotActStillTakesTheTap) {
    struct Case {
        const char* name;
        std::function<void(Button& front)> arrange;
    };
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"under a group that is not interactable",
         [](Button& b) { b.gameObject().AddComponent<CanvasGroup>()->interactable = false; }},
        {"component disabled", [](Button& b) { b.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonScene t;
        Button* front = t.Btn(&t.root(), "Front", {500, 500});
        int frontClicks = 0;
        front->onClick->AddListener([&] { frontClicks++; });
        c.arrange(*front);
        EXPECT_FALSE(t.events().Click(*front));
        EXPECT_FALSE(t.events().Click(*t.button)); // covered by the front button's image
        EXPECT_EQ(frontClicks, 0);
        EXPECT_EQ(t.clicks, 0);
    }
}

TEST_F(UiRaycast, TapsOnChildrenReachTheButtonAndGroupsLetTapsThroughTheirChildren) {
    GameObject* label = Box(&button->gameObject(), "Text", {100, 50}, {180, 80});
    label->AddComponent<Text>()->text = "Play";
    EXPECT_EQ(events().Tap({500, 500}), label);
    EXPECT_EQ(clicks, 1);

    // A panel over the button whose group does not block: its children take no taps.
    GameObject* panel = Box(&root(), "Panel", {960, 540}, {1920, 1080});
    panel->AddComponent<Image>();
    Img(panel, "Icon", {960 - 460, 540 - 40}, {50, 50});
    auto* group = panel->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_TRUE(events().Click(*button));
    // A nested group that ignores its parents blocks again for its own subtree.
    auto* inner = panel->children()[0]->AddComponent<CanvasGroup>();
    inner->ignoreParentGroups = true;
    EXPECT_EQ(events().Tap({500, 500}), panel->children()[0]);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiRaycast, ContentClippedByAMaskTakesNoTaps) {
    GameObject* view = Box(&root(), "View", {1500, 500}, {200, 200});
    view->AddComponent<RectMask2D>();
    Button* inside = Btn(view, "Row", {100, -100}, {200, 200}); // lies below the view
    EXPECT_EQ(events().Tap({1500, 350}), nullptr);
    view->GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(events().Tap({1500, 350}), &inside->gameObject());
}

TEST_F(UiRaycast, AHiddenButtonIsNotTappedAtAll) {
    Image* behind = Img(&root(), "Behind", {500, 500}, {400, 400});
    behind->gameObject().SetSiblingIndex(0);
    button->gameObject().SetActive(false);
    EXPECT_FALSE(events().Click(*button));
    EXPECT_TRUE(w.log().Contains("is not shown"));
}

TEST_F(UiRaycast, AFingerClicksInTheUiPhaseOfTheFrameItLifts) {
    Input& input = w.Context<Input>();
    input.BeginTouch(0, {500, 500});
    input.EndTouch(0, {500, 500});
    w.Frames(1);
    EXPECT_EQ(clicks, 0);
    w.Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiRaycast, WorldPointerHandlerHearsOnlyTouchesNoUiElementTook) {
    std::vector<std::pair<PointerPhase, Vector2>> heard;
    events().SetWorldPointerHandler([&](Vector2 p, PointerPhase phase) { heard.emplace_back(phase, p); });

    events().Tap({500, 500});
    EXPECT_TRUE(heard.empty());
    events().Tap({1500, 900});
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, PointerPhase::Down);
    EXPECT_EQ(heard[1].first, PointerPhase::Up);
    EXPECT_EQ(heard[1].second, (Vector2{1500, 900}));

    // A finger latched by Input: down, a drag every frame it is held or moved, up.
    heard.clear();
    Input& input = w.Context<Input>();
    input.BeginTouch(0, {100, 900});
    w.Frames(1);
    w.Frames(1);
    input.MoveTouch(0, {150, 900});
    w.Frames(1);
    input.EndTouch(0, {150, 900});
    w.Frames(1);
    std::vector<PointerPhase> phases;
    for (auto& h : heard) {
        phases.push_back(h.first);
    }
    EXPECT_EQ(phases, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Drag, PointerPhase::Drag,
                                                 PointerPhase::Up}));

    // A finger that went down on the interface stays the interface's, even off it.
    heard.clear();
    input.BeginTouch(1, {500, 500});
    w.Frames(1);
    input.MoveTouch(1, {1500, 900});
    w.Frames(1);
    input.EndTouch(1, {1500, 900});
    w.Frames(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(clicks, 1); // released elsewhere: no click
}

} // namespace
} // namespace vesk::testing
