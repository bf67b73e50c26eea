/*
 * Turns taps into a gliding progress bar and a full bar into one harvested fruit. ClickSeaweed
 * gives the feedback and calls SetPrograss, which sets a new target; FixedUpdate moves the bar
 * there and calls Harvested when it is full. Harvested does the counting and starts the shrink,
 * whose end runs Complete for the effect, the regrowth and the delayed close.
 */
#include "minigames/FuritQuestGame.h"

#include "core/TestCodeManager.h"
#include "minigames/FruitObjectController.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(FuritQuestGame, "FuritQuestGame")

namespace {
// Ten additions of 0.1 land a hair off 1 in either direction.
constexpr float kFull = 1.f - 1e-4f;
} // namespace

void FuritQuestGame::Bind(ClassBuilder& b) {
    b.Field("TutorialText", &FuritQuestGame::TutorialText);
    b.Field("SeaweedImage", &FuritQuestGame::SeaweedImage);
    b.Field("PrograssBar", &FuritQuestGame::PrograssBar);
    b.Field("timer", &FuritQuestGame::timer);
    b.Method("ClickSeaweed", &FuritQuestGame::ClickSeaweed);
    b.Method("SetPrograss", &FuritQuestGame::SetPrograss);
    b.Method("SetSeawood", &FuritQuestGame::SetSeawood);
}

void FuritQuestGame::OnEnable() {
    if (Text* hint = TutorialText.Get()) {
        hint->gameObject().SetActive(true);
    }
    if (Image* bar = PrograssBar.Get()) {
        bar->SetFillAmount(0);
    }
    actualValue = 0;
    startValue = 0;
    displayValue = 0;
    timer = 0;
    ClickCount = 0;
    // The last harvest left the picture hidden and shrunk to 0.2, so both are undone here.
    if (Image* fruit = SeaweedImage.Get()) {
        fruit->gameObject().SetActive(true);
        fruit->transform().localScale = Vector3{1, 1, 1};
    }
    bEnd = false;
}

void FuritQuestGame::OnDisable() {
    // Closed during the shrink: the fruit was counted, so its spot still regrows, but the next
    // opening must not be ended by this opening's shrink.
    if (shrink_.IsActive()) {
        // Killing with true finishes the shrink, which runs Complete now, while the panel is
        // already inactive.
        shrink_.Kill(true);
    }
    onOnEndPanelEnvetHandler.Raise();
}

// Called after the panel is enabled; OnEnable leaves this ref alone, so it holds until the next
// fruit replaces it.
void FuritQuestGame::SetSeawood(GameObject* seaweed) {
    seaweedObject = seaweed;
}

void FuritQuestGame::ClickSeaweed() {
    minigame::Sound(SoundsManager::SoundsType::HARVEST);
    if (Image* fruit = SeaweedImage.Get()) {
        tween::ShakeScale(fruit->transform(), 0.1f, 0.5f, 10, 90, true);
    }
    if (Text* hint = TutorialText.Get()) {
        hint->gameObject().SetActive(false);
    }
    ClickCount++;
    SetPrograss();
}

void FuritQuestGame::SetPrograss() {
    actualValue += kPerTap;
    // The glide starts from the value before this tap: the third tap goes from 0.2 to 0.3. The
    // first tap fails the test and starts from 0.
    if (actualValue > kPerTap) {
        startValue = actualValue - kPerTap;
    }
    timer = 0;
}

void FuritQuestGame::FixedUpdate() {
    if (bEnd) {
        return;
    }
    timer += world().time().deltaTime;
    // The clamp holds the bar at the target once 0.2 s have passed. On the third tap, 0.1 s gives
    // a factor of 0.5 and a bar at 0.25.
    displayValue = startValue + (actualValue - startValue) * std::clamp(timer * kGlideRate, 0.f, 1.f);
    if (Image* bar = PrograssBar.Get()) {
        bar->SetFillAmount(displayValue);
    }
    if (displayValue >= kFull) {
        Harvested();
    }
}

void FuritQuestGame::Harvested() {
    GameManager* gm = GameManager::Instance();
    if (gm) {
        // Counted before CheckDialogueData, so that call already finds the new total.
        gm->veskData.fruitCount++;
    }
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->CheckDialogueData();
    }
    if (gm && gm->veskData.fullTimeFamerQuest == kFarmerQuestActive) {
        gm->HarvestFruitCount++;
        world().Context<DialogueSystem>().SetVariable(std::string(kFarmerVariable),
                                                      ScriptValue{gm->HarvestFruitCount});
    }
    // Stops FixedUpdate, which would otherwise harvest again on each step while the bar stays
    // full.
    bEnd = true;
    if (Image* fruit = SeaweedImage.Get()) {
        Ref<FuritQuestGame> self = this;
        shrink_ = tween::Scale(fruit->transform(), Vector3{kShrinkTo, kShrinkTo, kShrinkTo}, kShrinkTime)
                      .SetEase(Ease::OutBounce)
                      .OnComplete([self] {
                          if (FuritQuestGame* game = self.Get()) {
                              game->Complete();
                          }
                      });
    } else {
        Complete();
    }
}

void FuritQuestGame::Complete() {
    Vector3 at;
    if (Image* fruit = SeaweedImage.Get()) {
        // The place is read before the picture is hidden, and the fruit effect is shown there.
        at = fruit->transform().position();
        fruit->gameObject().SetActive(false);
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetEffect(GameManager::EffectType::fruit, at, 1);
    }
    // When OnDisable finishes the shrink early, the panel is already closed and needs no close
    // sequence; the steps below still have to run.
    if (gameObject().ActiveInHierarchy()) {
        StartSequence(CloseRoutine(this));
    }
    if (GameObject* spot = seaweedObject.Get()) {
        if (auto* fruitSpot = spot->GetComponent<FruitObjectController>()) {
            fruitSpot->DisalbeRoutine();
        }
    }
    minigame::ShowResult(languageController::ObjectName::fruit);
    minigame::SetWorkingPose(false);
}

Sequence FuritQuestGame::CloseRoutine(FuritQuestGame* self) {
    co_await Wait(kCloseDelay);
    self->gameObject().SetActive(false);
}

} // namespace vesk
