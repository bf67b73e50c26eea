/*
 * Drives coroutine sequences as tasks, where the task's leaf is the innermost coroutine and the
 * one to resume. Start runs a task until it awaits something; Arm then records the kind of wait
 * and its deadline, and the Run methods test that record on later passes. Awaiting a child moves
 * the leaf down and the child's end moves it back to the parent, until the root ends and the task
 * is done. Ended tasks stay in the list, skipped by the passes, until Sweep removes them.
 */
#include "platform/engine/SequenceScheduler.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

#include <exception>

namespace vesk {

// Waits compare clocks with a little slack: 90 steps of 1/60 s must count as 1.5 s.
static constexpr double kClockSlack = 1e-6;

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    SequenceTask* task = h.promise().task;
    std::coroutine_handle<> cont = h.promise().continuation;
    // Returning the no-op handle hands control back to whoever resumed the task. A child that
    // threw has marked the task stopped by now, so its parent does not continue past the co_await.
    if (!task || task->stopped) {
        return std::noop_coroutine();
    }
    if (cont) {
        // The continuation is stored type-erased, so the typed handle is rebuilt from its address.
        // The leaf must move before the parent runs, or the next resume would go to the finished
        // child.
        task->leaf = Handle::from_address(cont.address());
        return cont;
    }
    task->done = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
    // Sharing the parent's task lets waits inside the child arm that same task.
    child.promise().task = parent.promise().task;
    child.promise().continuation = parent;
    if (SequenceTask* task = parent.promise().task) {
        task->leaf = child;
    }
    return child;
}

void Sequence::promise_type::unhandled_exception() {
    if (!task) {
        return;
    }
    try {
        // Rethrowing recovers the type of the exception in flight, so that its message can be
        // read.
        throw;
    } catch (const std::exception& e) {
        task->world->sequences().Fail(*task, e.what());
    } catch (...) {
        task->world->sequences().Fail(*task, "unknown exception");
    }
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
    SequenceTask* task = h.promise().task;
    if (!task) {
        return;
    }
    // The waiting coroutine may be a nested child, and it is the one to resume, not the root.
    task->leaf = h;
    task->world->sequences().Arm(*task, *this);
}

SequenceScheduler::~SequenceScheduler() {
    tasks_.clear();
}

SequenceHandle SequenceScheduler::Start(Component& host, Sequence sequence) {
    if (!sequence.Valid()) {
        return {};
    }
    if (!host.gameObject().ActiveInHierarchy() || host.destroyed_) {
        world_.log().Warning("StartSequence on inactive object " + host.gameObject().Path() + " ignored");
        return {};
    }
    auto task = std::make_unique<SequenceTask>();
    task->id = nextId_++;
    task->world = &world_;
    task->host = Ref<Component>(&host);
    task->hostRaw = &host;
    task->root = std::move(sequence);
    task->leaf = task->root.GetHandle();
    // Needed before the first resume: a wait that finds no task suspends without being armed.
    task->leaf.promise().task = task.get();
    // Taken before the move into the list. The task itself stays put on the heap, even if the
    // sequence starts others and the vector grows.
    SequenceTask& ref = *task;
    tasks_.push_back(std::move(task));
    // Sweep takes this back when it removes the task; StopHostedBy relies on a zero count to skip
    // its search.
    host.sequenceCount_++;
    // Runs at once up to its first wait.
    Resume(ref);
    return SequenceHandle{ref.id};
}

void SequenceScheduler::Stop(Component& host, SequenceHandle handle) {
    for (auto& t : tasks_) {
        // Both must match, so a handle passed with a different host stops nothing.
        if (t->id == handle.id && t->hostRaw == &host) {
            t->stopped = true;
            sweepWanted_ = true;
        }
    }
}

void SequenceScheduler::StopHostedBy(Component& host) {
    if (host.sequenceCount_ == 0) {
        return;
    }
    for (auto& t : tasks_) {
        if (t->hostRaw == &host) {
            t->stopped = true;
            sweepWanted_ = true;
        }
    }
}

void SequenceScheduler::StopAll() {
    for (auto& t : tasks_) {
        t->stopped = true;
    }
    sweepWanted_ = true;
}

void SequenceScheduler::Arm(SequenceTask& task, const WaitAwaiter& a) {
    const Time& time = world_.time();
    task.wait = a.kind;
    // The current frame and step are noted so that a wait cannot end in the one it began in.
    task.waitFrame = time.frameCount;
    task.waitFixedStep = time.fixedStepCount;
    task.predicate = a.predicate;
    switch (a.kind) {
    case WaitKind::Scaled:
        task.wake = time.time + a.seconds;
        if (time.inFixedStep) {
            task.wake = time.fixedTime + a.seconds;
        }
        break;
    case WaitKind::Realtime:
        task.wake = time.realtimeSinceStartup + a.seconds;
        break;
    default:
        task.wake = 0;
    }
}

void SequenceScheduler::Fail(SequenceTask& task, const char* what) {
    task.stopped = true;
    sweepWanted_ = true;
    world_.ReportException(task.host.Get(), "sequence", what);
}

void SequenceScheduler::Resume(SequenceTask& task) {
    // Resuming a coroutine that is already running is undefined behaviour, so a task that reaches
    // itself again is turned away here.
    if (task.stopped || task.done || task.running || !task.leaf) {
        return;
    }
    task.running = true;
    // Cleared before the resume, since the coroutine may arm its next wait during it.
    task.wait = WaitKind::None;
    // Counts nested resumes, as a sequence can start another while it runs; Sweep holds off until
    // this is back to 0.
    depth_++;
    task.leaf.resume();
    depth_--;
    task.running = false;
    if (task.done || task.stopped) {
        sweepWanted_ = true;
    }
}

void SequenceScheduler::RunFrameWaits() {
    const Time& time = world_.time();
    // The count is fixed up front, so tasks started during this pass are first tested in the next
    // one.
    size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        SequenceTask& t = *tasks_[i];
        // A wait armed in frame 10 is first tested in frame 11.
        if (t.stopped || t.done || t.running || t.waitFrame >= time.frameCount) {
            continue;
        }
        bool ready = false;
        switch (t.wait) {
        case WaitKind::Scaled:
            ready = time.time + kClockSlack >= t.wake;
            break;
        case WaitKind::Realtime:
            ready = time.realtimeSinceStartup + kClockSlack >= t.wake;
            break;
        case WaitKind::NextFrame:
            ready = true;
            break;
        case WaitKind::Until:
            // An empty predicate never ends an Until wait, but ends a While wait at the first
            // test.
            world_.Guard(t.host.Get(), "WaitUntil", [&] { ready = t.predicate && t.predicate(); });
            break;
        case WaitKind::While:
            world_.Guard(t.host.Get(), "WaitWhile", [&] { ready = !t.predicate || !t.predicate(); });
            break;
        default:
            break;
        }
        if (ready) {
            // The predicate may itself have stopped this task; Resume checks the flags again.
            Resume(*tasks_[i]);
        }
    }
}

void SequenceScheduler::RunFixedWaits(int64_t fixedStep) {
    size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        SequenceTask& t = *tasks_[i];
        if (t.wait != WaitKind::NextFixedStep || t.stopped || t.done || t.running) {
            continue;
        }
        // A wait armed at step count 7 needs a fixedStep of at least 8.
        if (fixedStep > t.waitFixedStep) {
            Resume(t);
        }
    }
}

void SequenceScheduler::RunEndOfFrame() {
    size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        SequenceTask& t = *tasks_[i];
        // No frame check is needed: each index is visited once, so a task that waits for the end
        // of frame again is held until the next pass.
        if (t.wait == WaitKind::EndOfFrame && !t.stopped && !t.done && !t.running) {
            Resume(t);
        }
    }
}

void SequenceScheduler::Sweep() {
    if (!sweepWanted_ || depth_ > 0) {
        return;
    }
    // Reset before any frame is destroyed, so a stop requested by a local's destructor still asks
    // for another sweep.
    sweepWanted_ = false;
    // Destroying frames can run destructors of locals; take the dead tasks out first.
    std::vector<std::unique_ptr<SequenceTask>> dead;
    std::vector<std::unique_ptr<SequenceTask>> alive;
    alive.reserve(tasks_.size());
    for (auto& t : tasks_) {
        if ((t->stopped || t->done) && !t->running) {
            if (Component* host = t->host.Get()) {
                host->sequenceCount_--;
            }
            dead.push_back(std::move(t));
        } else {
            alive.push_back(std::move(t));
        }
    }
    // The list is whole again before the dead frames go, as their destructors may call back into
    // the scheduler.
    tasks_ = std::move(alive);
    dead.clear();
}

} // namespace vesk
