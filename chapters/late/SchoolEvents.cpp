/*
 * Drives three separate school events: an entrance talk, a timed choice over a teacher's life, and
 * a book that opens a panel. The teacher has the most involved flow: his trigger starts a talk,
 * and its end opens the choice, starts his walk and starts a time limit. A button or the limit
 * then settles the choice through isKill. The walk and the choice can finish in either order, so
 * flags record which came first.
 */
#include "chapters/late/SchoolEvents.h"

#include "chapters/late/Part6Stage.h"
#include "core/GameManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SchoolInTrigger, "SchoolInTrigger")
VESK_DEFINE_COMPONENT(Teacher_Part6, "Teacher_Part6")
VESK_DEFINE_COMPONENT(ProfessorRoomBook, "ProfessorRoomBook")

namespace {

CameraEffectController* Fx() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->cameraEffectController.Get() : nullptr;
}

// An object without a box collider is left as it is.
void DisableOwnBox(GameObject& o) {
    if (auto* box = o.GetComponent<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
}

} // namespace

// ---------------------------------------------------------------- entrance talk

void SchoolInTrigger::Bind(ClassBuilder& b) {
    b.Method("endConversation", &SchoolInTrigger::endConversation);
}

// bInitEvent is cleared on the first entry by the player, so the talk does not start again even if
// the box is later enabled.
void SchoolInTrigger::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag("player") || !bInitEvent) {
        return;
    }
    if (PlayerController* pc = stage::Player()) {
        pc->SetForceIdle();
    }
    if (auto* trigger = gameObject().GetComponent<ConversationTrigger>()) {
        trigger->StartConversation(&transform());
    }
    DisableOwnBox(gameObject());
    bInitEvent = false;
}

// The friend is told to stop following and also given zero speed before this object is hidden, so
// the friend stays behind once the talk ends.
void SchoolInTrigger::endConversation() {
    UIManager* ui = UIManager::Instance();
    GameObject* friendObj = ui ? ui->Part6_1FarmFriend.Get() : nullptr;
    stage::Follow(friendObj, false);
    stage::Speed(friendObj, 0);
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------- teacher

void Teacher_Part6::Bind(ClassBuilder& b) {
    b.Required("StudentEndPos", &Teacher_Part6::StudentEndPos);
    b.Required("KillUI", &Teacher_Part6::KillUI);
    b.Required("systemTrigger", &Teacher_Part6::systemTrigger);
    b.Required("DieTeacher", &Teacher_Part6::DieTeacher);
    b.Plays("", {"walking", "dead"});
    b.Method("StartKillQuest", &Teacher_Part6::StartKillQuest);
    b.Method("EndConverstaion", &Teacher_Part6::EndConverstaion);
    b.Method("isKill", &Teacher_Part6::isKill);
}

// Prepares the walk to StudentEndPos but holds it paused until EndConverstaion plays it. Without
// StudentEndPos no walk is built.
void Teacher_Part6::Start() {
    animator = gameObject().GetComponent<Animator>();
    if (GameObject* end = StudentEndPos.Get()) {
        const Vector3 to = end->transform().position();
        // The distance doubles as the walk's duration, which gives a steady one unit per second
        // with linear easing. A walk of 3 units takes 3 s and ends inside the 5 s limit; one of 8
        // units outlasts it.
        const float d = stage::Distance2D(transform().position(), to);
        // The callback holds a Ref instead of a bare this, so it does nothing if the teacher is
        // gone when the walk completes.
        Ref<Teacher_Part6> self(this);
        sequence =
            tween::Move(transform(), to, d).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([self] {
                if (Teacher_Part6* t = self.Get()) {
                    t->onCompleteMove();
                }
            });
        sequence.Pause();
    }
}

void Teacher_Part6::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag("player")) {
        return;
    }
    if (PlayerController* pc = stage::Player()) {
        pc->SetForceIdle();
    }
    // The conversation comes from systemTrigger, but this teacher's transform is passed along with
    // it.
    if (ConversationTrigger* trigger = systemTrigger.Get()) {
        world().Context<DialogueSystem>().StartConversation(trigger->conversation, &transform());
    }
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::KitchenAlarm);
    }
    DisableOwnBox(gameObject());
}

void Teacher_Part6::EndConverstaion() {
    // Only a talk that ends with bStartkill set opens the choice. The flag is used up here, so
    // later conversation ends pass through without reopening it.
    if (!bStartkill) {
        return;
    }
    bStartkill = false;
    // Has to be true before a button or the time limit calls isKill, which ignores calls while no
    // choice is open.
    choiceOpen_ = true;
    if (GameObject* panel = KillUI.Get()) {
        panel->SetActive(true);
    }
    if (PlayerController* pc = stage::Player()) {
        pc->GunStart_Motion();
    }
    if (CameraEffectController* fx = Fx()) {
        fx->SetGlitch(true);
    }
    if (Animator* a = animator.Get()) {
        a->Play("walking");
    }
    sequence.Play();
    transform().localScale = Vector3{-4, 4, 4};
    gunRoutine = StartSequence(GunshootRoutine(this));
}

// Five seconds without an answer counts as sparing the teacher.
Sequence Teacher_Part6::GunshootRoutine(Teacher_Part6* self) {
    co_await Wait(5);
    self->isKill(false);
}

void Teacher_Part6::isKill(bool flag) {
    // One answer per opening: the time limit or a second tap after a button does nothing.
    if (!choiceOpen_) {
        return;
    }
    choiceOpen_ = false;
    // Stops the limit once a button has answered. On a timeout, isKill is called from inside
    // gunRoutine itself, so this asks to stop the routine that is still running it.
    StopSequence(gunRoutine);
    if (GameManager* gm = GameManager::Instance()) {
        gm->isKillScholl = flag;
    }
    stage::Play(KillUI.Get(), "GunshootpoolOff");
    if (CameraEffectController* fx = Fx()) {
        fx->SetGlitch(false);
    }
    // Stored before DeadRoutine starts because the walk goes on during that routine's first 0.2 s.
    // If it completes then, onCompleteMove sees isDie and plays the death instead of swapping him
    // out.
    isDie = flag;
    if (flag) {
        if (PlayerController* pc = stage::Player()) {
            pc->ShootGun();
        }
        if (SoundsManager* sounds = SoundsManager::Instance()) {
            sounds->PlaySoundsFx(SoundsManager::SoundsType::gunShot);
        }
        StartSequence(DeadRoutine(this));
        return;
    }
    if (PlayerController* pc = stage::Player()) {
        pc->GunEnd();
    }
    world().Context<DialogueSystem>().StartConversation("saveTeacher", &transform());
    // When he is spared after the walk has ended, the swap that onCompleteMove put off happens
    // now. With a 3 s walk and an answer at 4 s he is swapped at 4 s; with an 8 s walk and an
    // answer at 2 s, onCompleteMove swaps him at 8 s.
    if (walkEnded_) {
        SwapForDeadTeacher();
    }
}

// The shake, the turn and the dead animation come 0.2 s after the shot, and the KillTeacher talk a
// second later, at 1.2 s.
Sequence Teacher_Part6::DeadRoutine(Teacher_Part6* self) {
    co_await Wait(0.2f);
    if (CameraEffectController* fx = Fx()) {
        fx->SetEarthQuake(0.5f);
    }
    // The walk is killed before the dead animation plays, so the body does not keep sliding
    // towards StudentEndPos.
    self->sequence.Kill(false);
    self->transform().localScale = Vector3{4, 4, 4};
    if (Animator* a = self->animator.Get()) {
        a->Play("dead");
    }
    co_await Wait(1);
    self->world().Context<DialogueSystem>().StartConversation("KillTeacher", &self->transform());
}

// The end of the walk has three outcomes: a shot teacher plays his death, an open choice postpones
// the swap, and a spared teacher is swapped at once.
void Teacher_Part6::onCompleteMove() {
    if (isDie) {
        if (Animator* a = animator.Get()) {
            a->Play("dead");
        }
        return;
    }
    // A walk shorter than the time limit: hiding the teacher now would stop the limit with him,
    // leaving the choice open for good. He is swapped once the choice is made.
    if (choiceOpen_) {
        walkEnded_ = true;
        return;
    }
    SwapForDeadTeacher();
}

// The replacement is shown and animated before this object is hidden. Hiding comes last because it
// also stops the sequences running on this teacher.
void Teacher_Part6::SwapForDeadTeacher() {
    walkEnded_ = false;
    if (GameObject* dead = DieTeacher.Get()) {
        dead->SetActive(true);
        stage::Play(dead, "dead");
    }
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------- professor's book

void ProfessorRoomBook::Bind(ClassBuilder& b) {
    b.Required("uiElement", &ProfessorRoomBook::uiElement);
    b.Field("isNormal", &ProfessorRoomBook::isNormal);
    b.Field("NormalBook", &ProfessorRoomBook::NormalBook);
    b.Field("GetDroneBook", &ProfessorRoomBook::GetDroneBook);
    b.Field("MainDoor", &ProfessorRoomBook::MainDoor);
    b.Method("Click", &ProfessorRoomBook::Click);
}

void ProfessorRoomBook::Start() {
    OnEnterObjectEventHandler.Add(this, &ProfessorRoomBook::OnEnter);
    OnExitObjectEventHandelr.Add(this, &ProfessorRoomBook::OnExit);
}

// Old listeners are dropped before Click is added, so repeated entries do not make one tap fire it
// several times.
void ProfessorRoomBook::OnEnter() {
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::door, uiElement.Get(), &gameObject(), 110, 0);
    prompt::Listen(uiElement.Get(), this, &ProfessorRoomBook::Click);
}

void ProfessorRoomBook::OnExit() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void ProfessorRoomBook::Click() {
    if (!AdGate()) {
        return;
    }
    GameObject* panel = isNormal ? NormalBook.Get() : GetDroneBook.Get();
    // With no panel assigned, or with the panel already open, the click ends before gameStatus
    // changes, so the game is not marked busy without a panel being opened.
    if (!panel || panel->ActiveSelf()) {
        return;
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = GameManager::GameStatus::DO_SOMETHING;
    }
    panel->SetActive(true);
}

// Checks the drone state on each fixed step, so the book and door follow a change without being
// told of it. "success" turns off the book's box and hides the door, "active" restores both, and
// other values leave them as they are.
void ProfessorRoomBook::FixedUpdate() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    const std::string& state = gm->veskData.DroneCheck;
    auto* box = gameObject().GetComponent<BoxCollider2D>();
    if (state == "success") {
        if (box) {
            box->SetEnabled(false);
        }
        if (GameObject* door = MainDoor.Get()) {
            door->SetActive(false);
        }
    } else if (state == "active") {
        if (box) {
            box->SetEnabled(true);
        }
        if (GameObject* door = MainDoor.Get()) {
            door->SetActive(true);
        }
    }
}

} // namespace vesk
