#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

namespace vesk {

class Animator;
class ConversationTrigger;

// The special ending, offered by the album once the hidden ending is seen: a scripted visit to
// the lamp-town pub and the farm on a double of the player, over the running game. It records
// only that it was played, and hands the room, music and lights back as it found them.
class SpeacialEndingEvent : public Component {
    VESK_COMPONENT(SpeacialEndingEvent, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kScale = 4;
    static constexpr float kTownWalkX = 52;

    Ref<GameObject> CanNotPanel;
    Ref<Animator> Ending;
    Ref<Animator> EndingCard;
    Ref<GameObject> EventBlock;
    Ref<GameObject> EventObject;
    Ref<Animator> EventPlayer;
    Ref<Animator> OldMan, OldMnaSon, Son, PupOwner, LampTownMan;
    Ref<GameObject> EventStartPos, LampTownPos, FarmStart, FarmEnd, HugPos, SonStartPos, SonEndPos,
        LamptownManInit, LamptownManEnd;
    Ref<ConversationTrigger> LamptownDialogue;
    Ref<ConversationTrigger> FarmConversation;

    void Start() override;
    void StartEndingEvnet();
    void StartPupEvent();
    void Drink();
    void EndPup();
    void StartSonEvent();
    void EndSonEvent();
    void EndEvent();
    void StartHugEvent();
    // The light the room calls for; rooms that do not say keep the light found at the start.
    void LightSetting();
    void Test();
    void CheckEffect(bool flag);

    bool Running() const { return running_; }

private:
    void EventBlock_OnStartAnim();
    Tween Walk(Animator* figure, Vector3 to, float seconds);
    void Stand(Animator* figure);
    void Block(bool shown);
    void BlockBackwards();
    void Talk(ConversationTrigger* trigger, Animator* conversant);
    static Sequence OpeningWalk(SpeacialEndingEvent* self);
    static Sequence LampTownManWalk(SpeacialEndingEvent* self);
    static Sequence FarmWalk(SpeacialEndingEvent* self);
    static Sequence SonRun(SpeacialEndingEvent* self);
    static Sequence ClosingPart(SpeacialEndingEvent* self);

    bool isBottom = false;
    Ref<Animator> PlayerAnim;
    bool lightFound_ = false;
    bool running_ = false;
    bool subscribed_ = false;
};

} // namespace vesk
