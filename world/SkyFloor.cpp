/*
 * Ends a climb when the player touches its trigger. Both outcomes first set the game status to
 * DO_FORCE; then either a scene change to the lighthouse starts, or WalkOn fades the player out,
 * moves them to EndPos, fades them in and gives control back. WalkOn's waits match the lengths of
 * its tweens, so the two have to be changed together.
 */
#include "world/SkyFloor.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderers.h"
#include "platform/tween/Tweens.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SkyFloor, "SkyFloor")

namespace {

SpriteRenderer* PlayerSprite() {
    GameManager* gm = GameManager::Instance();
    GameObject* player = gm ? gm->Player.Get() : nullptr;
    return player ? player->GetComponent<SpriteRenderer>() : nullptr;
}

} // namespace

void SkyFloor::Bind(ClassBuilder& b) {
    b.Field("isLadder", &SkyFloor::isLadder);
    b.Field("EndPos", &SkyFloor::EndPos);
}

void SkyFloor::Start() {
    isEnter = false;
    if (auto* box = gameObject().GetComponent<BoxCollider2D>()) {
        // Starts as a trigger so the climbing player can pass through it; WalkOn makes it solid
        // afterwards.
        box->isTrigger = true;
    }
}

void SkyFloor::OnTriggerEnter2D(Collider2D& other) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !other.CompareTag("player") || isEnter) {
        return;
    }
    gm->gameStatus = GameManager::GameStatus::DO_FORCE;
    if (isLadder) {
        gm->roomPosition = GameManager::RoomPosition::LightHouse;
        if (UIManager* ui = UIManager::Instance()) {
            ui->SetScenesChangeViewEnable(languageController::SceneTextType::LightHouse, EndPos.Get(), 8);
        }
        return;
    }
    StartSequence(WalkOn(this));
    // Stays set after the walk, so later contacts do not start WalkOn again.
    isEnter = true;
}

Sequence SkyFloor::WalkOn(SkyFloor* self) {
    GameManager* gm = GameManager::Instance();
    PlayerController* pc = gm ? gm->playerController.Get() : nullptr;
    if (Animator* animator = pc ? pc->animator.Get() : nullptr) {
        // Stops the walking animation's speed input before the fade.
        animator->SetFloat("speed", 0);
    }
    if (SpriteRenderer* sprite = PlayerSprite()) {
        tween::Fade(*sprite, 0, 1);
    }
    co_await Wait(1);
    if (GameObject* player = gm ? gm->Player.Get() : nullptr) {
        if (Transform* end = self->EndPos.Get()) {
            // Runs while the sprite is faded out. Without an EndPos the move is skipped, but the
            // waits and the release still follow.
            tween::Move(player->transform(), end->position(), 2).SetEase(Ease::Linear);
        }
        player->transform().localScale = {-4, 4, 4};
    }
    if (pc) {
        pc->SetForceIdle();
    }
    // Lasts as long as the 2 s move, so the fade-in begins at the destination, 3 s after the
    // start.
    co_await Wait(2);
    if (SpriteRenderer* sprite = PlayerSprite()) {
        tween::Fade(*sprite, 1, 1);
    }
    co_await Wait(1);
    if (auto* box = self->gameObject().GetComponent<BoxCollider2D>()) {
        // Now solid, the floor can carry the player; this comes before the vertical-only mode
        // ends.
        box->isTrigger = false;
    }
    if (pc) {
        pc->SetRatationFreeze();
        pc->OnlyVertical = false;
    }
    if (gm) {
        // Reached 4 s after contact, once the player is visible again; this ends the DO_FORCE set
        // on entry.
        gm->gameStatus = GameManager::GameStatus::NOTING;
    }
}

} // namespace vesk
