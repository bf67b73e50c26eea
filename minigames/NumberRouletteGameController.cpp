/*
 * Listens to its blocks' change events and checks all blocks again on each one. When every block
 * is complete at once, it logs the event, raises OnFindEventHandler and plays the closing state,
 * once per opening. OnEnable puts the tiles back where the first opening found them and clears
 * bMove, which blocks test before they turn.
 */
#include "minigames/NumberRouletteGameController.h"

#include "minigames/NumberController.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"

#include <string>

namespace vesk {

VESK_DEFINE_COMPONENT(NumberRouletteGameController, "NumberRouletteGameController")

void NumberRouletteGameController::Bind(ClassBuilder& b) {
    b.Field("CompletePanel", &NumberRouletteGameController::CompletePanel);
    b.Field("numberControllers", &NumberRouletteGameController::numberControllers);
    b.Field("TutorialList", &NumberRouletteGameController::TutorialList);
    b.Field("NumberList", &NumberRouletteGameController::NumberList);
}

void NumberRouletteGameController::Start() {
    for (const Ref<NumberController>& ref : numberControllers) {
        if (NumberController* block = ref.Get()) {
            block->OnNumberCompleteEventHandler.Add(
                this, &NumberRouletteGameController::NumberController_OnNumberComplete);
        }
    }
}

void NumberRouletteGameController::OnEnable() {
    solved_.Reset();
    bMove = false;
    for (const Ref<GameObject>& marker : TutorialList) {
        if (GameObject* m = marker.Get()) {
            m->SetActive(true);
        }
    }
    // An empty initPos marks the first opening, which records positions; later openings restore
    // them. A null tile records a zero vector so that indices stay in step with NumberList.
    const bool first = initPos.empty();
    for (size_t i = 0; i < NumberList.size(); ++i) {
        GameObject* tile = NumberList[i].Get();
        if (first) {
            initPos.push_back(tile ? tile->transform().localPosition : Vector3{});
        } else if (tile && i < initPos.size()) {
            tile->transform().localPosition = initPos[i];
        }
    }
}

void NumberRouletteGameController::OnDisable() {
    if (GameManager::Instance()) {
        minigame::SetWorkingPose(false);
    }
}

// Blocks raise this when they become complete and also when they stop being so; the first change
// of either kind hides the tutorial markers.
void NumberRouletteGameController::NumberController_OnNumberComplete() {
    for (const Ref<GameObject>& marker : TutorialList) {
        if (GameObject* m = marker.Get()) {
            m->SetActive(false);
        }
    }
    bool all = true;
    bool turning = false;
    for (const Ref<NumberController>& ref : numberControllers) {
        if (NumberController* block = ref.Get()) {
            // Null entries are skipped, so they do not hold back the solution.
            all = all && block->bComplete;
            turning = turning || block->Turning();
        }
    }
    if (!all) {
        // A block state changes while its tiles pass the sensors: the lock opens again only once
        // the tiles are at rest, or a second turn would start from halfway positions.
        if (!turning) {
            bMove = false;
        }
        return;
    }
    // bMove is not cleared on this path; from here on Solved() is what makes blocks refuse a turn.
    if (!solved_.Begin()) {
        return;
    }
    minigame::LogEvent(world(), minigame::events::kEmergencyLockKey);
    OnFindEventHandler.Raise();
    if (Animator* anim = GetComponent<Animator>()) {
        anim->Play(std::string(kCloseState));
    }
}

} // namespace vesk
