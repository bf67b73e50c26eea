/*
 * Runs small HUD widgets in a simulated world and checks what a player would see or hear: a
 * mirrored button, an edge pointer, panel hooks, a flashlight switch, click sounds and panel
 * order. A scene struct builds the common objects; a test then adds its widget, fills in its
 * fields, steps the world by frames and reads the result. The managed scene extends the plain one
 * with a game manager and a player, for the widgets that change game state. Some effects are
 * checked with no frame in between, which pins them to the call itself and not to a later update.
 */
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "presentation/ClickSound.h"
#include "presentation/DisablePanelAnimaition.h"
#include "presentation/FlashLIghtOnOff.h"
#include "presentation/GameStatusUI.h"
#include "presentation/SetAsLastSibling.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/UiTargetManager.h"
#include "presentation/Window_ArrowPointer.h"
#include "support/TestWorld.h"
#include "world/PlayerController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace vesk {
namespace {

using testing::TestWorld;
using Status = GameManager::GameStatus;

// Compares component by component with a tolerance of 1e-5, because a scale that has been animated
// may carry rounding errors that an exact comparison would reject.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
    EXPECT_NEAR(actual.z, expected.z, 1e-5);
}

// One overlay canvas on the test world's screen.
struct HudScene {
    HudScene() {
        // The pixel numbers in the tests below rest on this size: 1024 px over a view 10 units
        // high is 102.4 px per unit, over 8 units it is 128.
        w.Context<Screen>() = {1024, 1024};
        canvas = CreateUiObject(w, "Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A button with a child "Text", like every prompt and bubble.
    Button* LabelledButton(const std::string& name, const std::string& text) {
        GameObject* o = CreateUiObject(w, name, canvas);
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        // The child has to be called "Text": LabelOf finds it by that name and dereferences the
        // result without a check.
        CreateUiObject(w, "Text", o)->AddComponent<Text>()->text = text;
        return b;
    }
    static Text& LabelOf(Button& b) { return *b.gameObject().FindChild("Text")->GetComponent<Text>(); }
    EventSystem& events() { return w.Context<EventSystem>(); }

    // Holds the objects that the raw pointers here and in the derived scenes refer to, so those
    // pointers are good only as long as this member lives.
    TestWorld w;
    GameObject* canvas = nullptr;
};

// GoogleTest constructs a new fixture object for each test, so the HudScene constructor runs again
// and no test sees another's world.
class HudTest : public ::testing::Test, public HudScene {};

// ---------------------------------------------------------------- UiTargetManager

TEST_F(HudTest, AMirrorButtonShowsTheElementsTextAndRunsExactlyItsHandlers) {
    // WorldButton is filled in between BeginBuild and EndBuild, after AddComponent but before the
    // first frame.
    w.BeginBuild();
    Button* element = LabelledButton("Bubble", "Talk");
    Button* mirror = LabelledButton("Mirror", "");
    // Both buttons come from the same helper and would otherwise share one position; moved away,
    // the mirror is what the click below hits.
    mirror->GetComponent<RectTransform>()->SetAnchoredPosition({300, 300});
    // Starts hidden, so that finding it active after one frame proves the widget switched it on.
    mirror->gameObject().SetActive(false);
    int mirrorOwn = 0;
    // A handler of the mirror's own, which must stay silent while the element is mirrored: the
    // click leaves this count at 0 and raises the element's to 1.
    mirror->onClick->AddListener([&] { mirrorOwn++; });
    auto* target = element->gameObject().AddComponent<UiTargetManager>();
    target->WorldButton = &mirror->gameObject();
    w.EndBuild();
    w.Frames(1);

    EXPECT_TRUE(mirror->gameObject().ActiveSelf());
    EXPECT_EQ(LabelOf(*mirror).text, "Talk");
    // Changed after the first copy, so the label has to be copied again on a later frame and not
    // just once at the start.
    LabelOf(*element).text = "Open";
    w.Frames(1);
    EXPECT_EQ(LabelOf(*mirror).text, "Open");

    int heard = 0;
    element->onClick->AddListener([&] { heard++; }); // added after enabling
    // The listener above was added after the mirror was set up. A copy of the handlers taken at
    // that time would leave the count at 0, so the click has to reach the element's current
    // handlers.
    ASSERT_TRUE(events().Click(*mirror));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(mirrorOwn, 0);

    // No frame runs before the check: hiding the element must take the mirror with it at once.
    element->gameObject().SetActive(false);
    EXPECT_FALSE(mirror->gameObject().ActiveSelf());
}

TEST_F(HudTest, WithoutAWorldObjectTheElementStaysWhereTheLayoutPutIt) {
    // With a camera present, the unchanged position below can be put down to the missing
    // WorldObject alone.
    w.CreateObject("Main Camera")->AddComponent<Camera>();
    Button* element = LabelledButton("Prompt", "");
    auto* rect = element->GetComponent<RectTransform>();
    rect->SetAnchoredPosition({-120, 75});
    auto* target = element->gameObject().AddComponent<UiTargetManager>();
    target->CanvasRect = canvas->GetComponent<RectTransform>();
    // Several frames, so that a small shift per frame would add up and show.
    w.Frames(3);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{-120, 75}));

    GameObject* npc = w.CreateObject("Npc");
    npc->transform().SetPosition({1, -1, 0});
    target->WorldObject = npc;
    target->y_Margin = 80;
    w.Frames(1);
    // 1024 px over the default lens (10 units high): 102.4 px per unit.
    EXPECT_NEAR(rect->anchoredPosition().x, 102.4f, 1e-3);
    // The margin is in pixels and is added after scaling: one unit down is -102.4, and 80 more
    // gives -22.4.
    EXPECT_NEAR(rect->anchoredPosition().y, -102.4f + 80, 1e-3);
}

// ---------------------------------------------------------------- Window_ArrowPointer

// A camera of 8 x 8 units on the 1024 px screen: 128 px per unit, the centre at (512, 512).
class ArrowPointerTest : public HudTest {
protected:
    ArrowPointerTest() {
        w.CreateObject("UI")->AddComponent<UIManager>();
        GameObject* cam = w.CreateObject("Main Camera");
        // Ten units back from the plane z = 0, where the targets are placed.
        cam->transform().SetPosition({0, 0, -10});
        // The orthographic size is half the height of the view, so 4 gives the 8 units.
        cam->AddComponent<Camera>()->orthographicSize = 4;
        GameObject* pointerObject = CreateUiObject(w, "Pointer", canvas);
        image = pointerObject->AddComponent<Image>();
        rect = pointerObject->GetComponent<RectTransform>();
        target = w.CreateObject("Target");
        // The arrow's fields are set right after it is added, and no frame runs in this
        // constructor, so a test's first frame already works with the full set.
        arrow = w.CreateObject("Arrow")->AddComponent<Window_ArrowPointer>();
        arrow->arrowSprite = "arrow";
        arrow->crossSprite = "cross";
        arrow->yMargine = 30;
        arrow->pointer = pointerObject;
        arrow->pointerImage = image;
        arrow->pointerRectTransform = rect;
        arrow->targetTransfrom = target;
    }
    Image* image = nullptr;
    RectTransform* rect = nullptr;
    GameObject* target = nullptr;
    Window_ArrowPointer* arrow = nullptr;
};

TEST_F(ArrowPointerTest, CrossOverAVisibleTargetArrowClampedToTheEdgeOtherwise) {
    struct Case {
        const char* what;
        Vector3 target;
        const char* sprite;
        Vector2 at;
        Vector3 scale;
        Vector2 pivot;
    };
    // Pixel position is 512 + 128 * units. The visible target at (1, 1) gives (640, 640), and the
    // margin of 30 lifts the cross to 670. At x = -3.84375 the result is 512 - 492 = 20, which
    // already counts as the border, so the arrow is shown, without the margin. Far targets are
    // clamped to 20 or 1004, that is 1024 - 20. At x = 3.90625 the result is 512 + 500 = 1012,
    // past 1004 but still on the screen, and it is not pulled back.
    const Case cases[] = {
        {"on screen, raised by the margin", {1, 1, 0}, "cross", {640, 670}, {0.5f, 1, 1}, {0.5f, 0.5f}},
        {"exactly 20 px from the left edge", {-3.84375f, 0, 0}, "arrow", {20, 512}, {1, 0.5f, 1}, {1, 0.5f}},
        {"beyond the top right", {10, 20, 0}, "arrow", {1004, 1004}, {1, 0.5f, 1}, {1, 0.5f}},
        {"beyond the bottom left", {-10, -10, 0}, "arrow", {20, 20}, {1, 0.5f, 1}, {1, 0.5f}},
        // Inside the right border but on the screen: kept where it is.
        {"in the right border", {3.90625f, 0, 0}, "arrow", {1012, 512}, {1, 0.5f, 1}, {1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same pointer serves all cases in turn, so the change from cross to arrow must also
        // rewrite the scale and pivot left by the case before.
        target->transform().SetPosition(c.target);
        w.Frames(1);
        EXPECT_EQ(image->sprite, c.sprite);
        Vector3 p = rect->transform().position();
        EXPECT_FLOAT_EQ(p.x, c.at.x);
        EXPECT_FLOAT_EQ(p.y, c.at.y);
        EXPECT_EQ(arrow->pointer->transform().localScale, c.scale);
        EXPECT_EQ(rect->pivot, c.pivot);
        // Neither sprite is turned towards the target; the rotation stays zero in all the cases.
        EXPECT_EQ(rect->transform().localEulerAngles, Vector3::zero());
    }
}

TEST_F(ArrowPointerTest, ShowPointsAtTheNewTargetATenthOfASecondLater) {
    arrow->HideObject();
    EXPECT_FALSE(arrow->pointer->ActiveSelf());
    GameObject* other = w.CreateObject("Other");
    arrow->Show(other, 45);
    // Target and margin change at once, while the pointer itself stays hidden until the delay has
    // passed.
    EXPECT_EQ(arrow->targetTransfrom.Get(), other);
    EXPECT_FLOAT_EQ(arrow->yMargine, 45);
    // Six frames make 0.1 s, so five are about 0.083 s and fall just short of the delay.
    w.Frames(5);
    EXPECT_FALSE(arrow->pointer->ActiveSelf());
    w.Frames(1); // 0.1 s
    EXPECT_TRUE(arrow->pointer->ActiveSelf());
}

// ---------------------------------------------------------------- DisablePanelAnimaition

TEST_F(HudTest, TheCloseHookHidesThePanelsAndAlwaysRaisesItsEvent) {
    for (bool onlyPanel : {false, true}) {
        SCOPED_TRACE(onlyPanel ? "only the panel" : "the panel and itself");
        GameObject* frame = w.CreateObject("Frame");
        GameObject* panel = w.CreateObject("Panel");
        auto* hooks = frame->AddComponent<DisablePanelAnimaition>();
        hooks->isOnlyPanel = onlyPanel;
        hooks->panel = panel;
        int ended = 0;
        hooks->EndAnimationEventHandler.Add([&] { ended++; });

        hooks->EndAniamtion();
        // With isOnlyPanel set the frame stays active, otherwise it hides itself as well; the
        // panel is hidden and the event raised in both cases.
        EXPECT_EQ(frame->ActiveSelf(), onlyPanel);
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(HudTest, TheOpenHooksBounceShowAndRaiseTheirEvents) {
    GameObject* frame = w.CreateObject("Frame");
    // An uneven scale shows that the bounce returns to the scale it started from and not to (1, 1,
    // 1).
    frame->transform().localScale = {2, 1, 1};
    GameObject* next = w.CreateObject("Next");
    next->SetActive(false);
    auto* hooks = frame->AddComponent<DisablePanelAnimaition>();
    hooks->OpenPanel = next;
    int started = 0, animStarted = 0;
    hooks->StartAnimationEventHandler.Add([&] { started++; });
    hooks->StartAnimEventHandler.Add([&] { animStarted++; });

    hooks->StartEndAnimation();
    EXPECT_EQ(started, 1);
    // The bounce adds 0.15 to each axis at once: 2 becomes 2.15, where multiplying by 1.15 would
    // give 2.3.
    ExpectNear(frame->transform().localScale, {2.15f, 1.15f, 1.15f});
    // After 0.75 s the bounce has run its course and the starting scale is back.
    w.Advance(0.75);
    ExpectNear(frame->transform().localScale, {2, 1, 1});

    hooks->EvnetStart();
    EXPECT_EQ(animStarted, 1);
    hooks->OpenClosePanel();
    EXPECT_TRUE(next->ActiveSelf());
}

// ---------------------------------------------------------------- GameStatusUI

constexpr const char* kWorkAnimator = R"({"controllers": [{"name": "Player", "defaultState": "idle",
  "parameters": [{"name": "isworking", "type": "bool"}],
  "states": [{"name": "idle", "length": 1, "loop": true}]}]})";

// The game manager with a player that has the working pose.
struct ManagedScene : HudScene {
    ManagedScene() {
        // Loaded before the Animator exists, because the Animator refers to its controller by the
        // name "Player".
        w.Context<AnimatorControllers>().LoadControllers(nlohmann::json::parse(kWorkAnimator), "player");
        w.BeginBuild();
        gm = w.CreateObject("Managers")->AddComponent<GameManager>();
        GameObject* body = w.CreateObject("Player");
        animator = body->AddComponent<Animator>();
        animator->controller = "Player";
        player = body->AddComponent<PlayerController>();
        player->FlashLight = w.CreateObject("FlashLight", body);
        // The manager gets its player before EndBuild, so the links are in place for the first
        // frame.
        gm->Player = body;
        gm->playerController = player;
        w.EndBuild();
        w.Frames(1);
    }
    GameManager* gm = nullptr;
    Animator* animator = nullptr;
    PlayerController* player = nullptr;
};

// The scene's constructor has already run one frame, so widgets added in these tests join a game
// that is under way.
class ManagedHudTest : public ::testing::Test, public ManagedScene {};

TEST_F(ManagedHudTest, AMiniGamePanelLocksInputAndTheCloseFreesItEvenDuringAConversation) {
    constexpr const char* db = R"({"settings": {"defaultLanguage": "ko", "languages": ["ko"]},
      "actors": [{"name": "Player", "player": true}, {"name": "Npc"}],
      "conversations": [{"title": "Talk", "actor": "Npc", "conversant": "Player",
                         "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]}]})";
    ASSERT_TRUE(w.Context<DialogueSystem>().LoadDatabase({{"db.json", db}}, {.checkMethods = false}).ok);
    GameObject* panel = w.CreateObject("Panel");
    // Hidden before the component is added, so the flag can be set before the panel is first
    // shown.
    panel->SetActive(false);
    auto* status = panel->AddComponent<GameStatusUI>();
    status->isGameStateChange = true;

    panel->SetActive(true);
    EXPECT_EQ(gm->gameStatus, Status::DO_QUEST);
    EXPECT_TRUE(animator->GetBool("isworking"));

    ASSERT_TRUE(w.Context<DialogueSystem>().StartConversation("Talk"));
    // The running conversation and this status must not hold the panel back: closing it still puts
    // the status to NOTING and ends the working pose.
    gm->gameStatus = Status::CONVERSATION;
    panel->SetActive(false);
    EXPECT_EQ(gm->gameStatus, Status::NOTING);
    EXPECT_FALSE(animator->GetBool("isworking"));

    status->isGameStateChange = false;
    // Neither of the two values the panel writes, DO_QUEST and NOTING, so a write on showing or
    // hiding would be noticed.
    gm->gameStatus = Status::DO_SOMETHING;
    panel->SetActive(true);
    panel->SetActive(false);
    EXPECT_EQ(gm->gameStatus, Status::DO_SOMETHING); // the pose only
}

TEST(GameStatusUiTeardown, APanelHiddenAfterTheGameManagerHasGoneWritesNothing) {
    {
        TestWorld w;
        w.BeginBuild();
        w.CreateObject("Managers")->AddComponent<GameManager>();
        w.CreateObject("Panel")->AddComponent<GameStatusUI>()->isGameStateChange = true;
        w.EndBuild();
        w.Frames(1);
        // Confirms that the panel did take hold of the status, so that its hiding during the
        // teardown has something to undo.
        ASSERT_EQ(GameManager::Instance()->gameStatus, Status::DO_QUEST);
        // The world takes the game manager down before the panel, as a scene teardown does.
    }
    EXPECT_EQ(GameManager::Instance(), nullptr);

    TestWorld w;
    GameObject* managers = w.CreateObject("Managers");
    managers->AddComponent<GameManager>();
    GameObject* panel = w.CreateObject("Panel");
    panel->AddComponent<GameStatusUI>()->isGameStateChange = true;
    w.Destroy(managers);
    // Gives the world a frame to carry out Destroy, so that the manager is gone before the panel
    // is switched.
    w.Frames(1);
    ASSERT_EQ(GameManager::Instance(), nullptr);
    panel->SetActive(false);
    panel->SetActive(true);
    // Both the hide and the show ran without a manager; a hook that threw on the null instance
    // would be counted here.
    EXPECT_EQ(w.CaughtExceptions(), 0);
}

// ---------------------------------------------------------------- FlashLIghtOnOff and ClickSound

// The sound manager with the two sources these widgets use.
struct Sounds {
    explicit Sounds(World& w) {
        manager = w.CreateObject("Sounds")->AddComponent<SoundsManager>();
        manager->Touch = Source(w, "touch");
        manager->FlashLIght = Source(w, "flash");
    }
    static AudioSource* Source(World& w, const std::string& clip) {
        auto* s = w.CreateObject(clip)->AddComponent<AudioSource>();
        // Without this a source could play by itself when it starts and spoil the counts, which
        // are looked up by clip name.
        s->playOnAwake = false;
        s->clip = clip;
        return s;
    }
    SoundsManager* manager = nullptr;
};

TEST_F(ManagedHudTest, TheFlashlightSwitchStartsOffWhateverWasSavedAndDrivesThePlayer) {
    SaveManager::Store(w).SetBool("bTurn", true);
    Sounds sounds(w);
    auto* image = CreateUiObject(w, "Icon", canvas)->AddComponent<Image>();
    auto* text = CreateUiObject(w, "OnOff", canvas)->AddComponent<Text>();
    player->FlashLight->SetActive(true);
    auto* hud = w.CreateObject("FlashSwitch")->AddComponent<FlashLIghtOnOff>();
    // The saved value, the lamp and this field all say "on", so the "off" found after the first
    // frame is the widget's own doing.
    hud->bTurn = true;
    hud->OnSprite = "lamp_on";
    hud->OffSprite = "lamp_off";
    hud->m_image = image;
    hud->OnOffText = text;
    w.Frames(1);

    EXPECT_FALSE(hud->bTurn);
    EXPECT_EQ(image->sprite, "lamp_off");
    EXPECT_EQ(text->text, "off");
    EXPECT_FALSE(player->FlashLight->ActiveSelf());

    hud->Turn();
    EXPECT_TRUE(hud->bTurn);
    EXPECT_EQ(image->sprite, "lamp_on");
    EXPECT_EQ(text->text, "on");
    EXPECT_TRUE(player->FlashLight->ActiveSelf());
    // One play for one Turn: switching the lamp off at the start made no sound.
    EXPECT_EQ(w.Context<AudioSystem>().recorder().Count("flash"), 1u);

    // Stores the opposite of the current state, so the true read back can come only from the save
    // made on going to the background.
    SaveManager::Store(w).SetBool("bTurn", false);
    w.GoToBackground();
    EXPECT_TRUE(SaveManager::Store(w).GetBool("bTurn"));

    hud->Turn();
    EXPECT_EQ(text->text, "off");
    EXPECT_FALSE(player->FlashLight->ActiveSelf());
    // The switch is now off while the store still says on, so a save at this point would turn the
    // stored value to false.
    w.ReturnToForeground(); // the return is not a pause: nothing saved
    EXPECT_TRUE(SaveManager::Store(w).GetBool("bTurn"));
}

TEST_F(HudTest, ClickSoundGivesItsButtonTheTouchSound) {
    Sounds sounds(w);
    Button* button = LabelledButton("Ok", "OK");
    button->gameObject().AddComponent<ClickSound>();
    // Lets the widget start and attach itself to the button before the first click.
    w.Frames(1);
    ASSERT_TRUE(events().Click(*button));
    w.Frames(1);
    ASSERT_TRUE(events().Click(*button));
    // Two clicks give exactly two plays, so the sound is attached once and is not used up by the
    // first click.
    EXPECT_EQ(w.Context<AudioSystem>().recorder().Count("touch"), 2u);
}

// ---------------------------------------------------------------- SetAsLastSibling

TEST_F(HudTest, APanelComesToTheFrontEachTimeItIsShown) {
    GameObject* popup = CreateUiObject(w, "Popup", canvas);
    popup->AddComponent<SetAsLastSibling>();
    // Hidden before "Hud" is added, so the new object becomes the last child and the popup has to
    // move past it. The last sibling is drawn on top.
    popup->SetActive(false);
    CreateUiObject(w, "Hud", canvas);
    popup->SetActive(true);
    EXPECT_EQ(canvas->children().back(), popup);

    popup->SetActive(false);
    // A hidden panel does not keep its place at the end, so the move has to be repeated on the
    // next showing.
    CreateUiObject(w, "Bag", canvas);
    EXPECT_NE(canvas->children().back(), popup);
    popup->SetActive(true);
    EXPECT_EQ(canvas->children().back(), popup);
}

} // namespace
} // namespace vesk
