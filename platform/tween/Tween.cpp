/*
 * Implements the handles through which game code sets up and controls tweens and builds sequences.
 * A handle holds only a weak pointer; each call locks it, does nothing if the core is gone, and
 * otherwise writes the settings into the core or asks it to move. A tween inside a sequence
 * belongs to that sequence, so calls that would change its timing or playback are refused.
 * Sequence builders pass through Open, which also refuses once the timeline is locked, and they
 * share lastPlacedAt, the time at which Join places its tween.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/World.h"
#include "platform/tween/TweenCore.h"

#include <cmath>
#include <limits>

namespace vesk {

namespace {
bool IsFlash(Ease e) {
    return e == Ease::Flash || e == Ease::InFlash || e == Ease::OutFlash || e == Ease::InOutFlash;
}

// Timing of a tween inside a sequence was fixed when it was placed.
bool TimingLocked(const detail::TweenCore& c, const char* what) {
    // Having a parent is what marks a tween as placed. SetDelay, SetLoops, Complete and Kill log
    // through here, while the playback calls check `parent` themselves and return silently.
    if (c.parent) {
        c.world.log().Warning(std::string(what) + " on a tween inside a sequence is ignored");
        return true;
    }
    return false;
}
} // namespace

std::shared_ptr<detail::TweenCore> Tween::Live() const {
    // A killed core can outlive its kill while something still holds it, so a successful lock is
    // not enough. The returned pointer also keeps the core in memory for the length of the
    // caller's work.
    auto c = core_.lock();
    return c && !c->killed ? c : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto c = Live()) {
        c->ease = ease;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (auto c = Live()) {
        c->ease = ease;
        // The single number goes to whichever parameter the ease reads. Flash eases round it to a
        // count, so 2.6 becomes 3; for the others it is stored as both overshoot and amplitude, as
        // Back reads one and Elastic the other. An earlier period stays.
        if (IsFlash(ease)) {
            c->easeParams.flashes = static_cast<int>(std::lround(overshoot));
        } else {
            c->easeParams.overshoot = overshoot;
            c->easeParams.amplitude = overshoot;
        }
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    if (auto c = Live()) {
        c->ease = ease;
        if (IsFlash(ease)) {
            c->easeParams.flashes = static_cast<int>(std::lround(amplitude));
        } else {
            c->easeParams.overshoot = amplitude;
            c->easeParams.amplitude = amplitude;
        }
        c->easeParams.period = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto c = Live(); c && !TimingLocked(*c, "SetDelay")) {
        // Negative and NaN delays both fail the test and become 0.
        c->delay = seconds > 0 ? seconds : 0;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = Live(); c && !TimingLocked(*c, "SetLoops")) {
        // Any negative count is stored as -1, endless, and 0 becomes 1, so the stored count is
        // either -1 or at least 1. Prepend relies on this when it works out a span.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto c = Live()) {
        c->relative = relative;
    }
    return *this;
}

Tween& Tween::From(bool relative) {
    if (auto c = Live()) {
        c->ApplyFrom(relative);
    }
    return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    if (auto c = Live()) {
        c->unscaled = independentOfTimeScale;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto c = Live()) {
        c->autoKill = autoKill;
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto c = Live()) {
        c->id = std::move(id);
    }
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (auto c = Live()) {
        c->target = Ref<Object>(target);
        // Kept beside the Ref so that a tween given no target can be told from one whose Ref is
        // empty for another reason.
        c->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto c = Live()) {
        c->On().onStart = std::move(fn);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto c = Live()) {
        c->On().onUpdate = std::move(fn);
    }
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (auto c = Live()) {
        c->On().onStepComplete = std::move(fn);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = Live()) {
        c->On().onComplete = std::move(fn);
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto c = Live()) {
        c->On().onKill = std::move(fn);
    }
    return *this;
}

Tween& Tween::OnRewind(std::function<void()> fn) {
    if (auto c = Live()) {
        c->On().onRewind = std::move(fn);
    }
    return *this;
}

namespace {
void SetGoing(detail::TweenCore& c) {
    // A tween that is already running keeps its holdFrame; only a change from paused to playing
    // stamps the current frame.
    if (!c.playing) {
        c.playing = true;
        c.holdFrame = c.world.time().frameCount;
    }
}
} // namespace

void Tween::Play() {
    auto c = Live();
    // A complete tween has nowhere to go forward, so Play starts it only when it is set to run
    // backwards.
    if (!c || c->parent || (c->complete && !c->backwards)) {
        return;
    }
    SetGoing(*c);
}

void Tween::Pause() {
    if (auto c = Live(); c && !c->parent) {
        c->playing = false;
    }
}

void Tween::TogglePause() {
    if (IsPlaying()) {
        Pause();
    } else {
        Play();
    }
}

void Tween::PlayForward() {
    auto c = Live();
    if (!c || c->parent) {
        return;
    }
    // The direction changes even when the tween is complete and is not set going.
    c->backwards = false;
    if (!c->complete) {
        SetGoing(*c);
    }
}

void Tween::PlayBackwards() {
    auto c = Live();
    if (!c || c->parent) {
        return;
    }
    c->backwards = true;
    // At position 0 there is nothing to run back through, so only the direction is stored.
    if (c->position > 0) {
        SetGoing(*c);
    }
}

void Tween::Flip() {
    if (auto c = Live(); c && !c->parent) {
        // Leaves `playing` alone: a paused tween stays paused and takes the new direction when it
        // is next played.
        c->backwards = !c->backwards;
    }
}

void Tween::Restart(bool includeDelay) {
    if (auto c = Live(); c && !c->parent) {
        c->GoToStart(includeDelay, true, false);
    }
}

void Tween::Rewind(bool includeDelay) {
    if (auto c = Live(); c && !c->parent) {
        c->GoToStart(includeDelay, false, true);
    }
}

void Tween::Goto(float seconds, bool andPlay) {
    auto c = Live();
    if (!c || c->parent) {
        return;
    }
    // A jump counts the delay as served, so playing on from here does not wait for it.
    c->delayDone = true;
    c->MoveTo(std::max(0.0, static_cast<double>(seconds)));
    // The move can end in a kill, for example by auto-kill at the end, so the state is written
    // only if the tween survived. At the end `andPlay` has no effect.
    if (!c->killed) {
        c->playing = andPlay && !c->complete;
        c->holdFrame = c->world.time().frameCount;
    }
}

void Tween::Complete() {
    if (auto c = Live(); c && !TimingLocked(*c, "Complete")) {
        c->Complete();
    }
}

void Tween::Kill(bool complete) {
    if (auto c = Live(); c && !TimingLocked(*c, "Kill")) {
        c->Kill(complete);
    }
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    auto c = Live();
    return c && c->playing;
}

bool Tween::IsComplete() const {
    auto c = Live();
    return c && c->complete;
}

bool Tween::IsBackwards() const {
    auto c = Live();
    return c && c->backwards;
}

float Tween::Duration(bool includeLoops) const {
    // Locks the core directly instead of using Live, so a killed tween still answers while its
    // core exists. Elapsed, CompletedLoops and Id do the same.
    auto c = core_.lock();
    if (!c) {
        return 0;
    }
    return static_cast<float>(includeLoops ? c->FullDuration() : c->duration);
}

float Tween::Elapsed(bool includeLoops) const {
    auto c = core_.lock();
    if (!c) {
        return 0;
    }
    if (includeLoops) {
        return static_cast<float>(c->position);
    }
    // fmod by a zero duration would give NaN.
    if (c->duration <= 0) {
        return 0;
    }
    // At the very end fmod would wrap to 0. With a duration of 2 and a full duration of 6,
    // position 5 reads 1, but position 6 must read 2.
    if (c->position >= c->FullDuration()) {
        return static_cast<float>(c->duration);
    }
    return static_cast<float>(std::fmod(c->position, c->duration));
}

int Tween::CompletedLoops() const {
    auto c = core_.lock();
    return c ? c->completedLoops : 0;
}

const std::string& Tween::Id() const {
    static const std::string none;
    auto c = core_.lock();
    // The reference points into the core, which this call does not keep alive afterwards: copy the
    // string if it is needed beyond the tween's life.
    return c ? c->id : none;
}

WaitAwaiter Tween::WaitForCompletion() const {
    // The weak pointer is captured, not the handle's owner, so waiting does not keep the tween
    // alive; a core that is gone ends the wait too. A paused tween keeps the coroutine waiting.
    return WaitUntil([w = core_] {
        auto c = w.lock();
        return !c || c->killed || c->complete;
    });
}

// ---------------------------------------------------------------- sequences

TweenSequence::TweenSequence(const std::shared_ptr<detail::SequenceCore>& core) : Tween(core) {}

std::shared_ptr<detail::SequenceCore> TweenSequence::Open(const char* what) const {
    // The cast holds because a TweenSequence can be constructed only from a SequenceCore or empty.
    // A dead sequence gives null silently, a locked one gives null with a warning.
    auto c = std::static_pointer_cast<detail::SequenceCore>(Live());
    if (c && c->Locked()) {
        c->world.log().Warning(std::string(what) + " on a sequence that has started is ignored");
        return nullptr;
    }
    return c;
}

namespace {
void CouldNotPlace(detail::SequenceCore& s, const char* what) {
    s.world.log().Warning(std::string(what) +
                          ": the tween is gone, has started or is in a sequence already; not placed");
}
} // namespace

TweenSequence& TweenSequence::Append(const Tween& tween) {
    if (auto s = Open("Append")) {
        // The end is read before Place, which may move it, so that lastPlacedAt is the start of
        // the new tween. A failed placement leaves lastPlacedAt as it was.
        double at = s->duration;
        if (s->Place(at, tween.Core())) {
            s->lastPlacedAt = at;
        } else {
            CouldNotPlace(*s, "Append");
        }
    }
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    if (auto s = Open("Join")) {
        // lastPlacedAt is not changed, so several Joins in a row all start together.
        if (!s->Place(s->lastPlacedAt, tween.Core())) {
            CouldNotPlace(*s, "Join");
        }
    }
    return *this;
}

TweenSequence& TweenSequence::Prepend(const Tween& tween) {
    auto s = Open("Prepend");
    auto child = tween.Core();
    if (!s) {
        return *this;
    }
    // Checked before the span is worked out, since that reads the child's fields.
    if (!child) {
        CouldNotPlace(*s, "Prepend");
        return *this;
    }
    // Time the child takes up: a delay of 0.5, a duration of 1 and 2 loops give 2.5. Endless loops
    // are stored as -1 and count as one pass here.
    double span = child->delay + child->duration * std::max(1, child->loops);
    // Room is made first, so the child can go in at 0. If Place refuses it, the opposite shift
    // below puts everything back.
    s->Shift(span);
    if (s->Place(0, child)) {
        s->lastPlacedAt = 0;
    } else {
        s->Shift(-span);
        CouldNotPlace(*s, "Prepend");
    }
    return *this;
}

TweenSequence& TweenSequence::Insert(float at, const Tween& tween) {
    if (auto s = Open("Insert")) {
        if (s->Place(std::max(0.f, at), tween.Core())) {
            s->lastPlacedAt = std::max(0.f, at);
        } else {
            CouldNotPlace(*s, "Insert");
        }
    }
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (auto s = Open("AppendInterval")) {
        // A Join after an interval starts where the gap begins, an Append where it ends. With a
        // duration of 2, AppendInterval(1) sets lastPlacedAt to 2 and the duration to 3.
        s->lastPlacedAt = s->duration;
        s->duration += std::max(0.f, seconds);
    }
    return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
    if (auto s = Open("PrependInterval")) {
        s->Shift(std::max(0.f, seconds));
        s->lastPlacedAt = 0;
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
    if (auto s = Open("AppendCallback")) {
        s->lastPlacedAt = s->duration;
        s->PlaceCallback(s->duration, std::move(fn));
    }
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto s = Open("InsertCallback")) {
        // The clamped time is stored first and reused, so the callback and a later Join share the
        // same start.
        s->lastPlacedAt = std::max(0.f, at);
        s->PlaceCallback(s->lastPlacedAt, std::move(fn));
    }
    return *this;
}

TweenSequence& TweenSequence::PrependCallback(std::function<void()> fn) {
    if (auto s = Open("PrependCallback")) {
        // Unlike Prepend there is no Shift: a callback takes no time, so nothing has to make way.
        s->lastPlacedAt = 0;
        s->PlaceCallback(0, std::move(fn));
    }
    return *this;
}

} // namespace vesk
