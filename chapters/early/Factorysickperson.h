#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace vesk {

class Animator;
class MoveNPC;

// The machine-room worker who collapses after the conveyor work: the walking workers stop, a
// colleague hurries to him, and the colleague's talk sends the player for the doctor.
class Factorysickperson : public Component {
    VESK_COMPONENT(Factorysickperson, Component)
public:
    static void Bind(ClassBuilder& b);

    // Local x the colleague reaches beside the worker.
    static constexpr float kColleagueStopX = -0.5f;
    static constexpr float kColleagueSpeed = 2;
    static constexpr float kBubbleMargin = 130;

    std::vector<Ref<vesk::MoveNPC>> moveNPCs;
    Ref<GameObject> MoveNPC; // the colleague
    Ref<Animator> animator;
    bool isEvnet = true;
    bool bStartNPC = false;

    void Awake() override;
    void Update() override;

    void StartSickEvent();
    void SickEventEnd();
    // End of the colleague's talk.
    void EndNPCConversation();

private:
    void ShowColleagueTalk(bool shown);
    static Sequence Collapse(Factorysickperson* self);
    static Sequence Arrived(Factorysickperson* self);
};

} // namespace vesk
