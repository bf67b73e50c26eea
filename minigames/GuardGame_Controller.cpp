/*
 * Runs a shooting round against guards that come one after another, with four buttons that change
 * places as kills add up. StartGame begins MakeRoutine, which appends clones to EnemyList in spawn
 * order, and Shoot tests its index against the front one. Win ends the round at the last kill; a
 * guard touching the finish ends it through GuardReachedEnd and LossRoutine. isGameStart gates
 * spawning, shooting and the finish trigger. RouteA picks the panel, icons and follow-up stage on
 * both ways out.
 */
#include "minigames/GuardGame_Controller.h"

#include "chapters/late/Part6Stage.h"
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(GuardGame_Controller, "GuardGame_Controller")
VESK_DEFINE_COMPONENT(GuardGame_Guard, "GuardGame_Guard")

namespace {

// Both the number of guards spawned in a round and the kills needed to win, so a win needs the
// whole wave dead.
constexpr int kGuards = 20;

// Any other choice, and a lack of a game manager, counts as route B.
bool RouteA() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->data.isChoiceMember == 1;
}

void Quake(float seconds) {
    GameManager* gm = GameManager::Instance();
    if (CameraEffectController* fx = gm ? gm->cameraEffectController.Get() : nullptr) {
        fx->SetEarthQuake(seconds);
    }
}

void Sound(SoundsManager::SoundsType type) {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(type);
    }
}

// The buttons are interface objects: their place is the anchored position.
Vector2 LocalXY(GameObject* o) {
    if (!o) {
        return {};
    }
    if (auto* rect = o->GetComponent<RectTransform>()) {
        return rect->anchoredPosition();
    }
    const Vector3 p = o->transform().localPosition;
    return {p.x, p.y};
}

void PlaceButton(GameObject* o, Vector2 to) {
    if (!o) {
        return;
    }
    if (auto* rect = o->GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(to);
        return;
    }
    o->transform().localPosition = Vector3{to.x, to.y, 0};
}

// Glides for one second; OutBack runs a little past the target and comes back. The ref is resolved
// on each step, since the button may be destroyed while the tween runs.
void MoveButton(GameObject* o, Vector2 to) {
    if (!o) {
        return;
    }
    Ref<GameObject> ref(o);
    tween::To(
        *o, [ref] { return LocalXY(ref.Get()); }, [ref](Vector2 v) { PlaceButton(ref.Get(), v); }, to, 1)
        .SetEase(Ease::OutBack);
}

GameObject* RoutePanel() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return nullptr;
    }
    return RouteA() ? ui->GunGameUI.Get() : ui->GunGameUI_2.Get();
}

} // namespace

void GuardGame_Controller::Bind(ClassBuilder& b) {
    b.Required("Top", &GuardGame_Controller::Top);
    b.Required("Bottom", &GuardGame_Controller::Bottom);
    b.Required("Left", &GuardGame_Controller::Left);
    b.Required("Right", &GuardGame_Controller::Right);
    b.Required("GaurdTemp", &GuardGame_Controller::GaurdTemp);
    b.Required("BulletList", &GuardGame_Controller::BulletList);
    b.Field("MakeTime", &GuardGame_Controller::MakeTime);
    b.Method("StartGame", &GuardGame_Controller::StartGame);
    b.Method("Shoot", &GuardGame_Controller::Shoot);
    b.Method("AllStop", &GuardGame_Controller::AllStop);
    b.Method("EndGame", &GuardGame_Controller::EndGame);
    b.Method("EndGame_NotDestory", &GuardGame_Controller::EndGame_NotDestory);
}

void GuardGame_Controller::Awake() {
    RecordHome();
}

// Called from Awake and from StartGame, and the first call wins. A later recording could catch the
// buttons in a shuffled layout and make that their home.
void GuardGame_Controller::RecordHome() {
    if (recorded_) {
        return;
    }
    recorded_ = true;
    InitTop = LocalXY(Top.Get());
    InitBottom = LocalXY(Bottom.Get());
    InitLeft = LocalXY(Left.Get());
    InitRight = LocalXY(Right.Get());
}

void GuardGame_Controller::ShowCasings() {
    for (const Ref<GameObject>& casing : BulletList) {
        if (GameObject* c = casing.Get()) {
            c->SetActive(true);
        }
    }
}

// Does not empty the guard lists; EndGame does that. Living guards left in EnemyList would stay at
// the front and have to be shot before the new ones.
void GuardGame_Controller::StartGame() {
    RecordHome();
    shootCount = 0;
    KillCount = 0;
    ShowCasings();
    isGameStart = true;
    MakeCount = 0;
    // Replaces whatever the scene set: each start spawns at one guard per second.
    MakeTime = 1;
    // Ends an earlier spawner first, so a restart does not leave two of them filling EnemyList.
    StopSequence(MakeRoutineEvent);
    MakeRoutineEvent = StartSequence(MakeRoutine(this));
}

Sequence GuardGame_Controller::MakeRoutine(GuardGame_Controller* self) {
    while (self->MakeCount < kGuards && self->isGameStart) {
        co_await Wait(self->MakeTime);
        // The round may have ended during the wait, and no guard may appear after that.
        if (!self->isGameStart) {
            co_return;
        }
        GameObject* templ = self->GaurdTemp.Get();
        if (!templ) {
            co_return;
        }
        GameObject* clone = self->world().Instantiate(*templ, templ->parent());
        clone->transform().localScale = templ->transform().localScale;
        clone->transform().localPosition = templ->transform().localPosition;
        auto* guard = clone->GetComponent<GuardGame_Guard>();
        if (guard) {
            // Draws 0 to 3. This must come before SetUI, which picks the icon by it.
            guard->SelectIndex = self->world().random().Range(0, 4);
            guard->SetUI();
            // Guards get slightly faster: the first runs at 2, the twentieth at 2 + 0.01 * 19 =
            // 2.19.
            guard->speed = 2 + 0.01f * static_cast<float>(self->MakeCount);
        }
        clone->SetActive(true);
        stage::Speed(clone, 1);
        self->EnemyList.emplace_back(clone);
        self->MakeCount++;
    }
}

void GuardGame_Controller::Shoot(int index) {
    if (!isGameStart) {
        return;
    }
    Sound(SoundsManager::SoundsType::gunShot);
    if (PlayerController* pc = stage::Player()) {
        pc->ShootGunHallway();
    }
    // The front of the list is the oldest living guard and the only one that can be hit. With
    // kinds 2 and 1 in line, index 1 misses although the second guard matches.
    GameObject* front = EnemyList.empty() ? nullptr : EnemyList.front().Get();
    auto* guard = front ? front->GetComponent<GuardGame_Guard>() : nullptr;
    if (guard && guard->SelectIndex == index) {
        guard->Dead();
        // A dead guard leaves EnemyList, so the next one becomes the target and AllStop no longer
        // touches it, but it is kept here for EndGame to destroy.
        EnemyListDie.push_back(EnemyList.front());
        EnemyList.erase(EnemyList.begin());
        KillCount++;
        // The layout changes at the second kill and then after every third one up to 17. Only
        // kills count, so a miss never moves the buttons.
        switch (KillCount) {
        case 2:
            ChangeLeftRight_BottomTop();
            break;
        case 5:
            RotateChange();
            break;
        case 8:
            RotateChange2();
            break;
        case 11:
            XChange();
            break;
        case 14:
            XChange_2();
            break;
        case 17:
            XChange_3();
            break;
        default:
            break;
        }
    }
    // Misses use a casing too. CheckBullet reads shootCount before it goes up, so the first shot
    // takes casing 0.
    CheckBullet();
    shootCount++;
    if (KillCount == kGuards) {
        Win();
    }
}

void GuardGame_Controller::CheckBullet() {
    if (BulletList.empty()) {
        return;
    }
    // More shots than casings: the casings are used again from the first, the shot still counts.
    GameObject* casing = BulletList[static_cast<size_t>(shootCount) % BulletList.size()].Get();
    if (!casing) {
        return;
    }
    // The world place is kept for CasingBack, while the jump is reckoned from the local one.
    const Vector3 worldAt = casing->transform().position();
    const Vector3 local = casing->transform().localPosition;
    auto* body = casing->GetComponent<Rigidbody2D>();
    if (body) {
        body->gravityScale = 20;
    }
    Random& rnd = world().random();
    // The upper bounds are left out: a is -20 to 29, b is 50 to 99, c is 3 to 5. From local (10,
    // 40) with a = 5 and b = 60 the casing lands at (15, -20).
    const float a = static_cast<float>(rnd.Range(-20, 30));
    const float b = static_cast<float>(rnd.Range(50, 100));
    const float c = static_cast<float>(rnd.Range(3, 6));
    tween::LocalJump(casing->transform(), Vector3{local.x + a, local.y - b, local.z}, c, 1, 0.1f);
    StartSequence(CasingBack(this, Ref<GameObject>(casing), worldAt));
}

Sequence GuardGame_Controller::CasingBack(GuardGame_Controller*, Ref<GameObject> casing, Vector3 worldAt) {
    // Much longer than the 0.1 s jump, so gravity goes on pulling the casing down for about a
    // second.
    co_await Wait(1.2f);
    GameObject* o = casing.Get();
    if (!o) {
        co_return;
    }
    // Hidden first, then freed of gravity and put back, so the return is not seen and the casing
    // does not fall away from its place. ShowCasings brings it back into view.
    o->SetActive(false);
    if (auto* rb = o->GetComponent<Rigidbody2D>()) {
        rb->gravityScale = 0;
    }
    o->transform().SetPosition(worldAt);
}

// Takes the new places of Top, Bottom, Left and Right in that order. Callers pass home positions
// and not current ones, so a layout does not depend on the one before it.
void GuardGame_Controller::Layout(Vector2 top, Vector2 bottom, Vector2 left, Vector2 right) {
    MoveButton(Top.Get(), top);
    MoveButton(Bottom.Get(), bottom);
    MoveButton(Left.Get(), left);
    MoveButton(Right.Get(), right);
}

// Swaps both pairs: Top with Bottom and Left with Right.
void GuardGame_Controller::ChangeLeftRight_BottomTop() {
    Layout(InitBottom, InitTop, InitRight, InitLeft);
}
// Top goes to the left place, Bottom to the right, Left to the bottom and Right to the top.
void GuardGame_Controller::RotateChange() {
    Layout(InitLeft, InitRight, InitBottom, InitTop);
}
// Brings the four buttons back to their home places, as a glide.
void GuardGame_Controller::RotateChange2() {
    Layout(InitTop, InitBottom, InitLeft, InitRight);
}
void GuardGame_Controller::XChange() {
    Layout(InitLeft, InitRight, InitTop, InitBottom);
}
void GuardGame_Controller::XChange_2() {
    Layout(InitRight, InitLeft, InitBottom, InitTop);
}
// Top and Bottom are at home while Left and Right trade places.
void GuardGame_Controller::XChange_3() {
    Layout(InitTop, InitBottom, InitRight, InitLeft);
}

// Sets the places at once, without the glide of Layout.
void GuardGame_Controller::ResetLayout() {
    PlaceButton(Top.Get(), InitTop);
    PlaceButton(Bottom.Get(), InitBottom);
    PlaceButton(Left.Get(), InitLeft);
    PlaceButton(Right.Get(), InitRight);
}

void GuardGame_Controller::AllStop() {
    isGameStart = false;
    StopSequence(MakeRoutineEvent);
    for (size_t i = 0; i < EnemyList.size(); ++i) {
        auto* guard = EnemyList[i] ? EnemyList[i]->GetComponent<GuardGame_Guard>() : nullptr;
        if (!guard) {
            continue;
        }
        guard->bMove = false;
        guard->DisableUI();
        // The front guard is not set to idle: on a loss it is normally the one at the finish,
        // which plays "shooting" right after this call.
        if (i > 0) {
            guard->setIdle();
        }
    }
}

// The full cleanup, used on a loss: living and dead guards and their icons go, then casings and
// buttons are reset. Win calls just the second half, so the bodies stay in place and in
// EnemyListDie.
void GuardGame_Controller::EndGame() {
    for (auto* list : {&EnemyList, &EnemyListDie}) {
        for (const Ref<GameObject>& o : *list) {
            if (GameObject* g = o.Get()) {
                if (auto* guard = g->GetComponent<GuardGame_Guard>()) {
                    guard->DisableUI();
                }
                world().Destroy(g);
            }
        }
        list->clear();
    }
    EndGame_NotDestory();
}

void GuardGame_Controller::EndGame_NotDestory() {
    ShowCasings();
    ResetLayout();
}

void GuardGame_Controller::Win() {
    // Cleared at once, so no further shot or finish contact counts while the rest of the win runs.
    isGameStart = false;
    GameManager* gm = GameManager::Instance();
    if (gm) {
        gm->gameStatus = GameManager::GameStatus::NOTING;
    }
    UIManager* ui = UIManager::Instance();
    if (GameObject* panel = RoutePanel()) {
        panel->SetActive(false);
    }
    const bool routeA = RouteA();
    if (routeA) {
        stage::SetRouteACounter(world(), 23);
    } else {
        stage::SetRouteBCounter(world(), 27);
    }
    GameObject* companion = ui ? (routeA ? ui->Part6_Cult.Get() : ui->Part6_2Hardware.Get()) : nullptr;
    stage::CompanionTalk(companion);
    if (routeA) {
        stage::Play(companion, "idle");
    } else if (ui) {
        stage::Play(ui->Part6_2Hardware.Get(), "idle");
        stage::Play(ui->Part6_2LamptownManager.Get(), "idle");
    }
    if (PlayerController* pc = stage::Player()) {
        pc->SetForceIdle();
    }
    // AllStop stops the spawner's sequence and no other, so the camera move goes on after it.
    StartSequence(WinCamera(this));
    AllStop();
    EndGame_NotDestory();
    world().log().Info("총쏘기 성공");
}

Sequence GuardGame_Controller::WinCamera(GuardGame_Controller*) {
    // Fifty steps add 0.3 to screenX, take 2.5 off the lens size and 0.025 off screenY, over half
    // a second or a little more. The fixed values afterwards end the move with a jump, whatever
    // the camera started from.
    for (int i = 0; i < 50; ++i) {
        GameManager* gm = GameManager::Instance();
        if (VirtualCamera* cam = gm ? gm->virtualCamera.Get() : nullptr) {
            cam->screenX += 0.006f;
            cam->lensOrthographicSize -= 0.05f;
            cam->screenY -= 0.0005f;
        }
        co_await Wait(0.01f);
    }
    GameManager* gm = GameManager::Instance();
    if (VirtualCamera* cam = gm ? gm->virtualCamera.Get() : nullptr) {
        cam->screenX = 0.5f;
        cam->lensOrthographicSize = 5;
        cam->screenY = 0.53f;
    }
}

void GuardGame_Controller::GuardReachedEnd(GameObject& guard) {
    // Comes first, as it clears isGameStart: a second guard at the finish can then not start
    // another loss.
    AllStop();
    StartSequence(LossRoutine(this, Ref<GameObject>(&guard)));
}

Sequence GuardGame_Controller::LossRoutine(GuardGame_Controller* self, Ref<GameObject>) {
    // The shot sounds at 0.2 s, the player falls at 0.4 s and the stage is started again at 1.9 s.
    co_await Wait(0.2f);
    Sound(SoundsManager::SoundsType::gunShot);
    co_await Wait(0.2f);
    if (PlayerController* pc = stage::Player()) {
        pc->Dead_2();
    }
    Quake(0.2f);
    co_await Wait(1.5f);
    const bool routeA = RouteA();
    if (GameObject* panel = RoutePanel()) {
        panel->SetActive(false);
    }
    // Cleans up before the hallway stage is started, so that begins with empty guard lists and the
    // buttons at home.
    self->EndGame();
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        if (routeA) {
            tcm->StartPart6_Hallway4(true);
        } else {
            tcm->StartPart6_2_Hallway4(true);
        }
    }
}

// ---------------------------------------------------------------- the guard

void GuardGame_Guard::Bind(ClassBuilder& b) {
    b.Field("_Controller", &GuardGame_Guard::_Controller);
    b.Field("bMove", &GuardGame_Guard::bMove);
    b.Field("speed", &GuardGame_Guard::speed);
    b.Field("SelectIndex", &GuardGame_Guard::SelectIndex);
    b.Plays("", {"run", "idle", "dead", "shooting"});
}

void GuardGame_Guard::Awake() {
    animator = gameObject().GetComponent<Animator>();
    if (Animator* a = animator.Get()) {
        a->Play("run");
    }
}

void GuardGame_Guard::FixedUpdate() {
    if (bMove) {
        // Runs left in local space, so speed 2 covers two local units per second. Once stopped,
        // the animator's speed is held at 0 on each step.
        transform().localPosition.x -= speed * world().time().deltaTime;
    } else if (Animator* a = animator.Get()) {
        a->SetFloat("speed", 0);
    }
}

void GuardGame_Guard::OnTriggerEnter2D(Collider2D& other) {
    if (reached_ || !other.CompareTag("Finish")) {
        return;
    }
    GuardGame_Controller* controller = _Controller.Get();
    if (!controller || !controller->isGameStart) {
        return;
    }
    // Keeps one guard from reporting twice.
    reached_ = true;
    // Must run before "shooting" is played: AllStop sets guards behind the front one to idle and
    // would overwrite the shot if this guard were among them.
    controller->GuardReachedEnd(gameObject());
    if (Animator* a = animator.Get()) {
        a->Play("shooting");
    }
    bMove = false;
}

void GuardGame_Guard::SetUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    GameObject* icon = RouteA() ? ui->GetGunIconUI(&gameObject(), SelectIndex)
                                : ui->GetGunIconUI_2(&gameObject(), SelectIndex);
    UiTarget = icon;
    if (icon) {
        icon->SetActive(true);
    }
}

// May run more than once for a guard, at death and again in EndGame; the reset ref makes later
// calls do nothing.
void GuardGame_Guard::DisableUI() {
    if (GameObject* icon = UiTarget.Get()) {
        world().Destroy(icon);
    }
    UiTarget.Reset();
}

void GuardGame_Guard::setIdle() {
    if (Animator* a = animator.Get()) {
        a->Play("idle");
    }
}

void GuardGame_Guard::Dead() {
    bMove = false;
    if (Animator* a = animator.Get()) {
        a->Play("dead");
    }
    Quake(0.2f);
    // Replaces the scale outright; the negative x mirrors the body.
    transform().localScale = Vector3{-4, 4, 4};
    DisableUI();
}

} // namespace vesk
