/*
 * Runs a lock of turning rings, keeping each ring's numbers in a vector beside its picture. A tap
 * on a ring shifts the vector at once and lets the picture follow as a tween, while one shared
 * flag holds off every other turn. A pull of the lever shakes the rings and compares the vectors;
 * a match plays the closing animation and starts a delayed report that raises the find event. Each
 * opening puts back the starting numbers, angles and once-only guard, and each close stops the
 * turns.
 */
#include "minigames/RoundPlusGameController.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "presentation/DisablePanelAnimaition.h"
#include "world/PlayerController.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(RoundPlusGameController, "RoundPlusGameController")

void RoundPlusGameController::Bind(ClassBuilder& b) {
    b.Field("Round_1", &RoundPlusGameController::Round_1);
    b.Field("Round_2", &RoundPlusGameController::Round_2);
    b.Field("Round_3", &RoundPlusGameController::Round_3);
    b.Field("Round_4", &RoundPlusGameController::Round_4);
    b.Field("LeverImage", &RoundPlusGameController::LeverImage);
    b.Field("LeverEnable", &RoundPlusGameController::LeverEnable);
    b.Field("LeverDisable", &RoundPlusGameController::LeverDisable);
    b.Field("RoundData_1", &RoundPlusGameController::RoundData_1);
    b.Field("RoundData_2", &RoundPlusGameController::RoundData_2);
    b.Field("RoundData_3", &RoundPlusGameController::RoundData_3);
    b.Field("RoundDataResult", &RoundPlusGameController::RoundDataResult);
    b.Method("rotateRound", &RoundPlusGameController::rotateRound);
    b.Method("CheckComplete", &RoundPlusGameController::CheckComplete);
    b.Method("DisableClick", &RoundPlusGameController::DisableClick);
}

GameObject* RoundPlusGameController::Ring(int index) const {
    switch (index) {
    case 0:
        return Round_1.Get();
    case 1:
        return Round_2.Get();
    case 2:
        return Round_3.Get();
    case 3:
        return Round_4.Get();
    default:
        return nullptr;
    }
}

// Must use the same order as Ring, since rotateRound passes one index to both. Any other index
// gives null, which rotateRound treats as nothing to turn.
std::vector<int>* RoundPlusGameController::Data(int index) {
    switch (index) {
    case 0:
        return &RoundData_1;
    case 1:
        return &RoundData_2;
    case 2:
        return &RoundData_3;
    case 3:
        return &RoundDataResult;
    default:
        return nullptr;
    }
}

Animator* RoundPlusGameController::PanelAnimator() {
    return GetComponent<Animator>();
}

void RoundPlusGameController::OnEnable() {
    if (Image* lever = LeverImage.Get()) {
        lever->SetSprite(LeverDisable);
    }
    bRotate = false;
    opened_.Reset();
    for (int i = 0; i < kRings; ++i) {
        // The dereference needs no null test because i stays within 0 to 3, the indexes Data
        // knows.
        std::vector<int>& data = *Data(i);
        data.assign(kStart[static_cast<size_t>(i)].begin(), kStart[static_cast<size_t>(i)].end());
        if (GameObject* ring = Ring(i)) {
            // The tween is kept in the ring's slot of turns_ so that OnDisable can stop it if the
            // panel closes first.
            turns_[static_cast<size_t>(i)] =
                tween::LocalRotate(ring->transform(), Vector3{}, kTurnTime).SetEase(Ease::Linear);
        }
    }
    // The animator stays on only until the panel reports through Panel_OnStartAnimation;
    // DisableClick turns it on again for the close.
    if (Animator* animator = PanelAnimator()) {
        animator->SetEnabled(true);
    }
    if (auto* panel = GetComponent<DisablePanelAnimaition>(); panel && !listening_) {
        panel->StartAnimationEventHandler.Add(this, &RoundPlusGameController::Panel_OnStartAnimation);
        listening_ = true;
    }
}

void RoundPlusGameController::OnDisable() {
    // A turn cut short by the close must not leave the next opening's ring half a step off.
    for (Tween& turn : turns_) {
        turn.Kill();
    }
    // Cleared here too, so the next opening does not depend on the callback of a turn that was
    // stopped.
    bRotate = false;
    // Closed before the scale-in reported: one subscription per opening, not one more each time.
    if (auto* panel = GetComponent<DisablePanelAnimaition>(); panel && listening_) {
        panel->StartAnimationEventHandler.Remove(this, &RoundPlusGameController::Panel_OnStartAnimation);
    }
    listening_ = false;
}

void RoundPlusGameController::Panel_OnStartAnimation() {
    if (auto* panel = GetComponent<DisablePanelAnimaition>()) {
        panel->StartAnimationEventHandler.Remove(this, &RoundPlusGameController::Panel_OnStartAnimation);
    }
    listening_ = false;
    if (Animator* animator = PanelAnimator()) {
        animator->SetEnabled(false);
    }
}

// The numbers change before the picture moves, so a lever pull during a turn already judges the
// position the ring is heading for.
void RoundPlusGameController::rotateRound(int index) {
    std::vector<int>* data = Data(index);
    if (!data || bRotate) {
        return;
    }
    bRotate = true;
    if (!data->empty()) {
        // Reverse iterators make this a shift to the right, with the last number moving to the
        // front: 1 3 2 3 3 2 4 3 becomes 3 1 3 2 3 3 2 4. The empty test matters because rbegin()
        // + 1 would be invalid on an empty vector.
        std::rotate(data->rbegin(), data->rbegin() + 1, data->rend());
    }
    GameObject* ring = Ring(index);
    if (!ring) {
        // With no picture there is no tween to clear the flag, so it is cleared here; otherwise
        // the rings would stay blocked until the panel was reopened.
        bRotate = false;
        return;
    }
    Transform& t = ring->transform();
    Vector3 to = t.localEulerAngles;
    // One step of 45 degrees is an eighth of a circle, matching the eight numbers, so eight turns
    // bring picture and vector back together.
    to.z -= kStepAngle;
    Ref<RoundPlusGameController> self = this;
    turns_[static_cast<size_t>(index)] =
        tween::LocalRotate(t, to, kTurnTime).SetEase(Ease::Linear).OnComplete([self] {
            if (RoundPlusGameController* game = self.Get()) {
                game->bRotate = false;
            }
        });
}

bool RoundPlusGameController::Solved() const {
    // The vectors are bound fields whose length is not fixed, so a short one counts as unsolved
    // instead of being read past its end.
    const std::vector<int>* rings[] = {&RoundData_1, &RoundData_2, &RoundData_3, &RoundDataResult};
    for (const std::vector<int>* ring : rings) {
        if (ring->size() < static_cast<size_t>(kPositions)) {
            return false;
        }
    }
    for (size_t i = 0; i < static_cast<size_t>(kPositions); ++i) {
        // At the start the first position gives 1 + 2 + 4 = 7 against 10, so the lock is closed on
        // opening.
        if (RoundData_1[i] + RoundData_2[i] + RoundData_3[i] != RoundDataResult[i]) {
            return false;
        }
    }
    return true;
}

void RoundPlusGameController::CheckComplete() {
    const bool open = Solved();
    for (int i = 0; i < kRings; ++i) {
        if (GameObject* ring = Ring(i)) {
            tween::ShakeScale(ring->transform(), kShakeTime, kShakeStrength, 10, 90, true);
        }
    }
    // A second pull during the closing animation must not give the lever twice.
    if (!open || !opened_.Begin()) {
        return;
    }
    DisableClick();
    // The wait outlives the panel's close, so it runs on the game manager when there is one.
    Ref<RoundPlusGameController> self = this;
    GameManager* gm = GameManager::Instance();
    if (gm && gm->gameObject().ActiveInHierarchy()) {
        gm->StartSequence(ReportRoutine(self));
    } else {
        StartSequence(ReportRoutine(self));
    }
}

void RoundPlusGameController::DisableClick() {
    if (Animator* animator = PanelAnimator()) {
        animator->SetEnabled(true);
        animator->Play(std::string(kCloseState));
    }
}

Sequence RoundPlusGameController::ReportRoutine(Ref<RoundPlusGameController> self) {
    co_await Wait(kReportDelay);
    // The report may run on another object, so the controller can be gone after the wait; the Ref
    // is therefore read only now.
    RoundPlusGameController* game = self.Get();
    if (!game) {
        co_return;
    }
    game->world().log().Info(std::string(kSolvedLog));
    minigame::LogEvent(game->world(), minigame::events::kFarmerBarItem);
    game->OnFindEventHandler.Raise();
    GameManager* gm = GameManager::Instance();
    if (PlayerController* player = gm ? gm->playerController.Get() : nullptr) {
        player->SetWorkingMotion(false);
    }
}

} // namespace vesk
