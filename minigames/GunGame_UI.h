#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class ConversationTrigger;
class Image;
class Text;
class Transform;

// The villain duel before route B's wheel house: opens the duel panel and plays its two ends,
// which the duel's success and fail conversations call.
class Part6_2GunGame : public Component {
    VESK_COMPONENT(Part6_2GunGame, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> DoorObject;
    Ref<Transform> CamPos;

    void SetInit();
    void SetSuccessEnd();
    void SetFailEnd();

    static Sequence CamInit(Part6_2GunGame* self);

private:
    static Sequence SuccessEnd(Part6_2GunGame* self);
    static Sequence FailEnd(Part6_2GunGame* self);
};

// The duel panel: a marker sweeps across; a shot over the target costs the villain a life, any
// other shot lets him fire. Three lives each; showing the panel starts a fresh duel.
class GunGame_UI : public Component {
    VESK_COMPONENT(GunGame_UI, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kHitDistance = 42;
    static constexpr float kSweep = 200;
    static constexpr size_t kAssistIndex = 23;

    Ref<ConversationTrigger> failConversation;
    Ref<ConversationTrigger> SuccessConversation;
    Ref<Text> TimerText;
    Ref<Image> TimeFillUI;
    Ref<GameObject> Bullet;
    Ref<GameObject> Target;
    Ref<GameObject> LifePlayer;
    Ref<GameObject> LifeEnmey;
    bool isStartGame = false;
    float BulletSpeed = 2;
    bool bLeft = true;
    float DefaultTime = 5;
    float time = 0;
    int EnmeyLife = 3;
    int PlayerLife = 3;

    void OnEnable() override;
    void Update() override;
    void Shoot();
    void CheckLifeUI();
    void SetText();

private:
    static Sequence HitRoutine(GunGame_UI* self);
    static Sequence MissRoutine(GunGame_UI* self);
    void Finish(ConversationTrigger* talk);
};

} // namespace vesk
