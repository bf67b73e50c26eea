/*
 * Takes a safe through its stages: closed box, keypad, open box with coins, and completion. Open
 * dissolves the closed box and then shows the keypad, SetOpen swaps the closed box for the open
 * one, and the second coin click dissolves the open box and raises the completion event. Timed
 * steps run as sequences on the component, and two guards that OnEnable resets keep each dissolve
 * to one start per opening.
 */
#include "minigames/SafeBox.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteEffects.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SafeBox, "SafeBox")

namespace {
constexpr double kDissolveStep = 0.01; // seconds between steps, and the amount per step

DissolveEffect* DissolveOf(const Ref<GameObject>& object) {
    GameObject* o = object.Get();
    return o ? o->GetComponent<DissolveEffect>() : nullptr;
}

void SetAnimator(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) {
        if (auto* animator = o->GetComponent<Animator>()) {
            animator->SetEnabled(on);
        }
    }
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}
} // namespace

void SafeBox::Bind(ClassBuilder& b) {
    b.Required("NoramlBox", &SafeBox::NoramlBox);
    b.Required("OpenBox", &SafeBox::OpenBox);
    b.Required("GamePanel", &SafeBox::GamePanel);
    b.Method("Open", &SafeBox::Open);
    b.Method("Click", &SafeBox::Click);
    b.Method("SetOpen", &SafeBox::SetOpen);
}

void SafeBox::OnEnable() {
    // Click turns this animator off, so it has to be turned on again for each opening.
    SetAnimator(OpenBox, true);
    SetShown(OpenBox, false);
    SetShown(NoramlBox, true);
    if (GameObject* open = OpenBox.Get()) {
        for (const char* name : {"Coin", "Coin2"}) {
            GameObject* coin = open->FindChild(name);
            if (auto* image = coin ? coin->GetComponent<Image>() : nullptr) {
                // Click fades a coin's image out, and white at full opacity makes it visible
                // again.
                image->color = Color::white();
            }
        }
    }
    // The open box's dissolve is left as it is: once the coins were taken it stays gone.
    if (DissolveEffect* closed = DissolveOf(NoramlBox)) {
        closed->amount = 0;
    }
    coinCount = 0;
    opening_.Reset();
    completed_.Reset();
}

void SafeBox::Open() {
    if (!opening_.Begin()) {
        return;
    }
    if (GameObject* box = NoramlBox.Get()) {
        tween::ShakeScale(box->transform(), 1, 0.1f, 10, 90, true).SetEase(Ease::OutQuad);
    }
    StartSequence(DissolveClosedBox(this));
}

// Raises the amount from 0 to 1 in steps of 0.01, about a hundred waits and so at least a second.
// If the box has no dissolve effect the loop ends at once and the keypad is still shown.
Sequence SafeBox::DissolveClosedBox(SafeBox* self) {
    while (true) {
        co_await Wait(kDissolveStep);
        DissolveEffect* closed = DissolveOf(self->NoramlBox);
        if (!closed) {
            break;
        }
        closed->amount += static_cast<float>(kDissolveStep);
        if (closed->amount >= 1) {
            closed->amount = 1;
            break;
        }
    }
    SetShown(self->GamePanel, true);
}

void SafeBox::SetOpen() {
    SetAnimator(GamePanel, false);
    minigame::Sound(SoundsManager::SoundsType::OpenBox);
    StartSequence(OpenRoutine(this));
}

Sequence SafeBox::OpenRoutine(SafeBox* self) {
    minigame::Shake(0.2f);
    co_await Wait(0.2);
    SetShown(self->GamePanel, false);
    SetShown(self->OpenBox, true);
    SetShown(self->NoramlBox, false);
    // SetOpen switched this animator off for the shake; it comes back on only after the panel is
    // hidden.
    SetAnimator(self->GamePanel, true);
}

void SafeBox::Click(GameObject* coin) {
    SetAnimator(OpenBox, false);
    minigame::Sound(SoundsManager::SoundsType::Coin);
    if (coin) {
        auto* button = coin->GetComponent<Button>();
        if (button) {
            button->SetInteractable(false);
        }
        Vector3 local = coin->transform().localPosition;
        // Only the height changes, to local y 100, and the fade below takes the same one second.
        tween::LocalJump(coin->transform(), Vector3{local.x, 100, local.z}, 1, 1, 1);
        if (auto* image = coin->GetComponent<Image>()) {
            tween::Fade(*image, 0, 1);
        }
        if (button) {
            button->SetInteractable(true);
        }
    }
    coinCount++;
    // The guard keeps a third click from starting a second dissolve and raising the event twice.
    if (coinCount >= 2 && completed_.Begin()) {
        StartSequence(DissolveOpenBox(this));
    }
}

// Completed() is already true while this runs, but listeners hear of it only at the end. If the
// box was dissolved in an earlier opening its amount is still 1, so the first step passes the
// limit and the event follows almost at once.
Sequence SafeBox::DissolveOpenBox(SafeBox* self) {
    while (true) {
        co_await Wait(kDissolveStep);
        DissolveEffect* open = DissolveOf(self->OpenBox);
        if (!open) {
            break;
        }
        open->amount += static_cast<float>(kDissolveStep);
        if (open->amount >= 1) {
            open->amount = 1;
            break;
        }
    }
    self->OnCompleteHandler.Raise();
}

} // namespace vesk
