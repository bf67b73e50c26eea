/*
 * Counts each line the exception hook receives, failing the current test unless exceptions are
 * expected.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace vesk::testing {

TestWorld::TestWorld(uint32_t seed) : World(seed) {
    SetExceptionHook([this](const std::string& line) {
        caught_++;
        if (!expectExceptions_) {
            ADD_FAILURE() << line;
        }
    });
}

} // namespace vesk::testing
