#pragma once

#include <span>
#include <string_view>

namespace vesk {
class TestCodeManager;
}

namespace vesk::checkpoints {

// A checkpoint method of TestCodeManager with its id: one of the two pointers is set, the one
// taking bInit or the one without a parameter.
struct CheckpointMethod {
    int id;
    std::string_view name;
    void (TestCodeManager::*withFlag)(bool);
    void (TestCodeManager::*plain)();

    void Invoke(TestCodeManager& tcm, bool bInit) const;
};

// Every checkpoint id in use, sorted by id (the saved id restored at start-up is looked up here).
std::span<const CheckpointMethod> CheckpointMethods();
const CheckpointMethod* FindCheckpointMethod(int id);

} // namespace vesk::checkpoints
