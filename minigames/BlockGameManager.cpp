/*
 * Drops the key down the block board and gives the reward when it reaches the goal. A block that
 * finishes a slide calls CheckKey; each free step starts a fall whose end calls CheckNext, which
 * checks again. When the goal sensor reports, a landing tween leads to Win, which closes the
 * board, and OnDisable then resets it. Blocks and board share isMove as the lock: a block sets it
 * while sliding and clears it when done.
 */
#include "minigames/BlockGameManager.h"

#include "minigames/BlockObject.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Sensor2D.h"
#include "platform/tween/Tweens.h"

namespace vesk {

VESK_DEFINE_COMPONENT(BlockGameManager, "BlockGameManager")

namespace {
using Item = BlockGameManager::BlockItemType;

bool Sees(RaySensor2D* sensor) {
    // A missing sensor counts as seeing nothing: without a BoxFinder the way is free, without a
    // GoalFinder the goal is not found.
    if (!sensor) {
        return false;
    }
    sensor->Pulse(); // the key's fall may have ended this frame
    return !sensor->DetectedObjects().empty();
}
} // namespace

void BlockGameManager::Bind(ClassBuilder& b) {
    b.Field("ItemType", &BlockGameManager::ItemType);
    b.Field("level", &BlockGameManager::level);
    b.Field("Tutorial", &BlockGameManager::Tutorial);
    b.Field("Level_1Blocks", &BlockGameManager::Level_1Blocks);
    b.Field("Level1KeyObject", &BlockGameManager::Level1KeyObject);
    b.Field("isMove", &BlockGameManager::isMove);
    b.Method("CheckKey", &BlockGameManager::CheckKey);
    b.Method("CheckNext", &BlockGameManager::CheckNext);
}

void BlockGameManager::OnEnable() {
    if (GameObject* hint = Tutorial.Get()) {
        hint->SetActive(true);
    }
}

void BlockGameManager::OnDisable() {
    // The tweens are stopped before the key is put back; one still running would move it away from
    // kKeyStart.
    fall_.Kill();
    landing_.Kill();
    if (GameObject* key = keyObject.Get()) {
        key->transform().localPosition = kKeyStart;
    }
    bFindKey = false;
    // A slide cut short by the close would otherwise leave the board locked for good.
    isMove = false;
}

RaySensor2D* BlockGameManager::Finder(const char* name) const {
    GameObject* key = keyObject.Get();
    GameObject* child = key ? key->FindChild(name) : nullptr;
    return child ? child->GetComponent<RaySensor2D>() : nullptr;
}

void BlockGameManager::CheckNext() {
    CheckKey();
}

void BlockGameManager::CheckKey() {
    if (GameObject* hint = Tutorial.Get()) {
        hint->SetActive(false);
    }
    if (bFindKey) {
        return;
    }
    if (fall_.IsActive()) {
        return; // the fall under way checks again when it ends; a second would drop the key twice
    }
    // Level 0 takes its key only while the board is unlocked, so a block must release isMove
    // before it calls CheckKey. Other levels keep the keyObject already set.
    if (!isMove && level == 0) {
        keyObject = Level1KeyObject;
    }
    GameObject* key = keyObject.Get();
    if (!key || Sees(Finder("BoxFinder"))) {
        return;
    }
    Transform& t = key->transform();
    Ref<BlockGameManager> self = this;
    // One call moves the key one step: from 105 the falls end at 35, -35 and -105. The callback
    // holds a Ref because the component may be gone when the tween ends.
    fall_ = tween::LocalMoveY(t, t.localPosition.y - kStep, kFallTime).OnComplete([self] {
        if (BlockGameManager* game = self.Get()) {
            // Cleared before the next check, so that the guard on an active fall cannot end the
            // chain here.
            game->fall_ = Tween();
            game->CheckNext();
        }
    });
    if (!Sees(Finder("GoalFinder"))) {
        return;
    }
    World& w = world();
    switch (ItemType) {
    case Item::line:
        landing_ = tween::LocalMoveY(t, kLandingY, kFallTime).OnComplete([self] {
            if (BlockGameManager* game = self.Get()) {
                game->Win();
            }
        });
        w.log().Info("열쇠획득!");
        w.Context<DialogueSystem>().SetVariable("isShelf", ScriptValue{false});
        break;
    case Item::sugar:
        w.log().Info("설탕 획득");
        break;
    }
    // Stays set until OnDisable, so the check at the end of the last fall returns without dropping
    // the key further.
    bFindKey = true;
}

void BlockGameManager::Win() {
    // Only the delayed close depends on the board being active; the variable, the saved value and
    // the result follow either way.
    if (gameObject().ActiveInHierarchy()) {
        StartSequence(CloseRoutine(this));
    }
    world().Context<DialogueSystem>().SetVariable("leverQuestItem_2", ScriptValue{1});
    if (GameManager* gm = GameManager::Instance()) {
        gm->data.stringline = 1;
    }
    minigame::ShowResult(languageController::ObjectName::stringLine);
}

Sequence BlockGameManager::CloseRoutine(BlockGameManager* self) {
    co_await Wait(kCloseDelay);
    self->gameObject().SetActive(false);
}

} // namespace vesk
