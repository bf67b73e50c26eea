#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <string>
#include <vector>

namespace vesk {

class Button;
class ConversationBacktracker;
class ConversationTrigger;
class Text;

// Speech in the world without a tap.

// An ambient bubble over this object while the player stands near it.
class AutoConversation : public Component {
    VESK_COMPONENT(AutoConversation, Component)
public:
    static void Bind(ClassBuilder& b);
    Ref<GameObject> ConverstationUI;
    int ConverstationIndex = 0;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    bool Staying() const { return bStay; }

private:
    void ShowLine();
    static Sequence HideLater(AutoConversation* self);
    Ref<Text> MyText;
    bool bStay = false;
};

// A short chain of bubbles over the listed speakers, once, when the player first walks in.
class SomeConversationTrigger : public Component {
    VESK_COMPONENT(SomeConversationTrigger, Component)
public:
    static void Bind(ClassBuilder& b);
    std::vector<Ref<GameObject>> ConversationList;
    std::vector<int> ConversationIndexList;

    void OnTriggerEnter2D(Collider2D& other) override;

private:
    static Sequence Chain(SomeConversationTrigger* self);
};

// Starts a conversation of the database once, when a collider with the chosen tag walks in.
class TirggerStartConversation : public Component {
    VESK_COMPONENT(TirggerStartConversation, Component)
public:
    static void Bind(ClassBuilder& b);
    std::string strTag = "player";
    Ref<ConversationTrigger> conversationTrigger;

    void OnTriggerEnter2D(Collider2D& other) override;
};

// A button of the conversation panel that steps the running conversation back one line.
class BackConversation : public Component {
    VESK_COMPONENT(BackConversation, Component)
public:
    static void Bind(ClassBuilder& b);
    // The object that carries the conversation system's backtracking component.
    static constexpr const char* kManagerName = "Dialogue Manager";

    void Start() override;
    void Click();

private:
    Ref<Button> myButton;
    Ref<ConversationBacktracker> backtracker_;
};

} // namespace vesk
