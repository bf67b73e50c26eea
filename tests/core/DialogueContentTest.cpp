/*
 * Loads the real dialogue data and checks it against the names, types and branches the game code
 * relies on. Talk sets up a game world, loads the database and plays conversations by title
 * through a test view that records what is shown. ShipRun instead puts the dialogue into the
 * prologue scene, where a talk's effects on scene objects can be seen. Both switch to English, so
 * the expected lines are the English texts. Variables and quest states live in the world's
 * DialogueSystem and carry over from one played conversation to the next, so a test must set or
 * reset them before relying on them.
 */
#include "chapters/PrologueScene.h"
#include "core/GameSetup.h"
#include "core/MirroredNames.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/TestConversationView.h"
#include "support/ContentErrorText.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vesk {
namespace {

using testing::kMirroredBools;
using testing::kMirroredInts;
using testing::kMirroredQuests;
using testing::TestWorld;

const std::filesystem::path kData = VESK_DATA_DIR;

using testing::Describe;

// Titles the code starts by name, and the talks of the characters the scenes name.
const char* const kTitles[] = {
    "shipMono", "emptyConversation_No", "emptyConversation_Welding", "monologue", "emptyConversation",
    "checkBed", "oldManLever", "brokenPart", "lamptown_Sugar", "varietystoreConversationGood",
    "starWork_Good", "drunkard_PopOwner", "headmasterConverstaion_Solo", "getMatser", "DisableSteelDoor",
    "SkyTownInit", "Book", "cabinet", "calendar", "SteelleverFindConversation", "FireMonologue", "GuardQuest",
    "LeftGuard", "FactoryManager3", "CanNotUsed", "MainFactorydoor", "DoorLock", "EmergencyNoting",
    "KillWheelHouse", "WheelHouseKill", "WheelHouseSave", "Part6SteelDoorMan", "FamerFriend_KillSchool",
    "FamerFriend_SaveSchool", "KillTeacher", "saveTeacher", "NeedDroneBook", "NeedDroneBook_noraml",
    "MoveNext_Part6_2",
    // talk triggers
    "PortCrew", "ShipCrew", "OldMan", "SeaWorkManager", "Shelf", "WarehouseManager", "PubOwner", "StarWorker",
    "VarietyStore", "ChapelMaster", "SteelDoorKeeper", "BuildingOwner", "LampTownLight"};

// The mirrored names and those the database owns.
std::vector<std::string> Joined(std::vector<std::string> mirrored, const std::vector<std::string>& owned) {
    // The first list is taken by value, so appending to it leaves the shared mirrored list
    // unchanged.
    mirrored.insert(mirrored.end(), owned.begin(), owned.end());
    return mirrored;
}

// Both spellings of the steel door quest: the record sync writes one, the checkpoints the other.
const std::vector<std::string> kQuests = Joined(
    kMirroredQuests, {"Part0Quest", "part1MainQuest", "seaweed", "PupOwnerQuest", "steeldoorPasswardQuest"});

// Keys of the quest list panel, which reads the records, not the database.
const char* const kNotQuests[] = {"oldman", "lamptownmanager", "ccvtQuest5_2"};

// Each of these must be declared Bool in the database and start as false.
const std::vector<std::string> kBools =
    Joined(kMirroredBools, {"isBed", "isRoomDoor", "isShelf", "bCompleteOldFamer"});

// Each of these must be declared Int and start at 0. The names are lookup keys, so their spelling
// has to match the database letter for letter.
const std::vector<std::string> kInts =
    Joined(kMirroredInts, {"seaweedCount", "leverQuestItem_1", "leverQuestItem_2", "leverQuestItem_3",
                           "oldManIndex", "warehouseManagerIndex", "FactoryBrooch", "engineerBrooch",
                           "fullTimeFamerQuestItme_1", "fullTimeFamerQuestItme_2", "fullTimeFamerQuestItme_3",
                           "fullTimeFamerQuestItme_4", "killGuard", "ClickCount"});

// The database as the game loads it: every call checked against the game's classes.
struct Talk {
    // Declared first so that it is built before the view, which is made from this world's
    // DialogueSystem, and destroyed after it.
    TestWorld world;
    std::shared_ptr<TestConversationView> view;
    ContentErrors errors;

    // The world is set up before the database is loaded, because the loader checks the calls in
    // the conversations against that world's classes. Errors are stored, not asserted, since a
    // GoogleTest ASSERT can't be used in a constructor; each test therefore asserts that the list
    // is empty before it goes on.
    Talk() {
        SetUpGameWorld(world, kData, std::nullopt);
        errors = LoadConversationDatabase(world, kData);
        view = std::make_shared<TestConversationView>(Dialogue());
        Dialogue().SetView(view);
        // The database's default language is cn, so without this the answers and lines the tests
        // give in English would not match.
        Dialogue().SetLanguage("en");
    }
    DialogueSystem& Dialogue() { return world.Context<DialogueSystem>(); }
    // Dereferences the database without a check, so call it after asserting that loading gave no
    // errors.
    const DialogueDatabase& Db() { return *Dialogue().Database(); }

    // Plays `title` to its end, answering each menu with the next of `answers`; the trace.
    std::vector<std::string> Play(const char* title, std::vector<std::string> answers = {}) {
        // Clears the trace so the result covers this conversation alone. Variables and quests are
        // left as the previous talk set them.
        view->ClearTrace();
        EXPECT_TRUE(Dialogue().StartConversation(title)) << title;
        size_t next = 0;
        // Each turn either answers a menu or continues past a line. The limit of 30 turns keeps a
        // conversation that loops from hanging the test: it is then still active after the loop
        // and the check there fails.
        for (int i = 0; i < 30 && Dialogue().IsConversationActive(); ++i) {
            if (!view->Responses().empty()) {
                EXPECT_LT(next, answers.size()) << title << ": a menu nobody answers";
                // The size test comes first so that answers is not read past its end. next moves
                // on even when Choose refuses the answer, so answers[next - 1] in the message is
                // the refused one; with no answers given, next is 0 and the message leaves it
                // blank. Stopping the conversation ends the loop.
                if (next >= answers.size() || !view->Choose(answers[next++])) {
                    ADD_FAILURE() << title << ": no answer " << (next ? answers[next - 1] : "");
                    Dialogue().StopConversation();
                }
            } else {
                view->Continue();
            }
        }
        EXPECT_FALSE(Dialogue().IsConversationActive()) << title;
        // Catches a menu that was expected but did not appear: one answer given to a talk without
        // a menu leaves next at 0 against a size of 1.
        EXPECT_EQ(next, answers.size()) << title << ": answers left over";
        return view->Trace();
    }
};

TEST(DialogueContent, LoadsWithTheGameClassesAndDefinesEveryNameTheCodeUses) {
    Talk talk;
    ASSERT_TRUE(talk.errors.empty()) << Describe(talk.errors);
    ASSERT_TRUE(talk.Dialogue().HasDatabase());
    const DialogueDatabase& db = talk.Db();

    for (const char* title : kTitles) {
        EXPECT_NE(db.FindConversation(title), nullptr) << title;
    }
    // A reset brings every quest back to the start of the story.
    for (const std::string& name : kQuests) {
        const QuestDefinition* quest = db.FindQuest(name);
        // An ASSERT, because the next line reads through the pointer.
        ASSERT_NE(quest, nullptr) << name;
        EXPECT_EQ(quest->state, "unassigned") << name;
    }
    for (const char* name : kNotQuests) {
        EXPECT_EQ(db.FindQuest(name), nullptr) << name;
    }
    // The code reads these with typed getters; a wrong type reads as an empty value.
    for (const std::string& name : kInts) {
        const VariableDefinition* v = db.FindVariable(name);
        ASSERT_NE(v, nullptr) << name;
        EXPECT_EQ(v->type, VariableType::Int) << name;
        EXPECT_EQ(v->initial, ScriptValue{0}) << name;
    }
    for (const std::string& name : kBools) {
        const VariableDefinition* v = db.FindVariable(name);
        ASSERT_NE(v, nullptr) << name;
        EXPECT_EQ(v->type, VariableType::Bool) << name;
        EXPECT_EQ(v->initial, ScriptValue{false}) << name;
    }
}

TEST(DialogueContent, EveryTextAndActorNameHasChineseAndEnglish) {
    Talk talk;
    ASSERT_TRUE(talk.errors.empty()) << Describe(talk.errors);
    const DialogueDatabase& db = talk.Db();
    EXPECT_EQ(db.DefaultLanguage(), "cn");
    // Vector equality includes the order, so moving a language within the database fails here as
    // well as dropping one.
    EXPECT_EQ(db.Languages(), (std::vector<std::string>{"ko", "en", "ja", "es", "it", "tw", "cn"}));

    // A language counts only if its key is present and its text is not empty, so a blank
    // translation fails like a missing one.
    auto hasBoth = [](const LocalizedText& text) {
        auto cn = text.byLanguage.find("cn");
        auto en = text.byLanguage.find("en");
        return cn != text.byLanguage.end() && !cn->second.empty() && en != text.byLanguage.end() &&
               !en->second.empty();
    };
    for (const DialogueActor& actor : db.Actors()) {
        EXPECT_TRUE(hasBoth(actor.displayName)) << actor.name;
    }
    for (const Conversation& c : db.Conversations()) {
        EXPECT_FALSE(c.entries.empty()) << c.title;
        // Entries without text are allowed and passed over, but a conversation needs at least one
        // entry that has text.
        bool spoken = false;
        for (const DialogueEntry& e : c.entries) {
            if (e.HasText()) {
                spoken = true;
                EXPECT_TRUE(hasBoth(e.text)) << c.title << " entry " << e.id;
            }
        }
        EXPECT_TRUE(spoken) << c.title << " says nothing";
    }
}

TEST(DialogueContent, TheBedTheVentAndTheLeverFinderAlwaysAskForAnAnswer) {
    // These three act on the answer; every branch must end in a menu.
    Talk talk;
    ASSERT_TRUE(talk.errors.empty()) << Describe(talk.errors);
    for (const char* title : {"checkBed", "brokenPart", "SteelleverFindConversation"}) {
        const Conversation* c = talk.Db().FindConversation(title);
        ASSERT_NE(c, nullptr) << title;
        for (const DialogueEntry& e : c->entries) {
            // The rule applies to spoken lines of the other characters: each must have links, and
            // each link must lead to a player entry. In these three talks such a line therefore
            // can't lead on to a second one before the menu.
            if (e.isPlayer || !e.HasText()) {
                continue;
            }
            ASSERT_FALSE(e.links.empty()) << title << " entry " << e.id << " ends without a menu";
            for (int id : e.links) {
                const DialogueEntry* to = c->Find(id);
                // A link may name an id the conversation doesn't have, in which case Find gives
                // null and the test has to stop before reading it.
                ASSERT_NE(to, nullptr);
                EXPECT_TRUE(to->isPlayer) << title << " entry " << e.id << " leads to a line, not a menu";
            }
        }
    }
}

TEST(DialogueContent, TheBedPassesTheNightOnlyWhenThePlayerSleeps) {
    Talk talk;
    ASSERT_TRUE(talk.errors.empty()) << Describe(talk.errors);
    DialogueSystem& d = talk.Dialogue();
    // The form in which the view's trace records a menu: the choices in order, separated by bars.
    // Changing a choice's wording or order breaks this match.
    const char* const menu = "responses: Go to sleep. | Not yet.";

    d.SetVariable("isBed", true);
    std::vector<std::string> trace = talk.Play("checkBed", {"Not yet."});
    EXPECT_NE(std::find(trace.begin(), trace.end(), menu), trace.end());
    // Declining leaves isBed true, and the next talk starts from that state with no further
    // set-up.
    EXPECT_TRUE(d.GetVariableBool("isBed"));

    talk.Play("checkBed", {"Go to sleep."});
    // Going to sleep is the answer that clears isBed, so it has to be set again before the quest
    // part below.
    EXPECT_FALSE(d.GetVariableBool("isBed"));

    // In the main quest the bed hides the spoon; the scratch game, not the answer, ends the bed.
    d.SetVariable("isBed", true);
    // With the quest active, the menu offers an answer about searching the bed; Play fails if that
    // choice isn't there.
    d.SetQuestState("part1MainQuest", "active");
    trace = talk.Play("checkBed", {"Reach under and feel for it."});
    EXPECT_NE(
        std::find(trace.begin(), trace.end(), "Me (thinking): Something is glinting under the bed boards."),
        trace.end());
    EXPECT_TRUE(d.GetVariableBool("isBed"));
}

// oldManIndex picks the branch, and finishing a step moves it on: 0 to 1, 4 to 5 once there are
// five bundles, 5 to 6, 6 to 7. At 7 it stays, and the lever items decide what he says. Each case
// gives the state before the talk, the exact lines he says and the state after it. Play gets no
// answers here, so a menu in one of these branches would fail the case.
TEST(DialogueContent, TheOldManTakesTheBranchOfTheCurrentStep) {
    struct Case {
        const char* step;
        std::function<void(DialogueSystem&)> before;
        std::vector<std::string> lines;
        std::function<void(DialogueSystem&)> after;
    };
    auto set = [](const char* name, int value) {
        // Captures by copy, because the returned function runs after this call has ended and its
        // parameters are gone.
        return [=](DialogueSystem& d) { d.SetVariable(name, value); };
    };
    const Case cases[] = {
        {"first night: the bed opens",
         set("oldManIndex", 0),
         {"Old Man: You're awake? Washed ashore and still breathing. Lucky.",
          "Old Man: This is the prison island. Sleep for tonight; the bed's over there."},
         [](DialogueSystem& d) {
             EXPECT_EQ(d.GetVariableInt("oldManIndex"), 1);
             EXPECT_TRUE(d.GetVariableBool("isBed"));
         }},
        {"sea work short of the quota",
         [](DialogueSystem& d) {
             d.SetVariable("oldManIndex", 4);
             // One short of the five needed, so index 4 must stay and the quest must remain
             // unassigned.
             d.SetVariable("seaweedCount", 4);
         },
         {"Old Man: Gather five bundles of seaweed before dark."},
         [](DialogueSystem& d) {
             EXPECT_EQ(d.GetVariableInt("oldManIndex"), 4);
             EXPECT_EQ(d.GetQuestState("seaweed"), "unassigned");
         }},
        {"sea work done",
         [](DialogueSystem& d) {
             d.SetVariable("oldManIndex", 4);
             // Exactly the quota: five is enough to complete the quest and move the index to 5.
             d.SetVariable("seaweedCount", 5);
         },
         {"Old Man: Five bundles. That's today's quota.",
          "Old Man: Let's go back and rest... the days here are long."},
         [](DialogueSystem& d) {
             EXPECT_EQ(d.GetVariableInt("oldManIndex"), 5);
             EXPECT_EQ(d.GetQuestState("seaweed"), "success");
         }},
        {"a year later: the main quest starts at the end",
         set("oldManIndex", 5),
         {"Old Man: A whole year has gone by... Listen, I know a way out."},
         [](DialogueSystem& d) { EXPECT_EQ(d.GetVariableInt("oldManIndex"), 6); }},
        // Left at 6, every later talk would start the main quest over.
        {"main quest told: the step moves past it",
         set("oldManIndex", 6),
         {"Old Man: There's a way out behind the vent. To fix the lever we need a spoon, some string and a "
          "part."},
         [](DialogueSystem& d) { EXPECT_EQ(d.GetVariableInt("oldManIndex"), 7); }},
        {"a lever item missing",
         [](DialogueSystem& d) {
             d.SetVariable("oldManIndex", 7);
             d.SetQuestState("part1MainQuest", "active");
             // Two of the three items are set; leverQuestItem_3 keeps its initial 0 from the
             // reset, which is enough to hold the quest at active.
             d.SetVariable("leverQuestItem_1", 1);
             d.SetVariable("leverQuestItem_2", 1);
         },
         {"Old Man: Something's still missing. Spoon, string, part: we need all three."},
         [](DialogueSystem& d) { EXPECT_EQ(d.GetQuestState("part1MainQuest"), "active"); }},
        {"every lever item handed in",
         [](DialogueSystem& d) {
             d.SetVariable("oldManIndex", 7);
             d.SetQuestState("part1MainQuest", "active");
             for (const char* item : {"leverQuestItem_1", "leverQuestItem_2", "leverQuestItem_3"}) {
                 d.SetVariable(item, 1);
             }
         },
         {"Old Man: You found them all! Leave it to me, I'll fix the lever."},
         [](DialogueSystem& d) {
             // Handing in the items makes the quest grantable, not success, and the index stays at
             // 7, so this talk alone doesn't finish the quest.
             EXPECT_EQ(d.GetQuestState("part1MainQuest"), "grantable");
             EXPECT_EQ(d.GetVariableInt("oldManIndex"), 7);
         }},
    };

    Talk talk;
    ASSERT_TRUE(talk.errors.empty()) << Describe(talk.errors);
    DialogueSystem& d = talk.Dialogue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Must come before the case's own set-up, which it would otherwise wipe. It also keeps
        // cases apart: without it, the seaweed quest completed in one case would still be at
        // success in the next.
        d.ResetDatabase();
        c.before(d);
        std::vector<std::string> lines;
        for (const std::string& shown : talk.Play("OldMan")) {
            // Searching from position 0 backwards matches the speaker's name at the start of the
            // line only, so menus and other speakers' lines are left out.
            if (shown.rfind("Old Man: ", 0) == 0) {
                lines.push_back(shown);
            }
        }
        // Compares the full list, so an extra line from a neighbouring branch fails too.
        EXPECT_EQ(lines, c.lines);
        c.after(d);
    }
}

// The deck crew member of the prologue scene, talking through the real database.
struct ShipRun {
    TestWorld world;
    testing::PrologueScene scene;
    // Prepare runs inside the initialiser because the scene's constructor needs a world that is
    // already set up. The members must stay in this order, world before scene.
    ShipRun() : scene(Prepare(world)) {
        world.Frames(1);
        // Waits for the scene's opening fade, for at most 600 frames, so that a fade that doesn't
        // end can't hang the test.
        for (int i = 0; i < 600 && scene.ui->FadeRunning(); ++i) {
            world.Frames(1);
        }
        DialogueSystem& d = world.Context<DialogueSystem>();
        // Unlike Talk, this loads the dialogue folder directly through the DialogueSystem, once
        // the scene is built and the fade is over.
        DialogueSystem::LoadResult loaded = d.LoadDatabaseFolder(kData / "dialogue");
        EXPECT_TRUE(loaded.ok);
        d.SetLanguage("en");
    }
    static World& Prepare(World& w) {
        SetUpGameWorld(w, kData, std::nullopt);
        return w;
    }
};

TEST(DialogueContent, TheDeckCrewHitsTheShipOnlyBeforeTheAnchorQuest) {
    {
        ShipRun run;
        DialogueSystem& d = run.world.Context<DialogueSystem>();
        ASSERT_TRUE(d.StartConversation("ShipCrew", &run.scene.crew->transform()));
        // Checked on both sides of a single Continue, which pins the hit to that step of the talk
        // and not to its start.
        EXPECT_FALSE(run.scene.gm->isPart0Event);
        run.scene.view->Continue();
        // The hit comes in the middle, with lines still to say about it.
        EXPECT_TRUE(run.scene.gm->isPart0Event);
        EXPECT_TRUE(run.scene.crew->bStartEvent);
        EXPECT_TRUE(d.IsConversationActive());
        run.scene.FinishConversation(run.world);
        const std::vector<std::string>& trace = run.scene.view->Trace();
        EXPECT_NE(std::find(trace.begin(), trace.end(), "Deck Crew: Get in the water and check the hull!"),
                  trace.end());
    }
    for (const char* state : {"active", "success"}) {
        SCOPED_TRACE(state);
        // A new scene for each state, since both event flags are expected to be false and must not
        // carry over. The quest state is set before the talk begins, as it decides which branch is
        // taken.
        ShipRun run;
        DialogueSystem& d = run.world.Context<DialogueSystem>();
        d.SetQuestState("Part0Quest", state);
        run.scene.view->ClearTrace();
        ASSERT_TRUE(d.StartConversation("ShipCrew", &run.scene.crew->transform()));
        run.scene.FinishConversation(run.world);
        EXPECT_FALSE(run.scene.gm->isPart0Event);
        EXPECT_FALSE(run.scene.crew->bStartEvent);
        size_t lines = 0;
        for (const std::string& shown : run.scene.view->Trace()) {
            // Counts lines that start with the crew member's name. Once the quest is active or
            // done he has a single line, so a total above 1 would mean the longer branch was
            // played.
            lines += shown.rfind("Deck Crew: ", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(lines, 1u);
    }
}

} // namespace
} // namespace vesk
