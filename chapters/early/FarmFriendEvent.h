#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class Animator;

// The farm friend in the factory hall: his talk decides the way out (by sea or through the
// factory), then he walks off to the left and is gone.
class FarmFriendEvent : public Component {
    VESK_COMPONENT(FarmFriendEvent, Component)
public:
    static void Bind(ClassBuilder& b);
    float Speed = 1;
    Ref<Animator> animator;
    bool isMove = false;

    // Past this local x he has left the room.
    static constexpr float kGoneX = -5.5f;
    // The checkpoint at whose end he asks (the engineer's computer quest done).
    static constexpr int kBranchIndex = 45;

    void Awake() override;
    void Update() override;

    // Hooks of his conversation.
    void SetEscape();
    void SetDontEescape();
    void EndConversation();
};

} // namespace vesk
