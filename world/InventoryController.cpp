/*
 * Fills the bag panel from the item counters in the game's data record and fades the result in.
 * Opening runs SetData, which blanks the slots, assigns held items to them in order and starts one
 * of two reveal sequences, for a filled or an empty bag. Opening and closing also pair up through
 * CheckEffect, which remembers in setRain whether the rain has to be given back. Closing moves the
 * bag tutorial from stage 1 to 2 and resumes the conversation.
 */
#include "world/InventoryController.h"

#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "presentation/CameraEffectController.h"
#include "presentation/UIManager.h"
#include "world/InventoryItem.h"

namespace vesk {

VESK_DEFINE_COMPONENT(InventoryController, "InventoryController")

namespace {
using Item = InventoryController::ItemType;
using D = GameManager::Data;

// The data record's counter of each item, in item order.
constexpr int D::*kCounters[] = {
    &D::spoon,         &D::stringline,     &D::Brokenparts,    &D::Letter,
    &D::ChurchPass,    &D::FarmPass,       &D::Lamptownbrooch, &D::wateringCan,
    &D::Map,           &D::Accesscard,     &D::FactoryBrooch,  &D::engineerBrooch,
    &D::sleepingpill,  &D::slpeepingJuice, &D::SubmarinKey,    &D::Juice,
    &D::FulltimeFamer, &D::FactoryPill,    &D::PillRecipe,     &D::DroneBook,
};
// Checks the length only. The order must match ItemType by hand, since SetData uses the item's
// number as the index here: Letter is 3, so entry 3 must be the Letter counter.
static_assert(std::size(kCounters) == InventoryController::kItemTypes);

constexpr float kRevealDelay = 0.2f;
constexpr float kFadeSeconds = 1;
constexpr float kSlotGap = 0.1f;
const Color kClear{0, 0, 0, 0};
const Color kBackground{0, 0, 0, 1};
const Color kName{0.78f, 0.78f, 0.78f, 1};
const Color kIcon{1, 1, 1, 1};

CameraEffectController* Effects() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->cameraEffectController.Get() : nullptr;
}

// Stops a fade left over from an earlier opening, then sets the colour.
template <typename G>
void ResetColor(G* graphic) {
    if (graphic) {
        tween::Kill(*graphic);
        graphic->color = kClear;
    }
}

template <typename G>
void FadeTo(G* graphic, Color to) {
    if (graphic) {
        tween::ColorTo(*graphic, to, kFadeSeconds);
    }
}
} // namespace

void InventoryController::Bind(ClassBuilder& b) {
    b.Field("InventoryNoting", &InventoryController::InventoryNoting);
    b.Field("InventoryItems", &InventoryController::InventoryItems);
    b.Method("SetData", &InventoryController::SetData);
    b.Method("CheckEffect", &InventoryController::CheckEffect);
}

void InventoryController::OnEnable() {
    SetData();
    CheckEffect(true);
    if (UIManager* ui = UIManager::Instance(); ui && ui->BagTutorial) {
        ui->BagTutorial->SetActive(false);
    }
}

void InventoryController::OnDisable() {
    // However the bag closes, the rain it took on opening comes back.
    CheckEffect(false);
    GameManager* gm = GameManager::Instance();
    // Stage 1 is the one closing that has work to do; at another stage the rest is skipped, so the
    // conversation isn't unpaused by an ordinary closing.
    if (!gm || gm->BagTutorial != 1) {
        return;
    }
    // Moved on and stored before CheckUI runs, so the UI refresh comes after the new stage is in
    // place.
    gm->BagTutorial = 2;
    SaveManager::Store(world()).SetInt("BagTutorial", gm->BagTutorial);
    UIManager* ui = UIManager::Instance();
    if (ui) {
        ui->CheckUI();
    }
    // The tutorial paused the conversation that asked for the bag.
    world().Context<DialogueSystem>().Unpause();
    if (ui && ui->BlockEmpty) {
        ui->BlockEmpty->SetActive(false);
    }
}

void InventoryController::SetData() {
    // A reveal still running from an earlier call would go on activating slots while they are
    // being reassigned.
    StopSequence(reveal_);
    if (GameObject* empty = InventoryNoting.Get()) {
        empty->SetActive(false);
    }
    transform().SetAsLastSibling();

    std::vector<Ref<InventoryItem>> slots;
    for (const Ref<InventoryItem>& ref : InventoryItems) {
        InventoryItem* slot = ref.Get();
        if (!slot) {
            continue;
        }
        // Blanks the slot on two levels: SetDisable hides its name and icon, and the next line
        // hides the slot itself. setData brings back the first, FillRoutine the second.
        slot->SetDisable();
        slot->gameObject().SetActive(false);
        ResetColor(slot->GetComponent<Image>());
        ResetColor(slot->InventoryText.Get());
        ResetColor(slot->InventoryImage.Get());
        // Null references are skipped above, so this list has no gaps and items move up into the
        // next usable slot.
        slots.push_back(ref);
    }

    const GameManager* gm = GameManager::Instance();
    const D fresh{};
    const D& data = gm ? gm->data : fresh;
    size_t filled = 0;
    for (int type = 0; type < kItemTypes; ++type) {
        // A counter decides only whether the item appears, not how often. With spoon 1, Letter 2
        // and Map 1, the first three slots show Spoon, Letter and Map.
        if (data.*kCounters[type] == 0) {
            continue;
        }
        if (filled == slots.size()) {
            // Content with too few slots: show what fits rather than read past the list.
            world().log().Warning("InventoryController: " + std::to_string(slots.size()) +
                                  " slots are too few for the items held");
            break;
        }
        slots[filled++]->setData(static_cast<Item>(type));
    }
    // Drops the slots that got no item, so FillRoutine leaves them hidden.
    slots.resize(filled);
    reveal_ = filled == 0 ? StartSequence(EmptyRoutine(this)) : StartSequence(FillRoutine(slots));
}

// The list is taken by value because the sequence outlives SetData, whose own vector is gone after
// the first wait. Slots start 0.1 seconds apart and fade for 1 second, so the fades overlap: the
// third starts about 0.4 seconds after opening and ends at about 1.4.
Sequence InventoryController::FillRoutine(std::vector<Ref<InventoryItem>> slots) {
    co_await Wait(kRevealDelay);
    for (const Ref<InventoryItem>& ref : slots) {
        if (InventoryItem* slot = ref.Get()) {
            slot->gameObject().SetActive(true);
            FadeTo(slot->GetComponent<Image>(), kBackground);
            FadeTo(slot->InventoryText.Get(), kName);
            FadeTo(slot->InventoryImage.Get(), kIcon);
        }
        co_await Wait(kSlotGap);
    }
}

// Waits as long as the filled case does before showing the empty view. Without a child "Text" the
// view still appears, just without a fade.
Sequence InventoryController::EmptyRoutine(InventoryController* self) {
    co_await Wait(kRevealDelay);
    if (GameObject* empty = self->InventoryNoting.Get()) {
        empty->SetActive(true);
        GameObject* label = empty->FindChild("Text");
        FadeTo(label ? label->GetComponent<Text>() : nullptr, kName);
    }
    co_await Wait(kSlotGap);
}

void InventoryController::CheckEffect(bool flag) {
    CameraEffectController* fx = Effects();
    if (flag) {
        // Records a debt only if it was raining, so closing the bag in dry weather doesn't start
        // rain.
        setRain = fx && fx->isRain;
        if (setRain) {
            fx->SetRain(false);
        }
        return;
    }
    if (setRain) {
        // Cleared before the rain returns, so a second closing call does nothing.
        setRain = false;
        if (fx) {
            fx->SetRain(true);
        }
    }
}

} // namespace vesk
