/*
 * Checks the base class of interactable objects through a small bed subclass: when its prompt
 * button shows, where it sits, what it says and what a tap does. The fixture builds a camera, a
 * canvas with one prompt, the managers and a player; walking the player into the bed's trigger
 * runs the enter handler, which binds the prompt, and walking out runs the exit handler, which
 * releases it. While the player stays inside, the enter handler repeats on physics steps and a
 * per-frame step reconciles the prompt with the locks. Hence tests change a state, run a frame or
 * two, and then look.
 */
#include "world/ObjectChekcer.h"
#include "core/GameManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "presentation/UIManager.h"
#include "presentation/UiTargetManager.h"
#include "presentation/languageController.h"
#include "publisher/services/AdManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace vesk {
namespace {

using testing::TestWorld;
using Status = GameManager::GameStatus;
using Room = GameManager::RoomPosition;

// An interactable as every subclass builds one: its prompt from the enter handler, hidden by the
// exit handler, a Click of its own behind the advertising gate.
class TestBed : public ObjectChekcer {
    VESK_COMPONENT(TestBed, ObjectChekcer)
public:
    Ref<GameObject> uiElement;
    int actions = 0;
    // Starts at -1, so an action that did not run can be told from one that ran with no
    // advertisement shown.
    int adsShownBeforeAction = -1;

    void Start() override {
        // Both handlers are registered here; the base raises them when the player enters, stays in
        // or leaves the area.
        OnEnterObjectEventHandler.Add(this, &TestBed::Bed_OnEnterObjectEventHandler);
        OnExitObjectEventHandelr.Add(this, &TestBed::Bed_OnExitObjectEventHandelr);
    }

    void Click() {
        // A false result ends the tap here, so the action does not happen on that tap.
        if (!AdGate()) {
            return;
        }
        actions++;
        // Copies the advertisement count at the moment of the action, which lets a test prove that
        // the gate came first.
        adsShownBeforeAction = AdManager::Instance()->showPopAdsCalls;
    }

private:
    Button& PromptButton() { return *uiElement->GetComponent<Button>(); }
    void Bed_OnEnterObjectEventHandler() {
        // This handler runs again on each physics step while the player stays. Without clearing
        // first, listeners would pile up and one tap would run Click many times.
        PromptButton().onClick->RemoveAllListeners();
        // The 100 lifts the prompt above the object. The 30 shifts it along x, which takes effect
        // only while oldManIndex says the story has not begun.
        SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), 100, 30);
        PromptButton().onClick->AddListener(this, &TestBed::Click);
    }
    void Bed_OnExitObjectEventHandelr() {
        DisableObject(uiElement.Get());
        // Removing the listener matters as well as hiding: the prompt is shared, and a later tap
        // must not reach an object the player has left.
        PromptButton().onClick->RemoveAllListeners();
    }
};
VESK_DEFINE_COMPONENT(TestBed, "TestBed")

// A subclass with its own per-frame step: the base's prompt step no longer runs for it.
class SelfManagedBed : public TestBed {
    VESK_COMPONENT(SelfManagedBed, TestBed)
public:
    // Replaces the base step without calling it, so nothing hides this bed's prompt under a lock;
    // the counter shows that the override ran.
    void Update() override { updates++; }
    int updates = 0;
};
VESK_DEFINE_COMPONENT(SelfManagedBed, "SelfManagedBed")

constexpr const char* kDatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko"]},
  "actors": [{"name": "Player", "player": true}, {"name": "Npc"}],
  "variables": [{"name": "oldManIndex", "type": "int", "initial": 2}],
  "conversations": [{"title": "Talk", "actor": "Npc", "conversant": "Player",
                     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]}]
})";

// A 1920 x 1080 screen over a camera showing 10 units of height (108 px per unit), one prompt
// button on the canvas, the managers, the player outside and a bed at (2, 0).
class InteractableTest : public ::testing::Test {
protected:
    InteractableTest() {
        // Loaded before the build, so the variable oldManIndex exists, with the value 2, before
        // any prompt asks for it.
        auto loaded = dialogue().LoadDatabase({{"db.json", kDatabase}}, {.checkMethods = false});
        EXPECT_TRUE(loaded.ok);
        w.BeginBuild();
        gm = w.CreateObject("Managers")->AddComponent<GameManager>();
        ui = w.CreateObject("UI")->AddComponent<UIManager>();
        bottomPanel = w.CreateObject("BagPanel");
        bottomPanel->SetActive(false);
        // An active object in this list counts as an open bottom panel, which is one of the locks.
        ui->BottomUIList = {bottomPanel};
        language = w.CreateObject("Language")->AddComponent<languageController>();
        ads = w.CreateObject("Ads")->AddComponent<AdManager>();

        GameObject* cam = w.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();

        GameObject* canvas = CreateUiObject(w, "Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* promptObject = CreateUiObject(w, "Prompt", canvas);
        promptObject->AddComponent<Image>();
        button = promptObject->AddComponent<Button>();
        target = promptObject->AddComponent<UiTargetManager>();
        // The prompt's position is worked out relative to this rectangle, in canvas units.
        target->CanvasRect = canvas->GetComponent<RectTransform>();
        label = CreateUiObject(w, "Text", promptObject)->AddComponent<Text>();
        promptObject->SetActive(false);
        prompt = promptObject;

        GameObject* playerObject = w.CreateObject("Player");
        // Lower case on purpose: "Player" with a capital does not count, as a test below shows.
        playerObject->SetTag("player");
        playerObject->transform().SetPosition({-6, 0, 0});
        // A kinematic body is not pulled by gravity, so the player stays where WalkTo puts it.
        playerObject->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        playerObject->AddComponent<BoxCollider2D>();
        player = playerObject;
        w.EndBuild();
        w.Frames(1);
        // The rows the game manager's start filled from the table, replaced by known texts.
        language->LanguageList.assign(30, "");
        // Row 8 holds the prompt text for the object type bed.
        language->LanguageList[8] = "Sleep";
    }

    // Builds the bed as T, so a test can ask for a subclass with its own per-frame step and still
    // get the same area and prompt.
    template <typename T = TestBed>
    T* MakeBed(const std::string& name = "Bed") {
        GameObject* o = w.CreateObject(name);
        o->transform().SetPosition({2, 0, 0});
        auto* area = o->AddComponent<BoxCollider2D>();
        area->isTrigger = true;
        area->size = {2, 2};
        T* bed = o->AddComponent<T>();
        // Set before any frame runs, since the handlers use the prompt without a null check.
        bed->uiElement = prompt.Get();
        return bed;
    }

    // Two frames hold at least one physics step.
    void WalkTo(Vector3 p) {
        player->transform().SetPosition(p);
        w.Frames(2);
    }
    bool PromptShown() const { return prompt->ActiveSelf(); }
    Vector2 PromptAt() const { return prompt->GetComponent<RectTransform>()->anchoredPosition(); }
    DialogueSystem& dialogue() { return w.Context<DialogueSystem>(); }
    EventSystem& events() { return w.Context<EventSystem>(); }

    TestWorld w;
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
    languageController* language = nullptr;
    AdManager* ads = nullptr;
    Camera* camera = nullptr;
    GameObject* bottomPanel = nullptr;
    Ref<GameObject> prompt;
    Button* button = nullptr;
    UiTargetManager* target = nullptr;
    Text* label = nullptr;
    Ref<GameObject> player;
};

TEST_F(InteractableTest, PromptShowsOnEnteringFollowsTheObjectAndHidesOnExitAndUnderTheLock) {
    TestBed* bed = MakeBed();
    // The player is still at -6, so this confirms that a bed alone shows no prompt.
    w.Frames(2);
    EXPECT_FALSE(PromptShown());

    WalkTo({2, 0, 0});
    ASSERT_TRUE(PromptShown());
    EXPECT_TRUE(bed->bStay);
    EXPECT_EQ(label->text, "Sleep");
    // Over the bed, 100 canvas units up; the caller's x margin counts only before the story starts.
    EXPECT_EQ(PromptAt(), (Vector2{216, 100}));

    // The bed is now 1 unit right of the camera and 0.5 below it: x is 108, and y is -54 + 100 =
    // 46.
    camera->transform().SetPosition({1, 0.5f, -10});
    w.Frames(1);
    EXPECT_EQ(PromptAt(), (Vector2{108, 46}));

    gm->gameStatus = Status::DO_QUEST;
    w.Frames(1);
    EXPECT_FALSE(PromptShown());
    gm->gameStatus = Status::NOTING;
    w.Frames(1);
    EXPECT_TRUE(PromptShown());

    WalkTo({-6, 0, 0});
    EXPECT_FALSE(PromptShown());
    EXPECT_FALSE(bed->bStay);
    // No listeners remain, so the exit handler really released the button and did not just hide
    // it.
    EXPECT_EQ(button->onClick->RuntimeCount(), 0u);
    prompt->SetActive(true); // even a stale button that shows does nothing now
    // The click itself is delivered, so the unchanged action count comes from the removed
    // listener.
    EXPECT_TRUE(events().Click(*button));
    EXPECT_EQ(bed->actions, 0);
}

TEST_F(InteractableTest, ATapRunsTheActionOnceAfterTheAdvertisingGate) {
    TestBed* bed = MakeBed();
    WalkTo({2, 0, 0});
    w.Frames(10); // the enter handler ran on every physics step meanwhile
    // Marks an advertisement as due; showing it clears the flag again, which is why the second tap
    // goes straight through.
    ads->isShowPop = true;

    ASSERT_TRUE(events().Click(*button));
    // Exactly one action after many physics steps shows that repeated entry did not stack
    // listeners.
    EXPECT_EQ(bed->actions, 1);
    EXPECT_EQ(ads->showPopAdsCalls, 1);
    EXPECT_EQ(bed->adsShownBeforeAction, 1);
    EXPECT_FALSE(ads->isShowPop);

    ASSERT_TRUE(events().Click(*button));
    EXPECT_EQ(bed->actions, 2);
    EXPECT_EQ(ads->showPopAdsCalls, 1); // nothing due: the gate lets the tap straight through
}

TEST_F(InteractableTest, EveryLockHidesThePromptWithinAFrameAndLiftingItShowsItAgain) {
    struct Case {
        const char* what;
        Status status;
        bool conversation;
        bool bottomPanel;
    };
    const Case cases[] = {
        {"DO_FORCE", Status::DO_FORCE, false, false},
        {"DO_SOMETHING", Status::DO_SOMETHING, false, false},
        {"DO_QUEST", Status::DO_QUEST, false, false},
        {"CONVERSATION", Status::CONVERSATION, false, false},
        {"DO_EVENT", Status::DO_EVENT, false, false},
        {"a conversation runs", Status::NOTING, true, false},
        {"a bottom panel is open", Status::NOTING, false, true},
    };
    MakeBed();
    WalkTo({2, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs the prompt visible at its start, which also confirms that the previous
        // lock was lifted completely.
        ASSERT_TRUE(PromptShown());
        gm->gameStatus = c.status;
        if (c.conversation) {
            ASSERT_TRUE(dialogue().StartConversation("Talk"));
        }
        // Runs for each case, so the panel is closed in those that do not use it.
        bottomPanel->SetActive(c.bottomPanel);
        w.Frames(1);
        EXPECT_FALSE(PromptShown());

        // Lifts all three kinds of lock, whichever this case used. The player has not moved, so
        // the prompt must return without a new entry.
        gm->gameStatus = Status::NOTING;
        dialogue().StopConversation();
        bottomPanel->SetActive(false);
        w.Frames(1);
        EXPECT_TRUE(PromptShown());
    }
}

TEST_F(InteractableTest, OnlyTheLastHallwayKeepsItsPromptThroughScriptedEvents) {
    struct Case {
        const char* object;
        Status status;
        bool shown;
    };
    const Case cases[] = {
        {"End_hallway_2", Status::DO_EVENT, true},
        {"End_hallway_2", Status::DO_FORCE, false},
        {"Bed", Status::DO_EVENT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.object << " " << static_cast<int>(c.status));
        TestBed* bed = MakeBed(c.object);
        WalkTo({2, 0, 0});
        ASSERT_TRUE(PromptShown());
        gm->gameStatus = c.status;
        w.Frames(3);
        EXPECT_EQ(PromptShown(), c.shown);
        gm->gameStatus = Status::NOTING;
        // Leaves the area before the bed is destroyed, so the exit handler hides the prompt and
        // the next case starts with it off and a single bed in the world.
        WalkTo({-6, 0, 0});
        w.Destroy(&bed->gameObject());
        w.Frames(1);
    }
}

TEST_F(InteractableTest, BeforeTheStoryStartsPromptsShowOnlyInTheOpeningRoomsWithTheirOwnMargin) {
    // Zero stands for the time before the story starts; the database sets 2, which is why the
    // other tests are not restricted by room.
    dialogue().SetVariable("oldManIndex", 0);
    MakeBed();
    gm->roomPosition = Room::port;
    WalkTo({2, 0, 0});
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(button->onClick->RuntimeCount(), 1u); // the listener is there, the button is not

    gm->roomPosition = Room::ship;
    // The player is already inside, so the repeated enter handler has to pick up the new room
    // without a fresh entry.
    w.Frames(2);
    ASSERT_TRUE(PromptShown());
    // The same place as in the first test plus the caller's x margin: 216 + 30 = 246.
    EXPECT_EQ(PromptAt(), (Vector2{246, 100}));
    EXPECT_EQ(label->text, "Sleep");
}

TEST_F(InteractableTest, TheLabelFollowsALanguageChangeInTheNextFrame) {
    MakeBed();
    WalkTo({2, 0, 0});
    // Changes the row while the prompt is up; a label written just once on entry would keep the
    // old text.
    language->LanguageList[8] = "Dormir";
    w.Frames(1);
    EXPECT_EQ(label->text, "Dormir");
}

TEST_F(InteractableTest, OnlyTheTagPlayerCounts) {
    for (const char* tag : {"Player", "Untagged"}) {
        SCOPED_TRACE(tag);
        player->SetTag(tag);
        TestBed* bed = MakeBed();
        WalkTo({2, 0, 0});
        EXPECT_FALSE(PromptShown());
        EXPECT_FALSE(bed->bStay);
        // Destroyed while the player is still inside, so the next round begins with one new bed
        // and the player outside.
        w.Destroy(&bed->gameObject());
        WalkTo({-6, 0, 0});
    }
}

TEST_F(InteractableTest, SubclassesThatManageThePromptThemselvesKeepItUnderAnyLock) {
    struct Case {
        const char* what;
        bool ownStep;
    };
    for (const Case& c : {Case{"own per-frame step", true}, Case{"bottom setting off", false}}) {
        SCOPED_TRACE(c.what);
        TestBed* bed = c.ownStep ? MakeBed<SelfManagedBed>() : MakeBed();
        // Each case turns off one mechanism: the first keeps the setting on but has its own
        // Update, the second keeps the base Update but switches the setting off.
        bed->isBottomSetting = c.ownStep;
        WalkTo({2, 0, 0});
        gm->gameStatus = Status::DO_QUEST;
        // Applies the status lock and a running conversation together; either would hide an
        // ordinary prompt within a frame.
        ASSERT_TRUE(dialogue().StartConversation("Talk"));
        w.Frames(3);
        EXPECT_TRUE(PromptShown());
        if (c.ownStep) {
            EXPECT_GT(static_cast<SelfManagedBed*>(bed)->updates, 0);
        }
        dialogue().StopConversation();
        gm->gameStatus = Status::NOTING;
        WalkTo({-6, 0, 0});
        // Leaving still hides the prompt, because that is the work of the exit handler and not of
        // the per-frame step.
        EXPECT_FALSE(PromptShown());
        w.Destroy(&bed->gameObject());
        w.Frames(1);
    }
}

} // namespace
} // namespace vesk
