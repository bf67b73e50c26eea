/*
 * Plays a scripted collapse in the machine room and then hands out the doctor quest.
 * StartSickEvent stops the walkers and starts Collapse, which after its waits raises bStartNPC;
 * Update then walks the colleague over frame by frame, and Arrived pans back to the player and
 * opens the colleague's talk. EndNPCConversation makes the quest active, and SickEventEnd sets the
 * walkers going again. isEvnet tells whether the next start plays the scene or only shows the
 * talk.
 */
#include "chapters/early/Factorysickperson.h"

#include "chapters/early/StoryCharacter.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"
#include "world/MoveNPC.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Factorysickperson, "Factorysickperson")

namespace {

using Status = GameManager::GameStatus;

std::string SickLine(int index) {
    languageController* lc = story::Language();
    return lc ? lc->GetSickMan(index) : std::string();
}

bool DoctorQuestIs(const char* state) {
    GameManager* gm = story::GM();
    return gm && gm->veskData.FactorydoctorQuest == state;
}

} // namespace

void Factorysickperson::Bind(ClassBuilder& b) {
    b.Field("moveNPCs", &Factorysickperson::moveNPCs);
    b.Required("MoveNPC", &Factorysickperson::MoveNPC);
    b.Method("StartSickEvent", &Factorysickperson::StartSickEvent);
    b.Method("SickEventEnd", &Factorysickperson::SickEventEnd);
    b.Method("EndNPCConversation", &Factorysickperson::EndNPCConversation);
    b.Plays("", {"sick", "idle"});
    b.Plays("MoveNPC", {"forcewalking", "idle"});
}

void Factorysickperson::Awake() {
    animator = gameObject().GetComponent<Animator>();
    isEvnet = true;
}

void Factorysickperson::ShowColleagueTalk(bool shown) {
    if (GameObject* colleague = MoveNPC.Get()) {
        story::Show(colleague->FindChild("NPCController"), shown);
    }
}

void Factorysickperson::StartSickEvent() {
    // isEvnet is false from the first start until SickEventEnd, so a second call in between shows
    // the talk without replaying the scene.
    if (!isEvnet) {
        ShowColleagueTalk(true);
        return;
    }
    isEvnet = false;
    story::SetStatus(Status::DO_SOMETHING);
    story::PanTo(&gameObject(), 1);
    // The class name needs its namespace here because the member MoveNPC hides it.
    for (const Ref<vesk::MoveNPC>& walker : moveNPCs) {
        if (vesk::MoveNPC* w = walker.Get()) {
            w->Stop();
        }
    }
    StartSequence(Collapse(this));
}

Sequence Factorysickperson::Collapse(Factorysickperson* self) {
    // The bubble comes 1.5 s after the start, the collapse and the colleague's walk at 3 s.
    co_await Wait(1.5);
    story::Bubble(&self->gameObject(), SickLine(0), kBubbleMargin, 1);
    co_await Wait(1.5);
    story::Sound(SoundsManager::SoundsType::DoctorEvent);
    story::Animate(self->gameObject(), "sick");
    self->bStartNPC = true;
    if (GameObject* colleague = self->MoveNPC.Get()) {
        colleague->transform().localScale = Vector3{-4, 4, 4};
        story::Animate(*colleague, "forcewalking");
    }
}

void Factorysickperson::Update() {
    // Applied on every frame while the quest is active, so the sick pose also holds where Collapse
    // never ran, and the idle set by SickEventEnd lasts only once the quest has left that state.
    if (DoctorQuestIs("active")) {
        story::Animate(gameObject(), "sick");
    }
    GameObject* colleague = MoveNPC.Get();
    if (!bStartNPC || !colleague) {
        return;
    }
    Transform& t = colleague->transform();
    t.localPosition.x += kColleagueSpeed * world().time().deltaTime;
    // From x = -4.5 the walk covers 4 units at 2 per second and ends after about 2 s. The flag is
    // cleared here so that the bubble and Arrived start once, not on every later frame.
    if (t.localPosition.x > kColleagueStopX) {
        bStartNPC = false;
        story::Animate(*colleague, "idle");
        story::Bubble(colleague, SickLine(1), kBubbleMargin, 1);
        StartSequence(Arrived(this));
    }
}

Sequence Factorysickperson::Arrived(Factorysickperson* self) {
    co_await Wait(2);
    story::PanToPlayer(1);
    co_await Wait(1);
    self->ShowColleagueTalk(true);
    story::SetStatus(Status::NOTING);
}

void Factorysickperson::SickEventEnd() {
    for (const Ref<vesk::MoveNPC>& walker : moveNPCs) {
        if (vesk::MoveNPC* w = walker.Get()) {
            w->reStart();
        }
    }
    story::Animate(gameObject(), "idle");
    if (GameObject* colleague = MoveNPC.Get()) {
        story::Animate(*colleague, "idle");
    }
    ShowColleagueTalk(false);
    isEvnet = true;
}

void Factorysickperson::EndNPCConversation() {
    GameManager* gm = story::GM();
    // Only the step from unassigned to active is made here, so hearing the talk again does not set
    // back a quest that is further on.
    if (!gm || gm->veskData.FactorydoctorQuest != "unassigned") {
        return;
    }
    gm->veskData.FactorydoctorQuest = "active";
    world().Context<DialogueSystem>().SetQuestState("FactorydoctorQuest", gm->veskData.FactorydoctorQuest);
    if (UIManager* ui = story::Ui()) {
        ui->CheckQuestGuide();
    }
}

} // namespace vesk
