#pragma once

#include "platform/dialogue/ScriptValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;

namespace vesk {

// The Lua 5.4 state that runs the conversation database's conditions and scripts.
//
// Only the base, string, math and table libraries are open. From the base library load, loadfile,
// dofile, collectgarbage, pcall, xpcall and rawset are removed (pcall would let a script swallow
// the run-time limit); io, os, debug, package, require, coroutine and utf8 never exist. Reading or
// assigning an undeclared global raises an error, so a misspelt name fails instead of reading nil.
// `Variable["x"]` and `Quest["q"].State` (and other quest fields) go to the ScriptHost, as do the
// functions the game registers; print goes to the host's log. Memory is capped by the allocator
// and every run by an instruction count, so a runaway script ends with an error. Binary chunks are
// refused. math.random is seeded with a fixed value so play stays reproducible.
class LuaSandbox {
public:
    struct Limits {
        size_t memoryBytes = size_t{16} << 20;
        uint64_t instructionsPerRun = 5'000'000;
    };
    using Chunk = int;
    static constexpr Chunk kNoChunk = -1;

    explicit LuaSandbox(ScriptHost& host) : LuaSandbox(host, Limits{}) {}
    LuaSandbox(ScriptHost& host, Limits limits);
    ~LuaSandbox();
    LuaSandbox(const LuaSandbox&) = delete;
    LuaSandbox& operator=(const LuaSandbox&) = delete;

    // False when the state could not be set up; InitError says why.
    bool Ok() const { return ready_; }
    const std::string& InitError() const { return initError_; }

    // Globals present in every sandbox before the game registers its functions.
    static const std::vector<std::string_view>& StandardGlobals();

    // Makes `name` a global function that calls ScriptHost::CallFunction.
    bool RegisterFunction(const std::string& name, std::string& error);

    // A condition is one expression; a script is a block of statements. kNoChunk and a message on
    // a syntax error.
    Chunk CompileCondition(std::string_view source, const std::string& chunkName, std::string& error);
    Chunk CompileScript(std::string_view source, const std::string& chunkName, std::string& error);

    bool Run(Chunk chunk, std::string& error);
    // Lua truth: everything but nil and false is true.
    bool Evaluate(Chunk chunk, bool& result, std::string& error);

    size_t MemoryUsed() const { return used_; }

private:
    struct Callbacks;
    friend struct Callbacks;

    Chunk Compile(const std::string& text, const std::string& chunkName, std::string& error);
    bool Call(Chunk chunk, int results, std::string& error);

    ScriptHost& host_;
    Limits limits_;
    size_t used_ = 0;
    uint64_t executed_ = 0;
    bool ready_ = false;
    std::string initError_;
    std::unique_ptr<lua_State, void (*)(lua_State*)> state_;

    // Working values of the C callbacks. They live here, not in the callbacks' frames, because a
    // Lua error leaves a callback by a long jump that runs no destructors.
    ScriptValue scratchValue_;
    std::vector<ScriptValue> scratchArgs_;
    std::string scratchError_;
};

} // namespace vesk
