/*
 * Runs a box-sorting board and the return of the character hidden during it. Enabling deals the
 * boxes to their starting slots; each slide then calls CheckGame, which reads the board from the
 * slots' children and keeps no separate record. The first sorted result begins solved_, restores
 * the character and starts the delayed talk that closes the panel. OnDisable uses the same guard
 * to tell an abandoned board from a finished one.
 */
#include "minigames/SugarGameManager.h"

#include "minigames/SugarFindController.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderers.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SugarGameManager, "SugarGameManager")

namespace {
void Deal(const std::vector<Ref<GameObject>>& boxes, const std::vector<Ref<GameObject>>& slots) {
    // Boxes and slots are paired by index, so 4 boxes and 3 slots place the first 3. A pair with
    // an empty reference is skipped.
    for (size_t i = 0; i < boxes.size() && i < slots.size(); ++i) {
        GameObject* box = boxes[i].Get();
        GameObject* slot = slots[i].Get();
        if (!box || !slot) {
            continue;
        }
        box->SetParent(slot);
        // Also clears the offset of a box whose slide was cut short by the last close.
        box->transform().localPosition = Vector3{};
        if (auto* controller = box->GetComponent<SugarFindController>()) {
            // The sensors still ignore the slot the box stood in before, so they are set again
            // after the move.
            controller->setSensor();
        }
    }
}

// A slot passes when it holds a box whose name is not `wrongKind`.
bool Holds(const Ref<GameObject>& slot, std::string_view wrongKind) {
    GameObject* s = slot.Get();
    // Just the first child is examined, and a name other than wrongKind passes, not only the
    // expected one.
    return s && !s->children().empty() && s->children().front()->name() != wrongKind;
}

// The manager's own 2D box collider, else that of his talk trigger.
BoxCollider2D* TalkCollider(GameObject& character) {
    if (auto* own = character.GetComponent<BoxCollider2D>()) {
        return own;
    }
    GameObject* talk = character.FindChild("NPCController");
    return talk ? talk->GetComponent<BoxCollider2D>() : nullptr;
}
} // namespace

void SugarGameManager::Bind(ClassBuilder& b) {
    b.Field("Tutorial", &SugarGameManager::Tutorial);
    b.Field("WarehouseManager", &SugarGameManager::WarehouseManager);
    b.Field("LeftObjectList", &SugarGameManager::LeftObjectList);
    b.Field("RightObjectList", &SugarGameManager::RightObjectList);
    b.Required("LeftPosList", &SugarGameManager::LeftPosList);
    b.Required("RightPosList", &SugarGameManager::RightPosList);
    b.Method("CheckGame", &SugarGameManager::CheckGame);
}

void SugarGameManager::OnEnable() {
    solved_.Reset();
    if (GameObject* hint = Tutorial.Get()) {
        hint->SetActive(true);
    }
    Deal(LeftObjectList, LeftPosList);
    Deal(RightObjectList, RightPosList);
    // A slide killed by closing never reaches its callback, so the flag could otherwise stay false
    // and block the new opening.
    isMove = true;
}

void SugarGameManager::OnDisable() {
    // Closed before the boxes were sorted: the manager the opener hid must not stay gone, or he
    // could never be talked to again.
    if (!solved_.Done()) {
        ShowManager(true);
        if (GameManager* gm = GameManager::Instance(); gm && gm->playerController) {
            gm->playerController->SetWorkingMotion(false);
        }
    }
}

bool SugarGameManager::Sorted() const {
    // Without this an empty list would skip the loop and count as sorted.
    if (LeftPosList.empty()) {
        return false;
    }
    for (size_t i = 0; i < LeftPosList.size(); ++i) {
        if (!Holds(LeftPosList[i], kNotLeft)) {
            return false;
        }
        // The columns are compared by row: with 3 left slots and 2 right ones, row index 2 fails
        // and the board cannot be sorted.
        if (i >= RightPosList.size() || !Holds(RightPosList[i], kNotRight)) {
            return false;
        }
    }
    return true;
}

void SugarGameManager::CheckGame() {
    if (GameObject* hint = Tutorial.Get()) {
        hint->SetActive(false);
    }
    // Sorted is tested first so that an unfinished board does not use up the guard. A slide checks
    // at its start and its end, and Begin lets the first success through alone.
    if (!Sorted() || !solved_.Begin()) {
        return;
    }
    minigame::LogEvent(world(), minigame::events::kSugarFind);
    if (GameManager* gm = GameManager::Instance(); gm && gm->playerController) {
        gm->playerController->SetWorkingMotion(false);
    }
    ShowManager(true);
    if (gameObject().ActiveInHierarchy()) {
        StartSequence(TalkRoutine(this));
    }
}

void SugarGameManager::ShowManager(bool shown) {
    GameObject* man = WarehouseManager.Get();
    if (!man) {
        return;
    }
    if (auto* sprite = man->GetComponent<SpriteRenderer>()) {
        // The sprite and collider are switched rather than the object, so it stays active while
        // out of sight.
        sprite->SetEnabled(shown);
    }
    if (BoxCollider2D* box = TalkCollider(*man)) {
        box->SetEnabled(shown);
    }
}

Sequence SugarGameManager::TalkRoutine(SugarGameManager* self) {
    // The 0.5 s wait outlasts the 0.2 s slide, so the last box can settle before the panel closes.
    co_await Wait(kTalkDelay);
    GameObject* man = self->WarehouseManager.Get();
    self->world().Context<DialogueSystem>().StartConversation(kTalk, man ? &man->transform() : nullptr);
    self->gameObject().SetActive(false);
}

} // namespace vesk
