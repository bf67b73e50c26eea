/*
 * Adds up the signed values that switches commit and lets a row of lamps catch up with the sum one
 * lamp at a time. The handler changes LightCount at once, while the sequences it starts move the
 * lamps later, so the two can differ for a while. Each step compares the lamps with the current
 * count, not with the count at the time its sequence began. OnEnable puts both back to zero.
 */
#include "minigames/LightOnGameManager.h"

#include "minigames/MiniGame.h"
#include "minigames/SwitchController.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(LightOnGameManager, "LightOnGameManager")

void LightOnGameManager::Bind(ClassBuilder& b) {
    b.Field("switchControllers", &LightOnGameManager::switchControllers);
    b.Field("Lights", &LightOnGameManager::Lights);
    b.Field("errerLight", &LightOnGameManager::errerLight);
}

void LightOnGameManager::Start() {
    for (const Ref<SwitchController>& ref : switchControllers) {
        if (SwitchController* s = ref.Get()) {
            s->OnCommitSwitchEventHandler.Add(
                this, &LightOnGameManager::LightOnGameManager_OnCommitSwitchEventHandler);
        }
    }
}

void LightOnGameManager::OnEnable() {
    LightCount = 0;
    for (int i = 0; i < static_cast<int>(Lights.size()); ++i) {
        SetLit(i, false);
    }
}

// An index out of range or an empty slot counts as unlit. The lamp's own active flag is the only
// record of its state.
bool LightOnGameManager::Lit(int index) const {
    const GameObject* lamp =
        index >= 0 && index < static_cast<int>(Lights.size()) ? Lights[index].Get() : nullptr;
    return lamp && lamp->ActiveSelf();
}

void LightOnGameManager::SetLit(int index, bool on) {
    if (index >= 0 && index < static_cast<int>(Lights.size())) {
        if (GameObject* lamp = Lights[index].Get()) {
            lamp->SetActive(on);
        }
    }
}

// Counts the lamps themselves, so it can lag behind Count() while a sequence is still stepping.
int LightOnGameManager::LitLamps() const {
    int lit = 0;
    for (int i = 0; i < static_cast<int>(Lights.size()); ++i) {
        lit += Lit(i) ? 1 : 0;
    }
    return lit;
}

void LightOnGameManager::LightOnGameManager_OnCommitSwitchEventHandler(SwitchController* switchController,
                                                                       int value) {
    const int total = LightCount + value;
    // Reaching the goal does not return: the count must still be stored and the last lamps lit
    // below.
    if (total == kGoal) {
        world().log().Info("스위치 성공!!");
    }
    // With 7 lit, a switch worth 4 would make 11, so it is refused and LightCount stays 7.
    if (total > kGoal) {
        if (switchController) {
            switchController->SetOn();
        }
        minigame::Alert(languageController::ObjectName::Error);
        StartSequence(WarningRoutine(this));
        return;
    }
    // The count first: the sequence's steps read it, the first one at once.
    LightCount = total;
    if (value != 0) {
        // The sign picks the direction and the magnitude the number of steps: -3 becomes three
        // steps off.
        StartSequence(SwitchRoutine(this, value > 0 ? value : -value, value > 0));
    }
}

bool LightOnGameManager::StepOn() {
    // Bounded by the number of lamps as well as the count. With a count of 5 and lamps 0, 1 and 3
    // lit, this step lights lamp 2.
    const int top = std::min<int>(LightCount, static_cast<int>(Lights.size()));
    for (int i = 0; i < top; ++i) {
        if (!Lit(i)) {
            SetLit(i, true);
            return true;
        }
    }
    return false;
}

bool LightOnGameManager::StepOff() {
    // With a count of 3 and lamps 0 to 4 lit, successive steps put out 4, then 3, then return
    // false. The lower bound of 0 keeps a negative count from indexing below the row.
    for (int i = static_cast<int>(Lights.size()) - 1; i >= std::max(LightCount, 0); --i) {
        if (Lit(i)) {
            SetLit(i, false);
            return true;
        }
    }
    return false;
}

Sequence LightOnGameManager::SwitchRoutine(LightOnGameManager* self, int steps, bool on) {
    // If a switch worth 4 is undone after its first lamp, the count is back at 0, the off sequence
    // puts that lamp out, and the remaining on steps find nothing to light and end without
    // waiting.
    for (int i = 0; i < steps; ++i) {
        // A lamp already where the count wants it costs no wait.
        if (on ? self->StepOn() : self->StepOff()) {
            co_await Wait(kStepSeconds);
        }
    }
}

Sequence LightOnGameManager::WarningRoutine(LightOnGameManager* self) {
    if (GameObject* warning = self->errerLight.Get()) {
        warning->SetActive(true);
    }
    co_await Wait(kWarningSeconds);
    // Fetched again because the lamp may have gone during the wait.
    if (GameObject* warning = self->errerLight.Get()) {
        warning->SetActive(false);
    }
}

} // namespace vesk
