/*
 * Runs a puzzle in which shuffled parts must each be dropped on the slot with their own number.
 * Parts report through onReported; once all have done so, MakeRandom spreads them over the slots,
 * and later openings shuffle straight away because ddmCount is kept. Each drop reaches
 * CheckComplete, which refreshes the grey effect and, when all parts are in place, starts Repair.
 * After the shake, Report closes the panel with a delay and announces the result. bComplete means
 * the shuffle is over, while solved_ guards the single repair.
 */
#include "minigames/DragLineGameController.h"

#include "core/TestCodeManager.h"
#include "minigames/RandomDrag.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteEffects.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/DragDrop.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(DragLineGameController, "DragLineGameController")

namespace {
// Gives null for a missing object as well as a missing component, so callers can skip incomplete
// entries with one test.
DragDropItem* ItemOf(const Ref<GameObject>& part) {
    GameObject* o = part.Get();
    return o ? o->GetComponent<DragDropItem>() : nullptr;
}
} // namespace

void DragLineGameController::Bind(ClassBuilder& b) {
    b.Field("BG", &DragLineGameController::BG);
    b.Field("TopObject", &DragLineGameController::TopObject);
    b.Required("objectList", &DragLineGameController::objectList);
    b.Required("PanelList", &DragLineGameController::PanelList);
    b.Method("MakeRandom", &DragLineGameController::MakeRandom);
    b.Method("CheckEffect", &DragLineGameController::CheckEffect);
    b.Method("CheckComplete", &DragLineGameController::CheckComplete);
    b.Method("DragLineGameController_OnGetDDMEventHandler",
             &DragLineGameController::DragLineGameController_OnGetDDMEventHandler);
}

void DragLineGameController::OnEnable() {
    bComplete = false;
    checkCount = 0;
    solved_.Reset();
    for (const Ref<GameObject>& part : objectList) {
        if (DragDropItem* item = ItemOf(part)) {
            item->onReported.Add(this, &DragLineGameController::DragLineGameController_OnGetDDMEventHandler);
        }
    }
    // From the second opening on, the parts reported long ago.
    if (ddmCount >= static_cast<int>(objectList.size())) {
        MakeRandom();
    }
}

void DragLineGameController::OnDisable() {
    for (const Ref<GameObject>& part : objectList) {
        if (DragDropItem* item = ItemOf(part)) {
            item->onReported.Remove(this,
                                    &DragLineGameController::DragLineGameController_OnGetDDMEventHandler);
        }
    }
}

void DragLineGameController::DragLineGameController_OnGetDDMEventHandler() {
    ddmCount++;
    // Tests for equality, so the shuffle starts on the last part's report and a surplus report
    // does not shuffle again.
    if (ddmCount == static_cast<int>(objectList.size())) {
        MakeRandom();
    }
}

// Fills cubeList with every value from min to max - 1 once, in random order, by drawing again on a
// repeat: for 0 to 3 the draws 2, 2, 0, 1 leave 2, 0, 1. A list that already has values is left
// alone, which is why MakeRandom clears it first.
void DragLineGameController::CreateUnDuplicateRandom(int min, int max) {
    if (!cubeList.empty() || max <= min) {
        return;
    }
    // Counted from min: asking for max values of a range shorter than max would never end.
    const auto wanted = static_cast<size_t>(max - min);
    Random& random = world().random();
    while (cubeList.size() < wanted) {
        const int n = random.Range(min, max);
        if (std::find(cubeList.begin(), cubeList.end(), n) == cubeList.end()) {
            cubeList.push_back(n);
        }
    }
}

void DragLineGameController::MakeRandom() {
    // The shuffle's drops reach CheckComplete like the player's; they only grey the parts.
    bComplete = false;
    cubeList.clear();
    CreateUnDuplicateRandom(0, kSlots);
    const size_t parts = std::min(objectList.size(), cubeList.size());
    for (size_t i = 0; i < parts; ++i) {
        GameObject* part = objectList[i].Get();
        if (RandomDrag* drag = part ? part->GetComponent<RandomDrag>() : nullptr) {
            // Drawn values start at 0 and slot ids at 1, so a first value of 2 sends the first
            // part to SlotId(3).
            drag->SetRandom(SlotId(static_cast<size_t>(cubeList[i]) + 1));
        }
    }
    // From here on drops count towards the solution. Only the effect is refreshed now, so a
    // shuffle that happens to put every part in place does not repair the radio by itself; that
    // takes a further drop.
    bComplete = true;
    CheckEffect();
}

// The parts are expected to share one manager, so the first one found answers for all slots.
// Without any, CheckEffect changes nothing and AllInPlace is false.
DragDropManager* DragLineGameController::Kit() const {
    for (const Ref<GameObject>& part : objectList) {
        if (DragDropItem* item = ItemOf(part)) {
            if (DragDropManager* kit = item->Manager()) {
                return kit;
            }
        }
    }
    return nullptr;
}

size_t DragLineGameController::CheckedSlots() const {
    return std::min(PanelList.size(), objectList.size());
}

void DragLineGameController::CheckEffect() {
    DragDropManager* kit = Kit();
    if (!kit) {
        return;
    }
    for (size_t n = 1; n <= CheckedSlots(); ++n) {
        GameObject* part = objectList[n - 1].Get();
        if (StoneEffect* stone = part ? part->GetComponent<StoneEffect>() : nullptr) {
            // The effect on part n follows slot n: if slot 2 holds part 3, part 2 is grey, and it
            // clears when slot 2 holds part 2.
            stone->SetEnabled(kit->ObjectOnSlot(SlotId(n)) != PartName(n));
        }
    }
}

bool DragLineGameController::AllInPlace() const {
    DragDropManager* kit = Kit();
    // With no slots to check the loop below would run zero times and report success, so an empty
    // setup is refused here.
    if (!kit || CheckedSlots() == 0) {
        return false;
    }
    for (size_t n = 1; n <= CheckedSlots(); ++n) {
        if (kit->ObjectOnSlot(SlotId(n)) != PartName(n)) {
            return false;
        }
    }
    return true;
}

void DragLineGameController::CheckComplete() {
    CheckEffect();
    checkCount++;
    if (!bComplete || !AllInPlace()) {
        return;
    }
    // A part dropped back on its own slot during the shake must not repair the radio twice.
    if (solved_.Begin()) {
        Repair();
    }
}

void DragLineGameController::Repair() {
    minigame::Sound(SoundsManager::SoundsType::Radio);
    GameObject* bg = BG.Get();
    if (!bg) {
        Report();
        return;
    }
    // The callback holds a Ref rather than a bare this, so a controller that is gone when the
    // shake ends is skipped.
    Ref<DragLineGameController> self = this;
    shake_ = tween::ShakeScale(bg->transform(), kShakeTime, kShakeStrength, 10, 90, true)
                 .SetEase(Ease::OutBounce)
                 .OnComplete([self] {
                     if (DragLineGameController* game = self.Get()) {
                         game->Report();
                     }
                 });
}

// Starting the close routine does not hold up the rest: the manager call, the popup and the event
// follow at once, while the panel stays open for kCloseDelay.
void DragLineGameController::Report() {
    // Closed during the shake the radio still counts as repaired; there is just nothing to close.
    if (gameObject().ActiveInHierarchy()) {
        StartSequence(CloseRoutine(this));
    }
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->GetRaido();
    }
    minigame::ShowResult(languageController::ObjectName::Radio);
    minigame::LogEvent(world(), minigame::events::kRadio);
}

Sequence DragLineGameController::CloseRoutine(DragLineGameController* self) {
    co_await Wait(kCloseDelay);
    // Hiding the panel leads to OnDisable, which takes this controller off every part's report
    // event until the next opening.
    self->gameObject().SetActive(false);
}

} // namespace vesk
