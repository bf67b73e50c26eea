#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class Animator;

// The factory manager of Part 4: he waits at his place in the factory and, on the escape by sea,
// follows the player to the anchor room and the submarine.
class FactoryManagerController : public Component {
    VESK_COMPONENT(FactoryManagerController, Component)
public:
    static void Bind(ClassBuilder& b);
    Ref<Transform> InitPos;   // where he waits in the factory
    Ref<Transform> AnchorPos; // the anchor room, on the ship route
    bool isStartMove = false;
    float speed = 1;
    // While shown, the machine room's quest figure talks at the end of the fade.
    Ref<GameObject> FactoryQuestManager;
    Ref<Transform> FactoryEventPlayerPos;
    Ref<Animator> animator;
    bool isGotoAncho = false;
    float horizontal_index = 0;
    float Margin = 1;

    // Farther than this in x or y he jumps to just behind the player.
    static constexpr float kJumpDistance = 5;
    static constexpr float kJumpBehind = 2;
    static constexpr float kStandingSpeed = 0.1f;
    // The checkpoint at which his talk may send the player to the doctor.
    static constexpr int kDoctorQuestIndex = 40;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;

    // Ends his follow walk and puts him at his start point (true) or in the anchor room (false).
    void SetPosition(bool isOn);
    // The memory card of checkpoint 38 closed: the machine-room quest is set up.
    void StartFactoryQuest();

    // Hooks of his talks.
    void SetGoAnchor() { isGotoAncho = true; }
    void EndConversation();
    void DctorQuestStart();

private:
    void Stop(Collider2D& other);
};

} // namespace vesk
