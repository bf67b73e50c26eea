/*
 * These tests follow a finished quest item from SetCompleteGameUI to the closing of its popup.
 * Some names show just a banner; the others open a popup that sets the game status to
 * DO_SOMETHING, and closing it releases the status, shows the banner for most of the names tested,
 * and then raises OnCloseCompleteUIEventHandler. A request made while a popup is open waits in a
 * queue and opens on the frame after the close. A conversation that asked for popups stays paused
 * until the last of them has closed.
 */
#include "UiManagerScene.h"

namespace vesk::testing {
namespace {

using Name = languageController::ObjectName;
using Status = GameManager::GameStatus;

// Records every close of the item popups, with what the game showed at that moment.
struct CloseLog {
    // The values are taken while the event is being raised, so a test can check what the close had
    // already done before its handlers ran.
    struct Seen {
        Status status;
        bool bannerShown;
        std::string bannerText;
        int leverEvents;
    };
    std::vector<Seen> closes;
    // The handler keeps pointers to this log and to the scene, so both must stay in place for as
    // long as the event can be raised.
    void Attach(UiRun& run) {
        UiManagerScene* scene = &run.scene;
        run.scene.effects->OnCloseCompleteUIEventHandler.Add([this, scene] {
            closes.push_back({scene->gm->gameStatus, scene->banner->ActiveSelf(), scene->BannerText(),
                              scene->gm->startLeverEventCalls});
        });
    }
};

TEST(CameraEffectPopups, BannerOnlyNamesShowNoPopupAndMarkNothing) {
    for (Name name : {Name::lever, Name::fruit, Name::harvest, Name::seaweed}) {
        SCOPED_TRACE(EnumName(name));
        // A new run for each name, so the marks, the banner and the sound count start fresh.
        UiRun run;
        CloseLog log;
        log.Attach(run);
        UiManagerScene& s = run.scene;
        s.effects->SetCompleteGameUI(name);
        EXPECT_FALSE(s.popup->gameObject().ActiveSelf());
        EXPECT_FALSE(s.effects->IsPopupOpen());
        EXPECT_EQ(s.gm->QuestCoinList[static_cast<size_t>(name)], 0);
        EXPECT_TRUE(s.banner->ActiveSelf());
        EXPECT_EQ(s.BannerText(), s.lang->setAlert(name));
        EXPECT_EQ(s.Plays(run.world, "CompleteQuest"), 1u);
        // The banner holds its first animation for 2.5 s and turns to the way back on the frame
        // that completes that time.
        run.world.Advance(2.5 - TestWorld::kFrame);
        EXPECT_EQ(s.BannerState(), "QuestCompleteAnim");
        run.world.Frames(1);
        EXPECT_EQ(s.BannerState(), "QuestCompleteAnimBack");
        EXPECT_TRUE(log.closes.empty());
    }
}

TEST(CameraEffectPopups, APopupMarksTheFirstTimeLocksInputAndClosesIntoTheBanner) {
    // Declared before the run, so it is destroyed after the run that uses its path.
    UiTempDir dir;
    UiRun run(&dir.path);
    UiManagerScene& s = run.scene;
    CloseLog log;
    log.Attach(run);
    s.ui->MapSprite = "map-icon";
    const auto map = static_cast<size_t>(Name::map);

    s.effects->SetCompleteGameUI(Name::map);
    EXPECT_TRUE(s.popup->gameObject().ActiveSelf());
    EXPECT_EQ(s.gm->gameStatus, Status::DO_SOMETHING);
    EXPECT_EQ(s.popup->ItemName->text, s.lang->setAlert(Name::map));
    EXPECT_EQ(s.popup->ItemIcon->sprite, "map-icon");
    EXPECT_EQ(s.effects->tempName, Name::map);
    // The mark is made on opening, in memory and in the store, and does not wait for the player to
    // close the popup.
    EXPECT_EQ(s.gm->QuestCoinList[map], 1);
    EXPECT_EQ(run.Store().GetIntList("QuestCoinList").at(map), 1);
    EXPECT_FALSE(s.banner->ActiveSelf());

    s.popup->Close();
    ASSERT_EQ(log.closes.size(), 1u);
    // By the time handlers run, the status is released and the banner is up with the item's text.
    EXPECT_EQ(log.closes[0].status, Status::NOTING);
    EXPECT_TRUE(log.closes[0].bannerShown);
    EXPECT_EQ(log.closes[0].bannerText, s.lang->setAlert(Name::map));
    // The popup's own close handler is gone after one close; left behind, it would run again for
    // the next item.
    EXPECT_EQ(s.popup->OnCloseQuestGetControllerEventHandler.Count(), 0u);

    // The second time: the popup again, the marks as they were.
    run.Store().SetIntList("QuestCoinList", {});
    s.effects->SetCompleteGameUI(Name::map);
    EXPECT_TRUE(s.popup->gameObject().ActiveSelf());
    // The stored list was emptied just before, so another save by the second popup would show up
    // here.
    EXPECT_TRUE(run.Store().GetIntList("QuestCoinList").empty());
    // This route closes the popup too, and raises the event once just as popup->Close() does.
    s.effects->CloseCompleteUI();
    EXPECT_EQ(log.closes.size(), 2u);
    // Hiding the popup again raises nothing more.
    s.popup->Close();
    EXPECT_EQ(log.closes.size(), 2u);
}

TEST(CameraEffectPopups, TheEmergencyLeverHasNoBannerAndThePensStartTheLeverEvent) {
    {
        UiRun run;
        CloseLog log;
        log.Attach(run);
        run.scene.effects->SetCompleteGameUI(Name::EmergencyLever);
        run.scene.effects->CloseCompleteUI();
        ASSERT_EQ(log.closes.size(), 1u);
        // The close event is raised for this name as well; just the banner is left out.
        EXPECT_FALSE(log.closes[0].bannerShown);
        EXPECT_EQ(log.closes[0].leverEvents, 0);
    }
    UiRun run;
    CloseLog log;
    log.Attach(run);
    run.scene.effects->SetCompleteGameUI(Name::Pens);
    // Opening the popup does not start the lever event. The close does, and early enough that the
    // handlers already see a count of 1.
    EXPECT_EQ(run.scene.gm->startLeverEventCalls, 0);
    run.scene.effects->CloseCompleteUI();
    ASSERT_EQ(log.closes.size(), 1u);
    EXPECT_TRUE(log.closes[0].bannerShown);
    EXPECT_EQ(log.closes[0].leverEvents, 1);
}

TEST(CameraEffectPopups, ASecondPopupWaitsSoEachCloseRunsItsOwnHandlerOnce) {
    UiRun run;
    UiManagerScene& s = run.scene;
    CloseLog log;
    log.Attach(run);
    s.effects->SetCompleteGameUI(Name::map);
    s.effects->SetCompleteGameUI(Name::bolt);
    EXPECT_EQ(s.popup->ItemName->text, s.lang->setAlert(Name::map));
    EXPECT_EQ(s.effects->PendingPopups(), 1u);
    // The waiting item is marked when it is asked for, not when its popup appears.
    EXPECT_EQ(s.gm->QuestCoinList[static_cast<size_t>(Name::bolt)], 1);
    // Still one handler with two popups requested. If bolt's were attached already, closing the
    // map popup would run both.
    EXPECT_EQ(s.popup->OnCloseQuestGetControllerEventHandler.Count(), 1u);

    s.popup->Close();
    ASSERT_EQ(log.closes.size(), 1u);
    EXPECT_EQ(log.closes[0].bannerText, s.lang->setAlert(Name::map));
    EXPECT_EQ(s.Plays(run.world, "CompleteQuest"), 1u);
    // The waiting popup does not open inside the close, so handlers of the first close run with no
    // new popup showing.
    EXPECT_FALSE(s.popup->gameObject().ActiveSelf());

    run.world.Frames(1);
    EXPECT_TRUE(s.popup->gameObject().ActiveSelf());
    EXPECT_EQ(s.gm->gameStatus, Status::DO_SOMETHING);
    EXPECT_EQ(s.popup->ItemName->text, s.lang->setAlert(Name::bolt));
    EXPECT_EQ(s.effects->tempName, Name::bolt);
    EXPECT_EQ(s.popup->OnCloseQuestGetControllerEventHandler.Count(), 1u);

    s.popup->Close();
    ASSERT_EQ(log.closes.size(), 2u);
    EXPECT_EQ(log.closes[1].bannerText, s.lang->setAlert(Name::bolt));
    EXPECT_EQ(s.Plays(run.world, "CompleteQuest"), 2u);
    // The queue is empty now, so further frames must neither reopen the popup nor add a close.
    run.world.Frames(2);
    EXPECT_FALSE(s.popup->gameObject().ActiveSelf());
    EXPECT_EQ(log.closes.size(), 2u);
}

TEST(CameraEffectPopups, APopupAskedForByACloseHandlerOpensOnTheNextFrame) {
    UiRun run;
    UiManagerScene& s = run.scene;
    int closes = 0;
    s.effects->OnCloseCompleteUIEventHandler.Add([&] {
        // Limited to the first close; otherwise every close would ask for another popup.
        if (closes++ == 0) {
            s.effects->SetCompleteGameUI(Name::Letter);
        }
    });
    s.effects->SetCompleteGameUI(Name::map);
    s.popup->Close();
    // The request was made while the close was still running, yet the popup stays hidden until the
    // next frame.
    EXPECT_FALSE(s.popup->gameObject().ActiveSelf());
    run.world.Frames(1);
    EXPECT_TRUE(s.popup->gameObject().ActiveSelf());
    EXPECT_EQ(s.effects->tempName, Name::Letter);
    s.popup->Close();
    EXPECT_EQ(closes, 2);
}

TEST(CameraEffectPopups, APopupDuringAConversationPausesItAndItsCloseResumesItOnce) {
    UiRun run;
    UiManagerScene& s = run.scene;
    DialogueSystem& d = s.Dialogue(run.world);
    ASSERT_TRUE(d.StartConversation("Talk"));
    s.gm->ShowGetMapAlter();
    EXPECT_TRUE(d.IsPaused());
    // A paused conversation refuses to move on, so the player cannot skip past the popup.
    EXPECT_FALSE(d.Continue());
    s.popup->Close();
    EXPECT_FALSE(d.IsPaused());
    // The handler that resumes the conversation removes itself, which is what keeps the later
    // popup below from resuming anything.
    EXPECT_EQ(s.effects->OnCloseCompleteUIEventHandler.Count(), 0u);

    // A later popup, not asked for by the conversation, resumes nothing.
    d.Pause();
    s.effects->SetCompleteGameUI(Name::bolt);
    s.popup->Close();
    EXPECT_TRUE(d.IsPaused());
    d.Unpause();
    EXPECT_TRUE(d.Continue());
}

// Two popups asked for by one conversation step: the first close leaves the conversation paused,
// the close of the last resumes it once, and no handler is left behind.
TEST(CameraEffectPopups, TwoPopupsInOneStepResumeTheConversationAfterTheLastCloses) {
    UiRun run;
    UiManagerScene& s = run.scene;
    DialogueSystem& d = s.Dialogue(run.world);
    ASSERT_TRUE(d.StartConversation("Talk"));
    s.gm->ShowGetMapAlter();
    s.gm->ShowGetBoltText();
    EXPECT_TRUE(d.IsPaused());
    // Two requests share one resume handler. With one for each, the first close could already
    // resume the conversation.
    EXPECT_EQ(s.effects->OnCloseCompleteUIEventHandler.Count(), 1u);

    s.popup->Close();
    EXPECT_TRUE(d.IsPaused()) << "the second popup is still to come";
    run.world.Frames(1);
    EXPECT_EQ(s.effects->tempName, Name::bolt);
    EXPECT_TRUE(d.IsPaused());

    s.popup->Close();
    EXPECT_FALSE(d.IsPaused());
    EXPECT_EQ(s.effects->OnCloseCompleteUIEventHandler.Count(), 0u);
    EXPECT_TRUE(d.Continue());
}

} // namespace
} // namespace vesk::testing
