/*
 * Loads dialogue databases, good and broken, and checks what the system keeps, reports or refuses.
 * Broken ones run through one parameterised test that wants a failed load and an error naming the
 * place and the fault. The remaining tests load a fixture folder or JSON built in code, and some
 * start a conversation to see that what passed the load also behaves at run time. The JSON helpers
 * paste strings together, so the fragments handed to them must fit the JSON around them.
 */
#include "DialogueTestSupport.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

TEST(DialogueDatabaseLoad, ReadsTheFixtureFolderWithItsInitialValues) {
    DialogueWorld d;
    d.LoadFixture();
    const DialogueDatabase* db = d.system.Database();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->DefaultLanguage(), "ko");
    EXPECT_EQ(db->Actors().size(), 2u);
    ASSERT_NE(db->FindConversation("OldMan"), nullptr);
    EXPECT_EQ(db->FindConversation("OldMan")->file, "conversations.json");
    EXPECT_TRUE(db->FindConversation("OldMan")->Find(5)->isPlayer);

    // No conversation has started yet: quest states and variables hold their initial values as
    // soon as the load succeeds.
    EXPECT_EQ(d.system.GetQuestState("part1MainQuest"), "unassigned");
    EXPECT_EQ(d.system.GetQuestField("part1MainQuest", "Reward"), ScriptValue(3));
    EXPECT_EQ(d.system.GetVariable("oldManIndex"), ScriptValue(0));
    EXPECT_EQ(d.system.GetVariable("isBed"), ScriptValue(false));
    EXPECT_EQ(d.system.GetVariable("mood"), ScriptValue(std::string("calm")));
    EXPECT_EQ(d.system.GetVariable("ratio"), ScriptValue(0.5));
}

struct BadDatabase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    // JSON texts in load order; Files names them a.json, b.json and so on, which are the names the
    // expected errors use.
    std::vector<std::string> files;
    std::vector<std::string> expect; // fragments of one error line
};

// Bare members without the enclosing braces, so that a case can combine them with others or leave
// one out, as NoSettings does.
const std::string kSettings = R"("settings": {"defaultLanguage": "ko", "languages": ["ko", "en"]})";
const std::string kActors = R"("actors": [{"name": "Player", "player": true}, {"name": "Npc"}])";

// A database with one conversation "T" whose entries are `entries`.
std::string One(const std::string& entries, const std::string& extra = "") {
    // The extra text goes in straight after the actors list, so it must begin with a comma when it
    // isn't empty. The entries must be a complete JSON list.
    return "{" + kSettings + ", " + kActors + extra +
           R"(, "quests": [{"name": "q", "State": "unassigned", "fields": {"Note": "x"}}],
               "variables": [{"name": "n", "type": "int", "initial": 0}],
               "conversations": [{"title": "T", "actor": "Npc", "conversant": "Player",
                                  "entries": )" +
           entries + "}]}";
}

std::string Line(const std::string& members) {
    // The members are pasted inside entry 1 after its text, so they begin with a comma. Entry 0
    // just links onward, which is why the cases built this way expect their error at entry 1.
    return R"([{"id": 0, "links": [1]}, {"id": 1, "speaker": "Npc", "text": {"ko": "hi"})" + members + "}]";
}

class DialogueDatabaseErrors : public ::testing::TestWithParam<BadDatabase> {};

// Runs once for each row of the table below. The row's fragments have to meet in a single error
// line: finding the file name in one error and the fault in another does not count. Further errors
// may be reported beside the expected one.
TEST_P(DialogueDatabaseErrors, NameTheFileAndTheItem) {
    const BadDatabase& c = GetParam();
    DialogueWorld d;
    auto result = d.system.LoadDatabase(Files(c.files));
    EXPECT_FALSE(result.ok);
    // With no earlier database to fall back on, a failed load leaves the system without one.
    EXPECT_FALSE(d.system.HasDatabase());
    bool found = false;
    for (const auto& e : result.errors) {
        // Starts true for each error and drops to false at the first fragment that is missing.
        bool all = true;
        for (const auto& fragment : c.expect) {
            all = all && e.find(fragment) != std::string::npos;
        }
        found = found || all;
    }
    // Collects the reported errors for the failure message, so that a changed wording can be seen
    // without a debugger.
    std::string seen;
    for (const auto& e : result.errors) {
        seen += "\n  " + e;
    }
    EXPECT_TRUE(found) << "errors:" << seen;
    // Errors go to the world's log as well as to the returned result.
    EXPECT_TRUE(d.world.log().Contains(result.errors.front()));
}

// The rows go from whole-file faults to single entries. A duplicate is charged to the later file:
// v in b.json is refused with a pointer to a.json. MixedLinks has entry 0 lead to both an Npc line
// and a Player line, which one entry may not do. The condition and script rows show that syntax,
// variables, quests, quest fields and functions are checked by the load itself, since no
// conversation is started here.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueDatabaseErrors,
    ::testing::Values(
        BadDatabase{"BadJson", {"{\"settings\": "}, {"a.json", "not valid JSON"}},
        BadDatabase{"NoSettings", {"{" + kActors + "}"}, {"no file", "\"settings\""}},
        BadDatabase{
            "UnknownMember", {"{" + kSettings + ", \"actor\": []}"}, {"a.json", "unknown member \"actor\""}},
        BadDatabase{"BadQuestState",
                    {"{" + kSettings + R"(, "quests": [{"name": "q", "State": "done"}]})"},
                    {"a.json", "quest \"q\"", "\"State\" must be one of"}},
        BadDatabase{"InitialOfWrongType",
                    {"{" + kSettings + R"(, "variables": [{"name": "v", "type": "int", "initial": 1.5}]})"},
                    {"a.json", "variable \"v\"", "is not a int"}},
        BadDatabase{"DuplicateAcrossFiles",
                    {"{" + kSettings + R"(, "variables": [{"name": "v", "type": "bool", "initial": true}]})",
                     R"({"variables": [{"name": "v", "type": "bool", "initial": false}]})"},
                    {"b.json", "variable \"v\" is already defined in a.json"}},
        BadDatabase{"UnknownLink",
                    {One(R"([{"id": 0, "links": [7]}])")},
                    {"a.json", "conversation \"T\", entry 0", "unknown entry 7"}},
        BadDatabase{"UnknownSpeaker",
                    {One(R"([{"id": 0, "speaker": "Nobody", "text": {"ko": "x"}}])")},
                    {"conversation \"T\", entry 0", "unknown speaker \"Nobody\""}},
        BadDatabase{"NoDefaultLanguageText",
                    {One(R"([{"id": 0, "speaker": "Npc", "text": {"en": "x"}}])")},
                    {"entry 0", "no text in the default language \"ko\""}},
        BadDatabase{"UnknownLanguage",
                    {One(R"([{"id": 0, "speaker": "Npc", "text": {"ko": "x", "fr": "y"}}])")},
                    {"entry 0", "unknown language \"fr\""}},
        BadDatabase{"MixedLinks",
                    {One(R"([{"id": 0, "links": [1, 2]}, {"id": 1, "speaker": "Npc", "text": {"ko": "a"}},
                             {"id": 2, "speaker": "Player", "text": {"ko": "b"}}])")},
                    {"entry 0", "mix player responses"}},
        BadDatabase{"UnknownMethod",
                    {One(Line(R"(, "calls": [{"target": "actor", "method": "Sey"}])"))},
                    {"a.json", "conversation \"T\", entry 1", "no class has a method named \"Sey\""}},
        BadDatabase{"MethodArgument",
                    {One(Line(R"(, "calls": [{"target": "actor", "method": "Give", "arg": "two"}])"))},
                    {"entry 1", "method \"Give\" takes int, given string"}},
        BadDatabase{"ConditionSyntax",
                    {One(Line(R"(, "condition": "Variable['n'] ==")"))},
                    {"a.json", "conversation \"T\", entry 1, condition"}},
        BadDatabase{"UnknownVariable",
                    {One(Line(R"(, "script": "Variable['nn'] = 1")"))},
                    {"conversation \"T\", entry 1, script", "unknown variable \"nn\""}},
        BadDatabase{"UnknownQuest",
                    {One(Line(R"(, "condition": "Quest.qq.State == 'active'")"))},
                    {"entry 1, condition", "unknown quest \"qq\""}},
        BadDatabase{"UnknownQuestField",
                    {One(Line(R"(, "condition": "Quest['q'].Stat == 'active'")"))},
                    {"entry 1, condition", "quest \"q\" has no field \"Stat\""}},
        BadDatabase{"UnknownFunction",
                    {One(Line(R"js(, "script": "GiveItem(3)")js"))},
                    {"entry 1, script", "unknown name \"GiveItem\""}},
        BadDatabase{"GlobalWrite",
                    {One(Line(R"(, "script": "count = 1")"))},
                    {"entry 1, script", "unknown name \"count\""}}),
    [](const ::testing::TestParamInfo<BadDatabase>& info) { return std::string(info.param.name); });

// The load's name check must tell Lua locals, loop variables, parameters and table fields from
// globals, and must ignore comments and strings. Neither the variable zz nor the quest none
// exists, yet the script has to load.
TEST(DialogueDatabaseLoad, NamesDeclaredInTheScriptAreNotTakenForGlobals) {
    DialogueWorld d;
    // Registered before the load, because a function name unknown at that point is refused as in
    // the UnknownFunction row.
    d.system.RegisterFunction(
        "Twice", [](const std::vector<ScriptValue>& a) { return ScriptValue(std::get<int>(a.at(0)) * 2); });
    d.Load(WithConversations(R"js([{"title": "T", "actor": "Npc", "conversant": "Player", "entries": [
        {"id": 0, "script": "local t = {step = 2, 'x'}\n for i, v in ipairs(t) do Variable.n = Variable.n + i end\n local function f(k) return Twice(k) + t.step end\n Variable['n'] = f(Variable.n) -- Variable['zz'] in a comment\n print([[Quest.none]])"}]}])js"));
    d.system.StartConversation("T");
    // The loop meets one list item, 'x' at index 1, since step is not part of the list; n becomes
    // 0 + 1 = 1. Then f(1) gives Twice(1) + 2 = 4.
    EXPECT_EQ(d.system.GetVariableInt("n"), 4);
    EXPECT_TRUE(d.world.log().Contains("Dialogue script: Quest.none"));
}

TEST(DialogueDatabaseLoad, AFailedLoadKeepsThePreviousDatabase) {
    DialogueWorld d;
    d.LoadFixture();
    // Differs from the initial value 0, so a load that reset the variables before failing would
    // show.
    d.system.SetVariable("oldManIndex", 4);
    // Valid JSON, but a list where a database object is expected.
    auto result = d.system.LoadDatabase(Files({"[]"}));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(d.system.GetVariableInt("oldManIndex"), 4);
    EXPECT_NE(d.system.Database()->FindConversation("OldMan"), nullptr);
}

// The same files are loaded twice. With method checks on, the unknown method Dance makes the load
// fail; with them off, a bad call is reported when its entry runs.
TEST(DialogueDatabaseLoad, MethodChecksCanBeLeftOutAndUnknownCallsAreLoggedWhenReached) {
    DialogueWorld d;
    auto files = WithConversations(R"([{"title": "T", "actor": "Npc", "conversant": "Player", "entries": [
        {"id": 0, "speaker": "Npc", "text": {"ko": "a"},
         "calls": [{"target": "Helper", "method": "Dance"}, {"target": "Ghost", "method": "Give", "arg": 1},
                   {"target": "Helper", "method": "Give", "arg": 1}]}]}])");
    EXPECT_FALSE(d.system.LoadDatabase(files).ok);
    ASSERT_TRUE(d.system.LoadDatabase(files, {.checkMethods = false}).ok);
    // Created after the load: a target is looked up by name when the call runs, so it has to exist
    // by the time the conversation starts.
    d.Object("Helper");
    d.system.StartConversation("T");
    EXPECT_TRUE(d.world.log().Contains("has method Dance"));
    EXPECT_TRUE(d.world.log().Contains("no object \"Ghost\" for Give"));
    // The two failed calls before it do not stop the third, and the entry's line is still shown.
    EXPECT_EQ(d.Calls(), (std::vector<std::string>{"Helper.Give:1"}));
    EXPECT_EQ(d.view->Trace().back(), "Npc: a");
}

} // namespace
} // namespace vesk::testing
