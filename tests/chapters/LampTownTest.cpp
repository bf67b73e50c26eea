/*
 * Plays the town's characters in a simulated scene and checks what their talks leave in the shared
 * manager record, the UI panels, the camera and the recorded sounds. A test usually makes a
 * character, steps a frame so that he can start, and then talks to him, sends him a message by
 * name or calls his method directly. Many steps hang on a flag that a talk arms and its end uses
 * up, so the tests also call the end unarmed and expect nothing to happen. Panels and record are
 * shared by all characters in a scene, which is why tests reset them between phases.
 */
#include "chapters/LampTownScene.h"
#include "minigames/JuiceGameController.h"

#include "chapters/early/ChapelMasterController.h"
#include "chapters/early/DrinkManController.h"
#include "chapters/early/EventSoundController.h"
#include "chapters/early/JuiceNPCController.h"
#include "chapters/early/LampTownPoilceController.h"
#include "chapters/early/NPCBuildingOwner.h"
#include "chapters/early/NPCLamptownLightGame.h"
#include "chapters/early/PopOwnerController.h"
#include "chapters/early/SteelDoorKeeper.h"

namespace vesk {
namespace {

using namespace testing;
using Status = GameManager::GameStatus;

class LampTownTest : public ::testing::Test {
protected:
    TestWorld w;
    // Built on the world above, so it must stay declared after it: members are initialised in
    // order of declaration.
    LampTownScene s{w};
    bool Talking() { return s.dialogue().IsConversationActive(); }
    // The title is compared only while a conversation is active, so the title of a finished talk
    // cannot satisfy the check.
    bool Talking(const char* title) { return Talking() && s.dialogue().CurrentConversation() == title; }
};

TEST_F(LampTownTest, PubOwnersEndRunsEveryArmedStepInOrderAndHisDrinksCompleteOnEachSuccess) {
    auto* owner = s.Character<PopOwnerController>("PubOwner", {5, 0, 0});
    s.Step(1);
    owner->PopOwnerController_OnFindJuiceHandler(); // a success of a puzzle he did not open
    EXPECT_EQ(s.gm->veskData.steelManDrinkCount, 0);

    // The end of this talk uses up the four flags checked below. GameIndex keeps just the last
    // checkpoint written, which is how 17 shows that the other steps did not come after it.
    ASSERT_TRUE(s.TalkTo(owner->gameObject()));
    EXPECT_EQ(s.gm->GameIndex, 17); // 15, 16, then 17 last
    EXPECT_TRUE(s.ui->JuiceGamePanel->ActiveSelf());
    EXPECT_FALSE(owner->bEndDeliverly || owner->bSpeacialSeaweedQuestStart ||
                 owner->bSpeacialSeaweedQuestComplete || owner->bDeliverlyGame);

    owner->PopOwnerController_OnFindJuiceHandler();
    // One success takes the count from 0 straight to 3, the number at which the keeper is drunk in
    // his own test below.
    EXPECT_EQ(s.gm->veskData.steelManDrinkCount, 3);
    EXPECT_FALSE(owner->WaitsForJuice()); // the next mix on that panel is not his

    // Ending again with nothing armed does nothing.
    s.gm->GameIndex = 13;
    // 13 is none of the checkpoints 15, 16 and 17 that this end can set, so a step run by mistake
    // would change it.
    owner->EndConversation();
    EXPECT_EQ(s.gm->GameIndex, 13);
}

// The panel serves the pub owner and the juice customers: a mix counts for the one who opened it.
TEST_F(LampTownTest, AMixOnTheSharedPanelCountsOnlyForWhoOpenedIt) {
    // The tests of a shared panel raise the controller's event instead of calling a character's
    // handler, so they cover who is subscribed as well as what the handler does. The controller is
    // on the panel before the talk opens it.
    auto* juice = s.ui->JuiceGamePanel->AddComponent<JuiceGameController>();
    auto* owner = s.Character<PopOwnerController>("PubOwner", {5, 0, 0});
    s.Step(1);
    ASSERT_TRUE(s.TalkTo(owner->gameObject()));
    juice->OnFindJuiceHandler.Raise();
    EXPECT_EQ(s.gm->veskData.steelManDrinkCount, 3);

    // Back to zero first: a second success that set the count to 3 again would otherwise go
    // unnoticed.
    s.gm->veskData.steelManDrinkCount = 0;
    juice->OnFindJuiceHandler.Raise(); // a later mix, made for somebody else
    EXPECT_EQ(s.gm->veskData.steelManDrinkCount, 0);
}

// A panel closed unsolved leaves its opener subscribed, but the next opening is somebody else's:
// a mix made there counts only for that one, whichever of them opened first.
TEST_F(LampTownTest, AMixCountsOnlyForTheOpeningItWasMadeInAlsoAfterAnUnsolvedClose) {
    auto* juice = s.ui->JuiceGamePanel->AddComponent<JuiceGameController>();
    auto* owner = s.Character<PopOwnerController>("PubOwner", {5, 0, 0});
    auto* npc = s.Character<JuiceNPCController>("StarWorker", {8, 0, 0});
    s.Step(1);

    // The pub owner opens it and it is closed unsolved; then the customer's mix.
    ASSERT_TRUE(s.TalkTo(owner->gameObject()));
    s.Finish();
    s.ui->JuiceGamePanel->SetActive(false);
    // Closing the panel does not cancel his wait. The customer's opening below has to keep the
    // next mix from him.
    EXPECT_TRUE(owner->WaitsForJuice());
    // Arming the flag by hand lets StartJuiceGame open the panel without a talk.
    npc->bJuice = true;
    npc->StartJuiceGame();
    juice->OnFindJuiceHandler.Raise();
    EXPECT_EQ(s.gm->veskData.steelManDrinkCount, 0) << "not his opening";
    EXPECT_EQ(s.gm->veskData.delivery_NPC1, 1);
    // Clears away what the customer's success started: the popup closes, 0.2 s covers the short
    // delay before his thanks, and the second Finish ends that talk. The second half then starts
    // with no conversation running.
    s.effects->CloseCompleteUI();
    s.Finish();
    s.Advance(0.2);
    s.Finish();
    s.ui->JuiceGamePanel->SetActive(false);

    // The customer opens it and it is closed unsolved; then the owner's mix.
    s.gm->veskData.delivery_NPC1 = 0;
    // The same check with the roles swapped. His record was put back to 0 above, so a mix wrongly
    // counted for him would show as 1.
    npc->bJuice = true;
    npc->StartJuiceGame();
    s.ui->JuiceGamePanel->SetActive(false);
    // Arms the juice step alone, so this end opens the panel without a talk.
    owner->bDeliverlyGame = true;
    owner->EndConversation();
    ASSERT_TRUE(s.ui->JuiceGamePanel->ActiveSelf());
    juice->OnFindJuiceHandler.Raise();
    EXPECT_EQ(s.gm->veskData.delivery_NPC1, 0) << "not the customer's opening";
    // He has also stopped waiting, though no mix of his was ever made; a later one cannot reach
    // him.
    EXPECT_FALSE(npc->WaitsForJuice());
    EXPECT_EQ(s.gm->veskData.steelManDrinkCount, 3);
}

TEST_F(LampTownTest, JuiceCustomersCompleteTheirDeliveryAndThankAfterThePopupCloses) {
    struct Case {
        JuiceNPCController::JuiceType type;
        const char* thanks;
        // A pointer to member, so that each case reads its own delivery counter in the same
        // record: delivery_NPC1 for the first, delivery_varietystore for the second.
        int VeskData::*delivery;
    };
    const std::vector<Case> cases = {
        {JuiceNPCController::JuiceType::npc, "starWork_Good", &VeskData::delivery_NPC1},
        {JuiceNPCController::JuiceType::varietystore, "varietystoreConversationGood",
         &VeskData::delivery_varietystore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thanks);
        auto* npc = s.Character<JuiceNPCController>("StarWorker", {5, 0, 0});
        // Set before his first frame. The type decides which counter is raised and which thanks he
        // gives.
        npc->juiceType = c.type;
        s.Step(1);
        ASSERT_TRUE(s.TalkTo(npc->gameObject()));
        EXPECT_TRUE(s.ui->JuiceGamePanel->ActiveSelf());
        EXPECT_EQ(s.Status(), Status::DO_QUEST);
        EXPECT_FALSE(npc->bJuice);

        npc->JuiceNPCController_OnFindJuiceHandler();
        EXPECT_NE(s.Status(), Status::DO_QUEST); // given back; the item popup holds it now
        EXPECT_EQ(s.gm->veskData.*c.delivery, 1);
        EXPECT_FALSE(npc->WaitsForJuice()); // a later success is not his

        // Raised directly, standing in for the popup's close. The thanks must not start in the
        // same frame: two frames pass in silence and the third brings the talk.
        s.effects->OnCloseCompleteUIEventHandler.Raise();
        s.Step(2);
        EXPECT_FALSE(Talking());
        EXPECT_EQ(s.FramesUntil([&] { return Talking(c.thanks); }), 1); // 0.05 s: three frames in all
        s.Finish();
        s.effects->OnCloseCompleteUIEventHandler.Raise(); // he is no longer listening
        s.Advance(0.1);
        EXPECT_FALSE(Talking());
        // Panel and customer are put away, because the next case makes another customer in the
        // same scene and expects his talk to open the panel.
        s.ui->JuiceGamePanel->SetActive(false);
        npc->gameObject().SetActive(false);
    }
}

TEST_F(LampTownTest, AJuiceCustomerShownAgainForgetsTheArmedGame) {
    auto* npc = s.Character<JuiceNPCController>("StarWorker", {5, 0, 0});
    s.Step(1);
    // Arms the game. Hiding and showing him must drop that, so StartJuiceGame then returns without
    // opening the panel or touching the status.
    npc->isJuiceGame();
    npc->gameObject().SetActive(false);
    npc->gameObject().SetActive(true);
    npc->StartJuiceGame();
    EXPECT_FALSE(s.ui->JuiceGamePanel->ActiveSelf());
    EXPECT_EQ(s.Status(), Status::NOTING);
}

TEST_F(LampTownTest, DrunkardSceneFiveBlowsThenBothLeaveEightSecondsLater) {
    auto* owner = s.Marker("PubOwnerSpot", {-3, 0, 0});
    auto* drunk = s.Character<DrinkManController>("DrinkManNPC", {3, 0, 0}, "drunkard_PopOwner");
    drunk->initPos = s.Marker("DrinkManPos", {3, 0, 0});
    drunk->PopOwner = owner;
    auto* drunkBox = drunk->gameObject().AddComponent<BoxCollider2D>();
    // His box and the policeman's are both triggers, and the policeman carries the kinematic body.
    // Their overlap is what turns his walk into the attack further down.
    drunkBox->isTrigger = true;
    // Starts inactive: the drunkard's talk has to bring him in.
    GameObject* police = s.Hidden("Police");
    police->AddComponent<Animator>()->controller = "Npc";
    auto* area = police->AddComponent<BoxCollider2D>();
    area->isTrigger = true;
    police->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* cop = police->AddComponent<LampTownPoilceController>();
    cop->initPos = s.Marker("PolicePos", {6, 0, 0});
    cop->animator = police->GetComponent<Animator>();
    drunk->Police = police;
    s.ui->DrinkMan = &drunk->gameObject();
    s.Step(1);

    // Started by method name, so a rename of the method would fail here.
    ASSERT_TRUE(w.SendMessage(drunk->gameObject(), "StartDrinkmanEvent"));
    EXPECT_TRUE(Talking("drunkard_PopOwner"));
    s.Finish(); // its line calls the bark loop, the police in and the camera on him
    EXPECT_TRUE(police->ActiveSelf());
    EXPECT_EQ(LampTownScene::State(*police), "walking");
    EXPECT_EQ(s.BubblesOver(&drunk->gameObject()).size(), 1u); // RandomDrinkMent
    s.Advance(0.5);
    // -3 is where PubOwnerSpot stands, while the drunkard is at 3, so the two pans cannot be
    // confused.
    EXPECT_NEAR(s.CameraX(), -3, 1e-3); // the event's own pan to the pub owner comes after the talk's

    // He walks left into the drunkard and starts hitting.
    ASSERT_GT(s.FramesUntil([&] { return LampTownScene::State(*police) == "attack"; }), 0);
    EXPECT_FALSE(cop->bMove);
    EXPECT_EQ(cop->drinkNpc.Get(), &drunk->gameObject());

    // Each pair of bubbles takes two from the pool; a pair shows at most once per 0.6 s.
    auto pairs = [&, from = s.ui->dialogueIndex] { return (s.ui->dialogueIndex - from) / 2; };
    // The blows are called by hand, which lets the test choose the frame of each one.
    cop->Attack();
    cop->Attack(); // a second blow in the same frame
    EXPECT_EQ(pairs(), 1);
    EXPECT_EQ(s.BubblesOver(police).size(), 1u);
    s.Step(30);
    cop->Attack();
    EXPECT_EQ(pairs(), 1);
    // 30 + 7 = 37 frames, about 0.617 s at 60 frames a second; the 30 before were just 0.5 s.
    s.Step(7); // past 0.6 s
    cop->Attack();
    EXPECT_EQ(pairs(), 2);
    // Blows count even when their bubbles are held back: four calls so far, but two pairs shown.
    EXPECT_EQ(cop->attackCount, 4);
    EXPECT_FALSE(drunk->bMove);
    EXPECT_EQ(LampTownScene::State(*police), "attack");

    // Both flags turn on together and both start walking; up to the fourth blow the drunkard stood
    // still.
    cop->Attack(); // the fifth blow ends the scene
    EXPECT_TRUE(drunk->bMove);
    EXPECT_TRUE(cop->bMove);
    EXPECT_EQ(LampTownScene::State(*police), "walking");
    EXPECT_EQ(LampTownScene::State(drunk->gameObject()), "walking");
    EXPECT_GT(s.Plays("Punch"), 0u);
    const float x = drunk->transform().position().x;
    s.Step(60);
    // 60 frames are one second, so he leaves to the left at one unit a second.
    EXPECT_NEAR(drunk->transform().position().x, x - 1, 1e-3);
    EXPECT_TRUE(police->ActiveSelf());
    // Counted from the fifth blow: 480 frames are 8 s, and the 60 already stepped are added. The
    // policeman must be gone in the same frame.
    EXPECT_EQ(60 + s.FramesUntil([&] { return !drunk->gameObject().ActiveSelf(); }), 480);
    EXPECT_FALSE(police->ActiveSelf());
}

TEST_F(LampTownTest, DrunkardBarksEveryThreeToNineSeconds) {
    auto* drunk = s.Character<DrinkManController>("DrinkManNPC", {3, 0, 0});
    s.Step(1);
    drunk->startConverstation();
    drunk->startConverstation(); // one loop, not two
    int shown = 0;
    bool was = false;
    std::vector<int> gaps;
    int last = 0;
    // One minute of frames. A bark is counted when a bubble appears after a frame without one, so
    // a bubble that stays up for many frames counts once.
    for (int f = 1; f <= 60 * 60; ++f) {
        s.Step(1);
        const bool now = !s.BubblesOver(&drunk->gameObject()).empty();
        if (now && !was) {
            gaps.push_back(f - last);
            last = f;
            ++shown;
        }
        was = now;
    }
    // The longest gap allowed is 542 frames, and 3600 / 542 is about 6.6, so a minute holds at
    // least six barks.
    ASSERT_GE(shown, 6);
    for (int gap : gaps) {
        // The first gap runs from the start of the loop, so the first bark has to wait three
        // seconds too. Two loops running side by side could bring barks closer together than this.
        EXPECT_GE(gap, 3 * 60);
        EXPECT_LE(gap, 9 * 60 + 2);
    }
}

TEST_F(LampTownTest, HeadmasterGreetsOnlyWhileThePasswordQuestIsUnassignedAndLocksTheSafeTalk) {
    auto* master =
        s.Character<ChapelMasterController>("ChapelMaster", {4, 0, 0}, "headmasterConverstaion_Solo");
    s.gm->ChapelMaster = &master->gameObject();
    s.Step(1);
    s.gm->veskData.strSteeldoorPasswordQuest = "active";
    // True here means that the method was found, not that he greeted: with the quest active he
    // stays silent and the status does not change.
    ASSERT_TRUE(w.SendMessage(master->gameObject(), "SetStartData"));
    EXPECT_FALSE(Talking());
    EXPECT_EQ(s.Status(), Status::NOTING);

    s.gm->veskData.strSteeldoorPasswordQuest = "unassigned";
    w.SendMessage(master->gameObject(), "SetStartData");
    EXPECT_TRUE(Talking("headmasterConverstaion_Solo"));
    EXPECT_EQ(s.Status(), Status::CONVERSATION);
    s.Advance(1);
    // 4 is the headmaster's own position; the camera has reached him within the second.
    EXPECT_NEAR(s.CameraX(), 4, 1e-3);
    s.Finish();
    // The end of the talk opens the number game, takes his talk away and uses up bSafe.
    EXPECT_TRUE(s.ui->SelectNumberGame->ActiveSelf());
    EXPECT_FALSE(LampTownScene::Talkable(master->gameObject()));
    EXPECT_FALSE(master->bSafe);
    // The coin safe gives him back his talk, by name as it calls him.
    ASSERT_TRUE(w.SendMessage(master->gameObject(), "setEnableBox"));
    EXPECT_TRUE(LampTownScene::Talkable(master->gameObject()));
}

TEST_F(LampTownTest, KeeperStandsAndLooksByTheRecordEachTimeHeIsShown) {
    auto* keeper = s.Character<SteelDoorKeeper>("SteelDoorKeeper", {0, 0, 0});
    keeper->PupPos = s.Marker("PupPos", {30, 0, 0});
    keeper->InitPos = s.Marker("KeeperInit", {40, 0, 0});
    s.Step(1);
    struct Case {
        bool atPub;
        int drinks;
        float x;
        const char* state;
    };
    // Place and look are independent: atPub picks 30 or 40, and the drinks pick the state, with 2
    // still idle and 3 drunk. The four rows cover both places in both states.
    for (const Case& c : std::vector<Case>{{false, 0, 40, "idle"},
                                           {true, 2, 30, "idle"},
                                           {true, 3, 30, "drunk"},
                                           {false, 3, 40, "drunk"}}) {
        SCOPED_TRACE(c.x + c.drinks);
        // He is hidden while the record changes, since he reads it when he is shown.
        keeper->gameObject().SetActive(false);
        // A scale he must not keep, so that the reset to 4 on all axes can be seen.
        keeper->transform().localScale = {-1, 1, 1};
        s.gm->veskData.steelKeeperPos = c.atPub;
        s.gm->veskData.steelManDrinkCount = c.drinks;
        keeper->gameObject().SetActive(true);
        EXPECT_FLOAT_EQ(keeper->transform().position().x, c.x);
        EXPECT_EQ(keeper->transform().localScale, (Vector3{4, 4, 4}));
        EXPECT_EQ(LampTownScene::State(keeper->gameObject()), c.state);
        EXPECT_TRUE(LampTownScene::Talkable(keeper->gameObject()));
    }
    // The room set-up of checkpoint 20 sends him to the pub by name.
    ASSERT_TRUE(w.SendMessage(keeper->gameObject(), "SetPopPos"));
    // The last case left him at 40, so 30 can come only from the message.
    EXPECT_FLOAT_EQ(keeper->transform().position().x, 30);
}

TEST_F(LampTownTest, KeepersEndRunsTheManagerMoveThenThePassword) {
    auto* keeper = s.Character<SteelDoorKeeper>("SteelDoorKeeper", {0, 0, 0});
    s.Step(1);
    keeper->SetMove();
    // With just the move armed, the end stops at checkpoint 20 and records him at the pub.
    keeper->EnsConversation();
    EXPECT_EQ(s.gm->GameIndex, 20);
    EXPECT_TRUE(s.gm->veskData.steelKeeperPos);
    ASSERT_TRUE(s.TalkTo(keeper->gameObject())); // both armed: 20 first, 23 last
    EXPECT_EQ(s.gm->GameIndex, 23);
    EXPECT_FALSE(keeper->SetManagerMove || keeper->bGetPassword);
}

TEST_F(LampTownTest, BuildingOwnerTalksOnceTheManagerQuestIsGivenAndOpensTheRadio) {
    auto* owner = s.Character<NPCBuildingOwner>("BuildingOwner", {0, 0, 0});
    s.Step(2);
    EXPECT_FALSE(LampTownScene::Talkable(owner->gameObject()));
    s.gm->veskData.strManagerQuset = "active";
    // Nobody tells him about the new record: he notices it himself within two frames and becomes
    // talkable.
    s.Step(2);
    EXPECT_TRUE(LampTownScene::Talkable(owner->gameObject()));
    // Not armed yet, so the radio stays shut. The end of the talk below opens it and clears
    // bRadio.
    owner->StartRaidoEvent();
    EXPECT_FALSE(s.ui->RadioGame->ActiveSelf());
    ASSERT_TRUE(s.TalkTo(owner->gameObject()));
    EXPECT_TRUE(s.ui->RadioGame->ActiveSelf());
    EXPECT_FALSE(owner->bRadio);
}

TEST_F(LampTownTest, TownLightsFollowTheCopperWireQuestAndTheCallsByName) {
    for (const char* quest : {"active", "success"}) {
        SCOPED_TRACE(quest);
        // Quest and lights are in place before his first frame, because that is when the lights
        // are set: off for "active", left on for "success".
        s.gm->veskData.strEnableCopperwire = quest;
        auto* lights = s.Character<NPCLamptownLightGame>("LampTownLight", {0, 0, 0});
        for (int i = 0; i < 2; ++i) {
            lights->lampTownLights.emplace_back(s.Marker("Light" + std::to_string(i), {0, 0, 0}));
        }
        s.ui->nPCLamptownLightGame = &lights->gameObject();
        s.Step(1);
        EXPECT_EQ(lights->lampTownLights[0]->ActiveSelf(), std::string(quest) != "active");
        ASSERT_TRUE(w.SendMessage(lights->gameObject(), "StartLightOff", ArgValue{true}));
        EXPECT_FALSE(lights->lampTownLights[1]->ActiveSelf());
        EXPECT_EQ(s.Plays("Light_PowerOff"), 1u);
        ASSERT_TRUE(w.SendMessage(lights->gameObject(), "StartLightOn", ArgValue{false}));
        EXPECT_TRUE(lights->lampTownLights[1]->ActiveSelf());
        // Still one: switching on with false adds no sound to the one that switching off with true
        // played.
        EXPECT_EQ(s.Plays("Light_PowerOff"), 1u);
        // The next quest uses the same recorder and again expects exactly one sound.
        w.Context<AudioSystem>().recorder().Clear();
        lights->gameObject().SetActive(false);
    }
}

TEST_F(LampTownTest, TheLampTalkHandsOutTheFlashlightOnce) {
    auto* lights = s.Character<NPCLamptownLightGame>("LampTownLight", {0, 0, 0});
    s.Step(1);
    // Nothing is armed before the talk, so this end must not give the flashlight.
    lights->EndConversation();
    EXPECT_FALSE(s.ui->flashLightUI->ActiveSelf());
    ASSERT_TRUE(s.TalkTo(lights->gameObject()));
    EXPECT_TRUE(s.ui->flashLightUI->ActiveSelf());
    EXPECT_FALSE(lights->bflashlight);
}

TEST_F(LampTownTest, PubSoundScriptDrinksFiveTimesAtMost) {
    GameObject* pub = s.Marker("HiddenPup", {0, 0, 0});
    pub->AddComponent<EventSoundController>();
    // Seven calls against a limit of five. The last two still find the method but play nothing.
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(w.SendMessage(*pub, "Drink"));
        s.Advance(2.1); // the sip sound has ended before the next
    }
    // The limit belongs to the drinking alone: both effects still play after it is reached.
    w.SendMessage(*pub, "Effect_1");
    w.SendMessage(*pub, "Effect_2");
    EXPECT_EQ(s.Plays("Drink"), 5u);
    EXPECT_EQ(s.Plays("HiddenEffect_1"), 1u);
    EXPECT_EQ(s.Plays("HiddenEffect_2"), 1u);
}

} // namespace
} // namespace vesk
