/*
 * Counts down in Update and draws the remaining time. Enabling resets it to a stopped 5 s and
 * starts the sound, StartTImer lets it run, and reaching 0 stops it and raises the end event.
 */
#include "chapters/late/BoomTimer.h"

#include "platform/device/NumberFormat.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "presentation/SoundsManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(BoomTimer, "BoomTimer")

void BoomTimer::Bind(ClassBuilder& b) {
    b.Required("TimerText", &BoomTimer::TimerText);
    b.Field("time", &BoomTimer::time);
    b.Method("StartTImer", &BoomTimer::StartTImer);
}

void BoomTimer::OnEnable() {
    isEnd = true;
    time = 5;
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::CountDown);
    }
    Draw();
}

void BoomTimer::OnDisable() {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->StopSoundsFx(SoundsManager::SoundsType::CountDown);
    }
}

void BoomTimer::Update() {
    if (isEnd) {
        return;
    }
    time -= world().time().deltaTime;
    if (time <= 0) {
        // Clamped, stopped and drawn before the event, so handlers see a time of 0 and Running()
        // false, and the next Update cannot raise it again.
        time = 0;
        isEnd = true;
        Draw();
        OnTimerEndEvnetHandler.Raise();
        return;
    }
    Draw();
}

void BoomTimer::Draw() {
    if (Text* text = TimerText.Get()) {
        std::string shown = FormatGrouped(time, 2);
        // Pads values under 10 with a zero, so 4.5 starts with 04 and the text keeps its width.
        text->SetText(time < 10 ? "0" + shown : shown);
    }
}

} // namespace vesk
