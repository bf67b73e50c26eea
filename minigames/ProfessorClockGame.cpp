/*
 * Runs a clock the player sets with buttons until it shows the one accepted time. OnEnable resets
 * the view and starts Scramble, which spins the digits with the buttons locked. After that SetHour
 * and SetMin change hour, min and isPM, redraw, and call Test, which starts Ending on success. min
 * holds tens of minutes (3 means :30), so the last digit stays 0 during play.
 */
#include "minigames/ProfessorClockGame.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/UIEffects.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ProfessorClockGame, "ProfessorClockGame")

namespace {

// Passes null through and also gives null when the object has no CanvasGroup, so callers need a
// single test.
CanvasGroup* GroupOf(Component* c) {
    return c ? c->gameObject().GetComponent<CanvasGroup>() : nullptr;
}

CanvasGroup* GroupOf(GameObject* o) {
    return o ? o->GetComponent<CanvasGroup>() : nullptr;
}

} // namespace

void ProfessorClockGame::Bind(ClassBuilder& b) {
    b.Required("MainImage", &ProfessorClockGame::MainImage);
    b.Required("Hour1", &ProfessorClockGame::Hour1);
    b.Required("Hour2", &ProfessorClockGame::Hour2);
    b.Required("Min1", &ProfessorClockGame::Min1);
    b.Required("Min2", &ProfessorClockGame::Min2);
    b.Required("PM_AM", &ProfessorClockGame::PM_AM);
    b.Field("NumberList", &ProfessorClockGame::NumberList);
    b.Field("SpritePM", &ProfessorClockGame::SpritePM);
    b.Field("SpriteAM", &ProfessorClockGame::SpriteAM);
    b.Field("defaultHour", &ProfessorClockGame::defaultHour);
    b.Field("defaultMin", &ProfessorClockGame::defaultMin);
    b.Required("btn1", &ProfessorClockGame::btn1);
    b.Required("btn2", &ProfessorClockGame::btn2);
    b.Required("btn3", &ProfessorClockGame::btn3);
    b.Required("btn4", &ProfessorClockGame::btn4);
    b.Required("FindUI", &ProfessorClockGame::FindUI);
    b.Required("ExitButton", &ProfessorClockGame::ExitButton);
    b.Method("SetHour", &ProfessorClockGame::SetHour);
    b.Method("SetMin", &ProfessorClockGame::SetMin);
}

void ProfessorClockGame::OnEnable() {
    isSuccess = false;
    if (LightningEffect* fx = MainImage.Get()) {
        fx->SetEnabled(false);
        // Ending leaves the clock faded out and inactive; activating it and restoring alpha lets
        // the puzzle be shown again.
        fx->gameObject().SetActive(true);
        if (CanvasGroup* g = GroupOf(fx)) {
            g->alpha = 1;
        }
    }
    if (GameObject* exit = ExitButton.Get()) {
        exit->SetActive(true);
    }
    if (GameObject* find = FindUI.Get()) {
        find->SetActive(false);
        if (CanvasGroup* g = GroupOf(find)) {
            g->alpha = 0;
        }
    }
    Burn(false);
    DrawAmPm();
    hour = defaultHour;
    min = defaultMin;
    StartSequence(Scramble(this));
}

void ProfessorClockGame::SetButtons(bool on) {
    for (Button* button : {btn1.Get(), btn2.Get(), btn3.Get(), btn4.Get()}) {
        if (button) {
            button->SetInteractable(on);
        }
    }
}

void ProfessorClockGame::Digit(Image* image, int d) {
    // An index outside NumberList leaves the old sprite in place.
    if (image && d >= 0 && static_cast<size_t>(d) < NumberList.size()) {
        image->SetSprite(NumberList[static_cast<size_t>(d)]);
    }
}

void ProfessorClockGame::DrawHour() {
    // hour runs from 1 to 12: 12 draws 1 and 2, 10 draws 1 and 0, 5 draws 0 and 5.
    Digit(Hour1.Get(), hour > 9 ? 1 : 0);
    Digit(Hour2.Get(), hour > 9 ? hour - 10 : hour);
}

void ProfessorClockGame::DrawAmPm() {
    if (Image* sign = PM_AM.Get()) {
        sign->SetSprite(isPM ? SpritePM : SpriteAM);
    }
}

void ProfessorClockGame::Burn(bool on) {
    for (Image* digit : {Hour1.Get(), Hour2.Get(), Min1.Get(), Min2.Get()}) {
        if (auto* burn = digit ? digit->gameObject().GetComponent<BurningEffect>() : nullptr) {
            burn->SetEnabled(on);
        }
    }
}

Sequence ProfessorClockGame::Scramble(ProfessorClockGame* self) {
    // The time is already set when the scramble starts, so a tap during its 20 steps of 0.05 s,
    // about one second, would change it behind the random digits.
    self->SetButtons(false);
    const int digits = static_cast<int>(self->NumberList.size());
    for (int i = 0; i < 20; ++i) {
        for (Image* digit : {self->Hour1.Get(), self->Hour2.Get(), self->Min1.Get(), self->Min2.Get()}) {
            if (digits > 0) {
                self->Digit(digit, self->world().random().Range(0, digits));
            }
        }
        co_await Wait(0.05f);
    }
    self->SetButtons(true);
    // These digits are written out to match the defaults 5 and 3; a change to defaultHour or
    // defaultMin must be made here too.
    self->Digit(self->Hour1.Get(), 0);
    self->Digit(self->Hour2.Get(), 5);
    self->Digit(self->Min1.Get(), 3);
    self->Digit(self->Min2.Get(), 0);
}

void ProfessorClockGame::SetHour(bool isPlus) {
    if (isPlus) {
        // The half-day changes between 11 and 12, not between 12 and 1: 11 AM goes up to 12 PM,
        // then 1 PM. Going down, the flip is on leaving 12.
        if (hour == 11) {
            isPM = !isPM;
        }
        hour = hour == 12 ? 1 : hour + 1;
    } else {
        if (hour == 12) {
            isPM = !isPM;
        }
        hour = hour == 1 ? 12 : hour - 1;
    }
    DrawHour();
    DrawAmPm();
    Test();
}

void ProfessorClockGame::SetMin(bool isPlus) {
    if (isPlus) {
        min++;
        if (min > 5) {
            // SetHour runs Test itself, so min is still 6 here, or -1 on the way down, and a
            // half-changed time cannot pass. From 3:00 PM a step down gives hour 2 with min -1,
            // which fails, and then 2:50.
            SetHour(true);
            min = 0;
        }
    } else {
        min--;
        if (min < 0) {
            SetHour(false);
            min = 5;
        }
    }
    Digit(Min1.Get(), min);
    Digit(Min2.Get(), 0);
    Test();
}

void ProfessorClockGame::Test() {
    // isSuccess keeps Ending from starting twice, since one tap on the minutes can reach this test
    // through SetHour and again from SetMin.
    if (isSuccess || min != 0 || !isPM || hour != 2) {
        return;
    }
    SetButtons(false);
    if (LightningEffect* fx = MainImage.Get()) {
        fx->SetEnabled(true);
    }
    isSuccess = true;
    StartSequence(Ending(this));
}

Sequence ProfessorClockGame::Ending(ProfessorClockGame* self) {
    self->Burn(true);
    co_await Wait(0.5f);
    if (GameObject* exit = self->ExitButton.Get()) {
        exit->SetActive(false);
    }
    if (GameObject* find = self->FindUI.Get()) {
        // FindUI becomes active while its alpha is still 0 from OnEnable, so it does not flash up
        // before the fade.
        find->SetActive(true);
    }
    CanvasGroup* clock = GroupOf(self->MainImage.Get());
    CanvasGroup* find = GroupOf(self->FindUI.Get());
    // 25 steps of 0.04 add up to 1, and at 0.1 s each the cross-fade takes about 2.5 s.
    for (int i = 0; i < 25; ++i) {
        if (clock) {
            clock->alpha -= 0.04f;
        }
        if (find) {
            find->alpha += 0.04f;
        }
        co_await Wait(0.1f);
    }
    if (clock) {
        // Repeated float steps may miss the ends slightly, so both alphas are set exactly.
        clock->alpha = 0;
    }
    if (find) {
        find->alpha = 1;
    }
    if (LightningEffect* fx = self->MainImage.Get()) {
        fx->gameObject().SetActive(false);
    }
}

} // namespace vesk
