/*
 * Runs a timing game in rounds: the target zones turn by a random amount while an endless sequence
 * swings the line, and SelectMove stops the line and judges the press by the flag OutwallLine
 * keeps from its trigger events. A hit and a survivable miss both continue through GoOn, which
 * waits, accepts presses again, turns the targets and starts a new sweep. isStartGame is the gate,
 * false from a press until that wait ends. A fatal miss goes to SetDie instead and leaves the gate
 * shut until the next opening.
 */
#include "minigames/OutwallGameController.h"

#include "core/GameManager.h"
#include "minigames/MiniGame.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "presentation/CameraEffectController.h"
#include "world/PlayerController.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(OutwallGameController, "OutwallGameController")
VESK_DEFINE_COMPONENT(OutwallLine, "OutwallLine")

namespace {
constexpr float kFlashHalf = 0.25f;
constexpr float kQuakeSeconds = 0.2f;
constexpr float kMangaSeconds = 0.5f;

PlayerController* ThePlayer() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playerController.Get() : nullptr;
}

// Tests the active state first, so the call made on every physics step switches objects only when
// something has to change.
void ShowOnly(GameObject* shown, GameObject* hidden) {
    if (shown && !shown->ActiveSelf()) {
        shown->SetActive(true);
    }
    if (hidden && hidden->ActiveSelf()) {
        hidden->SetActive(false);
    }
}
} // namespace

void OutwallGameController::Bind(ClassBuilder& b) {
    b.Field("CircleAds", &OutwallGameController::CircleAds);
    b.Field("Circle", &OutwallGameController::Circle);
    b.Required("Line", &OutwallGameController::Line);
    b.Required("Target", &OutwallGameController::Target);
    b.Field("Target2", &OutwallGameController::Target2);
    b.Required("outwallLine", &OutwallGameController::outwallLine);
    b.Method("SelectMove", &OutwallGameController::SelectMove);
    b.Method("SetTarget", &OutwallGameController::SetTarget);
    b.Method("SetDie", &OutwallGameController::SetDie);
    // This name must match the state SetDie plays.
    b.Plays("", {"OutWallOff"});
}

void OutwallLine::Bind(ClassBuilder& b) {
    b.Field("bIn", &OutwallLine::bIn);
}

void OutwallLine::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().CompareTag("Edge")) {
        bIn = true;
    }
}

void OutwallLine::OnTriggerExit2D(Collider2D& other) {
    if (other.gameObject().CompareTag("Edge")) {
        bIn = false;
    }
}

float OutwallGameController::SweepSeconds(int degrees, float factor) {
    // The factor is the time for 340 degrees: 170 degrees at factor 1 take 0.5 seconds, and a
    // larger factor means a slower line.
    return factor * std::fabs(static_cast<float>(degrees) / 340.f);
}

void OutwallGameController::OnEnable() {
    ShowOnly(Circle.Get(), CircleAds.Get());
    failIndex = 0;
    isStartGame = true;
    SetTarget();
    StartSweep();
}

void OutwallGameController::OnDisable() {
    // The sequence and the tween it started are separate, so both have to be stopped.
    StopSequence(LineRotateRoutine);
    sweep_.Kill();
}

void OutwallGameController::StartSweep() {
    StopSequence(LineRotateRoutine);
    // GoOn arrives here after a wait, when the object may no longer be active.
    if (gameObject().ActiveInHierarchy()) {
        LineRotateRoutine = StartSequence(Sweep(this));
    }
}

void OutwallGameController::FixedUpdate() {
    // Polled on each step, so a change of the assist setting shows while the game is open.
    if (minigame::AssistOn(minigame::Hint::outerwall)) {
        ShowOnly(CircleAds.Get(), Circle.Get());
    } else {
        ShowOnly(Circle.Get(), CircleAds.Get());
    }
}

void OutwallGameController::SetTarget() {
    TargetZ = static_cast<float>(world().random().Range(0, 360));
    for (GameObject* target : {Target.Get(), Target2.Get()}) {
        if (target) {
            Vector3 euler = target->transform().localEulerAngles;
            // TargetZ is an amount of turn, not a final angle: a zone at 90 with a draw of 120 is
            // sent to -30. Both zones use the same draw and so keep their spacing.
            euler.z -= TargetZ;
            tween::LocalRotate(target->transform(), euler, kTargetTurnSeconds, RotateMode::FastBeyond360)
                .SetEase(Ease::Linear);
        }
    }
}

Sequence OutwallGameController::Sweep(OutwallGameController* self) {
    Random& random = self->world().random();
    while (true) {
        const int degrees = random.Range(0, 180);
        const int repeats = random.Range(1, 4);
        const float seconds = SweepSeconds(degrees, random.Range(0.5f, 1.2f));
        GameObject* line = self->Line.Get();
        // A draw of 0 degrees starts no tween and gives a wait of zero, after which the loop draws
        // again.
        if (line && degrees > 0) {
            // The single turn and the repeating one start alike; the repeating one carries on.
            Vector3 euler = line->transform().localEulerAngles;
            euler.z -= static_cast<float>(degrees);
            self->sweep_ = tween::LocalRotate(line->transform(), euler, seconds, RotateMode::FastBeyond360)
                               .SetEase(Ease::Linear)
                               .SetLoops(repeats, LoopType::Incremental);
        }
        // seconds covers one repeat only. For 90 degrees, factor 1 and 2 repeats, a repeat takes
        // about 0.26 seconds, so the line turns 180 degrees in about 0.53 before the next draw.
        co_await Wait(seconds * static_cast<float>(repeats));
    }
}

void OutwallGameController::Flash(GameObject* object) {
    Image* image = object ? object->GetComponent<Image>() : nullptr;
    if (image) {
        // Four yoyo legs of 0.25 seconds last 1 second, inside the 2 second hit pause; the even
        // count brings the image back to its own colour.
        tween::ColorTo(*image, Color{1, 0, 0, 0}, kFlashHalf)
            .SetEase(Ease::Linear)
            .SetLoops(4, LoopType::Yoyo);
    }
}

void OutwallGameController::SelectMove() {
    if (!isStartGame) {
        return;
    }
    isStartGame = false;
    sweep_.Kill();
    StopSequence(LineRotateRoutine);
    OutwallLine* sensor = outwallLine.Get();
    if (sensor && sensor->bIn) {
        Flash(Target.Get());
        Flash(Target2.Get());
        Flash(Line.Get());
        if (PlayerController* player = ThePlayer()) {
            player->SetWallmove();
        }
        StartSequence(GoOn(this, kHitPause));
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (CameraEffectController* fx = gm ? gm->cameraEffectController.Get() : nullptr) {
        fx->SetEarthQuake(kQuakeSeconds);
        fx->MangaFlash(kMangaSeconds);
    }
    // Counted before the test: misses 1 to 4 play on, and the fifth gives 5 > 4 and falls. Hits do
    // not lower the count; only OnEnable resets it.
    ++failIndex;
    if (failIndex > kMissesSurvived) {
        SetDie();
        return;
    }
    if (PlayerController* player = ThePlayer()) {
        player->PlayOutwall();
    }
    StartSequence(GoOn(this, kMissPause));
}

Sequence OutwallGameController::GoOn(OutwallGameController* self, float seconds) {
    co_await Wait(seconds);
    self->isStartGame = true;
    self->SetTarget();
    self->StartSweep();
}

void OutwallGameController::SetDie() {
    minigame::Sound(SoundsManager::SoundsType::VillainEvent);
    if (PlayerController* player = ThePlayer()) {
        if (auto* anim = player->gameObject().GetComponent<Animator>()) {
            anim->Play("fall");
        }
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetCliffDie();
    }
    if (auto* anim = gameObject().GetComponent<Animator>()) {
        anim->Play("OutWallOff");
    }
}

} // namespace vesk
