/*
 * Drives the conversation triggers by putting a player's body in and out of trigger boxes and
 * reading back what the UI shows. TriggerRun builds the common scene, and ChainRun and AmbientRun
 * each add one kind of trigger to it. A test then moves the player with WalkTo, which also runs
 * the frames in which physics can notice the contact, moves the clock with Advance, and compares
 * bubble texts and active flags. The set-up has an order: the bubble template is in place and
 * inactive before the first frame runs, and the language rows are filled after that frame.
 */
#include "world/ConversationTriggers.h"
#include "platform/dialogue/ConversationBacktracker.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Selectable.h"
#include "presentation/UiManagerScene.h"
#include "presentation/UiTargetManager.h"

namespace vesk::testing {
namespace {

// The UI manager's bubble pool, a player far to the left with a kinematic body, and localized
// rows that name themselves.
struct TriggerRun {
    // The scene is built from the world, so the world has to stay declared above it: members are
    // constructed in this order and destroyed in reverse.
    TestWorld world;
    UiManagerScene scene;
    GameObject* player = nullptr;

    TriggerRun() : scene(world) {
        GameObject* templ = world.CreateObject("DialogueUITemp", world.CreateObject("Bubbles"));
        world.CreateObject("Text", templ)->AddComponent<Text>();
        templ->AddComponent<UiTargetManager>();
        templ->SetActive(false);
        scene.ui->DialogueUITemp = templ;
        player = scene.gm->Player.Get();
        player->SetTag("player");
        // Far outside the areas the tests put at x = 0, which reach from -1 to 1, so nothing fires
        // until a test walks the player in.
        player->transform().SetPosition({-20, 0, 0});
        player->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        player->AddComponent<BoxCollider2D>();
        world.Frames(1);
        scene.FillLanguageRows();
    }
    GameObject* Area(const char* name, float x) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition({x, 0, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {2, 2};
        return o;
    }
    // The move is a jump, with y and z set to 0, so areas between the old and the new place are
    // not crossed. The two frames give physics time to report the enter or exit before the caller
    // checks anything.
    void WalkTo(GameObject* who, float x) {
        who->transform().SetPosition({x, 0, 0});
        world.Frames(2);
    }
    // Shown bubbles over `speaker`, by text.
    std::vector<std::string> BubblesOver(GameObject* speaker) {
        std::vector<std::string> texts;
        for (const Ref<GameObject>& bubble : scene.ui->DialogueList) {
            // A pooled bubble can be in the list while hidden, and several speakers can have one
            // at once, so both the active flag and the followed object have to match.
            if (bubble->ActiveSelf() &&
                bubble->GetComponent<UiTargetManager>()->WorldObject.Get() == speaker) {
                texts.push_back(bubble->FindChild("Text")->GetComponent<Text>()->text);
            }
        }
        return texts;
    }
};

// ---------------------------------------------------------------- bubble chain

struct ChainRun : TriggerRun {
    std::vector<GameObject*> speakers;
    GameObject* area = nullptr;
    // Makes three speakers whatever the argument, but only as many line numbers as asked for,
    // counted from 1: lines = 2 gives {1, 2}. That is how a test gets lists of unequal length. The
    // closing frame comes after both lists are complete.
    explicit ChainRun(size_t lines) {
        area = Area("Chain", 0);
        auto* chain = area->AddComponent<SomeConversationTrigger>();
        for (int i = 0; i < 3; ++i) {
            GameObject* s = world.CreateObject("Speaker" + std::to_string(i));
            // Speakers start inactive, so a test can tell that it was the chain that switched one
            // on.
            s->SetActive(false);
            speakers.push_back(s);
            chain->ConversationList.push_back(s);
        }
        for (size_t i = 0; i < lines; ++i) {
            chain->ConversationIndexList.push_back(static_cast<int>(i) + 1);
        }
        world.Frames(1);
    }
    // Which speakers show a bubble now.
    std::vector<size_t> Speaking() {
        // Indices come out in ascending order, so a test can compare the result with a plain
        // literal such as {0, 1}.
        std::vector<size_t> now;
        for (size_t i = 0; i < speakers.size(); ++i) {
            if (!BubblesOver(speakers[i]).empty()) {
                now.push_back(i);
            }
        }
        return now;
    }
};

TEST(SomeConversationTrigger, ThreeSpeakersTalkOneSecondApartForThreeSecondsEachAndOnlyOnce) {
    ChainRun run(3);
    run.WalkTo(run.player, 0);
    EXPECT_EQ(run.Speaking(), (std::vector<size_t>{0}));
    EXPECT_TRUE(run.speakers[0]->ActiveSelf());
    EXPECT_EQ(run.BubblesOver(run.speakers[0]), (std::vector<std::string>{"row 408"}));
    run.world.Advance(1);
    EXPECT_EQ(run.Speaking(), (std::vector<size_t>{0, 1}));
    run.world.Advance(1);
    EXPECT_EQ(run.Speaking(), (std::vector<size_t>{0, 1, 2}));
    EXPECT_EQ(run.BubblesOver(run.speakers[2]), (std::vector<std::string>{"row 410"}));
    run.world.Advance(1.6); // 3 s, then the bubble's 0.5 s closing
    EXPECT_EQ(run.Speaking(), (std::vector<size_t>{1, 2}));
    // This ends at about 5.6 s. The bubbles opened at 1 s and 2 s last 3.5 s each with their
    // closing, so they are due to go at 4.5 s and 5.5 s.
    run.world.Advance(2);
    EXPECT_TRUE(run.Speaking().empty());

    // Out and in again: the chain does not replay.
    run.WalkTo(run.player, -20);
    run.WalkTo(run.player, 0);
    run.world.Advance(0.5);
    EXPECT_TRUE(run.Speaking().empty());
    // The disabled collider is what keeps the chain from replaying: no later enter can reach the
    // trigger.
    EXPECT_FALSE(run.area->GetComponent<BoxCollider2D>()->Enabled());
}

TEST(SomeConversationTrigger, StopsAtTheShorterOfItsTwoLists) {
    ChainRun run(2); // three speakers, two lines
    run.WalkTo(run.player, 0);
    // A third speaker would have started at 2 s, so at 2.5 s its silence means the chain has ended
    // and is not merely late. The first two bubbles are still within their 3 s.
    run.world.Advance(2.5);
    EXPECT_EQ(run.Speaking(), (std::vector<size_t>{0, 1}));
    EXPECT_FALSE(run.speakers[2]->ActiveSelf());
    EXPECT_EQ(run.world.CaughtExceptions(), 0);
}

// ---------------------------------------------------------------- ambient bubble

struct AmbientRun : TriggerRun {
    GameObject* bubble = nullptr;
    GameObject* area = nullptr;
    AmbientRun() {
        GameObject* canvas = world.CreateObject("AmbientCanvas");
        bubble = world.CreateObject("AmbientBubble", canvas);
        bubble->AddComponent<UiTargetManager>();
        auto* show = bubble->AddComponent<TweenAnimation>();
        show->animationType = TweenAnimationType::Scale;
        show->endValueV3 = {1, 1, 1};
        show->autoKill = false;
        world.CreateObject("Text", bubble)->AddComponent<Text>();
        bubble->SetActive(false);
        area = Area("Fountain", 0);
        auto* ambient = area->AddComponent<AutoConversation>();
        ambient->ConverstationUI = bubble;
        ambient->ConverstationIndex = 2;
        world.Frames(1);
    }
    std::string Line() const { return bubble->FindChild("Text")->GetComponent<Text>()->text; }
};

TEST(AutoConversation, ShowsItsLineWhileThePlayerStaysAndHidesThreeQuartersOfASecondAfter) {
    AmbientRun run;
    run.WalkTo(run.player, 0);
    EXPECT_TRUE(run.bubble->ActiveSelf());
    EXPECT_EQ(run.Line(), "row 429");
    EXPECT_EQ(run.bubble->GetComponent<UiTargetManager>()->WorldObject.Get(), run.area);

    // The row is changed while the bubble is up, which shows that the text is read again during
    // the stay and not just on entering.
    run.scene.lang->LanguageList[429] = "another language";
    run.world.Frames(2);
    EXPECT_EQ(run.Line(), "another language");

    run.WalkTo(run.player, -20);
    // The hide is due 0.75 s after the exit. The two frames inside WalkTo already use some of
    // that, so 0.7 leaves little room, and the next 0.1 is past it.
    run.world.Advance(0.7);
    EXPECT_TRUE(run.bubble->ActiveSelf());
    run.world.Advance(0.1);
    EXPECT_FALSE(run.bubble->ActiveSelf());
}

TEST(AutoConversation, ComingBackDuringTheHideShowsTheBubbleAgainAfterIt) {
    AmbientRun run;
    run.WalkTo(run.player, 0);
    run.WalkTo(run.player, -20);
    // The two waits, 0.3 and 0.45, make up the full 0.75 s, and the frames of the walks come on
    // top. The return in between does not cancel the pending hide.
    run.world.Advance(0.3);
    run.WalkTo(run.player, 0); // back inside before the hide
    run.world.Advance(0.45);   // the hide has run by now
    run.world.Frames(2);       // and the next physics step inside shows it again
    EXPECT_TRUE(run.bubble->ActiveSelf());
    EXPECT_EQ(run.Line(), "row 429");
}

// ---------------------------------------------------------------- start by tag

TEST(TirggerStartConversation, FiresOnceForItsTagOnly) {
    // The walker is tagged "player" in both cases; what differs is the tag the trigger asks for.
    const struct {
        const char* tag;
        bool starts;
    } cases[] = {{"player", true}, {"enemy", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        TriggerRun run;
        GameObject* area = run.Area("Doorway", 0);
        auto* conversation = area->AddComponent<ConversationTrigger>();
        conversation->conversation = "Talk";
        auto* trigger = area->AddComponent<TirggerStartConversation>();
        trigger->strTag = c.tag;
        trigger->conversationTrigger = conversation;
        run.world.Frames(1);
        run.WalkTo(run.player, 0);
        EXPECT_EQ(run.scene.Dialogue(run.world).IsConversationActive(), c.starts);
        // The collider doubles as the mark for having fired: off once the conversation has
        // started, still on when the tag did not match.
        EXPECT_EQ(area->GetComponent<BoxCollider2D>()->Enabled(), !c.starts);
        EXPECT_EQ(run.scene.gm->gameStatus, GameManager::GameStatus::NOTING); // no lock of its own
    }
}

// ---------------------------------------------------------------- one line back

TEST(BackConversation, StepsTheRunningConversationBackOneLine) {
    TriggerRun run;
    run.world.CreateObject(BackConversation::kManagerName)->AddComponent<ConversationBacktracker>();
    GameObject* buttonObject = run.world.CreateObject("Back");
    auto* button = buttonObject->AddComponent<Button>();
    buttonObject->AddComponent<BackConversation>();
    run.world.Frames(1);

    DialogueSystem& dialogue = run.scene.Dialogue(run.world);
    ASSERT_TRUE(dialogue.StartConversation("Talk"));
    run.world.Frames(1);
    run.scene.view->Continue();
    run.world.Frames(1);
    // Without this stop, a conversation that never advanced would still show "line one" at the end
    // and the test would pass for nothing.
    ASSERT_EQ(run.scene.view->CurrentSubtitle()->text, "line two");
    button->onClick->Invoke(run.world);
    run.world.Frames(1);
    EXPECT_EQ(run.scene.view->CurrentSubtitle()->text, "line one");
}

} // namespace
} // namespace vesk::testing
