/*
 * Drives the time-travel screen in two parts. TimeTravelManager decides on each enable whether the
 * way in is visible, from the endings in the game data, and shows the tutorial hint once,
 * remembered in the save store. TimelineController takes a chosen point through SelectTimeline,
 * which stores it in selectIndex, and then ChangeTimeline, which has TestCodeManager make the jump
 * and load the scene.
 */
#include "core/TimeTravel.h"

#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <string>

namespace vesk {

VESK_DEFINE_COMPONENT(TimelineController, "TimelineController")
VESK_DEFINE_COMPONENT(TimeTravelManager, "TimeTravelManager")

namespace {
constexpr const char* kTutorialKey = "TimelineTutorial";

// An empty reference is skipped, so a panel left unset in the scene costs nothing but its display.
void Show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) {
        g->SetActive(shown);
    }
}
} // namespace

// ---------------------------------------------------------------- panel

void TimelineController::Bind(ClassBuilder& b) {
    b.Field("CanNotPanel", &TimelineController::CanNotPanel);
    b.Field("ConfirmPanel", &TimelineController::ConfirmPanel);
    b.Field("InfinityUI", &TimelineController::InfinityUI);
    b.Field("CoinText", &TimelineController::CoinText);
    b.Method("SelectTimeline", &TimelineController::SelectTimeline);
    b.Method("ChangeTimeline", &TimelineController::ChangeTimeline);
}

void TimelineController::FixedUpdate() {
    // Repeated on every fixed step, so a change made elsewhere to InfinityUI or CoinText lasts
    // only until the next one.
    Show(InfinityUI, true);
    if (Text* coins = CoinText.Get()) {
        coins->SetText("");
    }
}

void TimelineController::SelectTimeline(int index) {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->gameStatus != GameManager::GameStatus::NOTING) {
        Show(CanNotPanel, true);
        return;
    }
    // Stored without a range check; TimelineCheck tests it before the jump.
    selectIndex = index;
    Show(ConfirmPanel, true);
}

void TimelineController::ChangeTimeline() {
    TimelineCheck();
}

void TimelineController::TimelineCheck() {
    TestCodeManager* tcm = TestCodeManager::Instance();
    // A confirmation without a chosen point would jump nowhere and still reload.
    if (!tcm || !TestCodeManager::IsTimeTravelPoint(selectIndex)) {
        world().log().Warning("Time travel refused for point " + std::to_string(selectIndex));
        return;
    }
    // The jump must come before the load, so that the quest state is already that of the chosen
    // point when the scene starts.
    tcm->TimeTravel(selectIndex);
    tcm->LoadNewScene(true);
}

// ---------------------------------------------------------------- way in

void TimeTravelManager::Bind(ClassBuilder& b) {
    b.Field("TimeTravelUI", &TimeTravelManager::TimeTravelUI);
    b.Field("TimelineTutorial", &TimeTravelManager::TimelineTutorial);
    b.Method("CheckTimeTravelUI", &TimeTravelManager::CheckTimeTravelUI);
}

void TimeTravelManager::Awake() {
    // The first instance to awake keeps the slot; a later one leaves it alone, and OnDestroy
    // clears it only for its holder.
    if (!instance_) {
        instance_ = this;
    }
}

void TimeTravelManager::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void TimeTravelManager::OnEnable() {
    CheckTimeTravelUI();
}

void TimeTravelManager::CheckTimeTravelUI() {
    GameManager* gm = GameManager::Instance();
    const std::vector<int>* endings = gm ? &gm->data.EndingList : nullptr;
    // The list must hold the value 1 somewhere; a list that is merely not empty does not open the
    // way in.
    if (!endings || std::find(endings->begin(), endings->end(), 1) == endings->end()) {
        Show(TimeTravelUI, false);
        return;
    }
    Show(TimeTravelUI, true);
    SaveStore& store = SaveManager::Store(world());
    // A key that was never stored counts as false, so the hint shows on a new store.
    if (!store.TryGetBool(kTutorialKey).value_or(false)) {
        Show(TimelineTutorial, true);
        store.SetBool(kTutorialKey, true);
    }
}

} // namespace vesk
