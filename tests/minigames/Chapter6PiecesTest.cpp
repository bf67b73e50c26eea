// The chapter-6 pieces: the bomb timer, the guard shooting, the symbol frames, the drone-book
// pick and its drone point, the school doors, the professor's clock, the run, the teacher and the
// cult member's choice panels.
#include "chapters/late/BoomTimer.h"
#include "chapters/late/CheckDronePoint.h"
#include "chapters/late/GateKeeperHint.h"
#include "chapters/late/Part6Cult.h"
#include "chapters/late/Part6Gate.h"
#include "chapters/late/SchoolEvents.h"
#include "chapters/late/cards/MemoryCard.h"
#include "minigames/DroneBookGame.h"
#include "minigames/GuardGame_Controller.h"
#include "minigames/MiniGameScene.h"
#include "minigames/ProfessorClockGame.h"
#include "minigames/RuningGame.h"
#include "minigames/SchoolGame.h"
#include "minigames/SelectWordNumberGame.h"
#include "minigames/SymbolGameController.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteEffects.h"
#include "platform/render/UIEffects.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"
#include "world/NPCController.h"

#include <string>
#include <vector>

namespace vesk {
namespace {

using namespace testing;
using Status = GameManager::GameStatus;

// Each conversation has one entry, because the tests tell them apart by title and not by their
// lines. The two event counters are declared so that the guard game's result can be read back from
// the dialogue side as well as from veskData.
constexpr const char* kChapter6Database = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko"]},
  "actors": [{"name": "Player", "player": true}, {"name": "Npc"}],
  "variables": [{"name": "oldManIndex", "type": "int", "initial": 2},
                {"name": "Part5_1EventCount", "type": "int", "initial": 0},
                {"name": "Part5_2EventCount", "type": "int", "initial": 0}],
  "conversations": [
    {"title": "DroneCheck", "actor": "Npc", "conversant": "Player", "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "c"}}]},
    {"title": "DroneKill", "actor": "Npc", "conversant": "Player", "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "k"}}]},
    {"title": "DroneSave", "actor": "Npc", "conversant": "Player", "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "s"}}]},
    {"title": "KillTeacher", "actor": "Npc", "conversant": "Player", "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "k"}}]},
    {"title": "saveTeacher", "actor": "Npc", "conversant": "Player", "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "s"}}]},
    {"title": "WheelHouseKill", "actor": "Npc", "conversant": "Player", "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "k"}}]},
    {"title": "WheelHouseSave", "actor": "Npc", "conversant": "Player", "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "s"}}]}
  ]
})";

// The managers of the puzzles plus the chapter-6 conversations, with a record of every start.
struct Chapter6 : MiniGameScene {
    // Titles in the order they started. Tests clear the list just before the act they check, so
    // that talks from the setup do not count.
    std::vector<std::string> started;
    explicit Chapter6(World& world) : MiniGameScene(world) {
        EXPECT_TRUE(dialogue().LoadDatabase({{"part6.json", kChapter6Database}}, {false}).ok);
        // The handler holds the address of this object, so a Chapter6 has to stay where it was
        // constructed and must not be copied or moved.
        dialogue().conversationStarted.Add([this](const std::string& title) { started.push_back(title); });
    }
    // Converts to whole frames at 60 a second, rounded to the nearest: 5.1 s gives 306 steps and 0
    // s gives none.
    void Seconds(double s) { Step(static_cast<int>(std::llround(s * 60))); }
    // Takes a step after each Continue, so that whatever reacts to the line or to the end of the
    // talk gets its frame before the loop looks again.
    void EndTalk() {
        while (dialogue().IsConversationActive()) {
            dialogue().Continue();
            Step(1);
        }
    }
};

// ---------------------------------------------------------------- bomb timer

struct TimerRig {
    // The widget is made inactive before the timer is added, so the text is assigned by the time a
    // test shows it. The end handler counts through this, so the rig must not be moved after
    // construction.
    GameObject* widget;
    BoomTimer* timer;
    Text* text;
    int ends = 0;
    explicit TimerRig(World& w) {
        widget = CreateUiObject(w, "BoomTimer");
        widget->SetActive(false);
        text = CreateUiObject(w, "TimerText", widget)->AddComponent<Text>();
        timer = widget->AddComponent<BoomTimer>();
        timer->TimerText = text;
        timer->OnTimerEndEvnetHandler.Add([this] { ends++; });
    }
};

// Time runs from StartTImer and not from the moment the widget is shown. The end must be raised
// once, whether the limit is crossed in small steps or in one jump.
TEST(Chapter6, BoomTimerStandsUntilStartedAndEndsOnceHoweverLongTheFrame) {
    struct Case {
        const char* what;
        float frame;
        int frames;
    };
    // 330 frames of a sixtieth make 5.5 s and the single frame makes 6 s, so both cross the
    // five-second limit. In the second case the remaining time would be -1, and the text must
    // still read "00.00".
    const Case cases[] = {{"sixtieths", 1.f / 60, 330}, {"one long frame", 6.f, 1}};
    for (const Case& c : cases) {
        TestWorld w;
        Chapter6 s(w);
        TimerRig rig(w);
        rig.widget->SetActive(true);
        EXPECT_EQ(rig.text->text, "05.00") << c.what;
        s.Step(30);
        EXPECT_EQ(rig.text->text, "05.00") << c.what << ": stands until its show starts it";
        rig.timer->StartTImer();
        for (int i = 0; i < c.frames; ++i) {
            w.Step(c.frame);
        }
        EXPECT_EQ(rig.ends, 1) << c.what;
        EXPECT_EQ(rig.text->text, "00.00") << c.what;
        s.Step(60);
        EXPECT_EQ(rig.ends, 1) << c.what << ": never again";
    }
}

TEST(Chapter6, BoomTimerHiddenEarlyRaisesNothingAndRestartsAtFive) {
    TestWorld w;
    Chapter6 s(w);
    TimerRig rig(w);
    rig.widget->SetActive(true);
    rig.timer->StartTImer();
    // Three of the five seconds pass, which leaves about two. Just the leading "02." is compared,
    // so the hundredths are free to differ.
    s.Seconds(3);
    EXPECT_EQ(rig.text->text.substr(0, 3), "02.");
    rig.widget->SetActive(false);
    // Five more seconds would have carried a running timer past its end, so no raise here means
    // that hiding stopped it. Showing it again resets both the text and the time field.
    s.Seconds(5);
    EXPECT_EQ(rig.ends, 0);
    rig.widget->SetActive(true);
    EXPECT_EQ(rig.text->text, "05.00");
    EXPECT_FLOAT_EQ(rig.timer->time, 5);
}

// ---------------------------------------------------------------- guard shooting

struct GuardRig {
    GameObject* room;
    GameObject* panel;
    GuardGame_Controller* game;
    GameObject* templ;
    std::vector<GameObject*> casings;
    GameObject* buttons[4];

    // Builds the whole hallway for one route. The route has to be set first, and it also decides
    // which of the two UI slots receives the panel: GunGameUI for 1, GunGameUI_2 otherwise.
    GuardRig(World& w, Chapter6& s, int route, int casingCount = 3) {
        s.gm->data.isChoiceMember = route;
        panel = CreateUiObject(w, "GunGameUI");
        (route == 1 ? s.ui->GunGameUI : s.ui->GunGameUI_2) = panel;
        const char* names[] = {"Top", "Bottom", "Left", "Right"};
        const Vector2 at[] = {{0, 100}, {0, -100}, {-100, 0}, {100, 0}};
        // Buttons are indexed Top 0, Bottom 1, Left 2, Right 3. The layout table and At use the
        // same order.
        for (int i = 0; i < 4; ++i) {
            buttons[i] = CreateUiObject(w, names[i], panel);
            buttons[i]->transform().localPosition = Vector3{at[i].x, at[i].y, 0};
        }
        room = w.CreateObject("Hallway4");
        templ = w.CreateObject("Guard", room);
        // Guards are modelled on this inactive template. Its x of 10 is the start of the walk that
        // the losing test measures against a finish at x 4.
        templ->transform().localPosition = Vector3{10, 0, 0};
        templ->transform().localScale = Vector3{4, 4, 4};
        templ->SetActive(false);
        templ->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        templ->AddComponent<BoxCollider2D>()->isTrigger = true;
        for (int i = 0; i < casingCount; ++i) {
            GameObject* casing = w.CreateObject("Casing" + std::to_string(i), room);
            casing->AddComponent<Rigidbody2D>()->gravityScale = 0;
            casings.push_back(casing);
        }
        game = room->AddComponent<GuardGame_Controller>();
        game->Top = buttons[0];
        game->Bottom = buttons[1];
        game->Left = buttons[2];
        game->Right = buttons[3];
        game->GaurdTemp = templ;
        for (GameObject* c : casings) {
            game->BulletList.emplace_back(c);
        }
        templ->AddComponent<GuardGame_Guard>()->_Controller = game;
        // Awake is called by hand after the buttons, the template and the casings are assigned.
        // The layout test reads the home places InitTop to InitRight right after this constructor.
        game->Awake();
    }
    // Gives null while no guard is in the list, which is the case before the first one arrives and
    // can be so between two guards, so callers have to check.
    GuardGame_Guard* Front() const {
        return game->EnemyList.empty() ? nullptr : game->EnemyList.front()->GetComponent<GuardGame_Guard>();
    }
    Vector2 At(int i) const {
        const Vector3 p = buttons[i]->transform().localPosition;
        return {p.x, p.y};
    }
};

TEST(Chapter6, GuardShootingWinsOnTheTwentiethKillAndReportsToItsRoute) {
    struct Case {
        int route;
        int expectedCounter;
    };
    // The win moves the event counter of the route that was played: Part5_1EventCount to 23 on
    // route 1, Part5_2EventCount to 27 on route 2.
    for (const Case& c : {Case{1, 23}, Case{2, 27}}) {
        TestWorld w;
        Chapter6 s(w);
        GuardRig rig(w, s, c.route);
        rig.game->StartGame();
        // The loop may run for 1800 frames, or 30 s, so a game that stops sending guards fails the
        // check below instead of hanging.
        for (int frame = 0; frame < 60 * 30 && rig.game->KillCount < 20; ++frame) {
            if (GuardGame_Guard* front = rig.Front()) {
                // Pressing the front guard's own index makes each shot a hit. A shot guard has to
                // be out of EnemyList by the next frame, or the same guard would be shot at again
                // and shootCount would pass 20.
                rig.game->Shoot(front->SelectIndex);
            }
            s.Step(1);
        }
        EXPECT_EQ(rig.game->KillCount, 20) << c.route;
        EXPECT_FALSE(rig.game->isGameStart);
        EXPECT_FALSE(rig.panel->ActiveSelf());
        EXPECT_EQ(c.route == 1 ? s.gm->veskData.Part5_1EventCount : s.gm->veskData.Part5_2EventCount,
                  c.expectedCounter);
        // The counter is kept twice, in veskData and as a dialogue variable, and a win has to
        // update both or the conversations would branch on the old value.
        EXPECT_EQ(s.dialogue().GetVariableInt(c.route == 1 ? "Part5_1EventCount" : "Part5_2EventCount"),
                  c.expectedCounter);
        // Twenty shots on three casings: the casings are used again, every shot counted.
        EXPECT_EQ(rig.game->shootCount, 20);
        EXPECT_EQ(rig.game->EnemyListDie.size(), 20u) << "the shot guards stay where they fell";
        const int before = rig.game->KillCount;
        rig.game->Shoot(0);
        EXPECT_EQ(rig.game->KillCount, before) << "presses after the win do nothing";
        EXPECT_EQ(rig.game->shootCount, 20);
    }
}

TEST(Chapter6, GuardShootingMissesCostNothingAndCasingsCycle) {
    TestWorld w;
    Chapter6 s(w);
    GuardRig rig(w, s, 1, 2);
    rig.game->StartGame();
    rig.game->Shoot(0);
    EXPECT_EQ(rig.game->KillCount, 0) << "before the first guard only a casing flies";
    EXPECT_EQ(rig.game->shootCount, 1);
    // The first guard comes in after one second, so 1.1 s leaves a single guard in the list.
    s.Seconds(1.1);
    ASSERT_NE(rig.Front(), nullptr);
    // Adding one modulo four gives a direction that differs from the guard's for any index: 0
    // becomes 1 and 3 wraps to 0.
    const int wrong = (rig.Front()->SelectIndex + 1) % 4;
    for (int i = 0; i < 3; ++i) {
        rig.game->Shoot(wrong);
    }
    EXPECT_EQ(rig.game->KillCount, 0);
    EXPECT_EQ(rig.game->EnemyList.size(), 1u);
    // One early shot and three misses make four, more than there are casings. The counter
    // therefore counts shots and cannot serve directly as an index into BulletList.
    EXPECT_EQ(rig.game->shootCount, 4) << "four shots on two casings";
    // Gives the last casing time to finish its flight. Each one must then be hidden with its
    // gravity back at 0, ready for the next use.
    s.Seconds(1.3);
    for (GameObject* casing : rig.casings) {
        EXPECT_FALSE(casing->ActiveSelf()) << casing->name() << " ejected and put away";
        EXPECT_FLOAT_EQ(casing->GetComponent<Rigidbody2D>()->gravityScale, 0);
    }
    rig.game->StartGame();
    for (GameObject* casing : rig.casings) {
        EXPECT_TRUE(casing->ActiveSelf()) << "a new game shows every casing again";
    }
}

TEST(Chapter6, GuardShootingLayoutsMoveTheButtonsToTheirTable) {
    using Layout = void (GuardGame_Controller::*)();
    struct Case {
        const char* what;
        Layout change;
        int top, bottom, left, right; // index of the home place each button goes to
    };
    // The numbers index the home places in button order. For RotateChange they read 2, 3, 1, 0, so
    // Top moves from (0, 100) to Left's place at (-100, 0), Bottom goes to Right's, Left to
    // Bottom's and Right to Top's. The RotateChange2 row expects each button at its own home.
    const Case cases[] = {
        {"ChangeLeftRight_BottomTop", &GuardGame_Controller::ChangeLeftRight_BottomTop, 1, 0, 3, 2},
        {"RotateChange", &GuardGame_Controller::RotateChange, 2, 3, 1, 0},
        {"RotateChange2", &GuardGame_Controller::RotateChange2, 0, 1, 2, 3},
        {"XChange", &GuardGame_Controller::XChange, 2, 3, 0, 1},
        {"XChange_2", &GuardGame_Controller::XChange_2, 3, 2, 1, 0},
        {"XChange_3", &GuardGame_Controller::XChange_3, 0, 1, 3, 2},
    };
    for (const Case& c : cases) {
        TestWorld w;
        Chapter6 s(w);
        GuardRig rig(w, s, 1);
        const Vector2 home[] = {rig.game->InitTop, rig.game->InitBottom, rig.game->InitLeft,
                                rig.game->InitRight};
        (rig.game->*c.change)();
        // The buttons travel to their new places over time, so they are read after 1.1 s.
        s.Seconds(1.1);
        const int expected[] = {c.top, c.bottom, c.left, c.right};
        for (int b = 0; b < 4; ++b) {
            EXPECT_NEAR(rig.At(b).x, home[expected[b]].x, 1e-3) << c.what << " button " << b;
            EXPECT_NEAR(rig.At(b).y, home[expected[b]].y, 1e-3) << c.what << " button " << b;
        }
        // No step follows this call, so EndGame has to set the places at once and not start
        // another movement.
        rig.game->EndGame();
        for (int b = 0; b < 4; ++b) {
            EXPECT_NEAR(rig.At(b).x, home[b].x, 1e-3) << c.what << ": EndGame puts them home";
        }
    }
}

// Losing has two stages: the guard's contact stops the game at once, and the return to the
// checkpoint follows after a delay. The panel and the guard list are checked after the second
// stage.
TEST(Chapter6, GuardReachingTheEndKillsThePlayerAndReentersTheRoutesHallway) {
    struct Case {
        int route;
        int checkpoint;
    };
    for (const Case& c : {Case{1, 720}, Case{2, 919}}) {
        TestWorld w;
        Chapter6 s(w);
        GuardRig rig(w, s, c.route);
        GameObject* finish = w.CreateObject("Finish", rig.room);
        finish->SetTag("Finish");
        finish->transform().localPosition = Vector3{4, 0, 0};
        finish->AddComponent<BoxCollider2D>()->isTrigger = true;
        rig.game->StartGame();
        // The first guard comes in after 1 s and walks 6 units at 2 per second.
        s.Seconds(4.5);
        ASSERT_FALSE(rig.game->isGameStart) << c.route << ": the guard at the end stops the game";
        EXPECT_NE(s.gm->GameIndex, c.checkpoint);
        rig.game->Shoot(0);
        EXPECT_EQ(rig.game->KillCount, 0) << "presses after the loss do nothing";
        s.Seconds(2.0);
        EXPECT_EQ(s.gm->GameIndex, c.checkpoint) << c.route;
        EXPECT_FALSE(rig.panel->ActiveSelf());
        EXPECT_TRUE(rig.game->EnemyList.empty());
    }
}

// ---------------------------------------------------------------- symbol frames

TEST(Chapter6, SymbolPanelTakesTheCodeOfItsColourOnTheRoute) {
    using Type = SymbolGameController::SymbolType;
    // One row is one attempt: the symbols are pressed in order and then confirmed. Both the route
    // and the panel's colour select the code, so the same presses can be right in one row and
    // wrong in another.
    struct Case {
        int route;
        Type colour;
        std::vector<int> presses;
        bool solved;
    };
    // The whole entry has to match. On route 1 the red panel takes 1, 2, 8, but 1, 2, 8, 9 fails
    // although it begins with the right code.
    const Case cases[] = {
        {1, Type::Red, {1, 2, 8}, true},
        {1, Type::Blue, {7, 6, 0}, true},
        {1, Type::Yellow, {4, 5, 2}, true},
        {1, Type::Yellow, {4, 4, 2}, false}, // the repeated symbol counts once: "42"
        {2, Type::Red, {0, 4, 3}, true},
        {2, Type::Blue, {3, 9, 2}, true},
        {2, Type::Yellow, {7, 0, 4}, true},
        {2, Type::Red, {1, 2, 8}, false},  // route A's code on route B
        {1, Type::Blue, {1, 2, 8}, false}, // red's code on the blue panel
        {1, Type::Red, {1, 2, 8, 9}, false},
    };
    for (const Case& c : cases) {
        TestWorld w;
        Chapter6 s(w);
        s.gm->data.isChoiceMember = c.route;
        GameObject* panel = CreateUiObject(w, "SymbolPanel");
        panel->SetActive(false);
        auto* game = panel->AddComponent<SymbolGameController>();
        for (int i = 0; i < 10; ++i) {
            game->SymbolList.emplace_back(CreateUiObject(w, "Symbol" + std::to_string(i), panel));
        }
        std::vector<Type> solved;
        game->OnCompleteEventHandler.Add([&solved](Type t) { solved.push_back(t); });
        // The colour is set while the panel is still inactive, so it is in place when the panel
        // opens.
        game->symbolType = c.colour;
        panel->SetActive(true);
        for (int p : c.presses) {
            game->SelectSymbol(p);
        }
        // Pressing the right symbols solves nothing by itself; the complete handler is raised from
        // the confirmation.
        game->ConfrimNumber();
        EXPECT_EQ(!solved.empty(), c.solved) << c.route << " colour " << static_cast<int>(c.colour);
    }
}

// Two frames share one panel. The clicked frame hands its colour to the panel, and the completion
// must come back to the frame of that colour alone, although both frames use the same game.
TEST(Chapter6, SymbolFrameRevealsItsNumberOnlyForItsColourAndClosingReleasesInput) {
    using Type = SymbolGameController::SymbolType;
    TestWorld w;
    Chapter6 s(w);
    s.gm->data.isChoiceMember = 1;
    GameObject* panel = CreateUiObject(w, "SymbolPanel");
    panel->SetActive(false);
    auto* game = panel->AddComponent<SymbolGameController>();
    for (int i = 0; i < 10; ++i) {
        game->SymbolList.emplace_back(CreateUiObject(w, "Symbol" + std::to_string(i), panel));
    }
    struct Frame {
        FrameController* frame;
        DissolveEffect* number;
    };
    std::vector<Frame> frames;
    for (Type t : {Type::Red, Type::Blue}) {
        GameObject* o = w.CreateObject("Frame");
        o->AddComponent<BoxCollider2D>()->isTrigger = true;
        auto* number = w.CreateObject("Number", o)->AddComponent<DissolveEffect>();
        auto* f = o->AddComponent<FrameController>();
        f->symbolGame = game;
        f->Number = number;
        f->symbolType = t;
        f->uiElement = CreateUiObject(w, "Prompt");
        frames.push_back({f, number});
    }
    s.Step(2);
    frames[1].frame->Click(); // the blue frame opens the panel
    EXPECT_EQ(game->symbolType, Type::Blue);
    EXPECT_EQ(s.gm->gameStatus, Status::DO_SOMETHING);
    for (int p : {1, 2, 8}) {
        game->SelectSymbol(p);
    }
    game->ConfrimNumber();
    EXPECT_TRUE(panel->ActiveSelf()) << "red's code on the blue panel solves nothing";
    // One delete for each of the three symbols just entered, so that 7, 6, 0 starts from an empty
    // entry and is not added behind 1, 2, 8.
    game->DeleteNumber();
    game->DeleteNumber();
    game->DeleteNumber();
    for (int p : {7, 6, 0}) {
        game->SelectSymbol(p);
    }
    game->ConfrimNumber();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(s.gm->gameStatus, Status::NOTING) << "closing the panel releases the input lock";
    s.Seconds(2); // 100 steps, a frame each
    // An amount of 0 is a fully shown number and 1 a fully dissolved one.
    EXPECT_FLOAT_EQ(frames[1].number->amount, 0);
    EXPECT_FLOAT_EQ(frames[0].number->amount, 1) << "the red frame stays dissolved";
    // The solved frame switches its own collider off, so the player can no longer trigger it.
    EXPECT_FALSE(frames[1].frame->gameObject().GetComponent<BoxCollider2D>()->Enabled());
}

// ---------------------------------------------------------------- drone book

struct DroneRig {
    GameObject* panel;
    DroneBookGame* game;
    std::vector<Text*> fields;
    std::vector<bool> results;
    DroneRig(World& w, int fieldCount) {
        panel = CreateUiObject(w, "DroneBook");
        // The panel stays inactive until a test opens it. By then the fields, the images and the
        // result handler are in place, and opening deals the numbers and starts the countdown.
        panel->SetActive(false);
        game = panel->AddComponent<DroneBookGame>();
        game->FillImage = CreateUiObject(w, "Fill", panel)->AddComponent<Image>();
        game->FillText = CreateUiObject(w, "FillText", panel)->AddComponent<Text>();
        game->Ok = CreateUiObject(w, "Ok", panel);
        game->XObject = CreateUiObject(w, "X", panel);
        for (int i = 0; i < fieldCount; ++i) {
            Text* t = CreateUiObject(w, "Field" + std::to_string(i), panel)->AddComponent<Text>();
            fields.push_back(t);
            game->TextList.emplace_back(t);
        }
        game->OnCompleteEventHandler.Add([this](bool ok) { results.push_back(ok); });
    }
    // Looks a field up by the number it shows, because the place of the 2 is known only after the
    // panel has opened. The result is null if no field shows that text.
    GameObject* Field(const char* text) {
        for (Text* t : fields) {
            if (t->text == text) {
                return &t->gameObject();
            }
        }
        return nullptr;
    }
};

TEST(Chapter6, DroneBookPickPassesOnlyOnTheTwoAndTimesOutAtSixtySeconds) {
    enum class Act { PickTwo, PickFive, Wait };
    struct Case {
        const char* what;
        int fields;
        Act act;
        bool result;
    };
    // With eight fields there are wrong numbers to pick. With one field there is no room for any,
    // so it has to be the 2 or the game could not be won.
    const Case cases[] = {
        {"the 2", 8, Act::PickTwo, true},
        {"a 5", 8, Act::PickFive, false},
        {"one field is the 2", 1, Act::PickTwo, true},
        {"time runs out", 8, Act::Wait, false},
    };
    for (const Case& c : cases) {
        TestWorld w;
        Chapter6 s(w);
        DroneRig rig(w, c.fields);
        rig.panel->SetActive(true);
        EXPECT_EQ(rig.game->FillText.Get()->text, "60") << c.what;
        EXPECT_FLOAT_EQ(rig.game->FillImage.Get()->fillAmount, 1);
        int twos = 0;
        for (Text* t : rig.fields) {
            twos += t->text == "2";
        }
        // Exactly one 2 must be dealt: none would make the pick impossible, and two would make it
        // easier.
        EXPECT_EQ(twos, 1) << c.what;
        if (c.act == Act::Wait) {
            // The limit is tested from both sides: nothing is reported at 59.9 s, and 0.2 s later,
            // at 60.1 s, there is one failed result.
            s.Seconds(59.9);
            EXPECT_TRUE(rig.results.empty()) << c.what;
            s.Seconds(0.2);
        } else {
            rig.game->ClickGame(rig.Field(c.act == Act::PickTwo ? "2" : "5"));
        }
        ASSERT_EQ(rig.results.size(), 1u) << c.what;
        EXPECT_EQ(rig.results[0], c.result) << c.what;
        EXPECT_EQ(rig.game->Ok.Get()->ActiveSelf(), c.act == Act::PickTwo) << c.what;
    }
}

TEST(Chapter6, DronePointAnswersThePickOnceHoweverOftenItIsEntered) {
    TestWorld w;
    Chapter6 s(w);
    DroneRig rig(w, 4);
    GameObject* point = w.CreateObject("DronePoint");
    point->AddComponent<BoxCollider2D>()->isTrigger = true;
    GameObject* drone = w.CreateObject("Drone");
    w.CreateObject("Sensor", drone);
    // The object and its conversation share one title, so an entry in started names the trigger
    // that fired.
    auto trigger = [&w](const char* title) {
        auto* t = w.CreateObject(title)->AddComponent<ConversationTrigger>();
        t->conversation = title;
        return t;
    };
    auto* check = point->AddComponent<CheckDronePoint>();
    check->bookGame = rig.game;
    check->CheckDialogue = trigger("DroneCheck");
    check->KillDialogue = trigger("DroneKill");
    check->SaveDialogue = trigger("DroneSave");
    check->DroneObejct = drone;
    s.Step(2);
    GameObject* player = w.CreateObject("Player2");
    player->SetTag("player");
    auto* body = player->AddComponent<BoxCollider2D>();
    // The trigger method is called directly, without moving a body through physics. If each entry
    // subscribed to the book game again, the pick below would start its talk twice.
    for (int entry = 0; entry < 2; ++entry) {
        check->OnTriggerEnter2D(*body);
        s.EndTalk();
    }
    // SetIsCheck arms the point, and DroneCheckStart then opens the pick and locks the player with
    // DO_FORCE. In play both follow from the check talk.
    check->SetIsCheck();
    check->DroneCheckStart();
    EXPECT_TRUE(rig.panel->ActiveSelf());
    EXPECT_EQ(s.gm->gameStatus, Status::DO_FORCE);
    s.started.clear();
    rig.game->ClickGame(rig.Field("2"));
    EXPECT_EQ(s.started, std::vector<std::string>{"DroneSave"}) << "one answer, one spare talk";
    s.EndTalk();
    // The book game is used again after its answer. No second talk may start, because the point
    // has dropped its handler along with the first result.
    rig.game->ClickGame(rig.Field("5"));
    EXPECT_EQ(s.started.size(), 1u) << "the point no longer listens after its result";
}

// Covers an order inside the trigger method: the talk arms the check while it is still being
// started. If the method cleared the flag after starting the talk, the arming would be lost and
// the pick would not open.
TEST(Chapter6, DronePointKeepsTheCheckThatItsTalkArmsOnItsFirstLine) {
    TestWorld w;
    Chapter6 s(w);
    DroneRig rig(w, 4);
    GameObject* point = w.CreateObject("DronePoint");
    point->AddComponent<BoxCollider2D>()->isTrigger = true;
    GameObject* drone = w.CreateObject("Drone");
    w.CreateObject("Sensor", drone);
    auto* check = point->AddComponent<CheckDronePoint>();
    check->bookGame = rig.game;
    auto* talk = w.CreateObject("DroneCheck")->AddComponent<ConversationTrigger>();
    talk->conversation = "DroneCheck";
    check->CheckDialogue = talk;
    check->DroneObejct = drone;
    s.Step(2);
    // The check talk's first line arms the check while the talk is being started.
    s.dialogue().conversationStarted.Add([check](const std::string& title) {
        if (title == "DroneCheck") {
            check->SetIsCheck();
        }
    });
    GameObject* player = w.CreateObject("Player2");
    player->SetTag("player");
    check->OnTriggerEnter2D(*player->AddComponent<BoxCollider2D>());
    s.EndTalk();
    check->DroneCheckStart();
    EXPECT_TRUE(rig.panel->ActiveSelf()) << "the pick opens at the end of the check talk";
}

// ---------------------------------------------------------------- school doors

struct SchoolRig {
    SchoolGame* game;
    std::vector<GameObject*> doors;
    // Door i stands at x = 3i, so a position tells which door the player came out of. Lights are
    // added in step with the doors, so both lists share one index.
    SchoolRig(World& w, int count) {
        GameObject* school = w.CreateObject("School");
        game = school->AddComponent<SchoolGame>();
        for (int i = 0; i < count; ++i) {
            GameObject* door = w.CreateObject("Door" + std::to_string(i), school);
            door->transform().localPosition = Vector3{static_cast<float>(i * 3), 0, 0};
            doors.push_back(door);
            game->DoorObject.emplace_back(door);
            game->LightList.emplace_back(
                w.CreateObject("Light" + std::to_string(i), school)->AddComponent<Light2D>());
        }
        game->movePosition = &w.CreateObject("ProfessorRoomPos")->transform();
    }
};

TEST(Chapter6, SchoolDoorsOpenTheProfessorRoomAfterThreeRedDoorsInARow) {
    struct Case {
        const char* what;
        std::vector<bool> red; // the door taken is the red one
        bool professorRoom;
    };
    // A wrong door sets the run back to zero. The second row has five red doors in all, but only
    // the last three follow each other without a break, and they are the ones that count.
    const Case cases[] = {
        {"three in a row", {true, true, true}, true},
        {"two, a wrong one, then three", {true, true, false, true, true, true}, true},
        {"two then a wrong one", {true, true, false}, false},
    };
    for (const Case& c : cases) {
        TestWorld w;
        Chapter6 s(w);
        SchoolRig rig(w, 4);
        s.Step(2);
        for (bool red : c.red) {
            // roomCount is the index of the red door at this moment, so it is read again before
            // each move. The next index modulo 4 is a door that is not red: with roomCount 3 it is
            // door 0.
            const int door = red ? rig.game->roomCount : (rig.game->roomCount + 1) % 4;
            rig.game->MoveDoor(door);
            if (s.gm->roomPosition != GameManager::RoomPosition::ProfessorRoom) {
                // Fifteen seconds let the passage through the door finish. The status must be back
                // at NOTING, or the player would stay locked and could not take the next door.
                s.Seconds(15);
                EXPECT_EQ(s.gm->gameStatus, Status::NOTING) << c.what;
            }
        }
        EXPECT_EQ(s.gm->roomPosition == GameManager::RoomPosition::ProfessorRoom, c.professorRoom) << c.what;
    }
}

TEST(Chapter6, SchoolDoorNeverLetsThePlayerOutWhereHeWentInAndOneDoorEnds) {
    for (int doors : {2, 4, 1}) {
        TestWorld w;
        Chapter6 s(w);
        SchoolRig rig(w, doors);
        s.Step(2);
        for (int pass = 0; pass < 6; ++pass) {
            // Goes through the doors in turn. With two doors the entries are 0, 1, 0, 1 and so on,
            // so each time just one other door is left to come out of.
            const int entered = pass % doors;
            rig.game->MoveDoor(entered);
            s.Seconds(15);
            const float x = s.gm->Player->transform().position().x;
            const float enteredX = rig.doors[static_cast<size_t>(entered)]->transform().position().x;
            if (doors > 1) {
                EXPECT_NE(x, enteredX) << doors << " doors, pass " << pass;
            } else {
                EXPECT_EQ(x, enteredX) << "a single door lets him out where he went in";
            }
            // Red doors in a row can happen here too and lead into the professor's room. There are
            // no more doors to take after that, so the passes end early.
            if (s.gm->roomPosition == GameManager::RoomPosition::ProfessorRoom) {
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- professor clock

TEST(Chapter6, ProfessorClockSolvesAtTwoPmHoweverItIsReached) {
    enum Press { HourUp, HourDown, MinUp, MinDown };
    struct Case {
        const char* what;
        std::vector<Press> presses;
        bool solved;
    };
    // The clock starts at 5:30 AM and an hour press adds one hour, so nine presses give 14:30, or
    // 2:30 PM. A minute press moves by ten, so three down give 2:00 PM. From the start, three
    // hours down and three minute steps down give 2:00 AM, which has the right digits in the wrong
    // half of the day.
    std::vector<Press> toTwoThirtyPm(9, HourUp);
    std::vector<Press> twoPm = toTwoThirtyPm;
    twoPm.insert(twoPm.end(), {MinDown, MinDown, MinDown});
    std::vector<Press> twoAm{HourDown, HourDown, HourDown, MinDown, MinDown, MinDown};
    // 5:30 AM to 1:50 PM by minutes, then one more: the hour steps first, then the minutes.
    std::vector<Press> byMinutes(51, MinUp);
    const Case cases[] = {
        {"2:00 PM by hours, then minutes", twoPm, true},
        {"2:00 AM", twoAm, false},
        {"2:00 PM by minutes alone", byMinutes, true},
        {"2:30 PM", toTwoThirtyPm, false},
    };
    for (const Case& c : cases) {
        TestWorld w;
        Chapter6 s(w);
        GameObject* panel = CreateUiObject(w, "Clock");
        panel->SetActive(false);
        auto* clock = panel->AddComponent<ProfessorClockGame>();
        GameObject* picture = CreateUiObject(w, "Picture", panel);
        picture->AddComponent<CanvasGroup>();
        clock->MainImage = picture->AddComponent<LightningEffect>();
        for (Ref<Image>* d : {&clock->Hour1, &clock->Hour2, &clock->Min1, &clock->Min2, &clock->PM_AM}) {
            GameObject* o = CreateUiObject(w, "Digit", panel);
            o->AddComponent<BurningEffect>();
            *d = o->AddComponent<Image>();
        }
        // The sprite names carry their digit, so a sprite such as "n5" can be read back as the
        // number it shows.
        for (int i = 0; i < 10; ++i) {
            clock->NumberList.push_back("n" + std::to_string(i));
        }
        clock->SpriteAM = "am";
        clock->SpritePM = "pm";
        for (Ref<Button>* b : {&clock->btn1, &clock->btn2, &clock->btn3, &clock->btn4}) {
            *b = CreateUiObject(w, "Btn", panel)->AddComponent<Button>();
        }
        GameObject* find = CreateUiObject(w, "FindUI", panel);
        find->AddComponent<CanvasGroup>();
        clock->FindUI = find;
        clock->ExitButton = CreateUiObject(w, "Exit", panel);
        panel->SetActive(true);
        EXPECT_FALSE(clock->btn1.Get()->interactable) << "buttons are off while the digits scramble";
        // The scramble takes about a second. After it the digits must show the starting time, with
        // 5 in the second hour digit and 3 in the first minute digit.
        s.Seconds(1.1);
        EXPECT_EQ(clock->Hour2.Get()->sprite, "n5");
        EXPECT_EQ(clock->Min1.Get()->sprite, "n3");
        for (Press p : c.presses) {
            if (p == HourUp || p == HourDown) {
                clock->SetHour(p == HourUp);
            } else {
                clock->SetMin(p == MinUp);
            }
        }
        // isSuccess is set by the press itself, with no step in between. The find panel comes
        // after the picture's effect, so it is read 3.1 s later.
        EXPECT_EQ(clock->isSuccess, c.solved) << c.what;
        s.Seconds(3.1);
        EXPECT_EQ(find->ActiveSelf(), c.solved) << c.what;
        if (c.solved) {
            EXPECT_FLOAT_EQ(find->GetComponent<CanvasGroup>()->alpha, 1);
            EXPECT_FALSE(picture->ActiveSelf());
        }
    }
}

// ---------------------------------------------------------------- running game

TEST(Chapter6, RunEndsWhenTheBackgroundHasScrolledItsLengthWhateverTheFrame) {
    // The frame counts bracket the end from both sides. At sixtieths the run still goes on after
    // 3582 frames, about 59.7 s, and is over six frames later, at about 59.8 s.
    struct Case {
        const char* what;
        float frame;
        int framesBefore; // frames that must not end it yet
        int framesAfter;  // frames after which it has ended
    };
    // A long frame can jump over the end point, or land where the background looks as if it had
    // barely moved. The end must therefore come from the distance scrolled and not from meeting
    // one position.
    const Case cases[] = {
        {"sixtieths", 1.f / 60, 3582, 6},
        {"one frame longer than the scroll", 70, 0, 1},
        {"a frame landing past a whole turn", 61, 0, 1},
    };
    for (const Case& c : cases) {
        TestWorld w;
        Chapter6 s(w);
        GameObject* bg = w.CreateObject("RunBG");
        bg->transform().SetPosition(Vector3{5, 1, 0});
        auto* scroll = bg->AddComponent<RepeatSprite>();
        // One step lets the sprite start at x 5, the place it has to be back at when the run ends.
        s.Step(1);
        for (int i = 0; i < c.framesBefore; ++i) {
            w.Step(c.frame);
        }
        EXPECT_FALSE(scroll->Ended()) << c.what;
        for (int i = 0; i < c.framesAfter; ++i) {
            w.Step(c.frame);
        }
        EXPECT_TRUE(scroll->Ended()) << c.what;
        EXPECT_NEAR(bg->transform().position().x, 5, 0.6) << c.what << ": back at its start";
    }
}

// ---------------------------------------------------------------- teacher and the cult member's panels

struct TeacherRig {
    Teacher_Part6* teacher;
    GameObject* panel;
    explicit TeacherRig(World& w) {
        GameObject* o = w.CreateObject("Teacher");
        o->AddComponent<BoxCollider2D>()->isTrigger = true;
        auto* end = w.CreateObject("StudentEndPos");
        end->transform().SetPosition(Vector3{-3, 0, 0});
        panel = CreateUiObject(w, "KillUI");
        panel->SetActive(false);
        auto* talk = o->AddComponent<ConversationTrigger>();
        talk->conversation = "saveTeacher";
        teacher = o->AddComponent<Teacher_Part6>();
        teacher->StudentEndPos = end;
        teacher->KillUI = panel;
        teacher->systemTrigger = talk;
        teacher->DieTeacher = w.CreateObject("DieTeacher");
        teacher->DieTeacher->SetActive(false);
    }
    // StartKillQuest arms the question and the end of the conversation then shows the panel, so
    // the order matters.
    void Open() {
        teacher->StartKillQuest();
        teacher->EndConverstaion();
    }
};

TEST(Chapter6, TeacherTakesTheFirstAnswerAndSilenceSparesHimAfterFiveSeconds) {
    struct Case {
        const char* what;
        std::vector<bool> taps;
        double waitBefore;
        bool killed;
        const char* talk;
    };
    // The wait comes before the taps. In the last row 5.1 s have passed, so silence has already
    // spared him and the tap to shoot comes too late to change it.
    const Case cases[] = {
        {"shoot, then spare", {true, false}, 0, true, "KillTeacher"},
        {"spare, then shoot", {false, true}, 0, false, "saveTeacher"},
        {"no answer", {}, 5.1, false, "saveTeacher"},
        {"a tap after the limit", {true}, 5.1, false, "saveTeacher"},
    };
    for (const Case& c : cases) {
        TestWorld w;
        Chapter6 s(w);
        TeacherRig rig(w);
        s.Step(2);
        rig.Open();
        EXPECT_TRUE(rig.panel->ActiveSelf());
        // Cleared after opening, so the list holds just the talk that the answer starts.
        s.started.clear();
        s.Seconds(c.waitBefore);
        for (bool tap : c.taps) {
            rig.teacher->isKill(tap);
        }
        s.Seconds(1.5);
        EXPECT_EQ(s.gm->isKillScholl, c.killed) << c.what;
        EXPECT_EQ(s.started, std::vector<std::string>{c.talk}) << c.what;
        s.EndTalk();
        // Six seconds are longer than the five-second limit, so a limit still running after the
        // answer would add a second talk here.
        s.Seconds(6);
        EXPECT_EQ(s.started.size(), 1u) << c.what << ": the limit never fires after an answer";
    }
}

TEST(Chapter6, WheelHousePanelTakesItsFirstAnswerPerOpening) {
    TestWorld w;
    Chapter6 s(w);
    GameObject* cult = w.CreateObject("Cult");
    auto* script = cult->AddComponent<Part6Cult>();
    GameObject* panel = CreateUiObject(w, "KillUI");
    panel->SetActive(false);
    script->KillUI = panel;
    s.Step(2);
    // The second round shows that the mark for a given answer is reset when the panel opens again.
    // Without that reset the second opening would take no answer at all.
    for (int opening = 0; opening < 2; ++opening) {
        script->SetisKill();
        script->Part6CultEndConversation();
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_EQ(s.gm->gameStatus, Status::DO_FORCE);
        s.started.clear();
        script->SetKill(true);
        // The opposite answer right after the first must be ignored, so WheelHouseKill stays the
        // one talk started, even after six more seconds.
        script->SetKill(false);
        s.Seconds(6);
        EXPECT_EQ(s.started, std::vector<std::string>{"WheelHouseKill"}) << "opening " << opening;
        s.EndTalk();
    }
}

TEST(Chapter6, BombTimerEndIsAnsweredByRouteAOnly) {
    for (int route : {1, 2}) {
        TestWorld w;
        Chapter6 s(w);
        TimerRig rig(w);
        s.ui->BoomTimer = rig.widget;
        GameObject* cult = w.CreateObject("Cult");
        auto* script = cult->AddComponent<Part6Cult>();
        // The route is set before the steps in which the cult script starts, so it is known by the
        // time the script starts.
        s.gm->data.isChoiceMember = route;
        s.Step(2);
        rig.widget->SetActive(true);
        rig.timer->StartTImer();
        // DO_EVENT is set as a marker. On route 1 the cult script hides the widget and changes the
        // status to DO_FORCE; on route 2 the timer still ends, but the widget and the status must
        // stay as they were.
        s.gm->gameStatus = Status::DO_EVENT;
        s.Seconds(5.1);
        EXPECT_EQ(rig.ends, 1);
        EXPECT_EQ(rig.widget->ActiveSelf(), route != 1) << route;
        EXPECT_EQ(s.gm->gameStatus, route == 1 ? Status::DO_FORCE : Status::DO_EVENT) << route;
        EXPECT_FALSE(script->isSave);
    }
}

} // namespace
} // namespace vesk

// ---------------------------------------------------------------- steel-door gate

namespace vesk {
namespace {

struct GateRig {
    Part6Gate* gate;
    SelectWordNumberGame* keypad;
    GameObject* cult;
    GameObject* villain;
    // The keypad panel is built inactive and given its password type before the gate opens it.
    // Both walkers are registered with the UI manager, through which the passage finds them.
    GateRig(World& w, Chapter6& s) {
        GameObject* panel = CreateUiObject(w, "GateKeypad");
        panel->SetActive(false);
        keypad = panel->AddComponent<SelectWordNumberGame>();
        keypad->password = SelectWordNumberGame::passwordType::Part6_Gate;
        keypad->PassWordText = CreateUiObject(w, "PassWordText", panel)->AddComponent<Text>();
        GameObject* g = w.CreateObject("Gate");
        g->transform().SetPosition(Vector3{10, 0, 0});
        g->AddComponent<BoxCollider2D>()->isTrigger = true;
        gate = g->AddComponent<Part6Gate>();
        gate->GameUI = panel;
        gate->uiElement = CreateUiObject(w, "Prompt");
        cult = w.CreateObject("Cult");
        villain = w.CreateObject("Villain");
        s.ui->Part6_Cult = cult;
        s.ui->Part6_Ememy = villain;
        Reset();
    }
    // Puts the walkers back at 6, 8 and 10 units from the gate at x 10. The times in the passage
    // test follow from these distances at one unit a second, so changing a position changes the
    // expected total.
    void Reset() {
        cult->transform().SetPosition(Vector3{4, 0, 0});
        villain->transform().SetPosition(Vector3{2, 0, 0});
        if (GameManager* gm = GameManager::Instance()) {
            gm->Player->transform().SetPosition(Vector3{0, 0, 0});
        }
    }
    // Goes the player's way: the click opens the keypad, each character becomes a digit ('6' - '0'
    // is 6), and the confirm key submits the entry.
    void Enter(const char* code) {
        gate->Click();
        for (const char* c = code; *c; ++c) {
            keypad->SelectNumber(*c - '0');
        }
        keypad->SelectNumber(SelectWordNumberGame::kConfirm);
    }
};

// Seconds from the code's entry until the fourth hallway's checkpoint is entered.
double UntilHallway4(Chapter6& s, int checkpoint) {
    // Gives up after 40 s and returns -1. GameIndex is looked at before the first step, so callers
    // set it to 0 beforehand; a checkpoint left from an earlier passage would give 0 s.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        if (s.gm->GameIndex == checkpoint) {
            return frame / 60.0;
        }
        s.Step(1);
    }
    return -1;
}

TEST(Chapter6, GatePassageWaitsForBothArrivalsOnEveryPassage) {
    TestWorld w;
    Chapter6 s(w);
    s.gm->data.isChoiceMember = 1;
    GateRig rig(w, s);
    s.Step(2);
    // The cult member arrives after 1 + 6 s, the villain after 2 + 8 s; the player then waits
    // 1 s, walks 10 s, and the checkpoint follows 2 s after his fade.
    for (int passage = 0; passage < 2; ++passage) {
        s.gm->GameIndex = 0;
        rig.Enter("699");
        // The later arrival counts: the villain's 10 s, then 1 + 10 + 2 s make 23. Had the passage
        // gone on at the cult member's 7 s, the result would be 20. The second round shows that
        // the arrivals are counted afresh.
        EXPECT_NEAR(UntilHallway4(s, 720), 23, 0.1) << "passage " << passage;
        s.Seconds(3.5);
        EXPECT_TRUE(rig.gate->gameObject().GetComponent<BoxCollider2D>()->Enabled())
            << "open again after 3 s";
        rig.Reset();
    }
}

TEST(Chapter6, GateOpensOnlyForTheRoutesCode) {
    struct Case {
        int route;
        const char* code;
        int checkpoint; // 0: the gate stays shut
    };
    // Each code is tried on the other route first, where it must fail. Route 2 with its own code
    // then has to reach checkpoint 919.
    for (const Case& c : {Case{1, "646", 0}, Case{2, "699", 0}, Case{2, "646", 919}}) {
        TestWorld w;
        Chapter6 s(w);
        s.gm->data.isChoiceMember = c.route;
        GateRig rig(w, s);
        // Route 2 brings two more characters through the gate, so they have to exist before the
        // code is entered.
        s.ui->Part6_2Hardware = w.CreateObject("Hardware");
        s.ui->Part6_2LamptownManager = w.CreateObject("LampTownManager");
        s.Step(2);
        s.gm->GameIndex = 0;
        rig.Enter(c.code);
        if (c.checkpoint == 0) {
            // A full passage takes about 23 s, so 30 s without a checkpoint shows that the gate
            // did not open.
            s.Seconds(30);
            EXPECT_EQ(s.gm->GameIndex, 0) << c.route << " " << c.code;
            EXPECT_TRUE(rig.gate->gameObject().GetComponent<BoxCollider2D>()->Enabled());
        } else {
            EXPECT_GT(UntilHallway4(s, c.checkpoint), 0) << c.route << " " << c.code;
        }
    }
}

// ---------------------------------------------------------------- the director's dispatch

TEST(Chapter6, CultSwitchingOffHisTalkUnderThePlayerLeavesNoTalkButton) {
    TestWorld w;
    Chapter6 s(w);
    GameObject* cult = w.CreateObject("Cult");
    auto* script = cult->AddComponent<Part6Cult>();
    GameObject* talkObject = w.CreateObject("NPCController", cult);
    auto* box = talkObject->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    auto* talk = talkObject->AddComponent<NPCController>();
    GameObject* button = CreateUiObject(w, "TalkButton");
    talk->uiElement = button;
    script->boxCollider = box;
    s.Step(2);
    // The player stands in the talk trigger when the walk-off switches it off: no exit comes.
    talk->bStay = true;
    button->SetActive(true);
    // Switching the collider off sends the talk object no exit event, so movefountain has to clear
    // bStay and hide the button itself.
    script->movefountain();
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(talk->bStay) << "the talk button would come back after every later conversation";
    EXPECT_FALSE(button->ActiveSelf());
}

TEST(Chapter6, CultDispatchActsOnEveryArmedFlagAndTheFountainWaitsForTheCard) {
    TestWorld w;
    Chapter6 s(w);
    GameObject* cult = w.CreateObject("Cult");
    auto* script = cult->AddComponent<Part6Cult>();
    GameObject* wheel = w.CreateObject("WheelHouseObject");
    auto* wheelBox = wheel->AddComponent<BoxCollider2D>();
    script->WheelHouseObject = wheelBox;
    GameObject* leaderPanel = CreateUiObject(w, "KillLeaderUI");
    leaderPanel->SetActive(false);
    script->KillLeaderUI = leaderPanel;
    auto* card = w.CreateObject("MemoryCard")->AddComponent<MemoryCard>();
    script->memoryCard = card;
    s.Step(2);
    // The wheel's collider is enabled when created, so finding it off here means the cult script
    // disabled it in the first steps.
    EXPECT_FALSE(wheelBox->Enabled()) << "the door quest is not running";
    // Three flags from one conversation: all act at its end.
    script->StartMoveBlockEvent();
    script->Part6Ending();
    script->movefountain();
    // The dispatch must look at each flag on its own. If it stopped after the first match, the
    // leader panel would stay closed and the drone check would not be waiting for the card.
    script->Part6CultEndConversation();
    EXPECT_TRUE(wheelBox->Enabled());
    EXPECT_EQ(s.gm->veskData.MoveDoor, "active");
    EXPECT_TRUE(leaderPanel->ActiveSelf());
    EXPECT_NE(s.gm->veskData.DroneCheck, "active") << "the drone book waits for the card to close";
    // Raising the event stands for the player closing the card, which is what turns the drone
    // check active.
    card->OnCompleteViewEventHandler.Raise();
    EXPECT_EQ(s.gm->veskData.DroneCheck, "active");
    // The value is set back by hand so that a handler still subscribed would show itself by making
    // it active again.
    s.gm->veskData.DroneCheck = "unassigned";
    card->OnCompleteViewEventHandler.Raise();
    EXPECT_EQ(s.gm->veskData.DroneCheck, "unassigned") << "the handler went with its first call";
    // Nothing armed: nothing happens again.
    leaderPanel->SetActive(false);
    // The first dispatch has to clear its flags, or any later conversation would open the leader
    // panel again.
    script->Part6CultEndConversation();
    EXPECT_FALSE(leaderPanel->ActiveSelf());
}

} // namespace
} // namespace vesk

namespace vesk {
namespace {

TEST(Chapter6, GateKeeperHintShowsTheRoutesPartOnly) {
    struct Case {
        int route;
        bool namePlate;
        bool routeAShown, routeBShown;
    };
    // Route 1 shows the first part and route 2 the second. The unset route -1 is treated like
    // route 1, and a name plate leaves both parts visible whatever the route.
    const Case cases[] = {
        {1, false, true, false}, {2, false, false, true}, {-1, false, true, false}, {2, true, true, true}};
    for (const Case& c : cases) {
        TestWorld w;
        Chapter6 s(w);
        s.gm->data.isChoiceMember = c.route;
        GameObject* panel = CreateUiObject(w, "HintPanel");
        // The parts hang under BG and then Panel, so the nesting and the names here have to match
        // the path by which the hint looks them up.
        GameObject* inner = CreateUiObject(w, "Panel", CreateUiObject(w, "BG", panel));
        GameObject* partA = CreateUiObject(w, "Part6_1", inner);
        GameObject* partB = CreateUiObject(w, "Part6_2", inner);
        panel->SetActive(false);
        GameObject* o = w.CreateObject("GateKeeperHint");
        o->AddComponent<BoxCollider2D>()->isTrigger = true;
        auto* hint = o->AddComponent<GateKeeperHint>();
        hint->GameUI = panel;
        hint->uiElement = CreateUiObject(w, "Prompt");
        hint->isNamePlate = c.namePlate;
        s.Step(2);
        hint->Click();
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_EQ(partA->ActiveSelf(), c.routeAShown) << c.route << (c.namePlate ? " plate" : "");
        EXPECT_EQ(partB->ActiveSelf(), c.routeBShown) << c.route << (c.namePlate ? " plate" : "");
        EXPECT_EQ(s.gm->gameStatus, Status::DO_SOMETHING);
        // A second click while it is open changes nothing.
        partA->SetActive(true);
        partB->SetActive(true);
        s.gm->gameStatus = Status::NOTING;
        hint->Click();
        EXPECT_TRUE(partA->ActiveSelf() && partB->ActiveSelf());
        EXPECT_EQ(s.gm->gameStatus, Status::NOTING);
    }
}

} // namespace
} // namespace vesk
