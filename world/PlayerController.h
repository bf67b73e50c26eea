#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace vesk {

class Animator;
class Joystick;
class Rigidbody2D;

// The player character: moves by the on-screen joystick every physics step in the mode its flags
// choose, faces its direction of travel, feeds the walk animation, and offers one operation per
// pose for the story scripts, panels and mini-games. Displacements are per physics step.
class PlayerController : public Component {
    VESK_COMPONENT(PlayerController, Component)
public:
    static void Bind(ClassBuilder& b);

    // --- fields, in the game's order
    bool isOnlyleft = false; // no turning while set
    bool isFlip = false;     // inverts the facing rule
    bool OnlyVertical = false;
    bool isHorizontal = true;
    float speed = 1;
    Ref<GameObject> FlashLight;
    Ref<Joystick> variableJoystick;
    Ref<Animator> animator;
    Ref<GameObject> Wagon;
    bool isFollowAnchor = false;
    Ref<GameObject> anchor;
    // True for joystick input to the right, false for the left.
    Event<bool> OnFlipEventHandler;
    bool forceMove = false;
    bool bForceLeft = false;
    float NowSpeed = 0;
    float MovePower = 0;
    bool bHide = false;
    bool bStay = false; // inside a "hideObject" trigger
    bool isPlayWagon = false;
    bool bJump = false;
    float Margin = 1.5f;
    // Raised after every joystick-driven step with the horizontal axis.
    Event<float> onMoveEventHandler;
    bool isDeadMan = false;

    // --- engine steps
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void OnCollisionStay2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;

    void CheckFlip();

    // --- poses
    void SetIdle();
    void SetForceIdle();
    void SetCrawlIdle();
    void SetInjuryPart0();
    void PushInit();
    void LadderPlayIdle();
    void Swiming();
    void DeadManMove();
    void PlayFlashIdle();
    void Dead();
    void Dead_2();
    void GunStart_Motion();
    void ShootGun();
    void ShootGunHallway();
    void GunEnd();
    void JumpAnimation();
    void setFire();
    void setFireShot();
    void PlayOutwall();
    void Sit();
    void SetPlayerWagon(bool flag);
    void SetFlashLight(bool flag);

    // --- animator parameters
    void SetWorkingMotion(bool flag);
    void SetRun(bool flag);
    void SetMoveCrawl();
    void EndCrawl();
    void SetWallmove();
    void EndWallmove();

    // --- queries
    bool isIdleStatus();
    bool GetRun();
    bool GetIdle();

    // --- rigid body
    void SetFreezeY();
    void SetRatationFreeze();
    void Jump();

    // --- hiding
    void CheckHide();
    void SetDisableSit();

    // --- sounds, called by animation events
    void creepSound();
    void RollingSound();
    void RollingSoundOff();
    void OutwallSound();
    void PlayLadderSound();
    void StopLadderSound() {}
    void MoveCrawl() {}

private:
    Animator* Anim();
    void Pose(const char* state);
    void Pose(const char* state, bool normalSpeed);
    bool InputLocked() const;
    void PullToAnchor(GameObject& target);
    void FollowAnchor(GameObject& target);

    float ScaleFactar = 1;
    Ref<Rigidbody2D> rigidbody;
    bool isNormalSpeed = false; // walk only
    bool isSit = false;
    bool bCrawl = false;
    bool bEdge = false;
    bool isGround = false;
    float horizontal_index = 0;
};

} // namespace vesk
