#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"
#include "world/ObjectChekcer.h"

namespace vesk {

class Animator;
class ConversationTrigger;

// The school's one-time talk at the entrance; its end leaves the farm friend where he stands.
class SchoolInTrigger : public Component {
    VESK_COMPONENT(SchoolInTrigger, Component)
public:
    static void Bind(ClassBuilder& b);

    void Start() override { bInitEvent = true; }
    void OnTriggerEnter2D(Collider2D& other) override;
    void endConversation();

private:
    bool bInitEvent = true;
};

// The teacher: after his talk the player has 5 s to shoot or spare him.
class Teacher_Part6 : public Component {
    VESK_COMPONENT(Teacher_Part6, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> StudentEndPos;
    Ref<GameObject> KillUI;
    Ref<ConversationTrigger> systemTrigger;
    Ref<GameObject> DieTeacher;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void StartKillQuest() { bStartkill = true; }
    void EndConverstaion();
    void isKill(bool flag);

private:
    void onCompleteMove();
    void SwapForDeadTeacher();
    static Sequence GunshootRoutine(Teacher_Part6* self);
    static Sequence DeadRoutine(Teacher_Part6* self);

    Ref<Animator> animator;
    Tween sequence;
    SequenceHandle gunRoutine;
    bool isDie = false;
    bool bStartkill = false;
    bool choiceOpen_ = false; // the panel waits for its first answer
    bool walkEnded_ = false;  // the walk ended while the choice was open
};

// The book in the professor's room: a plain book, or the drone book while its quest runs.
class ProfessorRoomBook : public ObjectChekcer {
    VESK_COMPONENT(ProfessorRoomBook, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;
    bool isNormal = false;
    Ref<GameObject> NormalBook;
    Ref<GameObject> GetDroneBook;
    Ref<GameObject> MainDoor;

    void Start() override;
    void FixedUpdate() override;
    void Click();

private:
    void OnEnter();
    void OnExit();
};

} // namespace vesk
