/*
 * Checks how a character offers a conversation through one talk button shared by all characters.
 * The fixture builds the managers, the button, a player and two characters; moving the player into
 * a trigger area makes that character claim the button, and a tap goes through the event system to
 * its conversation. The game status is the lock: a conversation sets CONVERSATION, EndConversation
 * returns it to NOTING, and other states keep the button hidden. The button is shown or hidden
 * again on later steps, so tests run frames after changing a state before they look.
 */
#include "world/NPCController.h"
#include "core/GameManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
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
#include "world/PlayerController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace vesk {
namespace {

using testing::TestWorld;
using Status = GameManager::GameStatus;

// The smallest controller that has the parameters a conversation touches; the tests watch "speed"
// fall to 0.
constexpr const char* kPlayerAnimator = R"({"controllers": [{
  "name": "Player", "defaultState": "idle",
  "parameters": [{"name": "speed", "type": "float"}, {"name": "isRun", "type": "bool"}],
  "states": [{"name": "idle", "length": 1, "loop": true}]
}]})";

// Two conversations with different titles, so a test can tell whose was started.
constexpr const char* kDatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko"]},
  "actors": [{"name": "Player", "player": true}, {"name": "Npc"}],
  "variables": [{"name": "oldManIndex", "type": "int", "initial": 2}],
  "conversations": [
    {"title": "OldMan", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]},
    {"title": "Other", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]}]
})";

// Two characters at x 2 and x 6, each with a "NPCController" child holding its trigger area,
// its conversation trigger and its talk trigger; one shared talk button; the player at x -6.
class NpcTest : public ::testing::Test {
protected:
    NpcTest() {
        // The animation controller and the conversations are loaded before the build, so the
        // objects that refer to them by name find them.
        EXPECT_TRUE(w.Context<AnimatorControllers>()
                        .LoadControllers(nlohmann::json::parse(kPlayerAnimator), "player")
                        .empty());
        EXPECT_TRUE(dialogue().LoadDatabase({{"db.json", kDatabase}}, {.checkMethods = false}).ok);
        w.BeginBuild();
        gm = w.CreateObject("Managers")->AddComponent<GameManager>();
        ui = w.CreateObject("UI")->AddComponent<UIManager>();
        bottomPanel = w.CreateObject("BagPanel");
        bottomPanel->SetActive(false);
        // UIManager looks at this list for open bottom panels; activating the one panel in it is
        // how a test creates that lock.
        ui->BottomUIList = {bottomPanel};
        language = w.CreateObject("Language")->AddComponent<languageController>();
        w.CreateObject("Ads")->AddComponent<AdManager>();
        GameObject* cam = w.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();

        GameObject* canvas = CreateUiObject(w, "Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* buttonObject = CreateUiObject(w, "TalkButton", canvas);
        buttonObject->AddComponent<Image>();
        button = buttonObject->AddComponent<Button>();
        target = buttonObject->AddComponent<UiTargetManager>();
        target->CanvasRect = canvas->GetComponent<RectTransform>();
        label = CreateUiObject(w, "Text", buttonObject)->AddComponent<Text>();
        talkButton = buttonObject;

        GameObject* body = w.CreateObject("Player");
        body->SetTag("player");
        body->transform().SetPosition({-6, 0, 0});
        // Kinematic, so the player stays exactly where a test puts it, while still having the body
        // that trigger events depend on.
        body->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        body->AddComponent<BoxCollider2D>();
        animator = body->AddComponent<Animator>();
        animator->controller = "Player";
        player = body->AddComponent<PlayerController>();
        gm->Player = body;
        gm->playerController = player;

        oldMan = MakeCharacter("OldMan", 2, "OldMan", NPCController::npcType::Small);
        other = MakeCharacter("Other", 6, "Other", NPCController::npcType::Big);
        w.EndBuild();
        w.Frames(1);
        // Filled after the first frame, so nothing done at start-up can overwrite the rows. Row 23
        // supplies the label of the talk button.
        language->LanguageList.assign(400, "");
        language->LanguageList[23] = "Talk";
        talkLabel = "Talk";
    }

    NPCController* MakeCharacter(const char* name, float x, const char* title, NPCController::npcType type) {
        GameObject* character = w.CreateObject(name);
        // The parent carries the position and the child sits on it, so a trigger of size 2 at x 2
        // covers 1 to 3, and one at x 6 covers 5 to 7. The two areas do not overlap.
        character->transform().SetPosition({x, 0, 0});
        GameObject* child = w.CreateObject("NPCController", character);
        auto* area = child->AddComponent<BoxCollider2D>();
        area->isTrigger = true;
        area->size = {2, 2};
        child->AddComponent<ConversationTrigger>()->conversation = title;
        auto* npc = child->AddComponent<NPCController>();
        // Both characters get the same button, which is why each has to take the other's listener
        // off when it claims it.
        npc->uiElement = talkButton;
        npc->NpcType = type;
        return npc;
    }

    // Moves the player in one jump; the two frames let a physics step report the areas left and
    // entered.
    void WalkTo(float x) {
        gm->Player->transform().SetPosition({x, 0, 0});
        w.Frames(2);
    }
    bool Shown() const { return talkButton->ActiveSelf(); }
    // Clicks through the event system, so whichever listener is registered at that moment runs, as
    // with a real tap.
    bool Tap() { return w.Context<EventSystem>().Click(*button); }
    DialogueSystem& dialogue() { return w.Context<DialogueSystem>(); }

    TestWorld w;
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
    languageController* language = nullptr;
    GameObject* bottomPanel = nullptr;
    Ref<GameObject> talkButton;
    Button* button = nullptr;
    UiTargetManager* target = nullptr;
    Text* label = nullptr;
    Animator* animator = nullptr;
    PlayerController* player = nullptr;
    NPCController* oldMan = nullptr;
    NPCController* other = nullptr;
    std::string talkLabel;
};

TEST_F(NpcTest, TappingTheTalkButtonStartsTheCharactersConversationUnderTheLock) {
    EXPECT_FALSE(Shown());
    WalkTo(2);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(oldMan->bStay);
    EXPECT_EQ(label->text, talkLabel);
    EXPECT_EQ(target->WorldObject.Get(), &oldMan->gameObject());
    // The margin above the character depends on its type: 80 for Small here, 115 for Big in the
    // next test.
    EXPECT_FLOAT_EQ(target->y_Margin, 80);
    EXPECT_EQ(gm->ConversationPrevObject.Get(), &oldMan->gameObject());

    // Set as if walking, so that the 0 read after the tap must have come from the conversation.
    animator->SetFloat("speed", 1);
    ASSERT_TRUE(Tap());
    EXPECT_EQ(dialogue().CurrentConversation(), "OldMan");
    EXPECT_EQ(dialogue().CurrentActor(), &oldMan->transform());
    EXPECT_EQ(gm->gameStatus, Status::CONVERSATION);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0); // standing
    EXPECT_FALSE(Shown());
    w.Frames(3);
    EXPECT_FALSE(Shown()); // not while the conversation runs

    // The conversation's end event in the scene calls EndConversation.
    dialogue().StopConversation();
    oldMan->EndConversation();
    EXPECT_EQ(gm->gameStatus, Status::NOTING);
    // The player has not left the area, so the button returns by itself on the next step without a
    // new entry.
    w.Frames(2);
    EXPECT_TRUE(Shown());
}

TEST_F(NpcTest, OnlyTheLastCharacterEnteredKeepsALiveButton) {
    WalkTo(2);
    ASSERT_EQ(button->onClick->RuntimeCount(), 1u);
    WalkTo(6); // out of the first area, into the second
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(oldMan->bStay);
    EXPECT_TRUE(other->bStay);
    // Still one listener: the old character's is gone. With two, a single tap would try to start
    // both conversations.
    EXPECT_EQ(button->onClick->RuntimeCount(), 1u);
    EXPECT_FLOAT_EQ(target->y_Margin, 115);
    ASSERT_TRUE(Tap());
    EXPECT_EQ(dialogue().CurrentConversation(), "Other");

    // Entering a second area while still in the first takes the first character's button away.
    dialogue().StopConversation();
    // Ends the lock that the tap set, because EndConversation is not called here.
    gm->gameStatus = Status::NOTING;
    WalkTo(-6);
    // The handlers are called directly, since the two areas lie too far apart for the player to
    // stand in both.
    oldMan->OnTriggerEnter2D(*gm->Player->GetComponent<BoxCollider2D>());
    other->OnTriggerEnter2D(*gm->Player->GetComponent<BoxCollider2D>());
    EXPECT_FALSE(oldMan->bStay);
    EXPECT_TRUE(other->bStay);
    EXPECT_EQ(button->onClick->RuntimeCount(), 1u);
}

TEST_F(NpcTest, TapsAndStepsUnderLocksWagonAndOnce) {
    WalkTo(2);
    // A tap while another conversation runs only hides the button.
    ASSERT_TRUE(dialogue().StartConversation("Other"));
    // The button is forced visible, because the running conversation would keep it hidden and
    // there would be nothing to tap.
    talkButton->SetActive(true);
    EXPECT_TRUE(Tap());
    EXPECT_EQ(dialogue().CurrentConversation(), "Other");
    EXPECT_FALSE(Shown());
    // Starting a conversation on the dialogue system alone does not set the lock, so NOTING shows
    // that the tap did not set it either.
    EXPECT_EQ(gm->gameStatus, Status::NOTING);
    dialogue().StopConversation();

    // Under any other lock a tap changes nothing.
    gm->gameStatus = Status::DO_QUEST;
    talkButton->SetActive(true);
    // Called directly, past the button, to show that the method itself refuses under a lock.
    oldMan->StartConverstation();
    EXPECT_FALSE(dialogue().IsConversationActive());
    EXPECT_EQ(gm->gameStatus, Status::DO_QUEST);
    w.Frames(2);
    EXPECT_FALSE(Shown());
    gm->gameStatus = Status::NOTING;
    w.Frames(2);
    EXPECT_TRUE(Shown());

    // A bottom panel keeps the button hidden.
    bottomPanel->SetActive(true);
    w.Frames(2);
    EXPECT_FALSE(Shown());
    bottomPanel->SetActive(false);

    // Pushing the wagon hides it on the next physics step.
    player->isPlayWagon = true;
    w.Frames(2);
    EXPECT_FALSE(Shown());
    player->isPlayWagon = false;

    // With isOnce the step never brings it back.
    oldMan->isOnce = true;
    w.Frames(2);
    EXPECT_FALSE(Shown());
    // Leaving and entering anew still shows it: isOnce stops the repeated showing, not the one on
    // entry.
    WalkTo(-6);
    WalkTo(2);
    EXPECT_TRUE(Shown());
}

TEST_F(NpcTest, EnteringWhilePushingTheWagonShowsNothing) {
    player->isPlayWagon = true;
    WalkTo(2);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(oldMan->bStay);
}

TEST_F(NpcTest, EndConversationKeepsAForcedLock) {
    // DO_FORCE survives, while CONVERSATION and DO_QUEST both go back to NOTING.
    for (Status s : {Status::DO_FORCE, Status::CONVERSATION, Status::DO_QUEST}) {
        gm->gameStatus = s;
        oldMan->EndConversation();
        EXPECT_EQ(gm->gameStatus, s == Status::DO_FORCE ? Status::DO_FORCE : Status::NOTING);
    }
}

TEST_F(NpcTest, StartCheckPlayerTurnsTheSpriteTowardThePlayer) {
    struct Case {
        float playerX;
        bool flipSprite;
        float scaleX;
    };
    // The character stands at x 2, so a player at -6 is on its left and one at 8 on its right.
    // Left gives 4 and right gives -4, and a flipped sprite swaps the signs.
    const Case cases[] = {{-6, false, 4}, {-6, true, -4}, {8, false, -4}, {8, true, 4}};
    GameObject* sprite = w.CreateObject("Sprite", &oldMan->gameObject());
    sprite->transform().localScale = {-4, 3, 1};
    oldMan->MoveObject = sprite;
    // Called by hand, because MoveObject is assigned after the fixture's first frame.
    oldMan->Start(); // remembers the sprite's scale
    for (const Case& c : cases) {
        gm->Player->transform().localPosition = {c.playerX, 0, 0};
        oldMan->isFlipSprite = c.flipSprite;
        oldMan->StartCheckPlayer();
        // The y scale of 3 is kept, x takes its sign from the side of the player, and z comes out
        // as 0, not the 1 it started with.
        EXPECT_EQ(sprite->transform().localScale, (Vector3{c.scaleX, 3, 0}));
    }
    oldMan->isFlipPossible = false;
    // A scale that no turn would produce, so any write to it would be noticed.
    sprite->transform().localScale = {1, 1, 1};
    oldMan->StartCheckPlayer();
    EXPECT_EQ(sprite->transform().localScale, (Vector3{1, 1, 1}));
}

} // namespace
} // namespace vesk
