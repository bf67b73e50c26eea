#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace vesk {

// An effect that plays for a time and then ends by itself: the one-shot camera effects and the
// animated interface effects. Plays when enabled (unless told not to) and stops when disabled.
// Its time runs from the Play call on the frame clock; the end is noticed in Update.
class TimedEffect : public Component {
    VESK_COMPONENT(TimedEffect, Component)
public:
    static void Bind(ClassBuilder& b);

    float duration = 1; // seconds; 0 plays until stopped
    bool loop = false;  // starts over at each end, never completing
    bool playOnEnable = true;
    bool unscaledTime = false;
    bool destroyOnEnd = false; // the component removes itself once complete

    Event<> onComplete;

    // Starts over from the beginning.
    void Play();
    // Stops without completing.
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsComplete() const { return complete_; }
    double Elapsed() const;
    // 0 to 1 through the duration (each loop again from 0); 1 once complete; 0 when stopped.
    float Progress() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    double Now() const;

    bool playing_ = false;
    bool complete_ = false;
    double startedAt_ = 0;
};

} // namespace vesk
