#pragma once

#include "platform/engine/Sequence.h"
#include "world/ObjectChekcer.h"

namespace vesk {

class ConversationTrigger;

// The pharmacy's medicine cabinet: once the drip stand's machine is detuned it hands out the
// sleeping pill (escape by sea) or the factory pill with its recipe (the way out through the
// factory).
class HospitalCabinet : public ObjectChekcer {
    VESK_COMPONENT(HospitalCabinet, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;
    Ref<GameObject> Target;
    Ref<ConversationTrigger> systemTrigger;
    Ref<ConversationTrigger> systemTrigger_success;
    Ref<GameObject> RecepiObject;
    bool isRoom = true;
    bool isDoctorPos = false;

    // The sub-quest step at which the sleeping pill is handed out.
    static constexpr int kPillStep = 1;
    static constexpr double kNextQuestDelay = 7;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Click();

    // Hooks of its conversations.
    void StartConversation();
    void Endconversation();
    void GetDrug();

private:
    void OnEnterPrompt();
    void OnExitPrompt();
    static Sequence NextQuestRoutine();
};

// The pharmacy's hint board: shows its hint panel on top of the others.
class HospitalHint : public ObjectChekcer {
    VESK_COMPONENT(HospitalHint, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;
    Ref<GameObject> HintObject;
    bool isRoom = true;
    bool isDoctorPos = false;

    void Awake() override;
    void Start() override;
    void Click();

private:
    void OnEnterPrompt();
    void OnExitPrompt();
};

// The recipe note of the factory pill: shown by the cabinet, it starts its talk when the player
// walks onto it and hands out the recipe.
class PharmarcyRecipeController : public Component {
    VESK_COMPONENT(PharmarcyRecipeController, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<ConversationTrigger> systemTrigger;

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void EndConverstationEvent();
};

} // namespace vesk
