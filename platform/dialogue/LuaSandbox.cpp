/*
 * Runs Lua scripts and conditions against a ScriptHost under a memory cap and an instruction
 * budget. The constructor creates the state, builds the reduced set of globals in protected mode
 * and sets ready_; until that holds, compiling, registering and running fail with initError_.
 * Compiling turns text into a number that refers to a function in the Lua registry, and Run and
 * Evaluate both execute such a number through Call. When a script touches Variable, Quest or a
 * registered function, a callback moves the values through scratchValue_ and scratchArgs_, a
 * wrapper asks the host and returns a bool, and the callback then pushes the result or raises
 * scratchError_.
 */
#include "platform/dialogue/LuaSandbox.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vesk {

namespace {

// Registry key of the metatable that quest proxies share: Open creates it under this name and
// QuestIndex looks it up by the same name.
constexpr const char* kQuestProxy = "vesk.QuestProxy";
// Instructions between two calls of Hook. Hook adds this same number to executed_, so the count
// stays right only while both use the constant.
constexpr int kHookEvery = 1000;

// Taken out of the base library by Open. With pcall or xpcall a script could catch the "ran too
// long" error and carry on, load and its relatives would bring in code that did not pass through
// Compile, and rawset would write globals past the lock on undeclared names.
const char* const kRemovedGlobals[] = {"load",  "loadfile", "dofile", "collectgarbage",
                                       "pcall", "xpcall",   "rawset", "require"};

} // namespace

// The C side of the sandbox. Every function here that can raise a Lua error keeps no C++ object
// with a destructor in its own frame: the work that needs them is done in LuaSandbox members that
// return before the error is raised.
struct LuaSandbox::Callbacks {
    // The extra space in front of a Lua state holds the pointer to its sandbox. The constructor
    // stores it there before any callback can run.
    static LuaSandbox& Self(lua_State* L) { return **static_cast<LuaSandbox**>(lua_getextraspace(L)); }

    // Lua's allocator, which keeps used_ equal to the bytes Lua holds. Lua calls it to allocate,
    // resize and free, and a null result for a growing block makes Lua collect garbage, try again
    // and then raise a memory error.
    static void* Alloc(void* ud, void* ptr, size_t osize, size_t nsize) {
        auto* self = static_cast<LuaSandbox*>(ud);
        // For a new block Lua passes a type code in osize, not a size, so it must not be counted.
        size_t old = ptr ? osize : 0;
        if (nsize == 0) {
            std::free(ptr);
            self->used_ -= old;
            return nullptr;
        }
        // Just growth is tested, because Lua relies on shrinking a block to succeed. With a limit
        // of 1000, 900 in use and a block growing from 100 to 300, the total would be 900 - 100 +
        // 300 = 1100, so the request is refused and the old block stays as it was.
        if (nsize > old && self->used_ - old + nsize > self->limits_.memoryBytes) {
            return nullptr;
        }
        void* moved = std::realloc(ptr, nsize);
        // A failed realloc leaves the old block in place, so used_ must then stay unchanged.
        if (moved) {
            self->used_ = self->used_ - old + nsize;
        }
        return moved;
    }

    // Reached when an error is raised outside any protected call. The type is tested first because
    // the error object need not be a string.
    static int Panic(lua_State* L) {
        const char* message = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "?";
        std::fprintf(stderr, "unprotected Lua error in the conversation sandbox: %s\n", message);
        return 0; // Lua aborts
    }

    // Stops a script that uses up its budget by raising an error from inside it. The check comes
    // once per kHookEvery instructions, so the stop can come late: with a limit of 2500 the counts
    // 1000 and 2000 pass and 3000 raises.
    static void Hook(lua_State* L, lua_Debug*) {
        LuaSandbox& self = Self(L);
        self.executed_ += kHookEvery;
        if (self.executed_ > self.limits_.instructionsPerRun) {
            luaL_where(L, 0); // the running script, not its caller
            // The format takes an int, so a larger 64-bit limit is shown as INT_MAX.
            lua_pushfstring(L, "script ran too long (more than %d instructions)",
                            static_cast<int>(std::min<uint64_t>(self.limits_.instructionsPerRun, INT_MAX)));
            lua_concat(L, 2);
            lua_error(L);
        }
    }

    // Raises the message in scratchError_, with the script position in front.
    static int RaiseScratch(lua_State* L) {
        // Level 1 is the function that called the callback, which gives the line in the script.
        // The message is copied into a Lua string before the jump, so scratchError_ may be
        // overwritten later.
        LuaSandbox& self = Self(L);
        luaL_where(L, 1);
        lua_pushlstring(L, self.scratchError_.data(), self.scratchError_.size());
        lua_concat(L, 2);
        return lua_error(L);
    }

    static void PushScratchValue(lua_State* L) {
        // The case numbers follow the order of the alternatives in ScriptValue: 1 bool, 2 int, 3
        // double, 4 string, and the empty value becomes nil. Reordering the variant means changing
        // this switch too, or std::get throws.
        const ScriptValue& v = Self(L).scratchValue_;
        switch (v.index()) {
        case 1:
            lua_pushboolean(L, std::get<bool>(v));
            break;
        case 2:
            lua_pushinteger(L, std::get<int>(v));
            break;
        case 3:
            lua_pushnumber(L, std::get<double>(v));
            break;
        case 4: {
            const std::string& s = std::get<std::string>(v);
            lua_pushlstring(L, s.data(), s.size());
            break;
        }
        default:
            lua_pushnil(L);
            break;
        }
    }

    // Stores the Lua value at `index` into `out`; false for tables, functions and the like.
    static bool ToValue(lua_State* L, int index, ScriptValue& out) {
        // Copying a string can throw, and a C++ exception must not travel through Lua's own
        // frames, so running out of memory here also gives false.
        try {
            // The exact type is tested, so a text such as "12" stays a text and a number is not
            // turned into one.
            switch (lua_type(L, index)) {
            case LUA_TNIL:
                out = std::monostate{};
                return true;
            case LUA_TBOOLEAN:
                out = lua_toboolean(L, index) != 0;
                return true;
            case LUA_TNUMBER:
                if (lua_isinteger(L, index)) {
                    lua_Integer i = lua_tointeger(L, index);
                    // Lua integers have 64 bits here while ScriptValue holds an int. 7 stays an
                    // int, but 3000000000 is above INT_MAX and is kept as a double.
                    if (i >= INT_MIN && i <= INT_MAX) {
                        out = static_cast<int>(i);
                    } else {
                        out = static_cast<double>(i);
                    }
                } else {
                    out = static_cast<double>(lua_tonumber(L, index));
                }
                return true;
            case LUA_TSTRING: {
                size_t len = 0;
                const char* s = lua_tolstring(L, index, &len);
                out = std::string(s, len);
                return true;
            }
            default:
                return false;
            }
        } catch (...) {
            return false;
        }
    }

    // Gives null for a key that is not a string, numbers included, and then leaves len alone. The
    // pointer belongs to Lua and holds as long as the key stays on the stack.
    static const char* KeyName(lua_State* L, int index, size_t& len) {
        return lua_type(L, index) == LUA_TSTRING ? lua_tolstring(L, index, &len) : nullptr;
    }

    // Returns false so that a wrapper can end with it. If even storing the message runs out of
    // memory, scratchError_ keeps its earlier text and the failure is still reported.
    static bool Fail(LuaSandbox& self, const char* what) {
        try {
            self.scratchError_ = what;
        } catch (...) {
        }
        return false;
    }

    // --- host calls, each returning before any Lua error is raised

    static bool ReadVariable(LuaSandbox& self, std::string_view name) {
        // This wrapper and those after it turn an exception from the host into a false result,
        // since it must not unwind through Lua. The callback raises the Lua error once the wrapper
        // has returned and its C++ objects are gone.
        try {
            return self.host_.ReadVariable(name, self.scratchValue_, self.scratchError_);
        } catch (...) {
            return Fail(self, "the game failed to read the variable");
        }
    }

    static bool WriteVariable(LuaSandbox& self, std::string_view name) {
        try {
            return self.host_.WriteVariable(name, self.scratchValue_, self.scratchError_);
        } catch (...) {
            return Fail(self, "the game failed to write the variable");
        }
    }

    static bool HasQuest(LuaSandbox& self, std::string_view quest) {
        try {
            if (self.host_.HasQuest(quest)) {
                return true;
            }
            // The host answers just yes or no here, so the message is made on this side.
            self.scratchError_ = "unknown quest \"" + std::string(quest) + "\"";
            return false;
        } catch (...) {
            return Fail(self, "the game failed to find the quest");
        }
    }

    static bool ReadQuestField(LuaSandbox& self, std::string_view quest, std::string_view field) {
        try {
            return self.host_.ReadQuestField(quest, field, self.scratchValue_, self.scratchError_);
        } catch (...) {
            return Fail(self, "the game failed to read the quest");
        }
    }

    static bool WriteQuestField(LuaSandbox& self, std::string_view quest, std::string_view field) {
        try {
            return self.host_.WriteQuestField(quest, field, self.scratchValue_, self.scratchError_);
        } catch (...) {
            return Fail(self, "the game failed to write the quest");
        }
    }

    static bool CallHost(LuaSandbox& self, std::string_view name) {
        try {
            // scratchValue_ still holds the last argument converted. Clearing it makes a function
            // that sets no result return nil instead of that argument.
            self.scratchValue_ = std::monostate{};
            return self.host_.CallFunction(name, self.scratchArgs_, self.scratchValue_, self.scratchError_);
        } catch (const std::exception& e) {
            // The text of the exception becomes the script error, so a game function can fail a
            // script by throwing.
            return Fail(self, e.what());
        } catch (...) {
            return Fail(self, "the game function failed");
        }
    }

    static bool KeepArg(LuaSandbox& self) {
        try {
            self.scratchArgs_.push_back(self.scratchValue_);
            return true;
        } catch (...) {
            return false;
        }
    }

    // A failure to print is dropped, so it does not stop the script.
    static void PrintToHost(LuaSandbox& self, const char* text, size_t len) {
        try {
            self.host_.Print(std::string_view(text, len));
        } catch (...) {
        }
    }

    // --- functions and metamethods seen by scripts

    static int VariableIndex(lua_State* L) {
        // Handles a read of Variable["name"]: stack slot 1 is the Variable object and slot 2 the
        // key. That object has no contents of its own, so each read comes here and gets the host's
        // current value.
        LuaSandbox& self = Self(L);
        size_t len = 0;
        const char* name = KeyName(L, 2, len);
        if (!name) {
            return luaL_error(L, "Variable[...] takes a variable name");
        }
        if (!ReadVariable(self, std::string_view(name, len))) {
            return RaiseScratch(L);
        }
        PushScratchValue(L);
        return 1;
    }

    static int VariableNewIndex(lua_State* L) {
        LuaSandbox& self = Self(L);
        size_t len = 0;
        const char* name = KeyName(L, 2, len);
        if (!name) {
            return luaL_error(L, "Variable[...] takes a variable name");
        }
        // Slot 3 is the value assigned. It has to reach scratchValue_ before WriteVariable, which
        // passes that field to the host. A nil gets through as the empty value, and whether it is
        // accepted is up to the host.
        if (!ToValue(L, 3, self.scratchValue_)) {
            return luaL_error(L, "a variable cannot hold a %s", luaL_typename(L, 3));
        }
        if (!WriteVariable(self, std::string_view(name, len))) {
            return RaiseScratch(L);
        }
        return 0;
    }

    static int QuestIndex(lua_State* L) {
        LuaSandbox& self = Self(L);
        size_t len = 0;
        const char* name = KeyName(L, 2, len);
        if (!name) {
            return luaL_error(L, "Quest[...] takes a quest name");
        }
        // Asking for the quest first reports an unknown name at Quest["q"] itself, even when no
        // field is read from it.
        if (!HasQuest(self, std::string_view(name, len))) {
            return RaiseScratch(L);
        }
        // The proxy has no bytes of its own, just one user value with the quest's name. Fields are
        // looked up when they are used, so a proxy kept in a local sees later changes. Each read
        // makes a new proxy, so Quest["q"] == Quest["q"] is false.
        lua_newuserdatauv(L, 0, 1);
        lua_pushvalue(L, 2);
        lua_setiuservalue(L, -2, 1);
        luaL_setmetatable(L, kQuestProxy);
        return 1;
    }

    static int QuestNewIndex(lua_State* L) {
        return luaL_error(L, "a quest cannot be replaced; set its fields (Quest[\"q\"].State = ...)");
    }

    static int QuestFieldIndex(lua_State* L) {
        LuaSandbox& self = Self(L);
        size_t fieldLen = 0;
        const char* field = KeyName(L, 2, fieldLen);
        if (!field) {
            return luaL_error(L, "a quest field is named by a text");
        }
        // QuestIndex stored the name as a string, so the conversion below yields its text. Leaving
        // it on the stack keeps that text alive while the host reads it.
        lua_getiuservalue(L, 1, 1);
        size_t questLen = 0;
        const char* quest = lua_tolstring(L, -1, &questLen);
        if (!ReadQuestField(self, std::string_view(quest, questLen), std::string_view(field, fieldLen))) {
            return RaiseScratch(L);
        }
        PushScratchValue(L);
        return 1;
    }

    static int QuestFieldNewIndex(lua_State* L) {
        LuaSandbox& self = Self(L);
        size_t fieldLen = 0;
        const char* field = KeyName(L, 2, fieldLen);
        if (!field) {
            return luaL_error(L, "a quest field is named by a text");
        }
        // The value is converted before the host is asked, so a table or function raises an error
        // and the field keeps its value.
        if (!ToValue(L, 3, self.scratchValue_)) {
            return luaL_error(L, "a quest field cannot hold a %s", luaL_typename(L, 3));
        }
        lua_getiuservalue(L, 1, 1);
        size_t questLen = 0;
        const char* quest = lua_tolstring(L, -1, &questLen);
        if (!WriteQuestField(self, std::string_view(quest, questLen), std::string_view(field, fieldLen))) {
            return RaiseScratch(L);
        }
        return 0;
    }

    // The one C function behind all registered names; upvalue 1 tells which name this closure
    // stands for. A call f(1, "a") leaves 1 and "a" in scratchArgs_, in that order, before the
    // host is called.
    static int CallRegistered(lua_State* L) {
        LuaSandbox& self = Self(L);
        int n = lua_gettop(L);
        // Arguments from the previous call are still there, also when that call failed halfway.
        self.scratchArgs_.clear();
        for (int i = 1; i <= n; ++i) {
            if (!ToValue(L, i, self.scratchValue_)) {
                return luaL_error(L, "argument %d: a game function cannot take a %s", i, luaL_typename(L, i));
            }
            if (!KeepArg(self)) {
                return luaL_error(L, "not enough memory");
            }
        }
        size_t len = 0;
        const char* name = lua_tolstring(L, lua_upvalueindex(1), &len);
        if (!CallHost(self, std::string_view(name, len))) {
            return RaiseScratch(L);
        }
        PushScratchValue(L);
        return 1;
    }

    static int Print(lua_State* L) {
        // The count is taken before the buffer starts, because the buffer may put values of its
        // own on the stack.
        int n = lua_gettop(L);
        luaL_Buffer b;
        luaL_buffinit(L, &b);
        for (int i = 1; i <= n; ++i) {
            if (i > 1) {
                luaL_addchar(&b, '\t');
            }
            // Converts as tostring does, __tostring included, and pushes the text for
            // luaL_addvalue to take. print(1, nil) reaches the host as "1", a tab and "nil" in one
            // string.
            luaL_tolstring(L, i, nullptr);
            luaL_addvalue(&b);
        }
        luaL_pushresult(&b);
        size_t len = 0;
        const char* text = lua_tolstring(L, -1, &len);
        PrintToHost(Self(L), text, len);
        return 0;
    }

    // Names a key for an error message: its text if it is a string, otherwise its type, so reading
    // _G[5] reports the name 'number'.
    static const char* Describe(lua_State* L, int index) {
        return lua_type(L, index) == LUA_TSTRING ? lua_tostring(L, index) : luaL_typename(L, index);
    }

    // Lua calls this for a global that does not exist, so a misspelt name fails instead of reading
    // as nil.
    static int UndeclaredRead(lua_State* L) { return luaL_error(L, "unknown name '%s'", Describe(L, 2)); }

    static int UndeclaredWrite(lua_State* L) {
        return luaL_error(L, "assignment to undeclared global '%s' (declare it local)", Describe(L, 2));
    }

    // Leaves the new metatable on top of the stack for the caller to attach. The "__metatable"
    // field makes getmetatable return "locked" in place of the table and makes setmetatable refuse
    // to replace it.
    static void SetLockedMetatable(lua_State* L, lua_CFunction index, lua_CFunction newIndex) {
        lua_createtable(L, 0, 3);
        lua_pushcfunction(L, index);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, newIndex);
        lua_setfield(L, -2, "__newindex");
        lua_pushliteral(L, "locked");
        lua_setfield(L, -2, "__metatable");
    }

    // Builds the globals. It runs under lua_pcall because opening libraries allocates memory and
    // can raise an error. The io, os, package, debug and coroutine libraries are not opened.
    static int Open(lua_State* L) {
        luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
        luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
        luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
        luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
        // Drops the library tables that luaL_requiref left, so the globals table pushed next is at
        // index 1, which the rest of this function counts on.
        lua_settop(L, 0);

        lua_pushglobaltable(L);
        for (const char* name : kRemovedGlobals) {
            lua_pushnil(L);
            lua_setfield(L, 1, name);
        }
        // string.dump would give a script the binary form of a function.
        lua_getfield(L, 1, LUA_STRLIBNAME);
        lua_pushnil(L);
        lua_setfield(L, -2, "dump");
        lua_pop(L, 1);

        // A fixed seed makes math.random give the same sequence in each new sandbox, until a
        // script seeds it again.
        lua_getfield(L, 1, LUA_MATHLIBNAME);
        lua_getfield(L, -1, "randomseed");
        lua_pushinteger(L, 20240601);
        lua_call(L, 1, 0);
        lua_pop(L, 1);

        lua_pushcfunction(L, Print);
        lua_setfield(L, 1, "print");

        // An empty userdata, so there are no stored keys and the metamethods see each access.
        lua_newuserdatauv(L, 0, 0);
        SetLockedMetatable(L, VariableIndex, VariableNewIndex);
        lua_setmetatable(L, -2);
        lua_setfield(L, 1, "Variable");

        lua_newuserdatauv(L, 0, 0);
        SetLockedMetatable(L, QuestIndex, QuestNewIndex);
        lua_setmetatable(L, -2);
        lua_setfield(L, 1, "Quest");

        // Stored in the registry under kQuestProxy, so proxies made later share this one
        // metatable.
        luaL_newmetatable(L, kQuestProxy);
        lua_pushcfunction(L, QuestFieldIndex);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, QuestFieldNewIndex);
        lua_setfield(L, -2, "__newindex");
        lua_pushliteral(L, "locked");
        lua_setfield(L, -2, "__metatable");
        lua_pop(L, 1);

        // This has to come last: once the globals are locked, a plain lua_setfield of a new name,
        // as used above, would itself raise the undeclared global error.
        SetLockedMetatable(L, UndeclaredRead, UndeclaredWrite);
        lua_setmetatable(L, 1);
        return 0;
    }

    // Carries the input and the result of CompileChunk through lua_pcall as a bare pointer. It
    // lives in Compile's frame and has no destructor, so a Lua error may jump past it.
    struct CompileJob {
        const char* text;
        size_t size;
        const char* name;
        int ref;
    };

    static int CompileChunk(lua_State* L) {
        auto* job = static_cast<CompileJob*>(lua_touserdata(L, 1));
        // Mode "t" accepts source text and refuses precompiled binary chunks. On failure the
        // message is already on top of the stack, and lua_error passes it on.
        if (luaL_loadbufferx(L, job->text, job->size, job->name, "t") != LUA_OK) {
            return lua_error(L);
        }
        // luaL_ref pops the function and keeps it in the registry, out of the collector's reach.
        // The number it returns is the Chunk that callers hold.
        job->ref = luaL_ref(L, LUA_REGISTRYINDEX);
        return 0;
    }

    static int Register(lua_State* L) {
        auto* name = static_cast<const char*>(lua_touserdata(L, 1));
        lua_pushglobaltable(L);
        // The name is used twice: the first copy is the key in the globals table, the second
        // becomes the closure's upvalue, which CallRegistered reads.
        lua_pushstring(L, name);
        lua_pushvalue(L, -1);
        lua_pushcclosure(L, CallRegistered, 1);
        // A raw write passes by the lock on undeclared globals. Registering a name that exists
        // already replaces its value.
        lua_rawset(L, -3);
        return 0;
    }

    // Pops the error object and copies it.
    static void TakeError(lua_State* L, std::string& error) {
        // A script may raise any value: error({}) gives "error object is a table", since a table
        // has no text to copy.
        if (lua_type(L, -1) == LUA_TSTRING) {
            size_t len = 0;
            const char* s = lua_tolstring(L, -1, &len);
            error.assign(s, len);
        } else {
            error = std::string("error object is a ") + luaL_typename(L, -1);
        }
        lua_pop(L, 1);
    }
};

// Does not throw when Lua fails to start: the reason goes to initError_ and ready_ stays unset.
// The pointer to this object must be in the extra space before Open runs, because callbacks find
// the sandbox through it.
LuaSandbox::LuaSandbox(ScriptHost& host, Limits limits)
    : host_(host), limits_(limits), state_(nullptr, &lua_close) {
    // The allocator is in use from this call on, so a memory limit too small for a bare state
    // already gives null here.
    state_.reset(lua_newstate(&Callbacks::Alloc, this));
    lua_State* L = state_.get();
    if (!L) {
        initError_ = "could not create the Lua state";
        return;
    }
    *static_cast<LuaSandbox**>(lua_getextraspace(L)) = this;
    lua_atpanic(L, &Callbacks::Panic);
    lua_pushcfunction(L, &Callbacks::Open);
    if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
        Callbacks::TakeError(L, initError_);
        return;
    }
    // Set after Open, so building the globals does not count against the instruction budget.
    lua_sethook(L, &Callbacks::Hook, LUA_MASKCOUNT, kHookEvery);
    ready_ = true;
}

// Closing the state, the deleter's work, hands its memory back through Alloc.
LuaSandbox::~LuaSandbox() = default;

// The globals a script can read before any function is registered. The list has to match what Open
// leaves: a library opened or a name removed there needs a change here. The views point to
// literals and stay valid.
const std::vector<std::string_view>& LuaSandbox::StandardGlobals() {
    static const std::vector<std::string_view> names = {
        "_G",    "_VERSION", "assert", "error",  "getmetatable", "ipairs",       "next",     "pairs",
        "print", "rawequal", "rawget", "rawlen", "select",       "setmetatable", "tonumber", "tostring",
        "type",  "warn",     "string", "math",   "table",        "Variable",     "Quest"};
    return names;
}

bool LuaSandbox::RegisterFunction(const std::string& name, std::string& error) {
    if (!ready_) {
        error = initError_;
        return false;
    }
    lua_State* L = state_.get();
    // Pushing a plain C function and a light pointer allocates nothing, so no error can arise
    // before lua_pcall protects the call. The pointer to the name need only last for that call.
    lua_pushcfunction(L, &Callbacks::Register);
    lua_pushlightuserdata(L, const_cast<char*>(name.c_str()));
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
        Callbacks::TakeError(L, error);
        return false;
    }
    return true;
}

// Turns an expression into a chunk that returns it: "x > 3" becomes "return (x > 3", a line break
// and ")". The parentheses cut a call with several results down to one. Empty source is a syntax
// error, unlike in CompileScript.
LuaSandbox::Chunk LuaSandbox::CompileCondition(std::string_view source, const std::string& chunkName,
                                               std::string& error) {
    // The line break keeps a trailing comment from swallowing the parenthesis.
    return Compile("return (" + std::string(source) + "\n)", chunkName, error);
}

LuaSandbox::Chunk LuaSandbox::CompileScript(std::string_view source, const std::string& chunkName,
                                            std::string& error) {
    // The text is compiled as statements, so an empty script is valid and does nothing when run.
    return Compile(std::string(source), chunkName, error);
}

LuaSandbox::Chunk LuaSandbox::Compile(const std::string& text, const std::string& chunkName,
                                      std::string& error) {
    if (!ready_) {
        error = initError_;
        return kNoChunk;
    }
    lua_State* L = state_.get();
    // The "=" tells Lua to show the name as it stands, so an error in chunk "intro" begins
    // "intro:1:" instead of quoting the source text.
    std::string name = "=" + chunkName;
    Callbacks::CompileJob job{text.data(), text.size(), name.c_str(), LUA_NOREF};
    lua_pushcfunction(L, &Callbacks::CompileChunk);
    lua_pushlightuserdata(L, &job);
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
        Callbacks::TakeError(L, error);
        return kNoChunk;
    }
    return job.ref;
}

// Runs a compiled chunk with a fresh budget. On success the requested results stay on the stack,
// and the caller must read and clear them; on failure the stack is emptied and error is set.
bool LuaSandbox::Call(Chunk chunk, int results, std::string& error) {
    if (!ready_ || chunk < 0) {
        error = ready_ ? "no such chunk" : initError_;
        return false;
    }
    lua_State* L = state_.get();
    lua_settop(L, 0);
    // This pushes the function and leaves the registry entry, so a chunk can run many times. The
    // type test catches a number that refers to something else, as the registry also holds values
    // that are not chunks.
    if (lua_rawgeti(L, LUA_REGISTRYINDEX, chunk) != LUA_TFUNCTION) {
        lua_settop(L, 0);
        error = "no such chunk";
        return false;
    }
    // Each run starts from zero, so a long script does not use up the budget of the next one.
    executed_ = 0;
    if (lua_pcall(L, 0, results, 0) != LUA_OK) {
        Callbacks::TakeError(L, error);
        lua_settop(L, 0);
        return false;
    }
    return true;
}

bool LuaSandbox::Run(Chunk chunk, std::string& error) {
    if (!Call(chunk, 0, error)) {
        return false;
    }
    lua_settop(state_.get(), 0);
    return true;
}

// Leaves result untouched on failure, so the caller has to choose what a failed condition means.
bool LuaSandbox::Evaluate(Chunk chunk, bool& result, std::string& error) {
    if (!Call(chunk, 1, error)) {
        return false;
    }
    // Lua's own rule of truth applies: nil and false count as false, while 0 and an empty text
    // count as true.
    result = lua_toboolean(state_.get(), -1) != 0;
    // The result is read before the stack is cleared, since clearing removes it.
    lua_settop(state_.get(), 0);
    return true;
}

} // namespace vesk
