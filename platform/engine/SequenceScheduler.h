#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <memory>
#include <vector>

namespace vesk {

class World;

struct SequenceTask {
    uint64_t id = 0;
    World* world = nullptr;
    Ref<Component> host;
    Component* hostRaw = nullptr; // only compared, never dereferenced once the host is gone
    Sequence root;
    Sequence::Handle leaf;
    WaitKind wait = WaitKind::None;
    double wake = 0;
    int64_t waitFrame = 0;
    int64_t waitFixedStep = 0;
    std::function<bool()> predicate;
    bool stopped = false;
    bool running = false;
    bool done = false;
};

// Runs the World's sequences. Stopping only marks a task; frames are freed by Sweep, never while
// the task is being resumed.
class SequenceScheduler {
public:
    explicit SequenceScheduler(World& world) : world_(world) {}
    ~SequenceScheduler();

    SequenceHandle Start(Component& host, Sequence sequence);
    void Stop(Component& host, SequenceHandle handle);
    void StopHostedBy(Component& host);
    void StopAll();

    void Arm(SequenceTask& task, const WaitAwaiter& awaiter);
    // Resume every task whose wait of this kind is over.
    void RunFrameWaits();
    void RunFixedWaits(int64_t fixedStep);
    void RunEndOfFrame();
    void Sweep();
    size_t Count() const { return tasks_.size(); }
    void Fail(SequenceTask& task, const char* what);

private:
    void Resume(SequenceTask& task);
    World& world_;
    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
    bool sweepWanted_ = false;
};

} // namespace vesk
