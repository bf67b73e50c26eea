#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace vesk {

class Animator;
class RaySensor2D;
class Transform;

// A kitchen guard: patrols between two ends with a ray sensor and a light cone and reports the
// player when it sees him unhidden while input is free.
class SearchNPC_part5 : public Component {
    VESK_COMPONENT(SearchNPC_part5, Component)
public:
    static void Bind(ClassBuilder& b);

    using OnFind = Event<GameObject*>;

    static constexpr float kSpeed = 1.f;
    static constexpr float kArrive = 0.1f;
    static constexpr float kScale = 4.f;

    OnFind OnFindEventHandler;
    Ref<Transform> StartPos;
    Ref<Transform> EndPos;
    Ref<Animator> animator;
    Ref<RaySensor2D> raySensor2D;
    Ref<GameObject> Light;
    Vector2 InitScale{kScale, kScale};
    bool isPasue = true;
    bool bStart = true;
    float horizontal_index = 0;

    void Awake() override;
    void FixedUpdate() override;

    void SetInit();
    void StartGame();
    void AllPause();
    void AllResume();

private:
    void Sensor(bool on);
    void Speed(float speed);
};

// The kitchen's coordinator, one per route: sets the guards up, sets them walking, and raises
// the alarm once per attempt when one of them sees the player.
class KitchenDetector : public Component {
    VESK_COMPONENT(KitchenDetector, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kPanSeconds = 0.5f;
    static constexpr float kAlarmDelay = 0.5f;
    static constexpr float kQuakeSeconds = 1.f;
    static constexpr float kRestartDelay = 1.5f;
    static constexpr float kFindMargin = 130.f;

    std::vector<Ref<GameObject>> NPCList;
    bool isFind = false;

    void Start() override;

    void SetInit();
    void StartGame();
    void AllPause();
    void AllResume();

    void SearchNPC_part5_OnFindEventHandler(GameObject* findParent);

private:
    static Sequence Alarm(KitchenDetector* self);
    template <typename F>
    void EachGuard(F&& f);
};

// A zone by a door in which the player freezes every guard.
class DoorDetector_part5 : public Component {
    VESK_COMPONENT(DoorDetector_part5, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<KitchenDetector> kitchenDetector;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
};

} // namespace vesk
