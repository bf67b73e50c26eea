#pragma once

#include "world/ObjectChekcer.h"

#include <string>

namespace vesk {

class BoxCollider2D;

// The prison's camera console: while the route's camera quest runs its prompt opens the route's
// recording puzzle; the erased recording ends the quest (on route B with checkpoint 906).
class CCTV : public ObjectChekcer {
    VESK_COMPONENT(CCTV, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kPromptMargin = 110;

    bool isPart5_1 = true;
    bool isRoom = true; // not read
    Ref<GameObject> uiElement;

    void Start() override;
    void Click();

    void Part5CctvGame_OnCompleteQuestEventHandler();

private:
    GameObject* Panel() const;
    void OnEnterPrompt();
    void OnExitPrompt();
};

// A book of the memory room: the headmaster's on route A, the revolution's on route B.
class MemoryRoom_Book : public ObjectChekcer {
    VESK_COMPONENT(MemoryRoom_Book, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    enum class bookType { Headmaster, Revolution };

    static constexpr int kPromptMargin = 110;

    Ref<GameObject> uiElement;
    Ref<GameObject> bookObject;
    Ref<BoxCollider2D> boxCollider;
    bookType m_bookType = bookType::Headmaster;

    void Start() override;
    void FixedUpdate() override;
    void Click();

private:
    void OnEnterPrompt();
    void OnExitPrompt();
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::MemoryRoom_Book::bookType, "Headmaster", "Revolution");
