/*
 * Follows a memory card from being given to being closed. Giving it, by a talk or by
 * SetMemonryCard, sets its flag and saves at once, while the view waits for a running conversation
 * to end. The view then pops the back, dissolves it to show face and caption, and accepts a tap.
 * The close passes through the view's event to the card's own, which the hidden ending also waits
 * on. Most tests use a new game, and the first runs two on one data folder to check what was
 * saved.
 */
#include "chapters/CardScene.h"

namespace vesk::testing {
namespace {

using Status = GameManager::GameStatus;

TEST(MemoryCard, AGivenCardIsSavedAtOnceAndShowsOnlyAfterItsConversation) {
    TempDataDir dir;
    {
        // The inner block ends this game before the next one opens the same folder, so the second
        // can know the flag only from the save.
        CardGame run(&dir.path);
        ASSERT_TRUE(run.Dialogue().StartConversation("giveCard"));
        EXPECT_EQ(run.gm().data.memoryCard_2, 1);
        run.world.Advance(2);
        EXPECT_FALSE(run.Shown());
        EXPECT_TRUE(run.card->Waiting());
        // Quit while the card still waits for the talk to end.
    }
    CardGame run(&dir.path);
    EXPECT_EQ(run.gm().data.memoryCard_2, 1);
    // The flag survives the restart but the pending display does not: the new game opens no card
    // by itself.
    EXPECT_FALSE(run.Shown());

    // Giving a card that is already owned still shows it, again after the talk.
    ASSERT_TRUE(run.Dialogue().StartConversation("giveCard"));
    run.world.Advance(1);
    EXPECT_FALSE(run.Shown());
    run.Dialogue().Continue();
    run.Dialogue().Continue();
    ASSERT_FALSE(run.Dialogue().IsConversationActive());
    // The waiting card needs a frame after the talk's end to notice it and open.
    run.world.Frames(1);
    EXPECT_TRUE(run.Shown());
    EXPECT_FALSE(run.card->Waiting());
    EXPECT_EQ(run.gm().gameStatus, Status::DO_SOMETHING);
}

TEST(MemoryCard, TheBackPopsThenDissolvesAndOnlyThenTheCardCloses) {
    CardGame run;
    run.card->SetMemonryCard(5);
    run.world.Frames(1);
    ASSERT_TRUE(run.Shown());
    EXPECT_FALSE(run.view->Card->ActiveSelf());
    EXPECT_FALSE(run.Closable());
    // With the frame already stepped this stops one frame short of a second. The next 0.1 s
    // crosses it, and the face is there.
    run.world.Advance(1.0 - 2 * TestWorld::kFrame);
    EXPECT_FALSE(run.view->Card->ActiveSelf()); // the back is still popping
    run.world.Advance(0.1);
    EXPECT_TRUE(run.view->Card->ActiveSelf());
    EXPECT_EQ(run.Face(), "face5");
    // Caption rows count from zero, so card 5 has row 4.
    EXPECT_EQ(run.Caption(), "row 4");
    EXPECT_FALSE(run.Revealed());
    // The dissolve has begun but is still below kRevealed, so the tap that follows must be
    // ignored.
    EXPECT_GT(run.view->DestroyedFX->amount, 0.f);
    EXPECT_LT(run.view->DestroyedFX->amount, MemoryCardController::kRevealed);

    // A tap during the reveal does nothing.
    run.view->TapClose();
    EXPECT_TRUE(run.Shown());
    run.world.Advance(0.4);
    EXPECT_TRUE(run.Closable());
    run.world.Advance(0.5);
    EXPECT_TRUE(run.Revealed());
    EXPECT_FLOAT_EQ(run.view->DestroyedFX->amount, 1.f);

    run.view->TapClose();
    EXPECT_FALSE(run.Shown());
    EXPECT_EQ(run.gm().gameStatus, Status::NOTING);
}

TEST(MemoryCard, EveryCardRecordsItsOwnFlagFaceAndCaption) {
    struct Case {
        int index;
        std::vector<int> flags; // cards 1..8 after the call
        std::string face, caption;
    };
    const std::vector<Case> cases = {
        {1, {1, 0, 0, 0, 0, 0, 0, 0}, "face1", "row 0"},
        {4, {0, 0, 0, 1, 0, 0, 0, 0}, "face4", "row 3"},
        {8, {0, 0, 0, 0, 0, 0, 0, 1}, "face8", "row 7"},
        // Outside 1..8: nothing recorded, the view still opens on the first card's face with the
        // caption left as it was.
        {0, {0, 0, 0, 0, 0, 0, 0, 0}, "face1", "left"},
        {9, {0, 0, 0, 0, 0, 0, 0, 0}, "face1", "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CardGame run;
        // A marker text: the cases outside 1..8 must leave it untouched.
        run.view->CardText->text = "left";
        const std::string before = run.Store().GetString("MemoryData");
        run.card->SetMemonryCard(c.index);
        std::vector<int> flags;
        for (int i = 1; i <= 8; ++i) {
            // CardFlag gives a pointer, and it is followed here just for 1..8, whatever index the
            // case passed in.
            flags.push_back(*MemoryCard::CardFlag(run.gm(), i));
        }
        EXPECT_EQ(flags, c.flags);
        // The saved text must change exactly when the index is a real card. For 0 and 9 it has to
        // stay identical.
        EXPECT_EQ(run.Store().GetString("MemoryData") != before, c.index >= 1 && c.index <= 8);
        run.world.Advance(CardGame::kReveal);
        EXPECT_TRUE(run.Revealed());
        EXPECT_EQ(run.Face(), c.face);
        EXPECT_EQ(run.Caption(), c.caption);
    }
}

TEST(MemoryCard, OnlyClosingCardOneOffersTheAlbumButtonAndItsMarker) {
    for (int index : {1, 3}) {
        SCOPED_TRACE(index);
        CardGame run;
        run.card->SetMemonryCard(index);
        run.world.Advance(CardGame::kReveal);
        run.view->TapClose();
        EXPECT_EQ(run.albumButton->ActiveSelf(), index == 1);
        EXPECT_EQ(run.albumMarker->ActiveSelf(), index == 1);
    }
}

TEST(MemoryCard, TheSameCardTwiceShowsTwiceAndEachCloseNotifiesOnce) {
    CardGame run;
    int notices = 0;
    // Added once and kept for both rounds, so the count must equal the round. If the card left an
    // old subscription on the view, the second close could notify twice.
    run.card->OnCompleteViewEventHandler.Add([&] { ++notices; });
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        run.card->SetMemonryCard(7);
        run.world.Advance(CardGame::kReveal);
        ASSERT_TRUE(run.Revealed());
        EXPECT_EQ(run.Caption(), "row 6");
        run.view->TapClose();
        EXPECT_EQ(notices, round);
        EXPECT_EQ(run.gm().data.memoryCard_7, 1);
        // The card let go of the view: no subscription piles up.
        EXPECT_EQ(run.view->OnCompleteViewEventHandler.Count(), 0u);
    }
}

TEST(MemoryCard, TheHiddenEndingWaitsForItsCardToClose) {
    CardGame run;
    run.gm().startHiddenEnding();
    EXPECT_EQ(run.gm().gameStatus, Status::DO_FORCE);
    run.card->SetMemonryCard(6);
    run.world.Advance(CardGame::kReveal);
    EXPECT_EQ(run.gm().gameStatus, Status::DO_SOMETHING);
    run.world.Advance(5);
    EXPECT_EQ(run.gm().endingType, GameManager::EndingType::non); // nothing moves while it is open
    run.view->TapClose();
    // Closing gives back the status from before the card. Here that is the ending's DO_FORCE, not
    // the NOTING of an ordinary close.
    EXPECT_EQ(run.gm().gameStatus, Status::DO_FORCE);
    // The ending has dropped its subscription, so later closes cannot reach it.
    EXPECT_EQ(run.card->OnCompleteViewEventHandler.Count(), 0u);
    // 8.1 s, counted from the close: the five seconds with the card open did not count.
    run.world.Advance(2 + 6 + 0.1);
    EXPECT_EQ(run.gm().endingType, GameManager::EndingType::hidden);
    // The size is checked first because entry 6 is read next.
    ASSERT_GT(run.gm().data.EndingList.size(), 6u);
    EXPECT_EQ(run.gm().data.EndingList[6], 1);

    // A later card does not start the ending again.
    run.gm().endingType = GameManager::EndingType::non;
    run.card->SetMemonryCard(3);
    run.world.Advance(CardGame::kReveal);
    run.view->TapClose();
    // 9 s is longer than the 8.1 s the ending needed, so a second run would have set the type
    // again.
    run.world.Advance(9);
    EXPECT_EQ(run.gm().endingType, GameManager::EndingType::non);
}

} // namespace
} // namespace vesk::testing
