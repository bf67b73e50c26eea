/*
 * Runs three farm steps on one panel for whichever plot opened it. SetView picks the step and
 * remembers the plot; then a press starts a timed fill in Update, or taps push the harvest bar
 * that FixedUpdate glides. All three steps end in FinishStep, which advances the plot, raises a
 * quest counter and notifies the plots, and the panel closes afterwards. OnDisable drops an
 * unfinished sowing or watering run without touching the plot, so the same step is offered again
 * from zero.
 */
#include "minigames/SeedGameController.h"

#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <string>

namespace vesk {

VESK_DEFINE_COMPONENT(SeedGameController, "SeedGameController")

namespace {
using Seed = SeedController::seedType;
using Sounds = SoundsManager::SoundsType;

// Ten additions of 0.1, or a run's sum of frame times, land a hair off 1 in either direction.
constexpr float kFull = 1.f - 1e-4f;

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

void Fill(const Ref<Image>& image, float amount) {
    if (Image* i = image.Get()) {
        i->SetFillAmount(amount);
    }
}
} // namespace

void SeedGameController::Bind(ClassBuilder& b) {
    b.Field("Sowing", &SeedGameController::Sowing);
    b.Field("Watering", &SeedGameController::Watering);
    b.Field("Harvest", &SeedGameController::Harvest);
    b.Field("FillSowing", &SeedGameController::FillSowing);
    b.Field("FillWatering", &SeedGameController::FillWatering);
    b.Field("TutorialText", &SeedGameController::TutorialText);
    b.Field("SeaweedImage", &SeedGameController::SeaweedImage);
    b.Field("PrograssBar", &SeedGameController::PrograssBar);
    b.Field("Speed", &SeedGameController::Speed);
    b.Field("timer", &SeedGameController::timer);
    b.Method("ClickSowing", &SeedGameController::ClickSowing);
    b.Method("ClickWatering", &SeedGameController::ClickWatering);
    b.Method("ClickSeaweed", &SeedGameController::ClickSeaweed);
    b.Method("SetPrograss", &SeedGameController::SetPrograss);
    b.Method("SetSeawood", &SeedGameController::SetSeawood);
}

void SeedGameController::OnEnable() {
    sowingTime = 0;
    Fill(FillSowing, 0);
    Fill(FillWatering, 0);
}

void SeedGameController::OnDisable() {
    // Closed during the shrink: the harvest was counted, so it ends now and not in a later opening.
    if (shrink_.IsActive()) {
        // Finishing the tween runs its callback, so Complete gives the effect and the result from
        // inside this call.
        shrink_.Kill(true);
    }
    minigame::StopSound(Sounds::Watering);
    bSowingStart = false;
    bWateringStart = false;
    view_ = Seed::non;
    if (GameManager::Instance()) {
        minigame::SetWorkingPose(false);
    }
    // Raised after finished and abandoned steps alike. The plots clear bStart on it; an abandoned
    // step raises no other event, so its plot's prompt would stay blocked without this one.
    OnDisablePanelEvent.Raise();
}

SeedController* SeedGameController::Plot() const {
    GameObject* plot = seaweedObject.Get();
    return plot ? plot->GetComponent<SeedController>() : nullptr;
}

void SeedGameController::SetView(SeedController::seedType seed, GameObject* inputObj) {
    seaweedObject = inputObj;
    Show(Sowing, false);
    Show(Watering, false);
    Show(Harvest, false);
    sowingTime = 0;
    view_ = seed;
    // Only the tap bar needs this reset, as sowing and watering run on sowingTime alone.
    if (seed == Seed::harvest) {
        minigame::StopSound(Sounds::Watering);
        if (Text* hint = TutorialText.Get()) {
            hint->gameObject().SetActive(true);
        }
        Fill(PrograssBar, 0);
        actualValue = 0;
        startValue = 0;
        displayValue = 0;
        timer = 0;
        ClickCount = 0;
        if (Image* picture = SeaweedImage.Get()) {
            picture->gameObject().SetActive(true);
            // Undoes the shrink of an earlier harvest, which leaves the picture at a fifth of its
            // size.
            picture->transform().localScale = Vector3{1, 1, 1};
        }
        bEnd = false;
    }
    switch (seed) {
    case Seed::sowing:
        Show(Sowing, true);
        break;
    case Seed::watering:
        Show(Watering, true);
        break;
    case Seed::harvest:
        Show(Harvest, true);
        break;
    case Seed::non:
        break;
    }
}

void SeedGameController::ClickSowing() {
    // A second press during the run would set the elapsed time back to 0.
    if (bSowingStart) {
        return;
    }
    sowingTime = 0;
    minigame::SetWorkingPose(true);
    bSowingStart = true;
}

void SeedGameController::ClickWatering() {
    if (bWateringStart) {
        return;
    }
    sowingTime = 0;
    minigame::SetWorkingPose(true);
    bWateringStart = true;
    minigame::Sound(Sounds::Watering);
}

void SeedGameController::Update() {
    const float dt = world().time().deltaTime;
    if (bSowingStart) {
        sowingTime += dt * Speed;
        // At Speed 1, 7.5 s give a fill of 0.5; at Speed 2 the whole run takes 7.5 s.
        Fill(FillSowing, sowingTime / kStepSeconds);
        if (sowingTime / kStepSeconds >= kFull) {
            bSowingStart = false;
            FinishStep(Seed::sowing, &GameManager::fullTimeFamerQuestItme_2, kSowingVariable);
            minigame::ShowResult(languageController::ObjectName::sowing);
            gameObject().SetActive(false);
            // Both runs share sowingTime, so the watering branch must not go on with the value
            // this run has just filled.
            return;
        }
    }
    if (bWateringStart) {
        sowingTime += dt * Speed;
        Fill(FillWatering, sowingTime / kStepSeconds);
        if (sowingTime / kStepSeconds >= kFull) {
            bWateringStart = false;
            FinishStep(Seed::watering, &GameManager::fullTimeFamerQuestItme_3, kWateringVariable);
            minigame::ShowResult(languageController::ObjectName::watering);
            gameObject().SetActive(false);
        }
    }
}

// Books a finished step. The counter is a pointer to member that picks which GameManager count
// goes up, and the dialogue variable gets the same number: a count of 2 becomes 3 in both. Without
// a plot or a GameManager nothing is counted and no event is raised.
void SeedGameController::FinishStep(SeedController::seedType stage, int GameManager::*counter,
                                    std::string_view variable) {
    SeedController* plot = Plot();
    GameManager* gm = GameManager::Instance();
    if (!plot || !gm) {
        return;
    }
    // Set before the event is raised, because the plots choose their sprite by type and a
    // harvested plot deactivates itself on hearing it.
    plot->type = stage;
    const int count = ++(gm->*counter);
    world().Context<DialogueSystem>().SetVariable(std::string(variable), ScriptValue{count});
    onOnEndPanelEnvetHandler.Raise();
}

void SeedGameController::ClickSeaweed() {
    minigame::Sound(Sounds::HARVEST);
    if (Image* picture = SeaweedImage.Get()) {
        tween::ShakeScale(picture->transform(), 0.1f, 0.5f, 10, 90, true);
    }
    if (Text* hint = TutorialText.Get()) {
        hint->gameObject().SetActive(false);
    }
    ClickCount++;
    SetPrograss();
}

void SeedGameController::SetPrograss() {
    actualValue += kPerTap;
    // Tapping faster than the glide loses nothing: the start moves up to the previous target, so a
    // bar still at 0.45 on its way to 0.5 jumps there and heads for 0.6.
    if (actualValue > kPerTap) {
        startValue = actualValue - kPerTap;
    }
    timer = 0;
}

void SeedGameController::SetSeawood(GameObject* seaweed) {
    seaweedObject = seaweed;
}

void SeedGameController::FixedUpdate() {
    // Only the harvest view runs the bar: a bar left full by a closed harvest would otherwise
    // count a harvest for the next plot opened to sow or water.
    if (bEnd || view_ != Seed::harvest) {
        return;
    }
    timer += world().time().deltaTime;
    // The tenth tap glides from 0.9 to 1: after 0.1 s the bar shows 0.95, and the harvest is
    // counted about 0.2 s after the tap, not on it.
    displayValue = startValue + (actualValue - startValue) * std::clamp(timer * kGlideRate, 0.f, 1.f);
    Fill(PrograssBar, displayValue);
    if (displayValue >= kFull) {
        Harvested();
    }
}

void SeedGameController::Harvested() {
    FinishStep(Seed::harvest, &GameManager::fullTimeFamerQuestItme_4, kHarvestVariable);
    // Holds FixedUpdate off during the shrink, since the bar is still full and would book the
    // harvest again.
    bEnd = true;
    if (Image* picture = SeaweedImage.Get()) {
        // The callback goes through a Ref and checks it, as the panel may be gone by the time the
        // tween ends.
        Ref<SeedGameController> self = this;
        shrink_ = tween::Scale(picture->transform(), Vector3{kShrinkTo, kShrinkTo, kShrinkTo}, kShrinkTime)
                      .SetEase(Ease::OutBounce)
                      .OnComplete([self] {
                          if (SeedGameController* game = self.Get()) {
                              game->Complete();
                          }
                      });
    } else {
        // With no picture there is no tween to wait for, so the ending runs at once.
        Complete();
    }
}

void SeedGameController::Complete() {
    Vector3 at;
    if (Image* picture = SeaweedImage.Get()) {
        at = picture->transform().position();
        picture->gameObject().SetActive(false);
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetEffect(GameManager::EffectType::seed, at, 1);
    }
    minigame::ShowResult(languageController::ObjectName::harvestObject);
    // OnDisable can also lead here by finishing the shrink early; a panel that is already inactive
    // needs no delayed close.
    if (gameObject().ActiveInHierarchy()) {
        StartSequence(CloseRoutine(this));
    }
    minigame::SetWorkingPose(false);
}

Sequence SeedGameController::CloseRoutine(SeedGameController* self) {
    co_await Wait(kCloseDelay);
    // Leads on to OnDisable, which resets the view and tells the plots that the panel is closed.
    self->gameObject().SetActive(false);
}

} // namespace vesk
