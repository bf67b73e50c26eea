/*
 * Drives the conversation system through two components placed on scene objects, one that starts a
 * conversation by its title and one that steps the running conversation back. Each test calls the
 * component by method name, then reads the outcome from three places: the system's state, the test
 * view, and the Talker calls recorded in the world.
 */
#include "platform/dialogue/ConversationTrigger.h"
#include "DialogueTestSupport.h"
#include "platform/dialogue/ConversationBacktracker.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(DialogueTrigger, StartsItsTitleAndRunsItsListenersEvenAfterTheTitleChanges) {
    DialogueWorld d;
    d.Load(WithConversations(R"([
        {"title": "GuardQuest", "actor": "Npc", "conversant": "Player", "entries": [
            {"id": 0, "speaker": "Npc", "text": {"ko": "card?"},
             "calls": [{"target": "actor", "method": "Rename", "arg": "LeftGuard"}]}]},
        {"title": "LeftGuard", "actor": "Npc", "conversant": "Player", "entries": [
            {"id": 0, "speaker": "Npc", "text": {"ko": "go left"}}]}])"));
    Transform* guard = d.Object("Guard");
    auto* trigger = guard->gameObject().AddComponent<ConversationTrigger>();
    trigger->conversation = "GuardQuest";
    trigger->conversant = d.Object("Hero");
    auto* talker = guard->gameObject().GetComponent<Talker>();
    trigger->onConversationStart->AddAuthored({Ref<Component>(talker), "SetFlag", {}});
    Lines heard;
    trigger->onConversationStart->AddListener([&] { heard.push_back("start"); }, trigger);
    trigger->onConversationEnd->AddListener(
        [&] { heard.push_back(d.system.IsConversationActive() ? "end while running" : "end"); }, trigger);

    // The start also runs entry 0, whose call renames the trigger's title to LeftGuard before
    // OnUse returns. The start and end listeners must still fire for the conversation begun as
    // GuardQuest.
    EXPECT_TRUE(d.world.CallMethod(*trigger, "OnUse"));
    EXPECT_EQ(d.system.CurrentActor(), guard);
    EXPECT_EQ(d.system.CurrentConversant(), d.Object("Hero"));
    EXPECT_EQ(trigger->conversation, "LeftGuard");
    d.view->Continue();
    EXPECT_EQ(heard, (Lines{"start", "end"}));
    // The trigger's start event fires between the actor's and the conversant's
    // OnConversationStart, so the authored SetFlag lands there, ahead of the entry's own call.
    EXPECT_EQ(d.Calls(), (Lines{"Guard.OnConversationStart running=yes", "Guard.SetFlag",
                                "Hero.OnConversationStart running=yes", "Guard.Rename:LeftGuard",
                                "Guard.OnConversationEnd running=no", "Hero.OnConversationEnd running=no"}));

    EXPECT_TRUE(trigger->StartConversation());
    EXPECT_EQ(d.system.CurrentConversation(), "LeftGuard");
    EXPECT_FALSE(trigger->StartConversation()) << "one runs already";
}

TEST(DialogueTrigger, TheBacktrackerStepsTheRunningConversationBack) {
    DialogueWorld d;
    d.LoadFixture();
    d.Object("Helper");
    auto* backtracker = d.world.CreateObject("DialogueManager")->AddComponent<ConversationBacktracker>();
    d.system.StartConversation("OldMan");
    d.view->Continue();
    EXPECT_EQ(d.view->CurrentSubtitle()->entryId, 4);
    // Continue moved from entry 2 to entry 4, so one step back shows 2 again.
    EXPECT_TRUE(d.world.CallMethod(*backtracker, "Backtrack", false));
    EXPECT_EQ(d.view->CurrentSubtitle()->entryId, 2);
}

} // namespace
} // namespace vesk::testing
