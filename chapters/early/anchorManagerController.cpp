/*
 * Leads the player and the factory manager on two scripted walks, then plays the submarine
 * departure. For the first walk MoveMove leaves a request, EndConversation picks it up,
 * MoveRoutine raises isMove, and FixedUpdate walks him to TargetPos and clicks QuestMove. For the
 * second SetSubmarin raises isMoveSubmarin, arrival swaps it for CheckPlayer, and StartMarin
 * follows once the manager has stopped and faded. The followers are steered through fields written
 * on PlayerController and FactoryManagerController.
 */
#include "chapters/early/anchorManagerController.h"

#include "chapters/early/FactoryManagerController.h"
#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderers.h"
#include "platform/tween/Tweens.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"
#include "world/QuestCheckerController.h"
#include "world/QuestMovePlayer.h"

#include <algorithm>
#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(anchorManagerController, "anchorManagerController")

namespace {

using Status = GameManager::GameStatus;

FactoryManagerController* ManagerOf(GameObject* o) {
    return o ? o->GetComponent<FactoryManagerController>() : nullptr;
}

void SetScale(Transform& t, float x) {
    t.localScale = Vector3{x, 4, 4};
}

void Play(const Ref<Animator>& animator, const char* state) {
    if (Animator* a = animator.Get()) {
        a->Play(state);
    }
}

float SpeedParam(GameObject* o) {
    Animator* a = o ? o->GetComponent<Animator>() : nullptr;
    // A missing object or animator counts as speed 0, which FixedUpdate reads as standing still.
    return a ? a->GetFloat("speed") : 0;
}

Tween FadeOut(GameObject* o) {
    SpriteRenderer* sprite = o ? o->GetComponent<SpriteRenderer>() : nullptr;
    // Without a sprite the result is an empty Tween that will not report completion; a caller that
    // needs the end checks IsActive.
    return sprite ? tween::Fade(*sprite, 0, 1).SetEase(Ease::Linear) : Tween();
}

} // namespace

void anchorManagerController::Bind(ClassBuilder& b) {
    b.Field("SubmarinCameraPos", &anchorManagerController::SubmarinCameraPos);
    b.Field("QuestMove", &anchorManagerController::QuestMove);
    b.Field("submarinPos", &anchorManagerController::submarinPos);
    b.Field("TargetPos", &anchorManagerController::TargetPos);
    b.Field("FactoryManager", &anchorManagerController::FactoryManager);
    b.Field("Submarin", &anchorManagerController::Submarin);
    b.Field("FactoryManagerBox", &anchorManagerController::FactoryManagerBox);
    b.Field("speed", &anchorManagerController::speed);
    b.Method("SetEmergencyRoomQuest", &anchorManagerController::SetEmergencyRoomQuest);
    b.Method("MoveFactoryManager", &anchorManagerController::MoveFactoryManager);
    b.Method("MoveMove", &anchorManagerController::MoveMove);
    b.Method("SetFarmFriend", &anchorManagerController::SetFarmFriend);
    b.Method("EndConversation", &anchorManagerController::EndConversation);
    b.Method("SetSubmarin", &anchorManagerController::SetSubmarin);
    b.Method("SetInitMove", &anchorManagerController::SetInitMove);
}

void anchorManagerController::Awake() {
    if (!animator) {
        animator = gameObject().GetComponent<Animator>();
    }
}

void anchorManagerController::MoveFactoryManager() {
    if (GameManager* gm = story::GM()) {
        gm->SetCameraTarget(FactoryManager.Get(), 1);
    }
}

void anchorManagerController::MoveMove() {
    if (GameManager* gm = story::GM()) {
        gm->SetCameraTarget(&gameObject(), 1);
    }
    // Only a request: the walk starts when EndConversation sees the flag, so he does not leave in
    // mid-talk.
    isMoveOnConversation = true;
}

void anchorManagerController::SetFarmFriend() {
    if (GameManager* gm = story::GM()) {
        story::Show(gm->FarmFriend.Get(), true);
        gm->bStartFactoryFarmerConversation = true;
    }
}

void anchorManagerController::EndConversation() {
    TestCodeManager* tcm = story::Tcm();
    // The two flags are independent and one call may serve both. Each is cleared on use, so a
    // later conversation does not repeat its step.
    if (isEmergencyRoom) {
        if (tcm) {
            tcm->EscapeQuest_EndAnchorConversation(false);
        }
        if (UIManager* ui = story::Ui()) {
            ui->SetquestUpdate(QuestCheckerController::CheckerType::EmergencyQuest);
        }
        isEmergencyRoom = false;
    }
    if (isMoveOnConversation) {
        if (tcm) {
            tcm->EscapeQuestComplete(false);
        }
        story::SetCollider(FactoryManagerBox.Get(), false);
        // The routine raises isMove a second later, while the colliders and status here change at
        // once, so his talk collider is already off while he waits.
        StartSequence(MoveRoutine(this));
        isMoveOnConversation = false;
        GameObject* talk = gameObject().FindChild("NPCController");
        story::SetCollider(talk ? talk->GetComponent<BoxCollider2D>() : nullptr, false);
        story::SetStatus(Status::DO_FORCE);
    }
}

Sequence anchorManagerController::MoveRoutine(anchorManagerController* self) {
    co_await Wait(1);
    self->isMove = true;
    SetScale(self->transform(), -4);
    Play(self->animator, "walking");
}

bool anchorManagerController::StepToward(GameObject& target) {
    Vector3 at = transform().position();
    const Vector3 to = target.transform().position();
    const float dx = to.x - at.x;
    const float dy = to.y - at.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float step = speed * world().time().deltaTime;
    // The first branch lands exactly on the target instead of overshooting, and also keeps a zero
    // distance out of the division below. Otherwise the step is split by direction: an offset of
    // (3, 4) is 5 long, so a step of 0.1 moves (0.06, 0.08). z is set to 0 either way.
    if (distance <= step || distance == 0) {
        at = Vector3{to.x, to.y, 0};
    } else {
        at = Vector3{at.x + dx / distance * step, at.y + dy / distance * step, 0};
    }
    transform().SetPosition(at);
    // Arrival is measured on x alone, after the step; a height difference still left does not
    // delay it.
    return std::abs(to.x - at.x) <= kArrive;
}

void anchorManagerController::FixedUpdate() {
    PlayerController* player = story::Player();
    FactoryManagerController* manager = ManagerOf(FactoryManager.Get());
    if (isMove) {
        if (player) {
            // Rewritten on every step of this walk, so the player stays attached even if the
            // fields are changed meanwhile.
            player->isFollowAnchor = true;
            player->anchor = &gameObject();
        }
        if (manager) {
            manager->isStartMove = true;
            manager->speed = 1;
        }
        GameObject* target = TargetPos.Get();
        if (!target) {
            // Dropping the flag makes the warning appear once instead of on every fixed step.
            isMove = false;
            world().log().Warning("The anchor man has no walk target");
            return;
        }
        if (StepToward(*target)) {
            world().log().Info("도착");
            Play(animator, "idle");
            if (player) {
                player->Margin = 0.1f;
            }
            if (manager) {
                manager->Margin = 0.1f;
            }
            // Cleared before the click, so the next step neither walks nor presses the door again.
            isMove = false;
            if (QuestMovePlayer* door = QuestMove.Get()) {
                door->Click();
            }
        }
    }
    if (isMoveSubmarin) {
        Play(animator, "walking");
        SetScale(transform(), 4);
        GameObject* target = submarinPos.Get();
        if (!target) {
            isMoveSubmarin = false;
            world().log().Warning("The anchor man has no submarine point");
            return;
        }
        if (StepToward(*target)) {
            Play(animator, "idle");
            if (player) {
                player->Margin = 0.22f;
            }
            if (manager) {
                manager->Margin = 0.22f;
            }
            // He only turns transparent. The object has to stay active, because its FixedUpdate
            // still runs the CheckPlayer stage.
            FadeOut(&gameObject());
            isMoveSubmarin = false;
            CheckPlayer = true;
        }
    }
    if (CheckPlayer) {
        GameManager* gm = story::GM();
        GameObject* playerObject = gm ? gm->Player.Get() : nullptr;
        // Each companion fades once, on the first step that finds its speed at 0; the two sprite
        // flags stop a second fade.
        if (!isPlayerSprite && playerObject && SpeedParam(playerObject) == 0) {
            isPlayerSprite = true;
            FadeOut(playerObject);
        }
        GameObject* fm = FactoryManager.Get();
        if (!isFactoryManagerSprite && SpeedParam(fm) == 0) {
            isFactoryManagerSprite = true;
            // If the manager stops first, the watch goes on for the player; if the player has
            // already faded, it ends here.
            CheckPlayer = !isPlayerSprite;
            Tween fade = FadeOut(fm);
            // The manager's fade is what triggers StartMarin; the player's does not. With no
            // sprite there is no completion to wait for, so the scene starts at once.
            if (fade.IsActive()) {
                Ref<anchorManagerController> self(this);
                fade.OnComplete([self] {
                    if (anchorManagerController* a = self.Get()) {
                        a->StartMarin();
                    }
                });
            } else {
                StartMarin();
            }
        }
        if (isPlayerSprite && isFactoryManagerSprite) {
            CheckPlayer = false;
        }
    }
}

void anchorManagerController::SetSubmarin() {
    isMoveSubmarin = true;
    if (PlayerController* player = story::Player()) {
        // Margin is 1 during the walk and drops to 0.22 for both followers when he arrives.
        player->Margin = 1;
    }
    if (FactoryManagerController* manager = ManagerOf(FactoryManager.Get())) {
        manager->Margin = 1;
    }
    story::SetCollider(FactoryManagerBox.Get(), false);
    GameObject* talk = gameObject().FindChild("NPCController");
    story::SetCollider(talk ? talk->GetComponent<BoxCollider2D>() : nullptr, false);
    if (GameObject* fm = FactoryManager.Get()) {
        GameObject* fmTalk = fm->FindChild("NPCController");
        story::SetCollider(fmTalk ? fmTalk->GetComponent<BoxCollider2D>() : nullptr, false);
        story::SetCollider(fm->GetComponent<BoxCollider2D>(), false);
    }
    story::SetStatus(Status::DO_FORCE);
}

void anchorManagerController::SetInitMove() {
    // The submarine walk does not attach the followers itself; this does it once, with the same
    // values the first walk rewrites on each step.
    if (PlayerController* player = story::Player()) {
        player->isFollowAnchor = true;
        player->anchor = &gameObject();
    }
    if (FactoryManagerController* manager = ManagerOf(FactoryManager.Get())) {
        manager->isStartMove = true;
        manager->speed = 1;
    }
}

void anchorManagerController::StartMarin() {
    if (GameManager* gm = story::GM()) {
        gm->SetCameraTarget(SubmarinCameraPos.Get(), 2);
    }
    world().log().Info("시작!!");
    // Both routines count from the same moment: the submarine's event starts at 2 seconds and the
    // change to the sea comes at 4, which leaves the event 2 seconds.
    StartSequence(SubmarinEventRoutine(this));
    StartSequence(SeaRoutine(this));
}

Sequence anchorManagerController::SubmarinEventRoutine(anchorManagerController* self) {
    co_await Wait(2);
    GameObject* sub = self->Submarin.Get();
    if (Animator* a = sub ? sub->GetComponent<Animator>() : nullptr) {
        a->Play("event");
    }
}

Sequence anchorManagerController::SeaRoutine(anchorManagerController* self) {
    co_await Wait(4);
    (void)self;
    if (UIManager* ui = story::Ui()) {
        ui->SetScenesChangeViewEnable(languageController::SceneTextType::sea);
    }
    if (TestCodeManager* tcm = story::Tcm()) {
        tcm->ShipGameStart();
    }
}

} // namespace vesk
