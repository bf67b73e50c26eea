#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace vesk {

class Animator;

// The chapter-6 hallway's guard shooting, on both routes: guards run in from the right, the fire
// button named by the front guard's icon shoots him, twenty kills win and a guard reaching the
// player's end kills the player.
class GuardGame_Controller : public Component {
    VESK_COMPONENT(GuardGame_Controller, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> Top;
    Ref<GameObject> Bottom;
    Ref<GameObject> Left;
    Ref<GameObject> Right;
    Ref<GameObject> GaurdTemp;
    std::vector<Ref<GameObject>> EnemyList;
    std::vector<Ref<GameObject>> EnemyListDie;
    std::vector<Ref<GameObject>> BulletList;
    int MakeCount = 0;
    int KillCount = 0;
    bool isGameStart = false;
    Vector2 InitTop, InitBottom, InitLeft, InitRight;
    float MakeTime = 1;
    int shootCount = 0;

    void Awake() override;
    void StartGame();
    void Shoot(int index);
    void AllStop();
    void EndGame();
    void EndGame_NotDestory();
    void CheckBullet();

    void ChangeLeftRight_BottomTop();
    void RotateChange();
    void RotateChange2();
    void XChange();
    void XChange_2();
    void XChange_3();

    // The loss: called by the guard that reached the player's end.
    void GuardReachedEnd(GameObject& guard);

private:
    static Sequence MakeRoutine(GuardGame_Controller* self);
    static Sequence LossRoutine(GuardGame_Controller* self, Ref<GameObject> guard);
    static Sequence WinCamera(GuardGame_Controller* self);
    static Sequence CasingBack(GuardGame_Controller* self, Ref<GameObject> casing, Vector3 worldAt);
    void Win();
    void ResetLayout();
    void RecordHome();
    void Layout(Vector2 top, Vector2 bottom, Vector2 left, Vector2 right);
    void ShowCasings();

    SequenceHandle MakeRoutineEvent;
    bool recorded_ = false;
};

// One guard of the shooting game (a clone of the controller's template).
class GuardGame_Guard : public Component {
    VESK_COMPONENT(GuardGame_Guard, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GuardGame_Controller> _Controller;
    bool bMove = true;
    float speed = 5;
    int SelectIndex = -1;
    Ref<GameObject> UiTarget;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void SetUI();
    void DisableUI();
    void setIdle();
    void Dead();

private:
    Ref<Animator> animator;
    bool reached_ = false;
};

} // namespace vesk
