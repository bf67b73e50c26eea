/*
 * Times an effect from Play to its end and raises onComplete once per finished run. Two flags hold
 * the state: playing while it runs, complete after a natural end, and neither after Stop. Progress
 * is computed from the clock when asked, while completion happens in Update.
 */
#include "platform/render/TimedEffect.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {
constexpr double kEps = 1e-6;
} // namespace

VESK_DEFINE_COMPONENT(TimedEffect, "TimedEffect")

void TimedEffect::Bind(ClassBuilder& b) {
    b.Field("duration", &TimedEffect::duration);
    b.Field("loop", &TimedEffect::loop);
    b.Field("playOnEnable", &TimedEffect::playOnEnable);
    b.Field("unscaledTime", &TimedEffect::unscaledTime);
    b.Field("destroyOnEnd", &TimedEffect::destroyOnEnd);
    b.Method("Play", &TimedEffect::Play);
    b.Method("Stop", &TimedEffect::Stop);
}

double TimedEffect::Now() const {
    const Time& t = world().time();
    return unscaledTime ? t.unscaledTime : t.time;
}

void TimedEffect::Play() {
    playing_ = true;
    complete_ = false;
    startedAt_ = Now();
}

void TimedEffect::Stop() {
    playing_ = false;
    complete_ = false;
}

double TimedEffect::Elapsed() const {
    return playing_ ? Now() - startedAt_ : 0.0;
}

float TimedEffect::Progress() const {
    if (complete_) {
        return 1;
    }
    // A duration of 0 has no end to measure against, so progress stays at 0 and the division is
    // avoided.
    if (!playing_ || duration <= 0) {
        return 0;
    }
    double p = Elapsed() / duration;
    if (loop) {
        // Keeps the fraction of the current loop: 5 seconds into a duration of 2 is 2.5, giving
        // 0.5.
        p -= std::floor(p);
    }
    // The clock can pass the end before Update notices, so the result is capped at 1.
    return static_cast<float>(std::min(p, 1.0));
}

void TimedEffect::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void TimedEffect::OnDisable() {
    Stop();
}

void TimedEffect::Update() {
    if (!playing_ || loop || duration <= 0 || Elapsed() + kEps < duration) {
        return;
    }
    // The flags change before the event so that a handler calling Play starts a new run that is
    // not overwritten afterwards.
    playing_ = false;
    complete_ = true;
    Ref<TimedEffect> self(this);
    World& w = world();
    onComplete.RaiseWith([&](auto&& call) { w.Guard(self.Get(), "onComplete", call); });
    // The handler may have destroyed the component or restarted it; a restart clears complete_,
    // which spares it from removal.
    if (TimedEffect* e = self.Get(); e && e->destroyOnEnd && e->complete_) {
        w.Destroy(e);
    }
}

} // namespace vesk
