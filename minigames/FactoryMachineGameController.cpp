/*
 * Runs a conveyor round in which boxes must be knocked off by the button of their kind. BoxStream
 * keeps making boxes, the selection trigger tells which box can be hit now, and ButtonClick checks
 * the pressed kind against it. Enough knocks close the panel with a result; a box at the exit
 * trigger ends the round, clears the belt and closes the panel after a shake. SelectIndex and
 * SelectObject describe one box and are set and cleared together.
 */
#include "minigames/FactoryMachineGameController.h"

#include "core/TestCodeManager.h"
#include "minigames/BoxMove.h"
#include "minigames/BoxTrigger.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweens.h"

#include <string>

namespace vesk {

VESK_DEFINE_COMPONENT(FactoryMachineGameController, "FactoryMachineGameController")

void FactoryMachineGameController::Bind(ClassBuilder& b) {
    b.Field("boxTrigger", &FactoryMachineGameController::boxTrigger);
    b.Field("ExitTrigger", &FactoryMachineGameController::ExitTrigger);
    b.Field("BoxList", &FactoryMachineGameController::BoxList);
    b.Method("ButtonClick", &FactoryMachineGameController::ButtonClick);
}

void FactoryMachineGameController::Start() {
    if (BoxTrigger* zone = boxTrigger.Get()) {
        zone->OnEnterEvent.Add(this, &FactoryMachineGameController::BoxTrigger_OnEnterEvent);
        zone->OnExitEnvent.Add(this, &FactoryMachineGameController::BoxTrigger_OnExitEnvent);
    }
    if (BoxTrigger* end = ExitTrigger.Get()) {
        end->OnFailEvent.Add(this, &FactoryMachineGameController::ExitTrigger_OnFailEvent);
    }
}

void FactoryMachineGameController::OnEnable() {
    // The shake of a lost round must not close this new one when it ends.
    shake_.Kill();
    // A killed shake can leave the panel at an odd scale, so the size is set back by hand.
    transform().localScale = Vector3{1, 1, 1};
    won_.Reset();
    bEnd = false;
    defaultSpeed = kStartSpeed;
    defaultTime = kStartGap;
    SelectCount = 0;
    SelectIndex = -1;
    SelectObject = nullptr;
    StartSequence(BoxStream(this));
}

void FactoryMachineGameController::OnDisable() {
    ClearBoxes();
}

void FactoryMachineGameController::ClearBoxes() {
    // TempList also holds boxes that were knocked off and destroyed earlier; their refs no longer
    // resolve and are passed over.
    for (const Ref<GameObject>& ref : TempList) {
        if (GameObject* box = ref.Get()) {
            world().Destroy(box);
        }
    }
    TempList.clear();
    SelectIndex = -1;
    SelectObject = nullptr;
}

Sequence FactoryMachineGameController::BoxStream(FactoryMachineGameController* self) {
    while (!self->bEnd) {
        // The box is made before the step, so the first runs at 100 and is followed by a wait of
        // 0.95 s. Ten steps bring the speed to 200 and the gap to about 0.5 s; from the eleventh
        // box on both stay there.
        self->MakeBox();
        if (self->defaultSpeed < kTopSpeed) {
            self->defaultSpeed += kSpeedStep;
            self->defaultTime -= kGapStep;
        }
        co_await Wait(self->defaultTime);
    }
}

void FactoryMachineGameController::MakeBox() {
    if (BoxList.empty()) {
        return;
    }
    // Draws 0 to 3. A kind without an entry in BoxList makes no box this turn, and the stream
    // simply goes on to its next wait.
    const int kind = world().random().Range(0, kKinds);
    if (static_cast<size_t>(kind) >= BoxList.size()) {
        return;
    }
    GameObject* original = BoxList[static_cast<size_t>(kind)].Get();
    if (!original) {
        return;
    }
    GameObject* box = world().Instantiate(*original, original->parent());
    box->SetName(original->name());
    box->transform().localScale = Vector3{1, 1, 1};
    box->transform().localPosition = Vector3{kSpawnX, kSpawnY, 0};
    if (BoxMove* move = box->GetComponent<BoxMove>()) {
        move->Speed = static_cast<float>(defaultSpeed);
    }
    // Activated last, so whatever runs on activation finds the final place and speed.
    box->SetActive(true);
    TempList.emplace_back(box);
}

void FactoryMachineGameController::BoxTrigger_OnEnterEvent(int name, GameObject* selectObject) {
    SelectIndex = name;
    SelectObject = selectObject;
}

void FactoryMachineGameController::BoxTrigger_OnExitEnvent(int name, GameObject* selectObject) {
    // Boxes can overlap in the zone. If A enters, then B, and then A leaves, the selection is
    // already B and must stay; only the exit of the selected box clears it.
    if (name == SelectIndex && selectObject == SelectObject.Get()) {
        SelectIndex = -1;
        SelectObject = nullptr;
    }
}

void FactoryMachineGameController::ButtonClick(int index) {
    GameObject* box = SelectObject.Get();
    // A lost round takes no more presses: its boxes are gone while the panel shakes.
    if (bEnd || won_.Done() || SelectIndex == -1 || SelectIndex != index || !box) {
        return;
    }
    ++SelectCount;
    // Deselected at once, so a second press before the physics reports the exit cannot count
    // the same box again.
    SelectIndex = -1;
    SelectObject = nullptr;
    // Collider and belt speed go off first, so the knocked box neither touches a trigger again nor
    // keeps its run during the jump.
    if (auto* collider = box->GetComponent<Collider2D>()) {
        collider->SetEnabled(false);
    }
    if (BoxMove* move = box->GetComponent<BoxMove>()) {
        move->Speed = 0;
    }
    Transform& t = box->transform();
    tween::LocalJump(t, t.localPosition + Vector3{0, kKnockHeight, 0}, kKnockPower, 1, kKnockTime);
    Ref<GameObject> knocked = box;
    // The shrink ends at 0.1 + 0.3 = 0.4 s, after the 0.3 s jump, so destroying the box does not
    // cut the jump short. The ref is checked because ClearBoxes may have destroyed the box by
    // then.
    tween::Scale(t, 0.f, kKnockTime).SetDelay(kShrinkDelay).OnComplete([knocked] {
        if (GameObject* b = knocked.Get()) {
            b->world().Destroy(b);
        }
    });

    // Up to the 19th knock the first test returns, so Begin is not called before the win count is
    // reached.
    if (SelectCount < kWinCount || !won_.Begin()) {
        return;
    }
    minigame::LogEvent(world(), minigame::events::kFactoryManagerGame);
    minigame::SetWorkingPose(false);
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->FactoryManagerQuest_MoveComplete(false);
    }
    minigame::ShowResult(languageController::ObjectName::box);
    gameObject().SetActive(false);
}

void FactoryMachineGameController::ExitTrigger_OnFailEvent() {
    // Only the first box at the end loses the round; later ones find it lost already.
    if (bEnd || won_.Done()) {
        return;
    }
    // Set before the boxes go, so BoxStream stops at its next check and presses during the shake
    // are refused.
    bEnd = true;
    ClearBoxes();
    world().log().Info(kFailLog);
    Ref<FactoryMachineGameController> self = this;
    shake_ =
        tween::ShakeScale(transform(), kFailShakeTime, kFailShakeStrength, 10, 90, true).OnComplete([self] {
            if (FactoryMachineGameController* game = self.Get()) {
                minigame::SetWorkingPose(false);
                game->gameObject().SetActive(false);
            }
        });
}

} // namespace vesk
