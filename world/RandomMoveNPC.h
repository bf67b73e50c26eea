#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace vesk {

class Animator;

// Wanders between two local x bounds: now and then, at random, a walk to a random x starts.
class RandomMoveNPC : public Component {
    VESK_COMPONENT(RandomMoveNPC, Component)
public:
    static void Bind(ClassBuilder& b);

    bool isEvent = false;
    float Minx = 0;
    float Maxx = 0;
    float speed = 1;
    bool forcePause = false; // no new walk starts
    Event<> OnCompleteMoveEventHandler;
    float moveRand = 0;
    bool bMove = false;
    Vector2 moveVector;

    void FixedUpdate() override;
    void Update() override;

private:
    Animator* Anim();
    void FaceTarget();

    Ref<Animator> animator;
};

} // namespace vesk
