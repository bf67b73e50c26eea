#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <string>
#include <vector>

namespace vesk {

class Animator;
class Transform;

// The prologue's crew member: carries the chain from the port to the ship, the anchor drop, the
// ship hit, the gunman scene and the shots, ending in the opening title, or in the memory panel
// when the ship scene is replayed as the chapter-5 flashback.
class ChangeSceneNpc : public Component {
    VESK_COMPONENT(ChangeSceneNpc, Component)
public:
    enum class NextPosType { ship, room, seawork };

    static void Bind(ClassBuilder& b);

    Ref<GameObject> AnchorObject;
    Ref<GameObject> UIElement;
    std::vector<Ref<GameObject>> ShipMembers;
    Ref<Transform> evnetPlayerPos;
    Ref<GameObject> Enemy;
    Ref<GameObject> CameraPos;
    Ref<GameObject> Blood;
    Ref<Animator> WarningLIght1;
    Ref<Animator> WarningLIght2;
    Ref<Transform> PlayerEndPos;
    Ref<GameObject> RemotePos;
    bool isStart = false;
    NextPosType posType = NextPosType::ship;
    bool isConversationStart = false;
    bool bStartEvent = false;
    Ref<GameObject> NpcEnemy;
    Ref<Transform> EnemyEndPos;
    Ref<GameObject> JumpPos;
    Ref<GameObject> Underwater;
    Ref<GameObject> ShipWater_2;

    // The gunman draws after this many characters of his second line (or at its end when shorter).
    static constexpr size_t kDrawAfterCharacters = 4;

    void Awake() override;
    void Update() override;

    void SetIsOn(bool flag) { isStart = flag; }
    void OnEndConversation();
    void ShakeCamera();
    void BrokenEventStart() { bStartEvent = true; }
    void BrokenEvent();
    void ShotGun();
    void TestBullet();

private:
    void OnShipEventMidpoint();
    void OnShipEventEnd();
    void ShowBubble(GameObject* over, float yMargin, float xMargin);
    void HideBubble();
    void Draw();
    void StartAnchor();
    void StartChase();
    void OnChaseArrived();
    void OnEnemyArrived();

    static Sequence ShakeRoutine(ChangeSceneNpc* self);
    static Sequence AnchorRoutine(ChangeSceneNpc* self);
    static Sequence AlarmRoutine(ChangeSceneNpc* self);
    static Sequence ZoomIn(ChangeSceneNpc* self);
    static Sequence ZoomOut(ChangeSceneNpc* self);
    static Sequence TypeLine(ChangeSceneNpc* self, std::string line, bool drawsGun);
    static Sequence GunScene(ChangeSceneNpc* self);
    static Sequence PrologueShot(ChangeSceneNpc* self);
    static Sequence FlashbackShot(ChangeSceneNpc* self);
    static Sequence EnemyShots(ChangeSceneNpc* self);
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::ChangeSceneNpc::NextPosType, "ship", "room", "seawork");
