#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace vesk {

class Joystick;

// One pooled missile of the submarine game: it flies right and blows up on the submarine.
class MissileObject : public Component {
    VESK_COMPONENT(MissileObject, Component)
public:
    static void Bind(ClassBuilder& b);
    using Hit = Event<>;

    float Speed = 5;
    Ref<GameObject> Boom;
    Ref<GameObject> Boom2;
    Hit HitEventHandler;

    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

// The escape by sea: the submarine is steered past a scripted pattern of missiles. The third
// hit loses; surviving leads to the submarine-ending fade, whose conversation reports success.
class ShipGame : public Component {
    VESK_COMPONENT(ShipGame, Component)
public:
    static void Bind(ClassBuilder& b);
    using CompleteGame = Event<bool>;

    std::vector<Ref<GameObject>> LifeList;
    Ref<GameObject> ShipObject;
    Ref<Joystick> variableJoystick;
    float speed = 1;
    bool isStart = false;
    Ref<GameObject> Warning;
    Ref<GameObject> Missile;
    std::vector<Ref<GameObject>> WarningList;
    std::vector<Ref<GameObject>> MissileList;
    Ref<GameObject> BG;
    CompleteGame CompleteGameEventHandler;
    int warningIndex = 0;
    int MissileIndex = 0;
    int LifeCount = 0;

    static constexpr int kPool = 10;
    static constexpr int kLives = 3;
    static constexpr float kWarning = 2;
    static constexpr Vector3 kShipStart{-4.85f, 0.45f, 0};

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;

    void SetMissile();
    void EnsConvarsation();
    void MakeMissile(float time, Vector2 Pos);

    bool Lost() const { return LifeCount >= kLives; }

private:
    void SetUp();
    void MissileHit();
    static Sequence PatternRoutine(ShipGame* self);
    static Sequence MissileRoutine(ShipGame* self, float time, Vector2 pos);
    static Sequence SuccessRoutine(ShipGame* self);

    bool setUp_ = false;
    SequenceHandle pattern_;
};

} // namespace vesk
