#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Animator;
class NPCController;
class RaySensor2D;

// The warehouse manager who opens Part 2: he walks up to the player as he comes out of the vent
// and talks, walks back to the door, later comes and goes again and opens the sugar-box search.
// Walks are a per-frame step of one unit a second; his two ray sensors say where they stop.
class WarehouseManger : public Component {
    VESK_COMPONENT(WarehouseManger, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kPanSeconds = 0.5f;
    static constexpr double kWalkDelay = 1;
    static constexpr double kReturnDelay = 0.1;
    static constexpr double kReturnSeconds = 4;
    static constexpr float kScale = 4;

    Ref<GameObject> InitPos;
    Ref<RaySensor2D> RaySensorFindPlayer;
    Ref<RaySensor2D> RaySensorFindDoor;
    Ref<NPCController> pCController; // his talk trigger, taken when he wakes
    Ref<Animator> animator;          // his own, taken when he wakes
    bool bMoveStart = false;
    bool bMoveBack = false;
    bool bMoveOrigin = false;
    bool bForceStop = false;
    bool bSugarGame = false;

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    // Started at the end of the fade into the warehouse.
    void MoveStart();
    // Called by the conversation database.
    void MoveBack() { bMoveBack = true; }
    void MoveBackStart();
    void setMoveOrigin();
    void EndMoveStart();
    void SetMoveFalse();
    void SugarGameStart() { bSugarGame = true; }
    void EndConverstaion_Sugar();

private:
    void Play(const char* state);
    void SetScale(float x);
    void ArrivedAtDoor();

    static Sequence StartWalkRoutine(WarehouseManger* self, double delay);
    static Sequence ReturnRoutine(WarehouseManger* self);
};

} // namespace vesk
