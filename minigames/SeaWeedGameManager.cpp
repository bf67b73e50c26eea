/*
 * Runs one harvest as a tapping game. Taps raise a target by a tenth each, FixedUpdate glides the
 * bar up to it, and a full bar counts the harvest, writes the count to a dialogue variable and
 * shrinks the picture. When the shrink ends, Complete plays the effect, sends the plant that
 * opened the panel into its regrowth and closes the panel after a short wait. Enabling the panel
 * resets the taps and the bar but not the harvest count, which adds up over openings.
 */
#include "minigames/SeaWeedGameManager.h"

#include "minigames/SeaWeedObject.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "presentation/UIManager.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(SeaWeedGameManager, "SeaWeedGameManager")

namespace {
// Ten additions of 0.1 land a hair off 1 in either direction.
constexpr float kFull = 1.f - 1e-4f;
} // namespace

void SeaWeedGameManager::Bind(ClassBuilder& b) {
    b.Field("TutorialText", &SeaWeedGameManager::TutorialText);
    b.Field("SeaweedImage", &SeaWeedGameManager::SeaweedImage);
    b.Field("PrograssBar", &SeaWeedGameManager::PrograssBar);
    b.Field("timer", &SeaWeedGameManager::timer);
    b.Method("ClickSeaweed", &SeaWeedGameManager::ClickSeaweed);
    b.Method("SetPrograss", &SeaWeedGameManager::SetPrograss);
    b.Method("SetSeawood", &SeaWeedGameManager::SetSeawood);
}

void SeaWeedGameManager::OnEnable() {
    if (Text* hint = TutorialText.Get()) {
        hint->gameObject().SetActive(true);
    }
    if (Image* bar = PrograssBar.Get()) {
        bar->SetFillAmount(0);
    }
    // The timer can stay as it is: with both ends of the glide at 0, the bar shows 0 whatever the
    // timer holds.
    actualValue = 0;
    startValue = 0;
    ClickCount = 0;
    if (Image* seaweed = SeaweedImage.Get()) {
        // The last harvest left the picture hidden and shrunk to 0.2, so both are undone here.
        seaweed->gameObject().SetActive(true);
        seaweed->transform().localScale = Vector3{1, 1, 1};
    }
    bEnd = false;
    if (UIManager* ui = UIManager::Instance()) {
        ui->HideWIndowTutorial();
    }
}

void SeaWeedGameManager::OnDisable() {
    onOnEndPanelEnvetHandler.Raise();
}

void SeaWeedGameManager::SetSeawood(GameObject* seaweed) {
    seaweedObject = seaweed;
}

void SeaWeedGameManager::ClickSeaweed() {
    minigame::Sound(SoundsManager::SoundsType::HARVEST);
    if (Image* seaweed = SeaweedImage.Get()) {
        tween::ShakeScale(seaweed->transform(), 0.1f, 0.5f, 10, 90, true);
    }
    if (Text* hint = TutorialText.Get()) {
        hint->gameObject().SetActive(false);
    }
    ClickCount++;
    // Taps during the closing shrink still sound and count, but no longer move the bar.
    if (!bEnd) {
        SetPrograss();
    }
}

void SeaWeedGameManager::SetPrograss() {
    actualValue += kPerTap;
    // The glide starts from the previous tap's target, not from where the bar stands: a fourth tap
    // at 0.25 jumps to 0.3 and glides on to 0.4. The first tap leaves the start at 0.
    if (actualValue > kPerTap) {
        startValue = actualValue - kPerTap;
    }
    timer = 0;
}

void SeaWeedGameManager::FixedUpdate() {
    if (bEnd) {
        return;
    }
    timer += world().time().deltaTime;
    // After the third tap, with start 0.2, target 0.3 and 0.1 s on the timer, half the step is
    // done and the bar shows 0.25. The clamp holds the bar at the target from 0.2 s on.
    displayValue = startValue + (actualValue - startValue) * std::clamp(timer * kGlideRate, 0.f, 1.f);
    if (Image* bar = PrograssBar.Get()) {
        bar->SetFillAmount(displayValue);
    }
    if (displayValue >= kFull) {
        Harvested();
    }
}

void SeaWeedGameManager::Harvested() {
    seaWeedCount++;
    world().Context<DialogueSystem>().SetVariable("seaweedCount", ScriptValue{seaWeedCount});
    if (Image* seaweed = SeaweedImage.Get()) {
        Ref<SeaWeedGameManager> self = this;
        tween::Scale(seaweed->transform(), Vector3{0.2f, 0.2f, 0.2f}, kShrinkTime)
            .SetEase(Ease::OutBounce)
            .OnComplete([self] {
                if (SeaWeedGameManager* game = self.Get()) {
                    game->Complete();
                }
            });
    }
    GameManager* gm = GameManager::Instance();
    if (seaWeedCount >= kQuestHarvests && gm && gm->GameIndex <= kLastTutorialCheckpoint) {
        if (UIManager* ui = UIManager::Instance()) {
            ui->SetWindowTutorial(100, 150); // every highlight off
        }
    }
    // Stops FixedUpdate, which would otherwise count the same full bar again on its next run.
    bEnd = true;
}

void SeaWeedGameManager::Complete() {
    Vector3 at;
    if (Image* seaweed = SeaweedImage.Get()) {
        at = seaweed->transform().position();
        seaweed->gameObject().SetActive(false);
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetEffect(GameManager::EffectType::seaWeed, at, 1);
    }
    if (gameObject().ActiveInHierarchy()) {
        StartSequence(CloseRoutine(this));
    }
    if (GameObject* plant = seaweedObject.Get()) {
        if (SeaWeedObject* weed = plant->GetComponent<SeaWeedObject>()) {
            weed->DisalbeRoutine();
        }
    }
    minigame::ShowResult(languageController::ObjectName::seaweed);
    minigame::SetWorkingPose(false);
}

Sequence SeaWeedGameManager::CloseRoutine(SeaWeedGameManager* self) {
    co_await Wait(kCloseDelay);
    self->gameObject().SetActive(false);
}

} // namespace vesk
