#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "world/ObjectChekcer.h"

namespace vesk {

class Animator;
class BoxCollider2D;
class ConversationTrigger;

// The search room's scanner: the first time the player steps through, the light goes on and
// the inspector questions him.
class SearchMachine : public Component {
    VESK_COMPONENT(SearchMachine, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Animator> animatorWarning;
    Ref<GameObject> SearchMan;
    Vector2 InitPos;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void SetCameraSearchman() {}
    void SetCameraPlayer() {}
    void SetCameraFarmerFriend();
    void EndConversation();

private:
    static Sequence Release(SearchMachine* self);
};

// The party room's drug table: while the route's party-room quest is active its prompt opens the
// route's drink mixing; a good drink ends the quest, a bad one starts the retry talk.
class Part5DrugQuestObject : public ObjectChekcer {
    VESK_COMPONENT(Part5DrugQuestObject, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kPromptMargin = 75;

    bool isPart5_1 = true;
    Ref<GameObject> uiElement;
    Ref<ConversationTrigger> systemTrigger;
    Ref<ConversationTrigger> systemTrigger_5_2;

    void Start() override;
    void FixedUpdate() override;
    void Click();
    void Check(bool flag);

private:
    GameObject* Panel() const;
    std::string* Quest() const;
    void OnEnterPrompt();
    void OnExitPrompt();

    Ref<BoxCollider2D> boxCollider;
};

} // namespace vesk
