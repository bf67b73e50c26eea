/*
 * Runs one door's passage from keypad to next hallway. Entering the trigger wires the button, a
 * click opens the keypad, and its number starts one of two chains of timed sequences, chosen by
 * isChoiceMember. In one chain two party members walk in first and report through Arrived before
 * the player follows; in the other all three set off together and StartHallway2 watches their
 * sprites fade. Both chains end by calling the hallway's checkpoint and switching the trigger back
 * on 3 s later.
 */
#include "chapters/late/Part6Gate.h"

#include "chapters/late/Part6Stage.h"
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "minigames/SelectWordNumberGame.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderers.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Part6Gate, "Part6Gate")

namespace {

using Status = GameManager::GameStatus;

void Lock(Status status) {
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = status;
    }
}

bool RouteB() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->data.isChoiceMember == 2;
}

GameObject* PlayerObject() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->Player.Get() : nullptr;
}

// An x scale of 4 faces left and -4 faces right: a walker at x 7 with the gate at x 5 gets 4.
// Standing exactly on the gate's x gives -4.
void FaceGate(GameObject* walker, float gateX) {
    if (walker) {
        stage::Face(walker, walker->transform().position().x > gateX ? 4 : -4);
    }
}

// A missing object or sprite reads as 0, the same as fully faded, so StartHallway2 does not wait
// for a character that is not there.
float Alpha(GameObject* o) {
    SpriteRenderer* sprite = stage::SpriteOf(o);
    return sprite ? sprite->color.a : 0;
}

} // namespace

void Part6Gate::Bind(ClassBuilder& b) {
    b.Required("GameUI", &Part6Gate::GameUI);
    b.Required("uiElement", &Part6Gate::uiElement);
    b.Required("Door", &Part6Gate::Door);
    b.Field("bEndCult", &Part6Gate::bEndCult);
    b.Plays("Door", {"open", "close"});
    b.Method("Click", &Part6Gate::Click);
}

void Part6Gate::Start() {
    OnEnterObjectEventHandler.Add(this, &Part6Gate::OnEnter);
    OnExitObjectEventHandelr.Add(this, &Part6Gate::OnExit);
    GameObject* ui = GameUI.Get();
    if (auto* keypad = ui ? ui->GetComponent<SelectWordNumberGame>() : nullptr) {
        keypad->OnFindEventHandler.Add(this, &Part6Gate::SelectWordNumberGame_OnFindEventHandler);
    }
}

void Part6Gate::OnEnable() {
    bClose = true;
}

void Part6Gate::OnEnter() {
    // Old listeners go first, so entering twice without an exit does not leave two Click handlers
    // on the button.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), 100, 0);
    prompt::Listen(uiElement.Get(), this, &Part6Gate::Click);
}

void Part6Gate::OnExit() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void Part6Gate::Click() {
    if (!AdGate()) {
        return;
    }
    if (GameObject* ui = GameUI.Get()) {
        ui->SetActive(true);
    }
    Lock(Status::DO_SOMETHING);
}

void Part6Gate::SetTrigger(bool on) {
    if (auto* box = gameObject().GetComponent<BoxCollider2D>()) {
        box->SetEnabled(on);
    }
}

Vector3 Part6Gate::GatePosition() const {
    Vector3 at = const_cast<Part6Gate*>(this)->transform().position();
    // This point is used as a tween target, so walkers end at z 0 whatever depth the gate itself
    // has.
    at.z = 0;
    return at;
}

void Part6Gate::SelectWordNumberGame_OnFindEventHandler(const std::string& number) {
    SetTrigger(false);
    if (RouteB()) {
        if (number == "646") {
            // An earlier passage leaves bClose false. Without this line StartHallway2 would skip
            // its wait and close the door while walkers are still visible.
            bClose = true;
            StartSequence(GateRoutine2(this));
        }
    } else if (number == "699") {
        StartSequence(GateRoutine(this));
    }
    world().log().Info("게이트 열기");
    if (GameObject* ui = GameUI.Get()) {
        ui->SetActive(false);
    }
}

Sequence Part6Gate::GateRoutine(Part6Gate* self) {
    // Each passage waits for both of its own arrivals: the flags of an earlier passage would
    // start the player's walk on the first arrival and enter the fourth hallway twice.
    self->bEndCult = false;
    self->bEndEmeny = false;
    self->bPlayerWalk = false;
    Lock(Status::DO_FORCE);
    if (Animator* door = self->Door.Get()) {
        door->Play("open");
    }
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::DOOR);
    }
    co_await Wait(1);
    UIManager* ui = UIManager::Instance();
    GameObject* cult = ui ? ui->Part6_Cult.Get() : nullptr;
    GameObject* enemy = ui ? ui->Part6_Ememy.Get() : nullptr;
    const Vector3 gate = self->GatePosition();
    for (GameObject* o : {cult, enemy}) {
        stage::Follow(o, false);
        FaceGate(o, gate.x);
    }
    // The first walker gets a head start of 1 s. Whoever arrives last sets the player off, since
    // Arrived needs both flags.
    self->PartyMemberArrived(cult, true);
    co_await Wait(1);
    self->PartyMemberArrived(enemy, false);
}

void Part6Gate::PartyMemberArrived(GameObject* member, bool cult) {
    // WalkAtPace does not call back for a null object, so a missing member is counted as arrived
    // here; otherwise the player's walk would never start.
    if (!member) {
        Arrived(cult);
        return;
    }
    // The callback runs when the tween ends, possibly seconds later, so it holds Refs and checks
    // the gate again before using it.
    Ref<Part6Gate> gate(this);
    Ref<GameObject> walker(member);
    stage::WalkAtPace(member, GatePosition(), 1, [gate, walker, cult] {
        stage::FadeOut(walker.Get());
        if (Part6Gate* g = gate.Get()) {
            g->Arrived(cult);
        }
    });
}

void Part6Gate::Arrived(bool cult) {
    if (cult) {
        bEndCult = true;
    } else {
        bEndEmeny = true;
    }
    // bPlayerWalk keeps this to one player walk per passage, even if an arrival is reported again
    // once both flags are set.
    if (bEndCult && bEndEmeny && !bPlayerWalk) {
        bPlayerWalk = true;
        StartSequence(StartPlayerRoutine(this));
    }
}

Sequence Part6Gate::StartPlayerRoutine(Part6Gate* self) {
    co_await Wait(1);
    GameObject* player = PlayerObject();
    GameManager* gm = GameManager::Instance();
    if (!player || !gm) {
        co_return;
    }
    const Vector3 gate = self->GatePosition();
    FaceGate(player, gate.x);
    gm->SetCamearTarget(nullptr);
    Ref<Part6Gate> ref(self);
    stage::WalkAtPace(player, gate, 1, [ref] {
        GameObject* p = PlayerObject();
        if (PlayerController* pc = p ? p->GetComponent<PlayerController>() : nullptr) {
            pc->SetForceIdle();
        }
        // The door closes in the fade's callback, 1 s after the arrival, so it does not shut on a
        // visible player. If the player has no sprite, FadeOut calls back at once and the chain
        // still goes on.
        stage::FadeOut(p, [ref] {
            if (Part6Gate* g = ref.Get()) {
                if (Animator* door = g->Door.Get()) {
                    door->Play("close");
                }
                g->StartSequence(StartHallway(g));
            }
        });
        if (GameManager* m = GameManager::Instance()) {
            m->SetPlayerCamera(0.5f);
        }
    });
}

Sequence Part6Gate::StartHallway(Part6Gate* self) {
    co_await Wait(2);
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->StartPart6_Hallway4(true);
    }
    co_await Wait(3);
    self->SetTrigger(true);
}

Sequence Part6Gate::GateRoutine2(Part6Gate* self) {
    Lock(Status::DO_FORCE);
    if (Animator* door = self->Door.Get()) {
        door->Play("open");
    }
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::DOOR);
    }
    co_await Wait(1);
    UIManager* ui = UIManager::Instance();
    const Vector3 gate = self->GatePosition();
    GameObject* player = PlayerObject();
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetCamearTarget(nullptr);
    }
    FaceGate(player, gate.x);
    Ref<Part6Gate> ref(self);
    // The player's fade alone starts the next step. The companions below set off at the same
    // moment but may have farther to go, which is why StartHallway2 checks all three sprites.
    stage::WalkAtPace(player, gate, 1, [ref] {
        stage::FadeOut(PlayerObject(), [ref] {
            if (Part6Gate* g = ref.Get()) {
                g->StartSequence(StartHallway2(g));
            }
        });
        if (GameManager* m = GameManager::Instance()) {
            m->SetPlayerCamera(0.5f);
        }
    });
    for (GameObject* o :
         {ui ? ui->Part6_2Hardware.Get() : nullptr, ui ? ui->Part6_2LamptownManager.Get() : nullptr}) {
        stage::Follow(o, false);
        FaceGate(o, gate.x);
        Ref<GameObject> walker(o);
        stage::WalkAtPace(o, gate, 1, [walker] { stage::FadeOut(walker.Get()); });
    }
}

Sequence Part6Gate::StartHallway2(Part6Gate* self) {
    co_await Wait(1);
    UIManager* ui = UIManager::Instance();
    while (self->bClose) {
        GameObject* hardware = ui ? ui->Part6_2Hardware.Get() : nullptr;
        GameObject* lamp = ui ? ui->Part6_2LamptownManager.Get() : nullptr;
        // A fade from alpha 1 takes 1 s, so a sprite passes 0.1 after about 0.9 s. The 0.2 s wait
        // below also runs on the last round, so the door closes about 1.2 s after all three are
        // seen faded.
        if (Alpha(PlayerObject()) < 0.1f && Alpha(lamp) < 0.1f && Alpha(hardware) < 0.1f) {
            self->bClose = false;
        }
        co_await Wait(0.2f);
    }
    co_await Wait(1);
    if (Animator* door = self->Door.Get()) {
        door->Play("close");
    }
    co_await Wait(1);
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->StartPart6_2_Hallway4(true);
    }
    co_await Wait(3);
    self->SetTrigger(true);
}

} // namespace vesk
