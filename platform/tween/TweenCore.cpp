/*
 * Runs the clock of single tweens and of sequences. Advance deals with pause, direction and delay,
 * then MoveTo takes the start values on the first move, works out loop index and progress, has the
 * virtual Seek show the result and sends the callbacks. A sequence's Seek turns its position into
 * a time within one loop and walks its items, calling MoveTo on the children, so nested sequences
 * recurse down the same path. Callbacks may kill the tween that sends them, so killed is tested
 * again after the calls that can run them.
 */
#include "platform/tween/TweenCore.h"

#include "platform/engine/World.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vesk::detail {

TweenCore::TweenCore(World& w) : world(w) {}

// Endless tweens report infinity, so MoveTo's tests against the full length fail and they do not
// complete by themselves. A loop count of 0 plays as 1.
double TweenCore::FullDuration() const {
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return duration * std::max(1, loops);
}

// The has-flags tell a reference that was never set from one whose object is gone; only the second
// ends the tween.
bool TweenCore::Alive() const {
    return (!hasOwner || owner) && (!hasTarget || target);
}

void TweenCore::Advance(double dt) {
    if (killed || !playing) {
        return;
    }
    // Playing backwards skips the delay and stops at 0. MoveTo clamps the negative positions a
    // last step can give.
    if (backwards) {
        if (position <= 0) {
            playing = false;
            return;
        }
        MoveTo(position - dt);
        return;
    }
    if (!delayDone) {
        // With a delay of 0.5 and 0.48 already elapsed, a step of 0.04 gives 0.52: the delay is
        // over and 0.02 is left to move the tween.
        delayElapsed += dt;
        if (delayElapsed + kTweenSlack < delay) {
            return;
        }
        // What is left of the frame after the delay moves the tween already.
        dt = std::max(0.0, delayElapsed - delay);
        delayDone = true;
    }
    MoveTo(position + dt);
}

void TweenCore::MoveTo(double to) {
    if (killed) {
        return;
    }
    const double full = FullDuration();
    const bool forward = to >= position;
    to = std::max(0.0, to);
    // Snap to the exact end, so that summed frame times that fall just short, such as 0.9999995 of
    // 1, still complete.
    if (to >= full - kTweenSlack) {
        to = full;
    }
    // Start values are read at the first move, not at creation, so a delayed tween starts from
    // what the object shows by then. If the object is gone, the tween ends without callbacks.
    if (!valuesReady) {
        if (!Startup()) {
            Die();
            return;
        }
        valuesReady = true;
    }
    // A quiet jump (a rewind before the first frame) does not count as the start.
    if (!started && forward && !Quiet()) {
        started = true;
        Fire(&Callbacks::onStart, "OnStart");
        if (killed) {
            return;
        }
    }
    // Kept before the state below changes: they decide which loop ends and which rewind are
    // reported.
    const double from = position;
    const int loopsBefore = completedLoops;
    position = to;
    if (to >= full) {
        completedLoops = std::max(1, loops);
        loopIndex = std::max(1, loops) - 1;
        loopT = 1;
    } else {
        LoopAt(to, loopIndex, loopT);
        completedLoops = loopIndex;
        complete = false;
    }
    // Seek reads loopIndex and loopT, so both must be set before this call.
    Seek(from, to);
    if (killed) {
        return;
    }
    Fire(&Callbacks::onUpdate, "OnUpdate");
    // One call per loop end passed: with one-second loops, a step from 0.9 to 3.1 takes
    // completedLoops from 0 to 3 and sends three.
    for (int i = loopsBefore; forward && i < completedLoops && !killed; ++i) {
        Fire(&Callbacks::onStepComplete, "OnStepComplete");
    }
    if (killed) {
        return;
    }
    if (forward && to >= full && !complete) {
        // Set before OnComplete goes out, so a Complete call from inside the callback returns at
        // once.
        complete = true;
        if (!parent) {
            playing = false;
        }
        Fire(&Callbacks::onComplete, "OnComplete");
        // A child stays alive after its end because its sequence may rewind or loop and play it
        // again.
        if (!killed && autoKill && !parent) {
            Kill(false);
        }
    } else if (!forward && to <= 0 && from > 0) {
        if (!parent) {
            playing = false;
        }
        Fire(&Callbacks::onRewind, "OnRewind");
    }
}

void TweenCore::JumpQuietly(double to) {
    if (killed) {
        return;
    }
    // Nothing has been written to the object yet, so resetting the counters is enough. Going
    // through MoveTo would take the start values too early.
    if (!valuesReady && to <= 0) {
        position = 0;
        completedLoops = 0;
        complete = false;
        return;
    }
    // Restore the former flag rather than clear it, so a quiet jump nested in another leaves the
    // outer one quiet.
    bool was = quiet_;
    quiet_ = true;
    MoveTo(to);
    quiet_ = was;
}

void TweenCore::GoToStart(bool includeDelay, bool play, bool announce) {
    if (killed) {
        return;
    }
    // Read before the jump, which sets position to 0; OnRewind is sent only if there was something
    // to rewind.
    const bool moved = position > 0;
    JumpQuietly(0);
    backwards = false;
    complete = false;
    delayElapsed = 0;
    delayDone = !includeDelay;
    playing = play;
    // The manager skips a tween while holdFrame is not below the current frame, so play resumes in
    // the next one.
    holdFrame = world.time().frameCount;
    if (announce && moved) {
        Fire(&Callbacks::onRewind, "OnRewind");
    }
}

void TweenCore::Complete() {
    if (killed || complete) {
        return;
    }
    delayDone = true;
    backwards = false;
    if (loops < 0) {
        // An endless tween completes at the end of the loop it is in.
        int loop = 0;
        float t = 0;
        LoopAt(position, loop, t);
        // With two-second loops and position 5, LoopAt gives loop 2, so loops becomes 3 and the
        // tween ends at 6.
        loops = loop + 1;
    }
    MoveTo(FullDuration());
}

void TweenCore::Kill(bool withComplete) {
    if (killed) {
        return;
    }
    if (withComplete && !complete) {
        Complete();
        // With autoKill on, completing a free-standing tween already runs Kill, which has sent
        // OnKill; going on would send it twice.
        if (killed) {
            return;
        }
    }
    // Marked first, so a Kill call from inside OnKill does nothing.
    killed = true;
    playing = false;
    KillChildren();
    Fire(&Callbacks::onKill, "OnKill");
}

void TweenCore::Die() {
    killed = true;
    playing = false;
    KillChildren();
}

TweenCore::Callbacks& TweenCore::On() {
    if (!callbacks_) {
        callbacks_ = std::make_unique<Callbacks>();
    }
    return *callbacks_;
}

void TweenCore::Fire(Slot slot, const char* name) {
    if (callbacks_) {
        Fire((*callbacks_).*slot, name);
    }
}

void TweenCore::Fire(const std::function<void()>& callback, const char* name) {
    if (!callback || Quiet()) {
        return;
    }
    // A callback may replace itself while it runs.
    auto fn = callback;
    world.Guard(owner.Get(), name, fn);
}

// A quiet sequence silences its whole subtree, as the question is passed up through the parents.
bool TweenCore::Quiet() const {
    return quiet_ || (parent && static_cast<const TweenCore*>(parent)->Quiet());
}

void TweenCore::LoopAt(double pos, int& loop, float& t) const {
    // A tween without length sits at the end of its last loop; this also avoids the division by
    // zero below.
    if (duration <= 0) {
        loop = loops > 0 ? loops - 1 : 0;
        t = 1;
        return;
    }
    if (loops > 0 && pos >= FullDuration()) {
        loop = loops - 1;
        t = 1;
        return;
    }
    // One division and no library floor: this runs for every tween every frame (pos >= 0).
    const double q = pos / duration;
    int64_t k = static_cast<int64_t>(q);
    // With two-second loops, position 1.9999995 gives k = 0, but the loop end is within the slack,
    // so k becomes 1 and t is clamped to 0.
    if (static_cast<double>(k + 1) * duration - pos <= kTweenSlack) {
        ++k; // a loop that ends within the slack has ended
    }
    if (loops > 0 && k > loops - 1) {
        k = loops - 1;
    }
    // The cap leaves room for the loop + 1 in Complete.
    loop = static_cast<int>(std::min<int64_t>(k, INT_MAX - 1));
    t = static_cast<float>(std::clamp(q - static_cast<double>(k), 0.0, 1.0));
}

// ---------------------------------------------------------------- sequences

SequenceCore::SequenceCore(World& w) : TweenCore(w) {
    // Linear lets the timeline run at its own pace; TweenManager::Add leaves the ease of sequences
    // alone.
    ease = Ease::Linear;
}

// Takes only a fresh tween that has no parent and has not moved. The walk up the parents refuses a
// sequence that would end up inside itself.
bool SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& child) {
    if (!child || child->killed || child->parent || child->started || child->position > 0) {
        return false;
    }
    for (const TweenCore* p = this; p; p = p->parent) {
        if (p == child.get()) {
            return false;
        }
    }
    if (child->loops < 0) {
        world.log().Warning("A tween with endless loops placed in a sequence plays one loop");
        child->loops = 1;
    }
    child->parent = this;
    Item item;
    item.at = std::max(0.0, at + child->delay);
    // The delay now lives in the item's start time. Placing at 1 a tween with delay 0.5 and two
    // loops of 2 s gives at 1.5 and span 4, so the sequence lasts at least 5.5.
    child->delay = 0;
    child->delayDone = true;
    item.span = child->FullDuration();
    item.tween = child;
    duration = std::max(duration, item.at + item.span);
    // upper_bound puts the item after those with the same start time, which keeps the order they
    // were added in.
    auto pos = std::upper_bound(items.begin(), items.end(), item.at,
                                [](double a, const Item& i) { return a < i.at; });
    items.insert(pos, std::move(item));
    return true;
}

void SequenceCore::PlaceCallback(double at, std::function<void()> callback) {
    Item item;
    item.at = std::max(0.0, at);
    item.callback = std::move(callback);
    duration = std::max(duration, item.at);
    auto pos = std::upper_bound(items.begin(), items.end(), item.at,
                                [](double a, const Item& i) { return a < i.at; });
    items.insert(pos, std::move(item));
}

void SequenceCore::Shift(double seconds) {
    // Moving every item by the same amount keeps the list sorted.
    for (Item& i : items) {
        i.at += seconds;
    }
    duration += seconds;
    lastPlacedAt += seconds;
}

// One dead child ends the whole sequence: the manager then calls Die on it, which takes the other
// children along.
bool SequenceCore::Alive() const {
    if (!TweenCore::Alive()) {
        return false;
    }
    for (const Item& i : items) {
        if (i.tween && (i.tween->killed || !i.tween->Alive())) {
            return false;
        }
    }
    return true;
}

void SequenceCore::KillChildren() {
    for (Item& i : items) {
        if (i.tween && !i.tween->killed) {
            i.tween->Die();
        }
    }
}

// Mirrors odd yoyo loops, then eases the time within the loop: at duration 4, local time 1 of loop
// 1 becomes 3. Needs a duration above 0, which Seek checks first.
double SequenceCore::ChildTime(int loop, double local) const {
    double x = loopType == LoopType::Yoyo && loop % 2 == 1 ? duration - local : local;
    if (ease != Ease::Linear) {
        x = EaseValue(ease, static_cast<float>(x / duration), easeParams) * duration;
    }
    return x;
}

void SequenceCore::Seek(double from, double to) {
    const double d = duration;
    if (d <= 0) {
        Walk(childTime_, 0);
        childTime_ = 0;
        return;
    }
    int loop = 0;
    double local = 0;
    if (loops > 0 && to >= FullDuration()) {
        loop = loops - 1;
        local = d;
    } else {
        double q = std::floor((to + kTweenSlack) / d);
        loop = static_cast<int>(std::clamp(q, 0.0, static_cast<double>(INT_MAX - 1)));
        if (loops > 0) {
            loop = std::min(loop, loops - 1);
        }
        local = std::clamp(to - loop * d, 0.0, d);
    }
    const bool yoyo = loopType == LoopType::Yoyo;
    if (to >= from) {
        // Finish each loop passed before entering the next, so a long step skips no callback and
        // leaves no child short of its end.
        while (childLoop_ < loop && !killed) {
            double end = yoyo && childLoop_ % 2 == 1 ? 0 : d;
            Walk(childTime_, end);
            childTime_ = end;
            ++childLoop_;
            if (!yoyo) {
                // A restarted loop shows its children from their start again.
                for (size_t i = items.size(); i-- > 0;) {
                    if (items[i].tween) {
                        items[i].tween->JumpQuietly(0);
                    }
                }
                // Before the first item, so callbacks at 0 fire again in the new loop.
                childTime_ = -1;
            }
        }
        if (killed) {
            return;
        }
        double ct = ChildTime(loop, local);
        Walk(childTime_, ct);
        childTime_ = ct;
    } else {
        while (childLoop_ > loop && !killed) {
            double begin = yoyo && childLoop_ % 2 == 1 ? d : 0;
            Walk(childTime_, begin);
            childTime_ = begin;
            --childLoop_;
            if (!yoyo) {
                // Entering an earlier loop from its end: children jump to their ends in forward
                // order, so the latest one has the last word on a shared property.
                for (Item& i : items) {
                    if (i.tween) {
                        i.tween->JumpQuietly(i.span);
                    }
                }
                childTime_ = d;
            }
        }
        if (killed) {
            return;
        }
        // Back at the very start, callbacks at 0 may run again.
        double ct = to <= 0 ? -1 : ChildTime(loop, local);
        Walk(childTime_, ct);
        childTime_ = ct;
    }
}

void SequenceCore::Walk(double from, double to) {
    if (to > from) {
        for (size_t i = 0; i < items.size() && !killed; ++i) {
            Item& it = items[i];
            if (it.callback) {
                // The start is excluded and the end included, so steps that join do not fire a
                // callback twice: from 1 to 2, one at 1 stays silent and one at 2 runs.
                if (it.at > from && it.at <= to) {
                    Fire(it.callback, "sequence callback");
                }
                continue;
            }
            TweenCore& c = *it.tween;
            if (to < it.at || c.killed) {
                continue;
            }
            double local = std::min(to - it.at, it.span);
            // A child already at the right position still needs the call if its OnStart or its
            // completion is due, as for one without length.
            if (!c.started || c.position != local || (local >= it.span && !c.complete)) {
                c.MoveTo(local);
            }
        }
    } else if (to < from) {
        // Undone in reverse order, so an earlier tween of the same property writes after a later
        // one.
        for (size_t i = items.size(); i-- > 0 && !killed;) {
            Item& it = items[i];
            if (it.callback) {
                if (it.at <= from && it.at > to) {
                    Fire(it.callback, "sequence callback");
                }
                continue;
            }
            TweenCore& c = *it.tween;
            // A child that took no start values has written nothing, so there is nothing to undo.
            if (c.killed || !c.valuesReady) {
                continue;
            }
            double local = std::clamp(to - it.at, 0.0, it.span);
            if (c.position != local) {
                c.MoveTo(local);
            }
        }
    }
}

} // namespace vesk::detail
