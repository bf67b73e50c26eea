// Route B's chapter 6: the sewer lock, the villain duel, the wheel push and the hardware man's
// director (bomb hallway, leader choice, endings 2 and 3).
#include "chapters/late/BoomTimer.h"
#include "chapters/late/BossRoom_EventPart6_2.h"
#include "chapters/late/Part6_2Hardware.h"
#include "chapters/late/wheelObject.h"
#include "minigames/GunGame_UI.h"
#include "minigames/MiniGameScene.h"
#include "minigames/SewerDoorGame.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderers.h"
#include "platform/ui/CanvasGroup.h"
#include "world/FollowObject.h"

#include <string>
#include <vector>

namespace vesk {
namespace {

using namespace testing;
using Status = GameManager::GameStatus;

// Every conversation has a single entry, so one Continue is enough to get past it. The titles are
// what the tests compare, and "Won" and "Lost" must match the names DuelRig gives its triggers.
// MoveDoor starts as "unassigned" and Part5_2EventCount as 0, so any other value a test reads was
// written by the code under test.
constexpr const char* kRouteBDatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko"]},
  "actors": [{"name": "Player", "player": true}, {"name": "Npc"}],
  "quests": [{"name": "MoveDoor", "State": "unassigned"}],
  "variables": [{"name": "Part5_2EventCount", "type": "int", "initial": 0}],
  "conversations": [
    {"title": "Won", "actor": "Npc", "conversant": "Player", "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "w"}}]},
    {"title": "Lost", "actor": "Npc", "conversant": "Player", "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "l"}}]},
    {"title": "Talk", "actor": "Npc", "conversant": "Player", "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "t"}}]}
  ]
})";

// Shared scene for the tests below. The base class builds the world's managers first; the
// constructor then loads the database, starts recording talks and puts the save on choice 2, which
// the bomb test treats as route B. A test that needs another route has to overwrite isChoiceMember
// after constructing it.
struct RouteB : MiniGameScene {
    std::vector<std::string> started;
    explicit RouteB(World& world) : MiniGameScene(world) {
        EXPECT_TRUE(dialogue().LoadDatabase({{"part6b.json", kRouteBDatabase}}, {false}).ok);
        // The handler keeps a pointer to this object, so a RouteB must not be copied or moved
        // while its world still runs. Titles are appended in the order the talks start, so back()
        // is the latest one.
        dialogue().conversationStarted.Add([this](const std::string& title) { started.push_back(title); });
        gm->data.isChoiceMember = 2;
    }
    // Counts sixty steps to the second. Rounding instead of truncating matters because a product
    // such as 1.95 * 60 can land a hair below 117 and would lose a frame in the tightly timed
    // ending test.
    void Seconds(double s) { Step(static_cast<int>(std::llround(s * 60))); }
    // Reads the dialogue system's variable, not the copy in veskData; the leader choice test
    // checks that both hold the same number.
    int Counter() { return dialogue().GetVariableInt("Part5_2EventCount"); }
};

// ---------------------------------------------------------------- sewer lock

struct SewerRig {
    SewerDoorGame* game;
    SewerLight* lights;
    GameObject* switches;
    GameObject* gearsUi;
    GameObject* endUi;
    std::vector<GameObject*> lamps;
    std::vector<GameObject*> marks;
    // Index i ties together button i, lamp i, mark i and gear i. The lock object stays inactive
    // while its fields are filled, so a test has to activate it before turning gears, and its
    // activation then finds everything wired.
    explicit SewerRig(World& w) {
        switches = CreateUiObject(w, "SewerGame");
        lights = switches->AddComponent<SewerLight>();
        for (int i = 0; i < 4; ++i) {
            lights->ButtonList.emplace_back(CreateUiObject(w, "Lamp" + std::to_string(i), switches));
            lights->ButtonList.back()->AddComponent<Image>();
            GameObject* lamp = w.CreateObject("SewerLamp" + std::to_string(i));
            // Dark from the start, so an active lamp can be put down to ClickButton.
            lamp->SetActive(false);
            lights->LightList.emplace_back(lamp);
            lamps.push_back(lamp);
            GameObject* mark = w.CreateObject("Mark" + std::to_string(i));
            mark->AddComponent<SpriteRenderer>();
            marks.push_back(mark);
        }
        lights->OffSprite = "off";
        lights->OnSprite = "on";
        GameObject* lock = CreateUiObject(w, "SewerLock");
        lock->SetActive(false);
        gearsUi = CreateUiObject(w, "Gears", lock);
        gearsUi->AddComponent<CanvasGroup>();
        endUi = CreateUiObject(w, "EndUI", lock);
        endUi->AddComponent<CanvasGroup>();
        game = lock->AddComponent<SewerDoorGame>();
        game->sewerLight = lights;
        game->SewerLightObject = switches;
        game->GameUI = gearsUi;
        game->EndUI = endUi;
        for (int i = 0; i < 4; ++i) {
            GameObject* gear = CreateUiObject(w, "Gear" + std::to_string(i), gearsUi);
            CreateUiObject(w, "Text", gear)->AddComponent<Text>();
            game->GearList.emplace_back(gear);
        }
    }
    // Reads what the player would see, through the child named "Text"; renaming that child in the
    // constructor would make the lookup here fail.
    std::string Digit(int i) { return game->GearList[i]->FindChild("Text")->GetComponent<Text>()->text; }
    // Each SetGear call moves a gear one digit on, with no way back, so reaching a lower digit
    // means going round past 9.
    void Step(int gear, int times) {
        for (int i = 0; i < times; ++i) {
            game->SetGear(gear);
        }
    }
};

TEST(RouteB, SewerGearsWrapAndTheDoorOpensOnceOnTheLastDigit) {
    struct Case {
        int steps;
        const char* digit;
    };
    // Ten steps make a full turn: 9 still shows "9", 10 is back at "0", and 13 is one turn plus
    // three, so "3". A fresh world for each case makes the count start from zero.
    for (const Case& c : {Case{1, "1"}, Case{9, "9"}, Case{10, "0"}, Case{13, "3"}}) {
        TestWorld w;
        RouteB s(w);
        SewerRig rig(w);
        rig.game->gameObject().SetActive(true);
        rig.Step(0, c.steps);
        EXPECT_EQ(rig.Digit(0), c.digit) << c.steps;
    }

    TestWorld w;
    RouteB s(w);
    SewerRig rig(w);
    rig.switches->SetActive(true);
    rig.game->gameObject().SetActive(true);
    EXPECT_FALSE(rig.switches->ActiveSelf()) << "the lock covers the lamp switches";
    // The code is 8, 4, 6, 7. The last gear is first left at 6, one short, so the single extra
    // step below is what completes it.
    rig.Step(0, 8);
    rig.Step(1, 4);
    rig.Step(2, 6);
    rig.Step(3, 6);
    EXPECT_FALSE(rig.game->Solved()) << "no confirm, but the last gear is short";
    rig.Step(3, 1);
    EXPECT_TRUE(rig.game->Solved()) << "opens the moment the last gear reaches its digit";
    EXPECT_FALSE(rig.endUi->ActiveSelf());
    s.Seconds(0.5);
    EXPECT_TRUE(rig.endUi->ActiveSelf()) << "the way on shows half a second after the code";
    // Together with the half second above this makes 1.1 s since the code was met, just past the
    // one-second fade.
    s.Seconds(0.6);
    EXPECT_FALSE(rig.gearsUi->ActiveSelf()) << "the gears fade out in a second";
    // A gear stepped away and back while the door opens must not open it a second time.
    rig.Step(3, 10);
    // Ten steps took the last gear from 7 round to 7, so the full code was met again on the way.
    // The extra second leaves time for a repeated opening to reach the log.
    s.Seconds(1);
    EXPECT_EQ(w.log().Count("하수구 성공~!"), 1u);
}

TEST(RouteB, SewerLampsBurnOneAtATimeAndDarkenTheLastMark) {
    TestWorld w;
    RouteB s(w);
    SewerRig rig(w);
    rig.switches->SetActive(true);
    rig.lights->ClickButton(1);
    EXPECT_TRUE(rig.lamps[1]->ActiveSelf());
    // Called directly in place of a real find. It has to happen while lamp 1 burns, because the
    // next lamp change darkens the mark found last.
    rig.lights->FlashLightFindObject_OnFindObjectEventHandler(rig.marks[1]);
    rig.lights->ClickButton(2);
    EXPECT_FALSE(rig.lamps[1]->ActiveSelf()) << "lamp 2 puts lamp 1 out";
    EXPECT_TRUE(rig.lamps[2]->ActiveSelf());
    EXPECT_FALSE(rig.marks[1]->GetComponent<SpriteRenderer>()->Enabled()) << "its mark goes dark";
    EXPECT_EQ(rig.lights->ButtonList[2]->GetComponent<Image>()->sprite, "on");
    rig.lights->ClickButton(2);
    EXPECT_FALSE(rig.lamps[2]->ActiveSelf()) << "the burning lamp's own switch puts it out";
    EXPECT_EQ(rig.lights->ButtonList[2]->GetComponent<Image>()->sprite, "off");
}

// ---------------------------------------------------------------- gun duel

struct DuelRig {
    GunGame_UI* duel;
    GameObject* bullet;
    GameObject* target;
    GameObject* lifePlayer;
    GameObject* lifeEnemy;
    // The panel is built inactive and shown as the last step, since showing it is what starts a
    // duel; a field filled after that would come too late for the start.
    explicit DuelRig(World& w, RouteB& s) {
        GameObject* panel = CreateUiObject(w, "Duel");
        panel->SetActive(false);
        s.ui->Part6_2GunGame = panel;
        bullet = CreateUiObject(w, "Bullet", panel);
        target = CreateUiObject(w, "Target", panel);
        lifePlayer = CreateUiObject(w, "LifePlayer", panel);
        lifeEnemy = CreateUiObject(w, "LifeEnemy", panel);
        for (GameObject* life : {lifePlayer, lifeEnemy}) {
            // One image for each of the three lives, named by number.
            for (const char* n : {"1", "2", "3"}) {
                CreateUiObject(w, n, life)->AddComponent<Image>();
            }
        }
        duel = panel->AddComponent<GunGame_UI>();
        duel->Bullet = bullet;
        duel->Target = target;
        duel->LifePlayer = lifePlayer;
        duel->LifeEnmey = lifeEnemy;
        duel->BulletSpeed = 0; // the marker stands where a case puts it
        // Each pair holds the address of a duel field and a title, so the loop can write through
        // the pointer. The title serves as object name and as conversation to start, and has to
        // exist in kRouteBDatabase.
        for (auto [field, title] :
             {std::pair{&duel->SuccessConversation, "Won"}, std::pair{&duel->failConversation, "Lost"}}) {
            auto* talk = w.CreateObject(title)->AddComponent<ConversationTrigger>();
            talk->conversation = title;
            *field = talk;
        }
        panel->SetActive(true);
    }
    // Plays n whole rounds. The 2.5 s wait lets a shot's sequence run out before the next press,
    // which would otherwise be ignored; Continue and one step then move past a talk that the shot
    // may have opened.
    void Shots(RouteB& s, int n) {
        for (int i = 0; i < n; ++i) {
            duel->Shoot();
            duel->Shoot(); // a press during the shot's sequence is ignored
            s.Seconds(2.5);
            s.dialogue().Continue();
            s.Step(1);
        }
    }
};

// The marker's x offset is the distance that decides. At 41.9 three hits take the enemy from 3
// lives to 0 and the player keeps 3; at exactly 42 the shots miss and the player goes from 3 to 0.
// With the assist flag set even 300 counts as a hit.
TEST(RouteB, DuelHitsBelowFortyTwoAndThreeOfAKindDecide) {
    struct Case {
        float offset;
        bool assist;
        const char* talk;
        int playerLives;
        int enemyLives;
    };
    const Case cases[] = {
        {41.9f, false, "Won", 3, 0},
        {42.f, false, "Lost", 0, 3},
        {300.f, true, "Won", 3, 0},
    };
    for (const Case& c : cases) {
        TestWorld w;
        RouteB s(w);
        // The list must be longer than kAssistIndex before it is indexed. It is filled ahead of
        // DuelRig, whose constructor already shows the panel.
        s.gm->HintEnalbeList.assign(40, false);
        s.gm->HintEnalbeList[GunGame_UI::kAssistIndex] = c.assist;
        DuelRig rig(w, s);
        rig.bullet->transform().localPosition = Vector3{c.offset, 0, 0};
        s.Step(1);
        rig.Shots(s, 3);
        EXPECT_EQ(rig.duel->PlayerLife, c.playerLives) << c.offset;
        EXPECT_EQ(rig.duel->EnmeyLife, c.enemyLives) << c.offset;
        // Stops the test here if no talk started, because back() on an empty vector is undefined.
        ASSERT_FALSE(s.started.empty()) << c.offset;
        EXPECT_EQ(s.started.back(), c.talk) << c.offset;
        EXPECT_FALSE(rig.duel->gameObject().ActiveSelf()) << "the panel closes on the outcome";
    }
    // Shown again, the duel starts fresh with three lives each.
    TestWorld w;
    RouteB s(w);
    DuelRig rig(w, s);
    rig.bullet->transform().localPosition = Vector3{100, 0, 0};
    rig.Shots(s, 1);
    // One round presses Shoot twice at an offset of 100, a miss. Exactly one life lost, 3 to 2,
    // shows that the second press did not count.
    EXPECT_EQ(rig.duel->PlayerLife, 2);
    rig.duel->gameObject().SetActive(false);
    rig.duel->gameObject().SetActive(true);
    EXPECT_EQ(rig.duel->PlayerLife, 3);
    EXPECT_TRUE(rig.duel->isStartGame);
}

TEST(RouteB, DuelClockStandsAndTheMarkerSweepsBetweenItsEnds) {
    TestWorld w;
    RouteB s(w);
    DuelRig rig(w, s);
    // Undoes the rig's speed of 0, so here the marker moves by itself.
    rig.duel->BulletSpeed = 200;
    // Taking the speed as units per second, 1.2 s covers 240: 200 from the middle to the left end,
    // then 40 back. The following 2.2 s cover 440, so the marker crosses to the right end after
    // 360 and is heading left again when bLeft is checked.
    s.Seconds(1.2);
    EXPECT_FALSE(rig.duel->bLeft) << "turned right past -200";
    EXPECT_FLOAT_EQ(rig.bullet->transform().localScale.y, -1);
    s.Seconds(2.2);
    EXPECT_TRUE(rig.duel->bLeft) << "turned left past 200";
    // After 3.4 s the clock still reads its starting 5, so waiting costs the player nothing.
    EXPECT_FLOAT_EQ(rig.duel->time, 5) << "no time limit";
    EXPECT_TRUE(s.started.empty()) << "nothing happens while the player never fires";
}

// ---------------------------------------------------------------- wheel push

TEST(RouteB, AFinishedPushOffersNoSecondPush) {
    TestWorld w;
    RouteB s(w);
    GameObject* root = w.CreateObject("WheelRoot");
    GameObject* wheelObj = w.CreateObject("Wheel", root);
    wheelObj->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* wheel = wheelObj->AddComponent<wheelObject>();
    wheel->uiElement = CreateUiObject(w, "Prompt");
    wheel->EndView = CreateUiObject(w, "PushFrame");
    // Hidden beforehand, so that finding it active later shows the push turned it on.
    wheel->EndView->SetActive(false);
    GameObject* from = w.CreateObject("PushFrom");
    from->transform().SetPosition({4, 0, 0});
    GameObject* to = w.CreateObject("PushTo");
    to->transform().SetPosition({7, 0, 0});
    wheel->PlayerPos = &from->transform();
    wheel->PlayerEndPos = &to->transform();
    // Gives the new components a frame before the click. The player is then put at x = 0, four
    // units short of PushFrom, and gets 4.1 s before the push has to be under way.
    s.Step(1);
    s.gm->Player->transform().SetPosition({0, 0, 0});
    wheel->Click();
    s.Seconds(4.1);
    EXPECT_TRUE(wheel->Pushing());
    EXPECT_TRUE(wheel->EndView->ActiveSelf());
    EXPECT_EQ(wheel->transform().parent(), &s.gm->Player->transform()) << "the wheel moves with the player";
    // Jumps the player straight to PushTo instead of walking there; one step is enough for the
    // wheel to notice that the end is reached.
    s.gm->Player->transform().SetPosition({7, 0, 0});
    s.Step(1);
    EXPECT_TRUE(wheel->Finished());
    // The result is kept twice, in the save data and as the dialogue quest's state, and the two
    // have to agree.
    EXPECT_EQ(s.gm->veskData.MoveDoor, "success");
    EXPECT_EQ(s.dialogue().GetQuestState("MoveDoor"), "success");
    // During the push the wheel was a child of the player. It must go back under its old parent,
    // or it would keep following the player around.
    EXPECT_EQ(wheel->transform().parent(), &root->transform());
    // The player still stands on the end point during these steps, so a wheel that did not
    // remember being finished would complete again.
    s.Step(5);
    EXPECT_EQ(w.log().Count("밀기 끝"), 1u) << "completes once";
    // Enabled again (a room revisited), the done wheel takes no second push.
    wheelObj->SetActive(false);
    wheelObj->SetActive(true);
    // Set to a known value so that a push starting by mistake would show as a changed status.
    s.gm->gameStatus = Status::NOTING;
    wheel->Click();
    EXPECT_EQ(s.gm->gameStatus, Status::NOTING);
    EXPECT_FALSE(wheel->Pushing());
}

// ---------------------------------------------------------------- the director

struct DirectorRig {
    Part6_2Hardware* hardware;
    GameObject* timer;
    std::vector<GameObject*> guards;
    GameObject* killPanel;
    BossRoom_EventPart6_2* room;
    // Builds what the director reaches through its own fields and through the UI manager. Panels,
    // guards and ending pictures start hidden, so a test that finds one active knows the director
    // showed it.
    explicit DirectorRig(World& w, RouteB& s) {
        timer = CreateUiObject(w, "BoomTimer");
        timer->AddComponent<Text>();
        timer->AddComponent<BoomTimer>();
        timer->SetActive(false);
        s.ui->BoomTimer = timer;
        GameObject* man = w.CreateObject("Part6_2HardwareMan");
        man->AddComponent<FollowObject>();
        // The talk and its collider sit on a child, so the director can close the conversation
        // without switching off the man himself. The title "Talk" is what the leader room test
        // expects to hear.
        GameObject* talk = w.CreateObject("NPCController", man);
        talk->AddComponent<ConversationTrigger>()->conversation = "Talk";
        hardware = man->AddComponent<Part6_2Hardware>();
        hardware->boxCollider = talk->AddComponent<BoxCollider2D>();
        s.ui->Part6_2Hardware = man;
        GameObject* lamp = w.CreateObject("LampManager");
        lamp->AddComponent<FollowObject>();
        lamp->AddComponent<SpriteRenderer>();
        s.ui->Part6_2LamptownManager = lamp;
        for (int i = 0; i < 3; ++i) {
            GameObject* g = w.CreateObject("Guard" + std::to_string(i));
            // The guards stand at x = -10, -11 and -12; the bomb test compares against these same
            // numbers.
            g->transform().SetPosition({-10.f - i, 0, 0});
            g->AddComponent<FollowObject>();
            g->SetActive(false);
            hardware->HallwayGuard.emplace_back(g);
            guards.push_back(g);
        }
        killPanel = CreateUiObject(w, "KillLeaderUI_2");
        killPanel->SetActive(false);
        hardware->KillLeaderUI = killPanel;
        GameObject* boss = w.CreateObject("BossRoomEvent6_2");
        room = boss->AddComponent<BossRoom_EventPart6_2>();
        room->Boss_1 = w.CreateObject("Leader")->AddComponent<SpriteRenderer>();
        room->Boss_2 = w.CreateObject("Second")->AddComponent<SpriteRenderer>();
        s.ui->BossRoomEvent6_2 = boss;
        GameObject* endKill = CreateUiObject(w, "Ending_Hardward_kill");
        endKill->SetActive(false);
        s.ui->Ending_Hardward_kill = endKill;
        GameObject* endSave = CreateUiObject(w, "Ending_Hardward_Save");
        endSave->SetActive(false);
        s.ui->Ending_Hardward_Save = endSave;
        GameObject* endPanel = CreateUiObject(w, "EndingPanel");
        endPanel->SetActive(false);
        s.ui->EndingPanel = endPanel;
        // Must come last: in this first frame the director starts and notes where the guards
        // stand. Tests that move them afterwards rely on it.
        s.Step(1);
    }
};

TEST(RouteB, BombEndKillsOnlyOnRouteBAndGuardsStartFromTheirPlaces) {
    for (int route : {1, 2}) {
        TestWorld w;
        RouteB s(w);
        s.gm->data.isChoiceMember = route;
        DirectorRig rig(w, s);
        // Where the guards stood when the director started, not where they are now.
        for (GameObject* g : rig.guards) {
            g->transform().SetPosition({50, 3, 0});
        }
        // A neutral status, so that DO_FORCE on route B can be told from no reaction on route 1.
        s.gm->gameStatus = Status::NOTING;
        // Raises the timer's end by hand, without waiting for a countdown.
        rig.hardware->BoomTimer_OnTimerEndEventHandler();
        s.Seconds(0.2);
        const bool routeB = route == 2;
        EXPECT_EQ(s.gm->gameStatus, routeB ? Status::DO_FORCE : Status::NOTING) << route;
        for (size_t i = 0; i < rig.guards.size(); ++i) {
            EXPECT_EQ(rig.guards[i]->ActiveSelf(), routeB) << route;
            if (routeB) {
                // The guards were moved to x = 50, y = 3 after the director started, so finding
                // them at -10, -11 and -12 with y = 0 proves they were put back before being
                // shown.
                EXPECT_FLOAT_EQ(rig.guards[i]->transform().position().x, -10.f - static_cast<float>(i));
                EXPECT_FLOAT_EQ(rig.guards[i]->transform().position().y, 0);
            }
        }
    }
}

TEST(RouteB, LeaderChoiceTakesTheFirstAnswerOfEachOpening) {
    TestWorld w;
    RouteB s(w);
    DirectorRig rig(w, s);
    // The director's calls come in pairs: one such as SetEnding notes what should follow the talk,
    // and EndConversation then carries it out. Nothing opens until the second call.
    rig.hardware->SetEnding();
    rig.hardware->EndConversation();
    EXPECT_TRUE(rig.killPanel->ActiveSelf());
    // Sparing the leader writes 200 and killing him writes 100. A second answer getting through
    // would leave 100 here.
    rig.hardware->isKillLeader(false);
    rig.hardware->isKillLeader(true);
    EXPECT_EQ(s.Counter(), 200) << "the second tap of the same opening is ignored";
    EXPECT_EQ(s.gm->veskData.Part5_2EventCount, 200);
    s.dialogue().Continue();
    s.Step(1);
    // A new opening takes an answer again.
    rig.hardware->SetEnding();
    rig.hardware->EndConversation();
    rig.hardware->isKillLeader(true);
    // The answer replaces the earlier value; adding to it would have given 300.
    EXPECT_EQ(s.Counter(), 100);
}

TEST(RouteB, EndingsShowTheirPictureAfterTwoSecondsAndTheMapAfterNine) {
    struct Case {
        // Pointer to the member function that arms the ending, which lets both endings share one
        // timeline below.
        void (Part6_2Hardware::*flag)();
        GameManager::EndingType ending;
        bool killed;
    };
    const Case cases[] = {
        {&Part6_2Hardware::BedEnding, GameManager::EndingType::revolutionary_army_Kill, true},
        {&Part6_2Hardware::SaveEnding, GameManager::EndingType::revolutionary_army, false}};
    for (const Case& c : cases) {
        TestWorld w;
        RouteB s(w);
        DirectorRig rig(w, s);
        GameObject* art = c.killed ? s.ui->Ending_Hardward_kill.Get() : s.ui->Ending_Hardward_Save.Get();
        const auto index = static_cast<size_t>(c.ending);
        (rig.hardware->*c.flag)();
        rig.hardware->EndConversation();
        EXPECT_EQ(s.gm->gameStatus, Status::DO_FORCE);
        // The waits add up from EndConversation: the picture is off at 1.95 s and on at 2.05, the
        // ending is unrecorded at 7.95 and recorded at 8.05, and the panel is off at 8.95 and on
        // at 9.05. Changing one wait shifts all the checks after it.
        s.Seconds(1.95);
        EXPECT_FALSE(art->ActiveSelf());
        s.Seconds(0.1);
        EXPECT_TRUE(art->ActiveSelf());
        s.Seconds(5.9);
        EXPECT_NE(s.gm->data.EndingList.at(index), 1);
        s.Seconds(0.1);
        EXPECT_EQ(s.gm->data.EndingList.at(index), 1);
        EXPECT_EQ(s.gm->endingType, c.ending);
        s.Seconds(0.9);
        EXPECT_FALSE(s.ui->EndingPanel->ActiveSelf());
        s.Seconds(0.1);
        EXPECT_TRUE(s.ui->EndingPanel->ActiveSelf());
    }
}

TEST(RouteB, OneTalkArmingBindAndDoorRunsBothInOrder) {
    TestWorld w;
    RouteB s(w);
    DirectorRig rig(w, s);
    GameObject* door = w.CreateObject("WheelHouseDoor");
    rig.hardware->DoorColider = door->AddComponent<BoxCollider2D>();
    rig.hardware->DoorColider->SetEnabled(false);
    // Two requests are armed before a single EndConversation. Both must survive until then, so the
    // second may not overwrite the first.
    rig.hardware->SetCameraWheelMember();
    rig.hardware->StartMoveDoor();
    rig.hardware->EndConversation();
    EXPECT_FALSE(rig.hardware->boxCollider->Enabled()) << "the bind closes his talk";
    EXPECT_EQ(s.gm->veskData.MoveDoor, "active");
    EXPECT_EQ(s.dialogue().GetQuestState("MoveDoor"), "active");
    EXPECT_TRUE(rig.hardware->DoorColider->Enabled());
}

TEST(RouteB, LeaderRoomTriggerFiresOnceForThePlayerOnly) {
    TestWorld w;
    RouteB s(w);
    DirectorRig rig(w, s);
    GameObject* boss = &rig.room->gameObject();
    auto* trigger = boss->AddComponent<BoxCollider2D>();
    trigger->isTrigger = true;
    // Starts disarmed, so the check after StartEvent shows that the scene armed it.
    trigger->SetEnabled(false);
    GameObject* first = w.CreateObject("EventPos1");
    first->transform().SetPosition({2, 0, 0});
    rig.room->EventPos_1 = &first->transform();
    s.Step(1);
    rig.room->StartEvent();
    EXPECT_TRUE(trigger->Enabled()) << "the entry scene arms the trigger";
    GameObject* crate = w.CreateObject("Crate");
    auto* crateBox = crate->AddComponent<BoxCollider2D>();
    rig.room->OnTriggerEnter2D(*crateBox);
    EXPECT_TRUE(trigger->Enabled()) << "anything but the player leaves it armed";
    EXPECT_TRUE(s.started.empty());
    // The tag is what sets the player apart from the crate. It has to be in place before the
    // collider is handed to the room.
    s.gm->Player->SetTag("player");
    auto* playerBox = s.gm->Player->AddComponent<BoxCollider2D>();
    rig.room->OnTriggerEnter2D(*playerBox);
    EXPECT_FALSE(trigger->Enabled()) << "the player's first step disarms it";
    ASSERT_EQ(s.started.size(), 1u);
    EXPECT_EQ(s.started.front(), "Talk") << "the hardware man's talk";
}

} // namespace
} // namespace vesk
