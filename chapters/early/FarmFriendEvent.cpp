#include "chapters/early/FarmFriendEvent.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderers.h"

namespace vesk {

VESK_DEFINE_COMPONENT(FarmFriendEvent, "FarmFriendEvent")

void FarmFriendEvent::Bind(ClassBuilder& b) {
    b.Field("Speed", &FarmFriendEvent::Speed);
    b.Method("SetEscape", &FarmFriendEvent::SetEscape);
    b.Method("SetDontEescape", &FarmFriendEvent::SetDontEescape);
    b.Method("EndConversation", &FarmFriendEvent::EndConversation);
}

void FarmFriendEvent::Awake() {
    if (!animator) {
        animator = gameObject().GetComponent<Animator>();
    }
}

void FarmFriendEvent::SetEscape() {
    if (GameManager* gm = story::GM()) {
        gm->data.isEscapeShip = 1;
        gm->SaveNormalData();
    }
}

void FarmFriendEvent::SetDontEescape() {
    if (GameManager* gm = story::GM()) {
        gm->data.isEscapeShip = 2;
        gm->SaveNormalData();
    }
}

void FarmFriendEvent::EndConversation() {
    GameManager* gm = story::GM();
    if (TestCodeManager* tcm = story::Tcm(); tcm && gm) {
        if (gm->data.isEscapeShip == 1) {
            tcm->StartEscapeQuest(false);
        } else {
            tcm->StartFactoryEscapeQuest(false);
        }
    }
    transform().localScale = Vector3{4, 4, 4};
    if (Animator* a = animator.Get()) {
        a->Play("move");
    }
    isMove = true;
    story::SetStatus(GameManager::GameStatus::NOTING);
}

void FarmFriendEvent::Update() {
    if (!isMove) {
        // He waits with the question only once the computer quest is done and until the route is
        // taken; a restart later on must not offer the branch again.
        // Before the computer quest is done he stays out of sight but keeps watching, so that the
        // quest's end in play brings him in without a restart.
        GameManager* gm = story::GM();
        if (gm && gm->data.isEscapeShip >= 1) {
            gameObject().SetActive(false);
            return;
        }
        const bool waits = !gm || gm->GameIndex >= kBranchIndex;
        if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) {
            sprite->SetEnabled(waits);
        }
        story::Show(gameObject().FindChild("NPCController"), waits);
        return;
    }
    transform().localPosition.x -= Speed * world().time().deltaTime;
    if (transform().localPosition.x < kGoneX) {
        isMove = false;
        gameObject().SetActive(false);
    }
}

} // namespace vesk
