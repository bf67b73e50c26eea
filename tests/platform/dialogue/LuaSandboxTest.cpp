/*
 * Checks what Lua code from a dialogue database may do, and that its failures stay contained. Some
 * tests go through the whole system, where a script is checked at load and run when its entry is
 * reached; others drive the sandbox alone against a tiny host with one variable. In both cases a
 * refused script yields an error text, and the conversation or the Lua state must remain usable
 * afterwards. Values cross between Lua and the game under the declared type of the variable or
 * quest field.
 */
#include "platform/dialogue/LuaSandbox.h"
#include "DialogueTestSupport.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

// A conversation "T" whose only entry runs `script`.
std::vector<DatabaseFile> ScriptDatabase(const std::string& script) {
    // Going through a JSON value lets dump add the quotes and escape what the script contains, so
    // any script text fits into the entry.
    nlohmann::json s = script;
    return WithConversations(R"([{"title": "T", "actor": "Npc", "conversant": "Player", "entries": [
        {"id": 0, "speaker": "Npc", "text": {"ko": "a"}, "script": )" +
                             s.dump() + "}]}]");
}

// These names stand openly in the script, so the load refuses them and nothing is run.
TEST(DialogueSandbox, RefusesSystemAccessFromDatabaseScripts) {
    struct Case {
        const char* script;
        const char* name;
    };
    for (const Case& c :
         {Case{"os.execute('touch /tmp/vesk-pwned')", "os"}, Case{"local f = io.open('/etc/passwd')", "io"},
          Case{"require('socket')", "require"}, Case{"load('return 1')()", "load"},
          Case{"dofile('/tmp/x.lua')", "dofile"}}) {
        DialogueWorld d;
        auto result = d.system.LoadDatabase(ScriptDatabase(c.script));
        EXPECT_FALSE(result.ok) << c.script;
        ASSERT_FALSE(result.errors.empty());
        // Looks at the first error alone, so the unknown name has to be what is reported first.
        EXPECT_NE(result.errors.front().find(std::string("unknown name \"") + c.name + "\""),
                  std::string::npos)
            << result.errors.front();
        EXPECT_NE(result.errors.front().find("conversation \"T\", entry 0, script"), std::string::npos);
    }
}

// These scripts reach for a function through a name joined from pieces, such as 'o' .. 's', or
// through library calls that the load accepts. The refusal therefore has to come when the script
// runs.
TEST(DialogueSandbox, NamesBuiltAtRunTimeAreRefusedWhenTheScriptRuns) {
    for (const char* script :
         {"local lib = _G['o' .. 's']; lib.execute('true')", "local f = _G['lo' .. 'ad']; f('return 1')",
          "local f = _G['req' .. 'uire']; f('io')", "local f = _G['i' .. 'o'].open; f('/etc/passwd')",
          "local f = rawget(_G, 'pc' .. 'all'); f(print)", "setmetatable(_G, nil)",
          "local s = string.dump(print)"}) {
        DialogueWorld d;
        // The added assignment is a marker: n is still 0 afterwards if the script stopped before
        // reaching it.
        d.Load(ScriptDatabase(script + std::string("; Variable.n = 1")));
        d.system.StartConversation("T");
        EXPECT_EQ(d.system.GetVariableInt("n"), 0) << script;
        EXPECT_TRUE(d.world.log().Contains("script failed, skipped")) << script;
        // The entry goes on without its script.
        EXPECT_EQ(d.view->Trace().back(), "Npc: a");
    }
}

// A host with one variable, for the sandbox on its own.
class OneVariable : public ScriptHost {
public:
    // Starts as the int 0, and writes are converted to int, so scripts cannot change its type.
    ScriptValue value = 0;
    std::vector<std::string> printed;
    bool ReadVariable(std::string_view name, ScriptValue& out, std::string& error) override {
        if (name != "v") {
            error = "unknown variable";
            return false;
        }
        out = value;
        return true;
    }
    bool WriteVariable(std::string_view name, const ScriptValue& v, std::string& error) override {
        if (name != "v") {
            error = "unknown variable";
            return false;
        }
        // A value that does not convert is refused with the reason in error, which the sandbox
        // passes on to its caller.
        return ConvertForType(VariableType::Int, v, value, error);
    }
    // Quests and functions are turned down, which leaves the variable and print as the host's
    // working parts.
    bool HasQuest(std::string_view) override { return false; }
    bool ReadQuestField(std::string_view, std::string_view, ScriptValue&, std::string& e) override {
        e = "no quests";
        return false;
    }
    bool WriteQuestField(std::string_view, std::string_view, const ScriptValue&, std::string& e) override {
        e = "no quests";
        return false;
    }
    bool CallFunction(std::string_view, const std::vector<ScriptValue>&, ScriptValue&,
                      std::string& e) override {
        e = "no functions";
        return false;
    }
    void Print(std::string_view text) override { printed.emplace_back(text); }
};

bool RunSource(LuaSandbox& lua, const std::string& source, std::string& error) {
    // An error from compiling or from running ends up in the same string, so callers need not know
    // which stage refused the source. A source that fails to compile is not run.
    LuaSandbox::Chunk chunk = lua.CompileScript(source, "test", error);
    return chunk != LuaSandbox::kNoChunk && lua.Run(chunk, error);
}

// The cases run one after another in the same Lua state. Each must fail with its own message and
// leave the state fit for the next.
TEST(DialogueSandbox, RunawayScriptsStopAtTheirLimitsAndTheStateStaysUsable) {
    OneVariable host;
    // 4 << 20 is 4,194,304 bytes, small enough for the memory cases to hit it quickly.
    LuaSandbox lua(host, {.memoryBytes = size_t{4} << 20, .instructionsPerRun = 200'000});
    ASSERT_TRUE(lua.Ok()) << lua.InitError();
    struct Case {
        const char* source;
        const char* message;
    };
    // The empty loop allocates nothing, so the instruction limit has to end it. The table loop
    // keeps strings of over 1,000 characters, so about 4,000 of them fill the memory long before i
    // nears 1e9. The single string.rep asks for 1 GiB within one call, where counting instructions
    // would not help.
    for (const Case& c :
         {Case{"while true do end", "ran too long"},
          Case{"local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 1000) .. i end", "not enough memory"},
          Case{"local s = string.rep('x', 1 << 30)", "not enough memory"},
          Case{"x = 1", "undeclared global 'x'"}, Case{"Variable.v = 'text'", "expected int"}}) {
        std::string error;
        EXPECT_FALSE(RunSource(lua, c.source, error)) << c.source;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.source << " -> " << error;
    }
    std::string error;
    // The refused write of 'text' left v at 0, so this gives 0 + 41 = 41. Print joins its
    // arguments with a tab.
    EXPECT_TRUE(RunSource(lua, "Variable.v = Variable['v'] + 41 print('done', Variable.v)", error)) << error;
    EXPECT_EQ(host.value, ScriptValue(41));
    EXPECT_EQ(host.printed, (std::vector<std::string>{"done\t41"}));
}

TEST(DialogueSandbox, ConditionsAreExpressionsAndBinaryChunksAreRefused) {
    OneVariable host;
    LuaSandbox lua(host);
    std::string error;
    bool result = false;
    // A comment at the end of a condition must not spoil it.
    auto chunk = lua.CompileCondition("Variable.v == 0 -- trailing comment", "c", error);
    ASSERT_NE(chunk, LuaSandbox::kNoChunk) << error;
    EXPECT_TRUE(lua.Evaluate(chunk, result, error));
    EXPECT_TRUE(result);
    // An assignment is a statement and has no value to test, so it does not compile as a
    // condition.
    EXPECT_EQ(lua.CompileCondition("x = 1", "c", error), LuaSandbox::kNoChunk);
    // Escape followed by Lua is the signature that opens precompiled chunks; just source text is
    // accepted.
    EXPECT_EQ(lua.CompileScript(std::string("\x1bLua\x54", 5), "b", error), LuaSandbox::kNoChunk);
    EXPECT_NE(error.find("binary"), std::string::npos) << error;
}

// Entries 1 to 4 have no text, so starting the conversation runs straight through them to the line
// in entry 5. Entries 2, 3 and 4 each fail in a different way, and each failure is logged while
// the conversation goes on.
TEST(DialogueSandbox, ScriptsAndTheGameShareVariablesAndQuestsWithTheirTypes) {
    DialogueWorld d;
    d.system.RegisterFunction("Count", [](const std::vector<ScriptValue>& args) {
        return ScriptValue(static_cast<int>(args.size()));
    });
    // A C++ exception from a game function must come back as a script failure, with its message in
    // the log.
    d.system.RegisterFunction("Fail", [](const std::vector<ScriptValue>&) -> ScriptValue {
        throw std::runtime_error("refused by the game");
    });
    d.Load(WithConversations(R"js([{"title": "T", "actor": "Npc", "conversant": "Player", "entries": [
        {"id": 0, "links": [1]},
        {"id": 1, "script": "Variable.n = Count(1, 'a', true, nil) + Variable.n; Quest.q.State = 'active'; Quest.q.Note = Quest.q.Note .. 'y'", "links": [2]},
        {"id": 2, "script": "Variable.flag = 1", "links": [3]},
        {"id": 3, "script": "Quest.q.State = 'done'", "links": [4]},
        {"id": 4, "script": "Fail()", "links": [5]},
        {"id": 5, "condition": "Variable.n == 14 and Quest['q'].State == 'active'", "speaker": "Npc", "text": {"ko": "ok"}}]}])js"));
    // Set after the load, which puts n at its initial 0.
    d.system.SetVariable("n", 10);
    d.system.StartConversation("T");
    // Count receives 4 arguments, the trailing nil included, and 4 + 10 = 14. Entry 5 tests for
    // that value, so its line also proves that the changes of entry 1 survived the later failures.
    EXPECT_EQ(d.system.GetVariableInt("n"), 14);
    EXPECT_EQ(d.system.GetQuestState("q"), "active");
    EXPECT_EQ(d.system.GetQuestField("q", "Note"), ScriptValue(std::string("xy")));
    EXPECT_EQ(d.system.GetVariable("flag"), ScriptValue(false));
    EXPECT_TRUE(d.world.log().Contains("variable \"flag\": expected bool, given 1"));
    EXPECT_TRUE(d.world.log().Contains("\"done\" is not a quest state"));
    EXPECT_TRUE(d.world.log().Contains("refused by the game"));
    EXPECT_EQ(d.view->Trace().back(), "Npc: ok");

    // From the game: the same type rules, logged and refused.
    EXPECT_FALSE(d.system.SetVariable("n", std::string("many")));
    EXPECT_FALSE(d.system.SetQuestState("q", "finished"));
    EXPECT_FALSE(d.system.SetVariable("nope", 1));
    // A double with a whole value is accepted for an int variable and stored as the int 3.
    EXPECT_TRUE(d.system.SetVariable("n", 3.0));
    EXPECT_EQ(d.system.GetVariable("n"), ScriptValue(3));
    // Reading an unknown name yields 0 instead of failing.
    EXPECT_EQ(d.system.GetVariableInt("nope"), 0);
    EXPECT_TRUE(d.world.log().Contains("unknown variable \"nope\""));
}

} // namespace
} // namespace vesk::testing
