/*
 * Moves the player, picks its animator poses and tracks whether it is hidden, grounded or pushing
 * the wagon. FixedUpdate is a chain of modes in order of priority: forced walking, following an
 * anchor, scripted crawling or edging, then joystick control if input is free. Pose methods play
 * an animator state, and some also set isNormalSpeed, which stops the joystick step from running.
 * The trigger callbacks and the sitting methods together keep bHide, and the collision callbacks
 * keep isGround for Jump.
 */
#include "world/PlayerController.h"

#include "core/GameManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/ui/Joystick.h"
#include "presentation/FlashLIghtOnOff.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/FlashLightFindObject.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(PlayerController, "PlayerController")

namespace {

using Room = GameManager::RoomPosition;

// The checkpoint whose player stands injured.
constexpr int kInjuredCheckpoint = 2;
// Anchor follow: farther than this on either axis and the character is put back beside it.
constexpr float kAnchorLeash = 5;
// Subtracted from the anchor's x, so the character lands to its left.
constexpr float kAnchorBehind = 2;

// Steps towards the target without overshooting. From (0,0,0) to (3,4,0) with maxDelta 1 the
// distance is 5 and the result is (0.6,0.8,0). The zero test keeps the division below from ever
// seeing a zero length.
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDelta) {
    Vector3 d = to - from;
    float m = d.Magnitude();
    if (m <= maxDelta || m == 0) {
        return to;
    }
    return from + d / m * maxDelta;
}

// Rooms whose lighting is scripted: the flashlight switch leaves the player alone there.
bool FlashLightLockedIn(Room room) {
    switch (room) {
    case Room::Cliff:
    case Room::Hallway_1:
    case Room::EmergencyLadder:
    case Room::Fountain:
    case Room::hallway_4:
    case Room::leadersroom:
    case Room::Hallway_2:
        return true;
    default:
        return false;
    }
}

// Without a manager the index is 0, which differs from the injured checkpoint.
int GameIndex() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GameIndex : 0;
}

// Silent when there is no sounds manager.
void PlaySound(SoundsManager::SoundsType type) {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(type);
    }
}

} // namespace

void PlayerController::Bind(ClassBuilder& b) {
    b.Field("isOnlyleft", &PlayerController::isOnlyleft);
    b.Field("isFlip", &PlayerController::isFlip);
    b.Field("OnlyVertical", &PlayerController::OnlyVertical);
    b.Field("isHorizontal", &PlayerController::isHorizontal);
    b.Field("speed", &PlayerController::speed);
    b.Field("FlashLight", &PlayerController::FlashLight);
    b.Field("variableJoystick", &PlayerController::variableJoystick);
    b.Field("animator", &PlayerController::animator);
    b.Field("Wagon", &PlayerController::Wagon);
    b.Field("isFollowAnchor", &PlayerController::isFollowAnchor);
    b.Field("anchor", &PlayerController::anchor);
    b.Field("forceMove", &PlayerController::forceMove);
    b.Field("bForceLeft", &PlayerController::bForceLeft);
    b.Field("bJump", &PlayerController::bJump);
    b.Field("Margin", &PlayerController::Margin);

    b.Method("SetIdle", &PlayerController::SetIdle);
    b.Method("SetForceIdle", &PlayerController::SetForceIdle);
    b.Method("SetCrawlIdle", &PlayerController::SetCrawlIdle);
    b.Method("SetInjuryPart0", &PlayerController::SetInjuryPart0);
    b.Method("PushInit", &PlayerController::PushInit);
    b.Method("LadderPlayIdle", &PlayerController::LadderPlayIdle);
    b.Method("Swiming", &PlayerController::Swiming);
    b.Method("DeadManMove", &PlayerController::DeadManMove);
    b.Method("PlayFlashIdle", &PlayerController::PlayFlashIdle);
    b.Method("Dead", &PlayerController::Dead);
    b.Method("Dead_2", &PlayerController::Dead_2);
    b.Method("GunStart_Motion", &PlayerController::GunStart_Motion);
    b.Method("ShootGun", &PlayerController::ShootGun);
    b.Method("ShootGunHallway", &PlayerController::ShootGunHallway);
    b.Method("GunEnd", &PlayerController::GunEnd);
    b.Method("JumpAnimation", &PlayerController::JumpAnimation);
    b.Method("setFire", &PlayerController::setFire);
    b.Method("setFireShot", &PlayerController::setFireShot);
    b.Method("PlayOutwall", &PlayerController::PlayOutwall);
    b.Method("Sit", &PlayerController::Sit);
    b.Method("SetPlayerWagon", &PlayerController::SetPlayerWagon);
    b.Method("SetFlashLight", &PlayerController::SetFlashLight);
    b.Method("SetWorkingMotion", &PlayerController::SetWorkingMotion);
    b.Method("SetRun", &PlayerController::SetRun);
    b.Method("SetMoveCrawl", &PlayerController::SetMoveCrawl);
    b.Method("EndCrawl", &PlayerController::EndCrawl);
    b.Method("SetWallmove", &PlayerController::SetWallmove);
    b.Method("EndWallmove", &PlayerController::EndWallmove);
    b.Method("SetFreezeY", &PlayerController::SetFreezeY);
    b.Method("SetRatationFreeze", &PlayerController::SetRatationFreeze);
    b.Method("Jump", &PlayerController::Jump);
    b.Method("CheckHide", &PlayerController::CheckHide);
    b.Method("SetDisableSit", &PlayerController::SetDisableSit);
    b.Method("creepSound", &PlayerController::creepSound);
    b.Method("RollingSound", &PlayerController::RollingSound);
    b.Method("RollingSoundOff", &PlayerController::RollingSoundOff);
    b.Method("OutwallSound", &PlayerController::OutwallSound);
    b.Method("PlayLadderSound", &PlayerController::PlayLadderSound);
    b.Method("StopLadderSound", &PlayerController::StopLadderSound);
    b.Method("MoveCrawl", &PlayerController::MoveCrawl);
    b.Plays("animator", {"idle", "edge_idle", "isRun", "isworking", "bCrawl", "bEdge"});
}

// ---------------------------------------------------------------- engine steps

void PlayerController::Start() {
    Anim();
    rigidbody = GetComponent<Rigidbody2D>();
    if (Rigidbody2D* body = rigidbody.Get()) {
        // Added to the constraints already set on the body, so they are kept.
        body->constraints = body->constraints | RigidbodyConstraints2D::FreezeRotation;
    }
    // Kept as a positive size, because CheckFlip puts the sign on it and uses it for all three
    // axes.
    ScaleFactar = std::fabs(transform().localScale.x);
    GameManager* gm = GameManager::Instance();
    if (gm && gm->roomPosition == Room::vent) {
        SetCrawlIdle();
    } else {
        SetIdle();
    }
    // Runs after the room's pose, so the injured pose also replaces the crawl pose in the vent.
    if (GameIndex() == kInjuredCheckpoint) {
        SetInjuryPart0();
    }
}

// The conversation is checked apart from the status because one can run without the status being
// changed. With no manager only the conversation locks input.
bool PlayerController::InputLocked() const {
    if (world().Context<DialogueSystem>().IsConversationActive()) {
        return true;
    }
    GameManager* gm = GameManager::Instance();
    return gm && gm->gameStatus != GameManager::GameStatus::NOTING;
}

// The order of the blocks matters: each early return switches off everything below it, and what
// stands above the lock check still runs while input is locked.
void PlayerController::FixedUpdate() {
    Animator* anim = Anim();
    // Only the walking animation is kept up here; this step changes no position while forceMove is
    // set.
    if (forceMove) {
        if (anim) {
            anim->SetFloat("speed", 1);
        }
        return;
    }

    DialogueSystem& dialogue = world().Context<DialogueSystem>();
    // During a conversation the character turns to the current actor. With the actor at 2 and the
    // player at 5 the actor is on the left and the x scale becomes 4.
    if (bForceLeft && dialogue.IsConversationActive()) {
        if (Transform* actor = dialogue.CurrentActor()) {
            bool actorLeft = actor->position().x < transform().localPosition.x;
            transform().localScale = actorLeft ? Vector3{4, 4, 4} : Vector3{-4, 4, 4};
        }
    }

    // Following comes before the lock check, so the character keeps up with its anchor during
    // conversations. The joystick has no effect in this mode.
    if (isFollowAnchor) {
        if (GameObject* target = anchor.Get()) {
            FollowAnchor(*target);
        }
        return;
    }

    // Scripted movement goes right by a fixed 0.01 per physics step, or 0.02 with both flags set.
    // It also runs while input is locked.
    if (bCrawl || bEdge) {
        Vector3 p = transform().position();
        p.x += (bCrawl ? 0.01f : 0.f) + (bEdge ? 0.01f : 0.f);
        transform().SetPosition(p);
    }

    // The animator's speed keeps its last value from here on. Whoever locks input has to call
    // SetForceIdle, or the walk animation goes on in place.
    if (InputLocked()) {
        return;
    }

    Joystick* stick = variableJoystick.Get();
    // A missing joystick reads as centred, so the character stands still.
    float h = stick ? stick->Horizontal() : 0.f;
    float v = stick ? stick->Vertical() : 0.f;
    float dx = 0, dy = 0;
    if (OnlyVertical) {
        // Ladders climb up only, and stop at the top of the climb.
        if (v > 0 && transform().position().y < -1) {
            // At full stick and speed 3 this is 0.01 per step. The height is tested before the
            // step, so the last one may end slightly above -1.
            dy = v / 300 * speed;
        }
    } else if (isHorizontal) {
        NowSpeed = speed;
        MovePower = std::fabs(h);
        // Running needs the stick past 0.8 and a pose that allows it. With speed 5, a stick at 0.9
        // gives 0.0765 per step, while exactly 0.8 still walks at 0.04.
        if (std::fabs(h) > 0.8f && !isNormalSpeed) {
            SetRun(true);
            NowSpeed = speed * 1.7f;
            dx = h / 100 * speed * 1.7f;
        } else {
            SetRun(false);
            dx = h / 100 * speed;
        }
    } else {
        // Free movement on both axes has no running and leaves isRun untouched.
        dx = h / 100 * speed;
        dy = v / 100 * speed;
    }
    transform().SetPosition(transform().position() + Vector3{dx, dy, 0});
    // Raised on every step with free input, with 0 when the stick is centred, so listeners also
    // learn of a stop.
    onMoveEventHandler.Raise(h);
    // Climbing and isOnlyleft keep the facing they had.
    if (!OnlyVertical && !isOnlyleft) {
        CheckFlip();
    }
    if (anim) {
        // Drops to 0 as soon as the stick is released; isIdleStatus and GetIdle read this value
        // back.
        anim->SetFloat("speed", speed * (std::fabs(h) + std::fabs(v)));
    }
}

// Measures each axis separately. With the anchor at x 10 and the character at 4 the gap is 6, over
// the leash of 5, so it is placed at 8. A gap of exactly 5 is left alone.
void PlayerController::PullToAnchor(GameObject& target) {
    Vector3 p = transform().position();
    Vector3 a = target.transform().position();
    if (std::fabs(p.x - a.x) > kAnchorLeash || std::fabs(p.y - a.y) > kAnchorLeash) {
        transform().SetPosition({a.x - kAnchorBehind, a.y, 0});
    }
}

void PlayerController::FollowAnchor(GameObject& target) {
    Animator* anim = Anim();
    Vector3 p = transform().position();
    Vector3 a = target.transform().position();
    // Only the horizontal gap decides whether to stand still. A large vertical gap is handled by
    // PullToAnchor alone in that case.
    if (std::fabs(p.x - a.x) <= Margin) {
        if (anim) {
            anim->SetFloat("speed", 0);
        }
        transform().SetPosition({p.x, p.y, 0});
        PullToAnchor(target);
        return;
    }
    if (anim) {
        anim->SetFloat("speed", 1);
    }
    // The frame time serves as the maximum distance, so the character follows at one unit per
    // second whatever its speed field says.
    Vector3 next = MoveTowards(p, a, world().time().deltaTime);
    next.z = 0;
    transform().SetPosition(next);
    // The sign tells CheckFlip where the anchor is: at 3 with the anchor at 10 it is -7, which
    // gives a negative x scale and a character facing right.
    horizontal_index = next.x - a.x;
    PullToAnchor(target);
    CheckFlip();
}

// Takes the direction from the anchor gap or from the joystick, depending on the mode. Following
// an anchor ignores isFlip and raises no flip event.
void PlayerController::CheckFlip() {
    Vector3& scale = transform().localScale;
    if (isFollowAnchor) {
        if (horizontal_index == 0) {
            return;
        }
        float x = horizontal_index > 0 ? ScaleFactar : -ScaleFactar;
        scale = {x, ScaleFactar, ScaleFactar};
        return;
    }
    Joystick* stick = variableJoystick.Get();
    float h = stick ? stick->Horizontal() : 0.f;
    // A centred stick keeps the last facing and raises no event.
    if (h == 0) {
        return;
    }
    // A negative x scale faces right, unless the sprite is drawn the other way round.
    bool right = h > 0;
    // With ScaleFactar 4, pushing right gives -4, or 4 when isFlip is set.
    float x = (right != isFlip) ? -ScaleFactar : ScaleFactar;
    scale = {x, ScaleFactar, ScaleFactar};
    OnFlipEventHandler.Raise(right);
}

void PlayerController::OnTriggerEnter2D(Collider2D& other) {
    OnTriggerStay2D(other);
}

void PlayerController::OnTriggerStay2D(Collider2D& other) {
    if (other.CompareTag("hideObject")) {
        bStay = true;
        // Set on every step of contact, so sitting down or getting up inside the area is picked up
        // even if nobody calls CheckHide.
        bHide = isSit;
    }
}

void PlayerController::OnTriggerExit2D(Collider2D& other) {
    if (other.CompareTag("hideObject")) {
        bStay = false;
        bHide = false;
    }
}

void PlayerController::OnCollisionStay2D(const Collision2D& collision) {
    isGround = collision.collider && collision.collider->CompareTag("ground");
}

void PlayerController::OnCollisionExit2D(const Collision2D& collision) {
    // Leaving a wall or another object does not clear the flag; only leaving a ground collider
    // does.
    if (collision.collider && collision.collider->CompareTag("ground")) {
        isGround = false;
    }
}

// ---------------------------------------------------------------- poses

Animator* PlayerController::Anim() {
    // Looked up on first use, so poses can be requested before Start has run. An animator assigned
    // beforehand is kept.
    if (!animator) {
        animator = GetComponent<Animator>();
    }
    return animator.Get();
}

void PlayerController::Pose(const char* state) {
    if (Animator* anim = Anim()) {
        anim->Play(state);
    }
}

// Also sets whether the pose is limited to walking pace: true keeps FixedUpdate from running. The
// one-argument version leaves that limit as the previous pose set it.
void PlayerController::Pose(const char* state, bool normalSpeed) {
    Pose(state);
    isNormalSpeed = normalSpeed;
}

void PlayerController::SetIdle() {
    Pose("idle", false);
    // At the injured checkpoint the second pose replaces idle and also sets isNormalSpeed back to
    // true, so the injured player cannot run.
    if (GameIndex() == kInjuredCheckpoint) {
        SetInjuryPart0();
    }
}

// Stops the character when input is taken away. At the injured checkpoint only the pose is played,
// and the animator's parameters stay as they are.
void PlayerController::SetForceIdle() {
    if (GameIndex() == kInjuredCheckpoint) {
        SetInjuryPart0();
        return;
    }
    if (Animator* anim = Anim()) {
        // Cleared by hand because FixedUpdate does not reach its own updates of these two while
        // input is locked.
        anim->SetBool("isRun", false);
        anim->SetFloat("speed", 0);
    }
    UIManager* ui = UIManager::Instance();
    // The pose follows the state of the switch in the UI, so a lit flashlight stays in hand during
    // a conversation.
    bool flashLightOn = ui && ui->FlashLIghtOnOff && ui->FlashLIghtOnOff->bTurn;
    if (flashLightOn) {
        Pose("flashlight_idle", true);
    } else {
        Pose("idle", false);
    }
}

void PlayerController::SetCrawlIdle() {
    Pose("crawl_idle", true);
}
void PlayerController::SetInjuryPart0() {
    Pose("injury_idle_part0", true);
}
void PlayerController::PushInit() {
    Pose("pushInit", true);
}
void PlayerController::LadderPlayIdle() {
    Pose("ladderIdle", true);
}
void PlayerController::Swiming() {
    Pose("swiming_idle", true);
}
void PlayerController::DeadManMove() {
    Pose("GuardInit", true);
}
void PlayerController::PlayFlashIdle() {
    Pose("flashlight_idle", true);
}
// This and the other one-argument poses below leave isNormalSpeed alone, so the pace limit from
// before carries on.
void PlayerController::Dead() {
    Pose("dead");
}
void PlayerController::Dead_2() {
    Pose("dead2");
}
void PlayerController::GunStart_Motion() {
    Pose("gun_gun_start");
    PlaySound(SoundsManager::SoundsType::gunInit);
}
void PlayerController::ShootGun() {
    Pose("gun_shooting");
}
void PlayerController::ShootGunHallway() {
    Pose("Shoot_Hallway");
}
void PlayerController::GunEnd() {
    Pose("gun_end");
}
void PlayerController::JumpAnimation() {
    Pose("jump");
}
void PlayerController::setFire() {
    Pose("throwInit");
}
void PlayerController::setFireShot() {
    Pose("slingShot");
}
void PlayerController::PlayOutwall() {
    Pose("Outwall");
}

void PlayerController::Sit() {
    Pose("sit");
    isSit = true;
    // Covers sitting down when already inside a hiding area. Entering one while seated is covered
    // by OnTriggerStay2D.
    bHide = bStay;
}

// The flag doubles as the pace limit, so the player cannot run with the wagon. isPlayWagon also
// keeps characters from showing their talk buttons.
void PlayerController::SetPlayerWagon(bool flag) {
    Pose(flag ? "idle_farm" : "idle", flag);
    isPlayWagon = flag;
    if (GameObject* wagon = Wagon.Get()) {
        wagon->SetActive(flag);
    }
}

void PlayerController::SetFlashLight(bool flag) {
    // Leaves before anything is changed, so in these rooms neither the pose nor the light object
    // follows the switch.
    if (GameManager* gm = GameManager::Instance(); gm && FlashLightLockedIn(gm->roomPosition)) {
        return;
    }
    if (flag) {
        Pose("flashlight_idle", true);
    } else {
        // Switching off returns to the wagon pose and its pace limit if the wagon is still being
        // pushed.
        Pose(isPlayWagon ? "idle_farm" : "idle", isPlayWagon);
    }
    GameObject* light = FlashLight.Get();
    if (!light) {
        return;
    }
    light->SetActive(flag);
    // The sensor on the child named Light is notified only when switching off, after the light
    // object has been deactivated.
    if (!flag) {
        if (GameObject* sensorObject = light->FindChild("Light")) {
            if (auto* sensor = sensorObject->GetComponent<FlashLightFindObject>()) {
                sensor->CheckDisable();
            }
        }
    }
}

// ---------------------------------------------------------------- animator parameters

void PlayerController::SetWorkingMotion(bool flag) {
    if (Animator* anim = Anim()) {
        anim->SetBool("isworking", flag);
    }
}

// The horizontal joystick step calls this every time with true or false, so a value set from
// elsewhere lasts only until the next such step.
void PlayerController::SetRun(bool flag) {
    if (Animator* anim = Anim()) {
        anim->SetBool("isRun", flag);
    }
}

// The flag makes FixedUpdate push the character right until EndCrawl, with or without an animator
// to show it.
void PlayerController::SetMoveCrawl() {
    bCrawl = true;
    if (Animator* anim = Anim()) {
        anim->SetBool("bCrawl", true);
    }
}

void PlayerController::EndCrawl() {
    bCrawl = false;
    if (Animator* anim = Anim()) {
        anim->SetBool("bCrawl", false);
    }
}

// Works like crawling but with its own flag, so each must be ended by its own method.
void PlayerController::SetWallmove() {
    bEdge = true;
    if (Animator* anim = Anim()) {
        anim->SetBool("bEdge", true);
    }
}

void PlayerController::EndWallmove() {
    bEdge = false;
    if (Animator* anim = Anim()) {
        anim->SetBool("bEdge", false);
    }
}

// ---------------------------------------------------------------- queries

bool PlayerController::isIdleStatus() {
    Animator* anim = Anim();
    // Needs both signs of standing still; without an animator the answer is no.
    return anim && !anim->GetBool("isRun") && anim->GetFloat("speed") == 0;
}

bool PlayerController::GetRun() {
    Animator* anim = Anim();
    return anim && anim->GetBool("isRun");
}

bool PlayerController::GetIdle() {
    Animator* anim = Anim();
    // Ignores isRun: with isRun set and speed 0 this is true while isIdleStatus is false.
    return anim && anim->GetFloat("speed") <= 0;
}

// ---------------------------------------------------------------- rigid body

void PlayerController::SetFreezeY() {
    if (Rigidbody2D* body = rigidbody.Get()) {
        // Replaces the whole set, so the rotation freeze from Start is lifted until
        // SetRatationFreeze is called.
        body->constraints = RigidbodyConstraints2D::FreezePositionY;
    }
}

void PlayerController::SetRatationFreeze() {
    if (Rigidbody2D* body = rigidbody.Get()) {
        body->constraints = RigidbodyConstraints2D::None;
        // Leaves rotation as the only frozen part, which also releases the height held by
        // SetFreezeY.
        body->constraints = RigidbodyConstraints2D::FreezeRotation;
    }
}

// Does nothing unless the character touches the ground and bJump permits it. The push is a single
// impulse, so the height reached depends on the body's mass.
void PlayerController::Jump() {
    Rigidbody2D* body = rigidbody.Get();
    if (body && isGround && bJump) {
        body->AddForce({0, 4}, ForceMode2D::Impulse);
    }
}

// ---------------------------------------------------------------- hiding

void PlayerController::CheckHide() {
    // Brings bHide in line with both conditions at once, for use after either has changed.
    bHide = isSit && bStay;
}

// Leaves bHide as it is; the next CheckHide or contact with a hiding area updates it.
void PlayerController::SetDisableSit() {
    isSit = false;
}

// ---------------------------------------------------------------- sounds

void PlayerController::creepSound() {
    PlaySound(SoundsManager::SoundsType::Creep);
}

void PlayerController::RollingSound() {
    PlaySound(SoundsManager::SoundsType::WheelHouseRolling);
}

// The counterpart of RollingSound, which starts the effect and leaves stopping it to this call.
void PlayerController::RollingSoundOff() {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->StopSoundsFx(SoundsManager::SoundsType::WheelHouseRolling);
    }
}

void PlayerController::OutwallSound() {
    PlaySound(SoundsManager::SoundsType::Whoosh);
}

void PlayerController::PlayLadderSound() {
    PlaySound(SoundsManager::SoundsType::Ladder);
}

} // namespace vesk
