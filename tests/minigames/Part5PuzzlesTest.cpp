/*
 * Runs the outer wall, cliff, kitchen, camera word and drug puzzles in fresh Part5Scene worlds and
 * checks their rules and how they end. A test sets up the checkpoint, language or route it needs,
 * shows the puzzle's panel or initialises the kitchen, then raises input or calls the component
 * and moves time on. Results are read from the component and from shared places such as the game
 * manager's status and index, the saved index, animation states and analytics events. Several
 * checks compare two booleans, so a case fails both when an expected result is missing and when an
 * unwanted one appears.
 */
#include "chapters/Part5Scene.h"

#include "platform/physics/Sensor2D.h"

#include <cmath>

namespace vesk {
namespace {

using namespace testing;
using Status = GameManager::GameStatus;
using Hint = GameManager::HintType;

int SavedIndex(World& w) {
    // Reads the store and not the manager's GameIndex, so it shows what was saved rather than the
    // current step.
    return SaveManager::Store(w).GetInt("GameIndex");
}

void SetHint(GameManager& gm, Hint hint, bool on) {
    const auto i = static_cast<size_t>(hint);
    // The list may be too short for this hint. It grows with false, so the entries added on the
    // way stay off.
    if (gm.HintEnalbeList.size() <= i) {
        gm.HintEnalbeList.resize(i + 1, false);
    }
    gm.HintEnalbeList[i] = on;
}

// ---------------------------------------------------------------- outer wall

TEST(OutwallTiming, TheFifthMissOfAnOpeningFallsAndReentersTheRoutesCliff) {
    struct Case {
        int gameIndex;
        int misses;
        bool falls;
        int cliff;
    };
    for (const Case c : {Case{709, 4, false, 709}, Case{709, 5, true, 709}, Case{907, 5, true, 907}}) {
        SCOPED_TRACE(::testing::Message() << c.gameIndex << " misses " << c.misses);
        TestWorld w;
        Part5Scene s{w, c.gameIndex};
        s.ui->OutwallGameUI->SetActive(true);
        s.Step(1);
        // Set again after the first frame, so the index is the case's own when the misses begin.
        s.gm->GameIndex = c.gameIndex;
        for (int i = 0; i < c.misses; ++i) {
            s.outwall->SelectMove();
            // A press within the pause does not count, so each one is waited out; otherwise five
            // presses would not make five misses.
            s.Advance(OutwallGameController::kMissPause);
        }
        EXPECT_EQ(s.outwall->failIndex, c.misses);
        EXPECT_EQ(s.outwall->isStartGame, !c.falls);
        EXPECT_EQ(s.State(*s.ui->OutwallGameUI) == "OutWallOff", c.falls);
        s.Advance(4);
        // After four misses the store must not hold the cliff's index, so the case also shows that
        // setting up the scene does not save it.
        EXPECT_EQ(SavedIndex(w) == c.cliff, c.falls); // the re-entered checkpoint saves
    }
}

TEST(OutwallTiming, PressesInThePauseAreIgnoredAndAHitPausesTwiceAsLong) {
    struct Case {
        bool onTarget;
        int pauseFrames;
        int failIndex;
    };
    for (const Case c : {Case{false, 60, 1}, Case{true, 120, 0}}) {
        SCOPED_TRACE(c.onTarget);
        TestWorld w;
        Part5Scene s{w, 709};
        s.ui->OutwallGameUI->SetActive(true);
        s.Step(1);
        // Forces the answer of the hit test, so the result does not depend on how far the line has
        // swept.
        s.outwall->outwallLine->bIn = c.onTarget;
        s.outwall->SelectMove();
        s.outwall->SelectMove(); // in the pause: nothing
        EXPECT_EQ(s.outwall->failIndex, c.failIndex);
        // 60 frames are 1 s after a miss and 120 are 2 s after a hit.
        EXPECT_EQ(s.FramesUntil([&] { return s.outwall->isStartGame; }), c.pauseFrames);
        EXPECT_EQ(s.outwall->failIndex, c.failIndex);
    }
}

TEST(OutwallTiming, TheAssistSwapsTheCircleAtTheNextPhysicsStepAndASweepOfNoDegreesCostsNothing) {
    TestWorld w;
    Part5Scene s{w, 709};
    s.ui->OutwallGameUI->SetActive(true);
    s.Step(1);
    EXPECT_TRUE(s.outwall->Circle->ActiveSelf());
    EXPECT_FALSE(s.outwall->CircleAds->ActiveSelf());
    // The hint is switched on while the panel is already open, so the swap must not depend on a
    // new opening.
    SetHint(*s.gm, Hint::outerwall, true);
    s.Step(2);
    EXPECT_FALSE(s.outwall->Circle->ActiveSelf());
    EXPECT_TRUE(s.outwall->CircleAds->ActiveSelf());
    // No distance takes no time, while 170 degrees with a second argument of 1 take half a second.
    EXPECT_FLOAT_EQ(OutwallGameController::SweepSeconds(0, 1.2f), 0);
    EXPECT_FLOAT_EQ(OutwallGameController::SweepSeconds(170, 1.f), 0.5f);
}

// ---------------------------------------------------------------- cliff balance

TEST(CliffBalance, StepsTowardsTheDropFillTheBarAndPastNineTenthsThePlayerFallsOnce) {
    struct Case {
        float h;
        int steps;
        bool falls;
    };
    // Forty a step right against three drained every hundredth of a second; a full step left adds
    // a fortieth.
    for (const Case c :
         {Case{1, 68, true}, Case{1, 67, false}, Case{-1, 2000, false}, Case{0, 2000, false}}) {
        SCOPED_TRACE(::testing::Message() << c.h << " x" << c.steps);
        TestWorld w;
        Part5Scene s{w, 907};
        s.ui->CliffGameUI->SetActive(true);
        // No frame runs between the raises, so nothing drains: 67 steps right make 2680 and 68
        // make 2720, and the limit for a fall lies between the two.
        for (int i = 0; i < c.steps; ++i) {
            s.pc->onMoveEventHandler.Raise(c.h);
        }
        EXPECT_EQ(s.cliff->bDie, c.falls);
        EXPECT_EQ(s.ui->CliffGameUI->ActiveSelf(), !c.falls);
        if (!c.falls) {
            EXPECT_NEAR(s.cliff->Fill->fillAmount, s.cliff->m_moveFactor / CliffGame::kFull, 1e-6);
        }
        s.Advance(4);
        // A fall goes back to checkpoint 907 and saves it; without one, the store must not hold
        // 907 after the same wait.
        EXPECT_EQ(SavedIndex(w) == 907, c.falls);
    }
}

TEST(CliffBalance, TheBarDrainsAtRestAndAMoveAfterTheFallChangesNothing) {
    TestWorld w;
    Part5Scene s{w, 709};
    s.ui->CliffGameUI->SetActive(true);
    for (int i = 0; i < 10; ++i) {
        s.pc->onMoveEventHandler.Raise(1.f);
    }
    EXPECT_FLOAT_EQ(s.cliff->m_moveFactor, 400);
    // Three every hundredth of a second is 900 in 3 s, more than the 400 in the bar, so the value
    // has to stop at zero and not go below.
    s.Advance(3);
    EXPECT_FLOAT_EQ(s.cliff->m_moveFactor, 0);
    EXPECT_FLOAT_EQ(s.cliff->Fill->fillAmount, 0);
    // An input that is not a number must leave the meter as it was; once added in, it would turn
    // each later sum into NaN too.
    s.pc->onMoveEventHandler.Raise(std::nanf(""));
    EXPECT_FLOAT_EQ(s.cliff->m_moveFactor, 0);
    // Hidden, it no longer listens; shown twice, it counts each step once.
    s.ui->CliffGameUI->SetActive(false);
    s.pc->onMoveEventHandler.Raise(1.f);
    EXPECT_FLOAT_EQ(s.cliff->m_moveFactor, 0);
    s.ui->CliffGameUI->SetActive(true);
    // Runs the enable step again with no disable in between. A second subscription would make the
    // next step count 80 instead of 40.
    s.cliff->OnEnable();
    s.pc->onMoveEventHandler.Raise(1.f);
    EXPECT_FLOAT_EQ(s.cliff->m_moveFactor, 40);
}

TEST(CliffBalance, TheLedgeShowsTheMeterWhileThePlayerStandsOnItWithInputFree) {
    TestWorld w;
    Part5Scene s{w, 709};
    GameObject* ledge = w.CreateObject("Ledge");
    auto* area = ledge->AddComponent<BoxCollider2D>();
    area->isTrigger = true;
    area->size = {6, 3};
    ledge->AddComponent<CliffBalanceZone>();
    GameObject* meter = s.ui->CliffGameUI.Get();
    s.gm->gameStatus = Status::DO_FORCE; // the cut-in
    s.Step(3);
    EXPECT_FALSE(meter->ActiveSelf());
    s.gm->gameStatus = Status::NOTING;
    s.Step(1);
    EXPECT_TRUE(meter->ActiveSelf());
    // The fall hides it and takes the player's collider away: it stays hidden until the restart.
    for (int i = 0; i < 68; ++i) {
        // 68 is the smallest number of right steps that makes an empty bar fall when no frame runs
        // between them.
        s.pc->onMoveEventHandler.Raise(1.f);
    }
    EXPECT_FALSE(meter->ActiveSelf());
    s.Step(10);
    EXPECT_FALSE(meter->ActiveSelf());
    s.Advance(2);
    // The ledge needs the player's collider to find the player and free input to show the meter,
    // so the test gives both back by hand.
    s.player->GetComponent<BoxCollider2D>()->SetEnabled(true);
    s.gm->gameStatus = Status::NOTING;
    s.Step(2);
    EXPECT_TRUE(meter->ActiveSelf());
    // The meter has come back with the earlier fall cleared, so it can be played again.
    EXPECT_FALSE(s.cliff->bDie);
    // Off the ledge it goes.
    s.player->transform().SetPosition({10, 0, 0});
    s.Step(2);
    EXPECT_FALSE(meter->ActiveSelf());
}

// ---------------------------------------------------------------- kitchen sneak

GameObject* Guard(Part5Scene& s, int i) {
    return s.kitchen->NPCList[static_cast<size_t>(i)].Get();
}

void LookAtPlayer(GameObject* guard) {
    auto* ray = guard->GetComponent<RaySensor2D>();
    // Looks towards x = 0 from either side, which fits a player who stands near the middle. A
    // guard at exactly 0 looks right.
    ray->direction = {guard->transform().position().x > 0 ? -1.f : 1.f, 0};
}

TEST(KitchenSneak, AGuardReportsOnlyAnUnhiddenPlayerWhileInputIsFreeAndTheAssistIsOff) {
    struct Case {
        bool hidden;
        Status status;
        bool assist;
        bool alarm;
    };
    // The first case has all that an alarm needs; the other three change one condition each:
    // hidden, input not free, assist on.
    for (const Case c :
         {Case{false, Status::NOTING, false, true}, Case{true, Status::NOTING, false, false},
          Case{false, Status::CONVERSATION, false, false}, Case{false, Status::NOTING, true, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.hidden << " " << static_cast<int>(c.status) << " " << c.assist);
        TestWorld w;
        Part5Scene s{w, 711};
        s.kitchen->SetInit();
        SetHint(*s.gm, Hint::Kitchen, c.assist);
        s.pc->bHide = c.hidden;
        s.gm->gameStatus = c.status;
        LookAtPlayer(Guard(s, 0));
        s.Step(3);
        EXPECT_EQ(s.kitchen->isFind, c.alarm);
        EXPECT_EQ(Guard(s, 0)->FindChild("SensorLight 0")->ActiveSelf(), !c.assist);
        // The sighting is marked at once, but the sound and the effect are checked only after this
        // delay.
        s.Advance(KitchenDetector::kAlarmDelay);
        EXPECT_EQ(s.Plays("KitchenAlarm"), c.alarm ? 1u : 0u);
        EXPECT_EQ(s.ui->FIndEffect->ActiveSelf(), c.alarm);
        // The index is 711 from the setup, so it is cleared first; finding 711 again then proves
        // that the restart happened.
        s.gm->GameIndex = 0;
        s.Advance(KitchenDetector::kRestartDelay);
        EXPECT_EQ(s.gm->GameIndex == 711, c.alarm);
    }
}

TEST(KitchenSneak, TwoGuardsSeeingThePlayerAtOnceRaiseOneAlarmAndRouteBReentersItsKitchen) {
    TestWorld w;
    Part5Scene s{w, 909};
    s.kitchen->SetInit();
    LookAtPlayer(Guard(s, 0));
    LookAtPlayer(Guard(s, 1));
    // Both guards have the player in view during these frames, yet the sound is counted once
    // below.
    s.Step(3);
    EXPECT_EQ(s.Status(), Status::DO_FORCE);
    EXPECT_EQ(s.ui->FIndEffect->GetComponent<UiTargetManager>()->y_Margin, KitchenDetector::kFindMargin);
    s.Advance(KitchenDetector::kAlarmDelay + KitchenDetector::kRestartDelay);
    EXPECT_EQ(s.Plays("KitchenAlarm"), 1u);
    EXPECT_EQ(s.gm->GameIndex, 909);
}

TEST(KitchenSneak, GuardsWalkTheirPatrolAtOneUnitASecondAndTurnAtTheEnds) {
    TestWorld w;
    Part5Scene s{w, 711};
    s.gm->gameStatus = Status::DO_FORCE; // no reports: the walk alone
    s.kitchen->SetInit();
    GameObject* right = Guard(s, 0);
    auto* guard = right->GetComponent<SearchNPC_part5>();
    EXPECT_TRUE(guard->isPasue);
    s.Advance(1);
    EXPECT_FLOAT_EQ(right->transform().position().x, 5); // standing until the game starts
    s.kitchen->StartGame();
    s.Advance(1);
    // Starting from 5, one second at one unit a second gives 6; the tolerance covers about three
    // frames of walking.
    EXPECT_NEAR(right->transform().position().x, 6, 0.05);
    EXPECT_EQ(right->transform().localScale.x, -4); // walking right
    s.Advance(2.5);
    EXPECT_FALSE(guard->bStart); // turned at the far end
    // Paused after the turn at the far end, so the position taken next lies on the way back.
    s.kitchen->AllPause();
    const float x = right->transform().position().x;
    s.Advance(1);
    EXPECT_FLOAT_EQ(right->transform().position().x, x);
    // The walk goes on in the direction it had before the pause and does not start the patrol
    // over.
    s.kitchen->AllResume();
    s.Advance(1);
    EXPECT_LT(right->transform().position().x, x);
    EXPECT_EQ(right->transform().localScale.x, 4); // back to the left
}

// ---------------------------------------------------------------- camera word

TEST(CctvWord, OnlyTheRoutesAnswerInThePlayersLanguageShowsTheDeleteButton) {
    struct Case {
        int language;
        std::vector<std::string> typed;
        bool solved;
    };
    // The last two cases are one letter short and the right letters in reverse, so both the length
    // and the order count.
    const std::vector<Case> cases = {
        {1, {"s", "e", "c", "r", "e", "t"}, true},  {3, {"s", "e", "c", "r", "e", "t"}, true},
        {0, {"s", "e", "c", "r", "e", "t"}, false}, // Korean wants its own word
        {1, {"s", "e", "c", "r", "e"}, false},      {1, {"t", "e", "r", "c", "e", "s"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TestWorld w;
        Part5Scene s{w};
        s.gm->data.language = c.language;
        s.ui->CCTVUI->SetActive(true);
        // The placeholder depends on the language: two dashes for language 0, and six, the length
        // of "secret", for the others tried here.
        EXPECT_EQ(s.cctv->ResultText->text, c.language == 0 ? "--" : "------");
        s.Type(c.typed);
        EXPECT_EQ(s.cctv->DeleteButton->ActiveSelf(), c.solved);
        EXPECT_EQ(s.Events(minigame::events::kCctvSecret), c.solved ? 1u : 0u);
    }
}

TEST(CctvWord, UntappingARepeatedLetterTakesItsLastOccurrenceAndAnEmptyWordShowsThePlaceholder) {
    TestWorld w;
    Part5Scene s{w};
    s.gm->data.language = 1;
    s.ui->CCTVUI->SetActive(true);
    s.Type({"s", "e", "c", "r", "e", "t"});
    s.Tap("e"); // the first "e" tile: the last "e" of the word goes
    EXPECT_EQ(s.cctv->ResultString, "secrt");
    EXPECT_TRUE(s.cctv->DeleteButton->ActiveSelf()); // still shown, playing its off animation
    EXPECT_EQ(s.State(*s.cctv->DeleteButton), "DeleteButtonOff");
    s.Tap("e");
    EXPECT_EQ(s.cctv->ResultString, "secrte");
    // The word is "secrte" at this point. A tap on a used tile takes its letter out, so these four
    // leave "ee".
    for (const char* l : {"s", "c", "r", "t"}) {
        s.Tap(l);
    }
    // The second "e" tile is released first, then the first one. Each takes away the last "e" that
    // is left, so the word ends up empty.
    s.Tap("e", 1);
    s.Tap("e");
    EXPECT_EQ(s.cctv->ResultString, "");
    EXPECT_EQ(s.cctv->ResultText->text, "------");
    s.Type({"s", "e", "c", "r", "e", "t"});
    EXPECT_EQ(s.Events(minigame::events::kCctvSecret), 2u); // logged each time the word is made
}

TEST(CctvWord, DeleteErasesOnlyTheRightWordOnceAndReportsTwoSecondsLater) {
    TestWorld w;
    Part5Scene s{w};
    s.gm->data.language = 1;
    int solved = 0;
    s.cctv->OnCompleteQuestEventHandler.Add([&] { ++solved; });
    s.ui->CCTVUI->SetActive(true);
    s.Type({"s", "e", "c", "r", "e", "t"});
    s.Tap("t"); // broken again: the button is still there but must not erase
    s.cctv->SetDelete();
    // Longer than the 2 s report delay, so an accepted press would have been counted by now.
    s.Advance(3);
    EXPECT_EQ(solved, 0);
    s.Tap("t");
    s.cctv->SetDelete();
    // The second press comes while the report is pending and must not add another one.
    s.cctv->SetDelete();
    // 120 frames are the 2 s between the accepted press and the report.
    EXPECT_EQ(s.FramesUntil([&] { return solved > 0; }), 120);
    s.Advance(1);
    EXPECT_EQ(solved, 1);
    EXPECT_EQ(s.State(*s.ui->CCTVUI), "cctvOff");
    s.ui->CCTVUI->SetActive(false);
    EXPECT_EQ(s.Status(), Status::NOTING);
}

TEST(CctvWord, TheTimeStampRunsFromThirtyFourAndTheRecordingLoopsEverySixSeconds) {
    TestWorld w;
    Part5Scene s{w};
    s.ui->CCTVUI->SetActive(true);
    EXPECT_EQ(s.cctv->CCtvText->text, "88/06/14 11:21:34");
    // Half of the 6 s loop: the stamp has gone from 34 to 37 and the bar is half full.
    s.Advance(3);
    EXPECT_EQ(s.cctv->CCtvText->text, "88/06/14 11:21:37");
    EXPECT_NEAR(s.cctv->FillImage->fillAmount, 0.5f, 0.02f);
    // That makes 6.1 s in all, so the loop has just begun again and the stamp reads 34, not 40.
    s.Advance(3.1);
    EXPECT_EQ(s.cctv->CCtvText->text, "88/06/14 11:21:34");
}

// ---------------------------------------------------------------- drug mixing

TEST(DrugMixing, OnlyTheRoutesExactRecipeWinsAndOnlyAtTheTenthTurn) {
    struct Case {
        bool routeA;
        std::vector<int> picks;
        bool wins;
    };
    // Route A needs exactly 0, 1 and 5, and route B exactly 2, 3 and 4. One pick too many, one too
    // few, the other route's recipe or no pick at all loses.
    const std::vector<Case> cases = {
        {true, {0, 1, 5}, true},       {true, {0, 1, 5, 2}, false}, {true, {0, 1}, false},
        {false, {2, 3, 4}, true},      {false, {0, 1, 5}, false},   {true, {}, false},
        {true, {0, 1, 5, 3, 3}, true}, // picked twice is unpicked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.routeA << " picks " << c.picks.size());
        TestWorld w;
        Part5Scene s{w};
        // Set before the panel opens, since the route decides which recipe is right.
        s.drug->isPart5_1 = c.routeA;
        std::vector<bool> results;
        // Keeps the verdicts themselves, so the test sees a wrong one as well as one reported
        // twice.
        s.drug->OnCompleteEventHander.Add([&](bool won) { results.push_back(won); });
        s.gm->gameStatus = Status::DO_QUEST;
        s.ui->PartyRoomDrugGame->SetActive(true);
        for (int i : c.picks) {
            s.drug->ClickMerge(i);
        }
        s.drug->MakeDrug();
        // Making the drug hides the picking view even for a wrong mix; the verdict comes later,
        // with the tenth SetJuice.
        EXPECT_FALSE(s.drug->Game->ActiveSelf());
        for (int turn = 1; turn <= 9; ++turn) {
            s.drug->SetJuice();
        }
        EXPECT_TRUE(results.empty());
        EXPECT_EQ(s.Status(), Status::DO_QUEST);
        s.drug->SetJuice();
        s.drug->SetJuice(); // past the tenth: nothing
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.wins);
        // A lost mix gives the player back control just as a won one does.
        EXPECT_EQ(s.Status(), Status::NOTING);
        EXPECT_EQ(s.State(*s.ui->PartyRoomDrugGame), "partyroomDrugOff");
    }
}

TEST(DrugMixing, TheMixIsTheAverageOfThePicksAndTheGlassDarkensWithEachTurn) {
    TestWorld w;
    Part5Scene s{w};
    s.ui->PartyRoomDrugGame->SetActive(true);
    s.drug->ClickMerge(0); // red
    s.drug->ClickMerge(1); // green
    // The average of red (1, 0, 0) and green (0, 1, 0) is (0.5, 0.5, 0).
    EXPECT_EQ(s.drug->MakeColor, (Color{0.5f, 0.5f, 0, 1}));
    EXPECT_FLOAT_EQ(s.drug->SelectObjectList[0]->color.a, PartroomDrugGame::kPicked);
    // A second click takes green out again, so the average is red alone.
    s.drug->ClickMerge(1);
    EXPECT_EQ(s.drug->MakeColor, (Color{1, 0, 0, 1}));
    s.drug->ClickMerge(0); // nothing picked: the glass is white, the mix keeps its colour
    EXPECT_EQ(s.drug->DrugImage->color, Color::white());
    EXPECT_EQ(s.drug->MakeColor, (Color{1, 0, 0, 1}));
    s.drug->MakeDrug();
    for (int i = 0; i < 4; ++i) {
        s.drug->SetJuice();
    }
    // After four of the ten turns the glass shows the mix at 0.4, and the red of the mix is 1.
    // Nothing is picked any more, so the colour comes from the mix that was kept.
    EXPECT_EQ(s.drug->DrugImage->color, (Color{0.4f, 0, 0, 1}));
    // The colour is right straight after the turns; the label is read half a second later and
    // agrees with it, 0.4 being 40 %.
    s.Advance(0.5);
    EXPECT_EQ(s.drug->PercentText->text, "40 %");
}

} // namespace
} // namespace vesk
