/*
 * Runs whole conversations through the dialogue system and a recording view. A test loads a
 * database, creates the scene objects that calls are sent to, starts a conversation and drives it
 * with Continue and Choose. It then compares the view's trace, the calls the objects received and
 * the system's state. Most tests depend on order: an entry's condition is checked first, then its
 * script and calls run, and only then does its line show.
 */
#include "DialogueTestSupport.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

using Lines = std::vector<std::string>;

// Follows one run from start to end and checks at each stop what is allowed and what has already
// happened.
TEST(DialogueRun, TheFixtureConversationRunsToItsEndThroughTheView) {
    DialogueWorld d;
    d.LoadFixture();
    d.system.SetLanguage("en");
    Transform* oldMan = d.Object("OldMan");
    Transform* player = d.Object("Player");
    // Objects must exist before the conversation starts, since the first entry already calls
    // Helper by name.
    d.Object("Helper");
    d.Object("Bystander"); // has the same methods: calls by name reach only the object named
    Lines events;
    d.system.conversationStarted.Add([&](const std::string& t) { events.push_back("started " + t); });
    d.system.conversationEnded.Add([&](const std::string& t) {
        // Adds " running" if the conversation still counted as active. The expected "ended OldMan"
        // therefore proves that the state is cleared before the event fires.
        events.push_back(std::string("ended ") + t + (d.system.IsConversationActive() ? " running" : ""));
    });
    std::vector<SelectedResponse> chosen;
    bool bedAtResponse = false;
    d.system.responseSelected.Add([&](DialogueSystem& sender, const SelectedResponse& r) {
        chosen.push_back(r);
        // Read inside the handler, because checking after the run could not tell whether the
        // script ran before or after the event.
        bedAtResponse = sender.GetVariableBool("isBed");
    });

    ASSERT_TRUE(d.system.StartConversation("OldMan", oldMan, player));
    EXPECT_TRUE(d.system.IsConversationActive());
    EXPECT_EQ(d.system.CurrentConversation(), "OldMan");
    EXPECT_EQ(d.system.CurrentActor(), oldMan);
    EXPECT_EQ(d.system.CurrentConversant(), player);
    // The new-face branch: its script and both calls have run before its line shows.
    EXPECT_EQ(d.Calls(),
              (Lines{"OldMan.OnConversationStart running=yes", "Player.OnConversationStart running=yes",
                     "Helper.SetFlag", "Helper.Give:2"}));
    EXPECT_EQ(d.system.GetVariableInt("oldManIndex"), 1);
    ASSERT_TRUE(d.view->CurrentSubtitle());
    EXPECT_EQ(d.view->CurrentSubtitle()->speakerTransform.Get(), oldMan);
    EXPECT_EQ(d.view->CurrentSubtitle()->entryId, 2);

    // No menu is open while a line shows, so even index 0 is refused.
    EXPECT_FALSE(d.system.ChooseResponse(0));
    EXPECT_TRUE(d.view->Continue());
    // The lever question waits for the main quest.
    ASSERT_EQ(d.system.CurrentResponses().size(), 2u);
    // An open menu needs a choice: Continue does not pass it, and index 2 is out of range for two
    // responses.
    EXPECT_FALSE(d.view->Continue());
    EXPECT_FALSE(d.system.ChooseResponse(2));
    EXPECT_TRUE(d.view->Choose("Yes"));
    // Good night is the last line, so continuing from it ends the conversation.
    EXPECT_TRUE(d.view->Continue());

    EXPECT_FALSE(d.system.IsConversationActive());
    EXPECT_EQ(d.system.CurrentActor(), nullptr);
    EXPECT_EQ(d.view->Trace(),
              (Lines{"open OldMan", "Old man: A new face.", "Old man: Will you sleep?", "responses: Yes | No",
                     "hide responses", "Old man: Good night.", "close OldMan"}));
    // The start messages arrive with the conversation already running and the end messages after
    // it has stopped. Give:3 comes from the chosen answer's path.
    EXPECT_EQ(d.Calls(),
              (Lines{"OldMan.OnConversationStart running=yes", "Player.OnConversationStart running=yes",
                     "Helper.SetFlag", "Helper.Give:2", "Helper.Give:3",
                     "OldMan.OnConversationEnd running=no", "Player.OnConversationEnd running=no"}));
    EXPECT_EQ(events, (Lines{"started OldMan", "ended OldMan"}));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].conversation, "OldMan");
    // The index is the place in the menu, while entryId names the entry in the database, here 5.
    EXPECT_EQ(chosen[0].index, 0u);
    EXPECT_EQ(chosen[0].response.entryId, 5);
    EXPECT_EQ(chosen[0].response.text, "Yes");
    EXPECT_TRUE(bedAtResponse) << "the response's script runs before the event";
}

TEST(DialogueRun, TheFirstLineFollowsTheQuestStateAndTheVariables) {
    struct Case {
        const char* quest;
        int seaweed;
        int oldManIndex;
        const char* line;
        size_t responses; // in the menu after the line; 0: the line ends the conversation
    };
    // The cases vary one input against another. Nine seaweed do not bring "Well done." while the
    // quest is unassigned, and neither do four with it active. With the new-face line, the menu
    // has two responses while the quest is unassigned and a third once it is active or done.
    for (const Case& c : {Case{"unassigned", 0, 0, "A new face.", 2},
                          Case{"unassigned", 9, 1, "Go to sleep.", 0}, Case{"active", 5, 1, "Well done.", 0},
                          Case{"active", 4, 0, "A new face.", 3}, Case{"success", 5, 0, "A new face.", 3}}) {
        SCOPED_TRACE(std::string(c.quest) + " " + std::to_string(c.seaweed) + " " +
                     std::to_string(c.oldManIndex));
        DialogueWorld d;
        d.LoadFixture();
        d.system.SetLanguage("en");
        d.Object("Helper");
        ASSERT_TRUE(d.system.SetQuestState("part1MainQuest", c.quest));
        // The quest state and the variables have to be set before the start, because the first
        // line is chosen during StartConversation.
        d.system.SetVariable("seaweedCount", c.seaweed);
        d.system.SetVariable("oldManIndex", c.oldManIndex);
        d.system.StartConversation("OldMan", d.Object("OldMan"));
        ASSERT_TRUE(d.view->CurrentSubtitle());
        EXPECT_EQ(d.view->CurrentSubtitle()->text, c.line);
        d.view->Continue();
        EXPECT_EQ(d.system.CurrentResponses().size(), c.responses);
        // A line with no responses after it ends the conversation on Continue; otherwise the menu
        // keeps it active.
        EXPECT_EQ(d.system.IsConversationActive(), c.responses > 0);
    }
}

TEST(DialogueRun, TextsFollowTheLanguageCodeAndFallBackToTheDefault) {
    struct Case {
        const char* code;
        const char* speaker;
        const char* text;
    };
    // Both "ja" and "cn" show the default Korean text, but for different reasons, and the log has
    // to tell them apart. The empty code simply asks for the default.
    for (const Case& c :
         {Case{"", "노인", "처음 보는 얼굴이군."}, Case{"en", "Old man", "A new face."},
          Case{"ja", "노인", "처음 보는 얼굴이군."}, Case{"cn", "노인", "처음 보는 얼굴이군."}}) {
        DialogueWorld d;
        d.LoadFixture();
        d.system.SetLanguage(c.code);
        // The code is kept as given, even when no text exists for it.
        EXPECT_EQ(d.system.Language(), c.code);
        d.system.StartConversation("OldMan");
        ASSERT_TRUE(d.view->CurrentSubtitle());
        EXPECT_EQ(d.view->CurrentSubtitle()->speakerName, c.speaker) << c.code;
        EXPECT_EQ(d.view->CurrentSubtitle()->text, c.text) << c.code;
        // Only a code the database does not list is worth a warning.
        EXPECT_EQ(d.world.log().Contains("has no language \"cn\""), std::string(c.code) == "cn");
    }
}

TEST(DialogueRun, AnItemPopupPausesTheConversationUntilItCloses) {
    DialogueWorld d;
    d.LoadFixture();
    d.Object("Helper");
    d.system.Unpause(); // nothing runs: nothing happens
    // With no conversation running, this pause is not remembered: the one started next is not
    // paused.
    d.system.Pause();
    d.system.StartConversation("Popup");
    EXPECT_FALSE(d.system.IsPaused());
    d.view->Continue();
    // The entry without text opened the popup; the conversation waits behind it.
    EXPECT_TRUE(d.system.IsPaused());
    EXPECT_TRUE(d.system.IsConversationActive());
    EXPECT_EQ(d.view->Trace(), (Lines{"open Popup", "노인: 여기 있네.", "paused"}));
    // While paused, neither going on nor stepping back is allowed, or the conversation would move
    // behind the popup.
    EXPECT_FALSE(d.view->Continue());
    EXPECT_FALSE(d.system.StepBack());
    // Time passing does not resume it either: the trace still has its three items after two
    // seconds.
    d.world.Advance(2.0);
    EXPECT_EQ(d.view->Trace().size(), 3u);

    // Resuming moves on to the next line by itself, because the entry that paused had no text to
    // wait on.
    d.system.Unpause(); // the popup's close handler
    EXPECT_EQ(d.view->Trace(),
              (Lines{"open Popup", "노인: 여기 있네.", "paused", "resumed", "노인: 받았나?"}));
    d.system.Unpause(); // a second resume with nothing paused does nothing
    EXPECT_EQ(d.view->Trace().size(), 5u);

    // A popup opened by a line with text: the line shows and waits for the popup too.
    d.view->Continue();
    EXPECT_EQ(d.view->Trace().back(), "노인: 하나 더.");
    EXPECT_TRUE(d.system.IsPaused());
    EXPECT_FALSE(d.view->Continue());
    // Here the line is already showing, so resuming only unlocks it and the player still has to
    // continue.
    d.system.Unpause();
    EXPECT_TRUE(d.view->Continue());
    EXPECT_FALSE(d.system.IsConversationActive());
    EXPECT_EQ(d.Calls(), (Lines{"Helper.OpenPopup", "Helper.OpenPopup"}));
}

// Stepping back restores what was shown and does not undo or repeat what the entries did.
TEST(DialogueRun, StepBackShowsThePreviousLineAgainWithoutRunningIt) {
    DialogueWorld d;
    d.LoadFixture();
    d.system.SetLanguage("en");
    d.Object("Helper");
    d.system.StartConversation("OldMan");
    EXPECT_FALSE(d.system.StepBack()) << "nothing before the first line";
    d.view->Continue();
    d.view->Choose("No");
    EXPECT_EQ(d.view->CurrentSubtitle()->text, "Suit yourself.");

    // Clears the view's trace but not the recorded calls, so the check on Calls below still covers
    // the whole run.
    d.view->ClearTrace();
    // The first step returns from the answer to the question and its menu, the second to the
    // opening line. The third is refused because nothing lies before that.
    EXPECT_TRUE(d.system.StepBack());
    EXPECT_TRUE(d.system.StepBack());
    EXPECT_FALSE(d.system.StepBack());
    // The question comes back with its menu; the line before it without running its calls again.
    EXPECT_EQ(d.view->Trace(), (Lines{"Old man: Will you sleep?", "responses: Yes | No", "hide responses",
                                      "Old man: A new face."}));
    EXPECT_EQ(d.Calls(), (Lines{"Helper.SetFlag", "Helper.Give:2"}));

    // Going on from there runs the following entries again.
    d.view->Continue();
    // Going forward again is a normal run, so the other answer can be taken and its Give:3 call is
    // made.
    d.view->Choose("Yes");
    EXPECT_EQ(d.view->CurrentSubtitle()->text, "Good night.");
    EXPECT_EQ(d.Calls().back(), "Helper.Give:3");
}

TEST(DialogueRun, StepBackToThePreviousNonPlayerLineSkipsAMenuOfItsOwn) {
    DialogueWorld d;
    // Entry 1 has no text, only links to two player lines, so its menu is a step of its own and
    // not attached to line "a".
    d.Load(WithConversations(R"([{"title": "T", "actor": "Npc", "conversant": "Player", "entries": [
        {"id": 0, "speaker": "Npc", "text": {"ko": "a"}, "links": [1]},
        {"id": 1, "links": [2, 3]},
        {"id": 2, "speaker": "Player", "text": {"ko": "x"}, "links": [4]},
        {"id": 3, "speaker": "Player", "text": {"ko": "y"}, "links": [4]},
        {"id": 4, "speaker": "Npc", "text": {"ko": "b"}}]}])"));
    d.system.StartConversation("T");
    d.view->Continue();
    d.view->Choose("x");
    d.view->ClearTrace();
    // A plain step back from "b" stops at the menu, with no line shown before it.
    EXPECT_TRUE(d.system.StepBack());
    EXPECT_EQ(d.view->Trace(), (Lines{"responses: x | y"}));
    d.view->Choose("y");
    d.view->ClearTrace();
    // The true argument asks for the previous line not spoken by the player, so the step passes
    // over the menu and lands on "a".
    EXPECT_TRUE(d.system.StepBack(true));
    EXPECT_EQ(d.view->Trace(), (Lines{"Npc: a"}));
}

TEST(DialogueRun, ResetDatabaseRestoresTheAuthoredValuesAfterWrites) {
    DialogueWorld d;
    d.LoadFixture();
    d.Object("Helper");
    d.system.StartConversation("OldMan");
    d.view->Continue();
    // size_t{0} selects by menu index, unlike the calls that choose by text.
    d.view->Choose(size_t{0}); // the script sets isBed
    d.system.SetQuestState("part1MainQuest", "returnToNPC");
    d.system.SetQuestField("part1MainQuest", "Reward", 9);
    d.system.SetVariable("mood", "angry");
    d.system.SetVariable("ratio", 2);
    d.system.SetLanguage("en");
    // These assertions make sure the run really changed the values; otherwise the checks after the
    // reset would pass without proving anything.
    ASSERT_EQ(d.system.GetVariableInt("oldManIndex"), 1);
    ASSERT_TRUE(d.system.GetVariableBool("isBed"));

    // The reset has to undo writes from both sources, the conversation's own scripts and the
    // direct setters above.
    d.system.ResetDatabase();
    EXPECT_EQ(d.system.GetQuestState("part1MainQuest"), "unassigned");
    EXPECT_EQ(d.system.GetQuestField("part1MainQuest", "Reward"), ScriptValue(3));
    EXPECT_EQ(d.system.GetVariable("oldManIndex"), ScriptValue(0));
    EXPECT_EQ(d.system.GetVariable("isBed"), ScriptValue(false));
    EXPECT_EQ(d.system.GetVariable("mood"), ScriptValue(std::string("calm")));
    // The value and its type both come back: the integer 2 written above gives way to the authored
    // 0.5.
    EXPECT_EQ(d.system.GetVariable("ratio"), ScriptValue(0.5));
    // The language is a setting of the system and not part of the data, so the reset leaves it
    // alone.
    EXPECT_EQ(d.system.Language(), "en");
}

TEST(DialogueRun, AStartWhileOneRunsIsRefusedButAnEndHandlerMayStartTheNext) {
    DialogueWorld d;
    d.LoadFixture();
    d.system.SetLanguage("en");
    d.Object("Helper");
    d.system.StartConversation("OldMan");
    // The refusal must leave the running conversation as it was, with the same title and the same
    // line showing.
    EXPECT_FALSE(d.system.StartConversation("Popup"));
    EXPECT_TRUE(d.world.log().Contains("start of \"Popup\" refused: \"OldMan\" is running"));
    EXPECT_EQ(d.system.CurrentConversation(), "OldMan");
    EXPECT_EQ(d.view->CurrentSubtitle()->text, "A new face.");
    EXPECT_FALSE(d.system.StartConversation("Nobody"));

    d.system.conversationEnded.Add([&](const std::string& title) {
        // Without this test on the title, the end of Popup would start Popup again.
        if (title == "OldMan") {
            EXPECT_TRUE(d.system.StartConversation("Popup"));
        }
    });
    // Fires the handler above, whose start succeeds because the old conversation no longer counts
    // as running.
    d.system.StopConversation();
    EXPECT_EQ(d.system.CurrentConversation(), "Popup");
    // The old view closes before the new one opens. The speaker's name is in English, but this
    // line has no English text and falls back to Korean.
    EXPECT_EQ(d.view->Trace(), (Lines{"open OldMan", "Old man: A new face.", "close OldMan", "open Popup",
                                      "Old man: 여기 있네."}));
}

// Entry 1 makes three calls in a row, and the second one stops the conversation, so the third must
// not be made.
const char* kCallsDatabase = R"([{"title": "T", "actor": "Npc", "conversant": "Player", "entries": [
    {"id": 0, "speaker": "Npc", "text": {"ko": "a"}, "links": [1]},
    {"id": 1, "speaker": "Npc", "text": {"ko": "b"},
     "calls": [{"target": "conversant", "method": "Meet", "arg": {"object": "actor"}},
               {"target": "Helper", "method": "Stop"}, {"target": "Helper", "method": "Give", "arg": 1}]}]}])";

TEST(DialogueRun, ACallThatStopsTheConversationEndsItThere) {
    DialogueWorld d;
    d.Load(WithConversations(kCallsDatabase));
    d.Object("Helper");
    // The object names differ from the database's Npc and Player on purpose: the roles have to
    // resolve to the objects passed in here.
    d.system.StartConversation("T", d.Object("Guard"), d.Object("Hero"));
    d.view->Continue();
    EXPECT_FALSE(d.system.IsConversationActive());
    // The target "conversant" became Hero and the argument "actor" became Guard. Give:1 is missing
    // because the remaining calls are dropped after the stop.
    EXPECT_EQ(d.Calls(), (Lines{"Guard.OnConversationStart running=yes",
                                "Hero.OnConversationStart running=yes", "Hero.Meet:Guard", "Helper.Stop",
                                "Guard.OnConversationEnd running=no", "Hero.OnConversationEnd running=no"}));
    // Line "b" does not show, since its calls run before it and have already ended the
    // conversation.
    EXPECT_EQ(d.view->Trace(), (Lines{"open T", "Npc: a", "close T"}));
}

TEST(DialogueRun, ACallByNameReachesTheActiveObjectBeforeAnInactiveOneOfThatName) {
    for (bool twin : {true, false}) {
        SCOPED_TRACE(twin);
        DialogueWorld d;
        d.Load(WithConversations(R"([{"title": "T", "actor": "Npc", "conversant": "Player", "entries": [
            {"id": 0, "speaker": "Npc", "text": {"ko": "a"}, "calls": [{"target": "Helper", "method": "Give", "arg": 1}]}]}])"));
        // The other route's twin comes first in the scene, hidden and without a receiver.
        if (twin) {
            // A search that took the first object of this name would find this one, and the call
            // would be lost because it has no receiver.
            d.world.CreateObject("Helper")->SetActive(false);
        }
        GameObject* helper = d.world.CreateObject("Helper");
        helper->AddComponent<Talker>();
        // Alone, a hidden object is still reached.
        helper->SetActive(twin);
        d.system.StartConversation("T");
        EXPECT_EQ(d.Calls(), (Lines{"Helper.Give:1"}));
    }
}

TEST(DialogueRun, ScriptAndConditionErrorsAreLoggedAndTheConversationGoesOn) {
    DialogueWorld d;
    // Adding nil makes the condition of entry 1 fail, and setting a field on nil makes the script
    // of entry 2 fail. In Loop, two entries without text link to each other, so no line would ever
    // be reached.
    d.Load(WithConversations(R"([{"title": "T", "actor": "Npc", "conversant": "Player", "entries": [
        {"id": 0, "links": [1, 2]},
        {"id": 1, "condition": "Variable.n + nil > 0", "speaker": "Npc", "text": {"ko": "never"}},
        {"id": 2, "script": "local t = nil; t.x = 1", "speaker": "Npc", "text": {"ko": "b"}}]},
        {"title": "Loop", "actor": "Npc", "conversant": "Player", "entries": [
        {"id": 0, "links": [1]}, {"id": 1, "links": [0]}]}])"));
    d.system.StartConversation("T");
    // The failed condition counts as false, so the second link is taken, and the failed script
    // does not hold back its line.
    EXPECT_EQ(d.view->Trace().back(), "Npc: b");
    EXPECT_TRUE(d.world.log().Contains("conversation \"T\", entry 1, condition failed, counted as false"));
    EXPECT_TRUE(d.world.log().Contains("conversation \"T\", entry 2, script failed, skipped"));
    // Ends T, as a start would be refused while it is running.
    d.view->Continue();

    d.system.StartConversation("Loop");
    // The circle is noticed and the conversation ends during its start instead of following the
    // links forever.
    EXPECT_FALSE(d.system.IsConversationActive());
    EXPECT_TRUE(d.world.log().Contains("link in a circle"));
}

} // namespace
} // namespace vesk::testing
