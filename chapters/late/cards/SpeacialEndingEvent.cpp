#include "chapters/late/cards/SpeacialEndingEvent.h"

#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/save/SaveStore.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/DisablePanelAnimaition.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/Window_ArrowPointer.h"

#include <algorithm>
#include <array>

namespace vesk {

VESK_DEFINE_COMPONENT(SpeacialEndingEvent, "SpeacialEndingEvent")

namespace {

using Status = GameManager::GameStatus;
using Room = GameManager::RoomPosition;
using Music = SoundsManager::BGMType;

// LightSetting searches this list before kLightOff, so a room entered in both would count as lit.
// A room in neither, such as lampTown, gets the light saved in lightFound_.
constexpr std::array kLightOn = {Room::steeldoor,
                                 Room::Domitory,
                                 Room::Storage,
                                 Room::FarmRoom,
                                 Room::SkytownWareHouse,
                                 Room::FarmManagerRoom,
                                 Room::factory,
                                 Room::pharmacy,
                                 Room::machineroom,
                                 Room::factorymanagerroom,
                                 Room::restroom,
                                 Room::mainfactoryroom,
                                 Room::powerroom,
                                 Room::anchoroom,
                                 Room::emergencyarea,
                                 Room::submarineroom,
                                 Room::SearchRoom,
                                 Room::Pool,
                                 Room::Prison,
                                 Room::Kitchen,
                                 Room::Hallway_1,
                                 Room::Hallway_2,
                                 Room::schooIn,
                                 Room::ProfessorRoom,
                                 Room::sewer,
                                 Room::LightHouse,
                                 Room::FarmManagerRoom_H};
// The hallways are split between the lists: Hallway_1 and Hallway_2 are lit above, hallway_3 and
// hallway_4 are dark here.
constexpr std::array kLightOff = {Room::skytown,    Room::orchard,         Room::Farm,
                                  Room::sea,        Room::PartyRoom,       Room::Cliff,
                                  Room::Passage,    Room::residentialarea, Room::School,
                                  Room::Fountain,   Room::EmergencyLadder, Room::Recodingroom,
                                  Room::wheelhouse, Room::hallway_3,       Room::Part6_steeldoor,
                                  Room::hallway_4,  Room::leadersroom,     Room::LightHouseLadder};

// A template because the two arrays hold 27 and 18 rooms, and std::array makes the length part of
// the type.
template <typename List>
bool Has(const List& list, Room room) {
    return std::find(list.begin(), list.end(), room) != list.end();
}

void Show(GameObject* o, bool shown) {
    if (o) {
        o->SetActive(shown);
    }
}

// Gives null for an empty reference, which Show and PanTo accept, so their callers need no check
// of their own.
GameObject* ObjectOf(const Ref<Animator>& a) {
    Animator* animator = a.Get();
    return animator ? &animator->gameObject() : nullptr;
}

void Play(const Ref<Animator>& a, const std::string& state) {
    if (Animator* animator = a.Get()) {
        animator->Play(state);
    }
}

// Copies the position alone; the figure keeps its rotation and scale. If either side is missing
// the figure stays where it is.
void PlaceAt(const Ref<Animator>& a, const Ref<GameObject>& point) {
    GameObject* o = ObjectOf(a);
    if (o && point.Get()) {
        o->transform().SetPosition(point->transform().position());
    }
}

void SetScale(const Ref<Animator>& a, Vector3 scale) {
    if (GameObject* o = ObjectOf(a)) {
        o->transform().localScale = scale;
    }
}

void PlayMusic(Music music) {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->ChangeBGM(music);
    }
}

// Without a target the camera request is dropped and the camera keeps the target it had.
void PanTo(GameObject* target, float seconds) {
    if (GameManager* gm = GameManager::Instance(); gm && target) {
        gm->SetCameraTarget(target, seconds);
    }
}

void RoomName(Room room) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetPositionText(room);
    }
}

// The menu stays on screen behind the scene but must not take touches.
void MenuTouches(bool on) {
    UIManager* ui = UIManager::Instance();
    GameObject* menu = ui ? ui->MenuPanel.Get() : nullptr;
    if (CanvasGroup* group = menu ? menu->GetComponent<CanvasGroup>() : nullptr) {
        group->alpha = on ? 1.f : 0.f;
        group->blocksRaycasts = on;
    }
}

void WindowPointer(bool shown) {
    UIManager* ui = UIManager::Instance();
    if (Window_ArrowPointer* pointer = ui ? ui->WindowPointer.Get() : nullptr) {
        pointer->gameObject().SetActive(shown);
    }
}

} // namespace

void SpeacialEndingEvent::Bind(ClassBuilder& b) {
    b.Required("CanNotPanel", &SpeacialEndingEvent::CanNotPanel);
    b.Required("Ending", &SpeacialEndingEvent::Ending);
    b.Required("EndingCard", &SpeacialEndingEvent::EndingCard);
    b.Required("EventBlock", &SpeacialEndingEvent::EventBlock);
    b.Required("EventObject", &SpeacialEndingEvent::EventObject);
    b.Required("EventPlayer", &SpeacialEndingEvent::EventPlayer);
    b.Required("OldMan", &SpeacialEndingEvent::OldMan);
    b.Required("OldMnaSon", &SpeacialEndingEvent::OldMnaSon);
    b.Required("Son", &SpeacialEndingEvent::Son);
    b.Required("PupOwner", &SpeacialEndingEvent::PupOwner);
    b.Required("LampTownMan", &SpeacialEndingEvent::LampTownMan);
    b.Required("EventStartPos", &SpeacialEndingEvent::EventStartPos);
    b.Required("LampTownPos", &SpeacialEndingEvent::LampTownPos);
    b.Required("FarmStart", &SpeacialEndingEvent::FarmStart);
    b.Required("FarmEnd", &SpeacialEndingEvent::FarmEnd);
    b.Required("HugPos", &SpeacialEndingEvent::HugPos);
    b.Required("SonStartPos", &SpeacialEndingEvent::SonStartPos);
    b.Required("SonEndPos", &SpeacialEndingEvent::SonEndPos);
    b.Required("LamptownManInit", &SpeacialEndingEvent::LamptownManInit);
    b.Required("LamptownManEnd", &SpeacialEndingEvent::LamptownManEnd);
    b.Required("LamptownDialogue", &SpeacialEndingEvent::LamptownDialogue);
    b.Required("FarmConversation", &SpeacialEndingEvent::FarmConversation);
    b.Method("StartEndingEvnet", &SpeacialEndingEvent::StartEndingEvnet);
    b.Method("StartPupEvent", &SpeacialEndingEvent::StartPupEvent);
    b.Method("Drink", &SpeacialEndingEvent::Drink);
    b.Method("EndPup", &SpeacialEndingEvent::EndPup);
    b.Method("StartSonEvent", &SpeacialEndingEvent::StartSonEvent);
    b.Method("EndSonEvent", &SpeacialEndingEvent::EndSonEvent);
    b.Method("EndEvent", &SpeacialEndingEvent::EndEvent);
    b.Method("StartHugEvent", &SpeacialEndingEvent::StartHugEvent);
    b.Method("LightSetting", &SpeacialEndingEvent::LightSetting);
    b.Method("Test", &SpeacialEndingEvent::Test);
    b.Method("CheckEffect", &SpeacialEndingEvent::CheckEffect);
    // These lists name what this code asks of each animator: the states given to Play and, for the
    // figures that walk, the "speed" parameter set by Walk and Stand. A newly played state belongs
    // here too.
    b.Plays("EventPlayer", {"idle", "Event_Drink", "Event_Hug", "speed"});
    b.Plays("OldMan", {"_dd_motion_13", "idle"});
    b.Plays("OldMnaSon", {"_dd_motion_14", "idle"});
    b.Plays("Son", {"run", "idle", "speed"});
    b.Plays("PupOwner", {"lamp_town_npc_pub", "_dd_motion_3"});
    b.Plays("LampTownMan", {"_dd_motion_7", "_dd_motion_6", "speed"});
    b.Plays("Ending", {"Back_ending"});
    b.Plays("EndingCard", {"Back_ending"});
}

// Decides once how the opening walk will begin. With the animation component on EventBlock its
// start event triggers the walk; without it subscribed_ stays false and StartEndingEvnet starts
// the walk directly.
void SpeacialEndingEvent::Start() {
    GameObject* block = EventBlock.Get();
    if (auto* anim = block ? block->GetComponent<DisablePanelAnimaition>() : nullptr) {
        anim->StartAnimEventHandler.Add(this, &SpeacialEndingEvent::EventBlock_OnStartAnim);
        subscribed_ = true;
    }
}

void SpeacialEndingEvent::StartEndingEvnet() {
    GameManager* gm = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    // The scene may start only from the NOTING status and not during an earlier run. A refusal
    // shows CanNotPanel and returns before any state has been touched.
    if (!gm || !ui || gm->gameStatus != Status::NOTING || running_) {
        Show(CanNotPanel.Get(), true);
        return;
    }
    // Has to be set before EventBlock is shown below, because the handler for the block's
    // animation ignores the event while this is false.
    running_ = true;
    WindowPointer(false);
    // Marked as played at the start, in the live game and in the save store, so the mark does not
    // depend on the scene reaching its end.
    gm->isSpeacialEnding = true;
    SaveManager::Store(world()).SetBool("isSpeacialEnding", true);
    Show(EventObject.Get(), true);
    ui->SetTopMenuCanvas(0);
    Show(EventBlock.Get(), true);
    Show(ObjectOf(OldMan), true);
    // Read before SetBottomRect(false) further down; taken later, it would make ClosingPart
    // restore the hidden state instead of the player's own.
    isBottom = ui->isBottom;
    Play(OldMan, "_dd_motion_13");
    Play(OldMnaSon, "_dd_motion_14");
    RoomName(Room::lampTown);
    Play(PupOwner, "lamp_town_npc_pub");
    PlaceAt(Son, SonStartPos);
    // The sign of the x scale is the way he faces: -4 mirrors him for the run in, and EndSonEvent
    // sets +4 for the run back.
    SetScale(Son, {-kScale, kScale, kScale});
    SetScale(EventPlayer, {kScale, kScale, kScale});
    PlayMusic(Music::CreditBGM);
    MenuTouches(false);
    Show(ui->MemoryCardPanel.Get(), false);
    Show(ui->MemoryCardObjectPanel.Get(), false);
    PlayerAnim = EventPlayer;
    Play(PlayerAnim, "idle");
    // Leaving NOTING also makes the check at the top refuse another start. ClosingPart sets NOTING
    // again.
    gm->gameStatus = Status::DO_FORCE;
    Show(ui->DragTutorial.Get(), false);
    ui->SetBottomRect(false);
    // The light must be read before it is switched off on the next line, since ClosingPart and
    // LightSetting return to this value.
    lightFound_ = gm->isLight;
    gm->TurnLight(false);
    PlaceAt(EventPlayer, EventStartPos);
    // The camera is aimed at the fixed start point and not at the figure, so it does not follow
    // the first walk.
    PanTo(EventStartPos.Get(), 1);
    if (!subscribed_) {
        // Without the block's animation event nothing would start the walk.
        StartSequence(OpeningWalk(this));
    }
}

// The running_ check keeps the block's animation from launching a walk when no scene has been set
// up.
void SpeacialEndingEvent::EventBlock_OnStartAnim() {
    if (running_) {
        StartSequence(OpeningWalk(this));
    }
}

// Sets the walking parameter and returns the move, so that a caller can chain OnComplete as
// StartHugEvent does. Arrival does not clear "speed"; that takes a call to Stand. With no figure
// it returns an empty tween and nothing moves.
Tween SpeacialEndingEvent::Walk(Animator* figure, Vector3 to, float seconds) {
    if (!figure) {
        return Tween();
    }
    figure->SetFloat("speed", 1);
    return tween::Move(figure->transform(), to, seconds).SetEase(Ease::Linear);
}

void SpeacialEndingEvent::Stand(Animator* figure) {
    if (figure) {
        figure->SetFloat("speed", 0);
    }
}

// Switches the UI manager's own Block, which is a different object from this component's
// EventBlock.
void SpeacialEndingEvent::Block(bool shown) {
    if (UIManager* ui = UIManager::Instance()) {
        Show(ui->Block.Get(), shown);
    }
}

// Only starts the reversed tween. The object stays active until the caller turns it off with
// Block(false), 2 seconds later in both walks and 1.5 seconds later in ClosingPart.
void SpeacialEndingEvent::BlockBackwards() {
    UIManager* ui = UIManager::Instance();
    GameObject* block = ui ? ui->Block.Get() : nullptr;
    if (auto* tween = block ? block->GetComponent<TweenAnimation>() : nullptr) {
        tween->DOPlayBackwards();
    }
}

// Takes just the conversation from the trigger and starts it directly. A missing figure is passed
// on as a null transform, while a missing trigger means no conversation at all.
void SpeacialEndingEvent::Talk(ConversationTrigger* trigger, Animator* conversant) {
    if (!trigger) {
        return;
    }
    Animator* player = EventPlayer.Get();
    world().Context<DialogueSystem>().StartConversation(trigger->conversation,
                                                        player ? &player->transform() : nullptr,
                                                        conversant ? &conversant->transform() : nullptr);
}

Sequence SpeacialEndingEvent::OpeningWalk(SpeacialEndingEvent* self) {
    PlayMusic(Music::Hidden_Lamptown);
    co_await Wait(2);
    // Keeps the y and z of the starting point for both legs of the walk. From a start at (40, 2,
    // 0) the first leg goes to (52, 2, 0) and the second, begun at LampTownPos, to (0, 2, 0).
    Vector3 street{};
    if (Animator* player = self->EventPlayer.Get()) {
        street = player->transform().position();
        street.x = kTownWalkX;
        self->Walk(player, street, 3);
    }
    co_await Wait(1);
    // Raised one second into the 3-second walk, so the block is already up when the figure jumps
    // to the pub two seconds later.
    self->Block(true);
    co_await Wait(2);
    self->Stand(self->EventPlayer.Get());
    // The waits of 1 and 2 seconds have used up the walk by now. Placing the figure earlier would
    // let the running tween pull it back to the street.
    PlaceAt(self->EventPlayer, self->LampTownPos);
    PanTo(self->LampTownPos.Get(), 0.2f);
    self->BlockBackwards();
    co_await Wait(1);
    self->Walk(self->EventPlayer.Get(), {0, street.y, street.z}, 8);
    // Runs beside this sequence instead of being awaited: the man arrives after 5 seconds, while
    // the player's walk takes 8, split here into waits of 1 and 7.
    self->StartSequence(LampTownManWalk(self));
    co_await Wait(1);
    self->Block(false);
    co_await Wait(7);
    self->Stand(self->EventPlayer.Get());
    self->Talk(self->LamptownDialogue.Get(), self->PupOwner.Get());
}

Sequence SpeacialEndingEvent::LampTownManWalk(SpeacialEndingEvent* self) {
    // He is placed first because the move starts from wherever he stands. Without an end point he
    // stays here, and the poses still change on time.
    PlaceAt(self->LampTownMan, self->LamptownManInit);
    Play(self->LampTownMan, "_dd_motion_7");
    if (GameObject* end = self->LamptownManEnd.Get()) {
        self->Walk(self->LampTownMan.Get(), end->transform().position(), 5);
    }
    co_await Wait(5);
    self->Stand(self->LampTownMan.Get());
    Play(self->LampTownMan, "_dd_motion_6");
}

void SpeacialEndingEvent::StartPupEvent() {
    Play(PupOwner, "_dd_motion_3");
}

void SpeacialEndingEvent::Drink() {
    Play(EventPlayer, "Event_Drink");
}

// Returns at once; FarmWalk carries the scene on from here at its own pace.
void SpeacialEndingEvent::EndPup() {
    StartSequence(FarmWalk(this));
}

Sequence SpeacialEndingEvent::FarmWalk(SpeacialEndingEvent* self) {
    co_await Wait(2);
    PlayMusic(Music::Hidden_Farm);
    self->Block(true);
    co_await Wait(2);
    // Leaves whatever state the pub part ended in, such as Event_Drink, before the figure walks
    // again.
    Play(self->EventPlayer, "idle");
    // Changes the label only. The game's roomPosition is not assigned in this scene, which lets
    // ClosingPart take the true room name from it.
    RoomName(Room::Farm);
    PlaceAt(self->EventPlayer, self->FarmStart);
    self->BlockBackwards();
    co_await Wait(1);
    if (GameObject* end = self->FarmEnd.Get()) {
        self->Walk(self->EventPlayer.Get(), end->transform().position(), 7);
    }
    co_await Wait(1);
    self->Block(false);
    // Together with the second before it this covers the 7-second walk; the extra second
    // afterwards is a pause before the talk.
    co_await Wait(6);
    self->Stand(self->EventPlayer.Get());
    co_await Wait(1);
    self->Talk(self->FarmConversation.Get(), self->OldMan.Get());
    // Ends the poses 13 and 14 that StartEndingEvnet gave these two, now that the conversation has
    // been started.
    Play(self->OldMan, "idle");
    Play(self->OldMnaSon, "idle");
}

void SpeacialEndingEvent::StartSonEvent() {
    // The camera targets the son himself and so moves with him. The pan takes one second, and
    // SonRun waits that long before he sets off.
    PanTo(ObjectOf(Son), 1);
    StartSequence(SonRun(this));
}

Sequence SpeacialEndingEvent::SonRun(SpeacialEndingEvent* self) {
    co_await Wait(1);
    Play(self->Son, "run");
    if (GameObject* end = self->SonEndPos.Get()) {
        self->Walk(self->Son.Get(), end->transform().position(), 3);
    }
    co_await Wait(3);
    self->Stand(self->Son.Get());
    Play(self->Son, "idle");
}

// Sends the son back without waiting for him: the camera turns to the player at once and the
// method returns while his 3-second run goes on.
void SpeacialEndingEvent::EndSonEvent() {
    PanTo(ObjectOf(EventPlayer), 1);
    SetScale(Son, {kScale, kScale, kScale});
    Play(Son, "run");
    if (GameObject* start = SonStartPos.Get()) {
        Walk(Son.Get(), start->transform().position(), 3);
    }
}

void SpeacialEndingEvent::EndEvent() {
    PanTo(FarmEnd.Get(), 0);
    StartHugEvent();
}

void SpeacialEndingEvent::StartHugEvent() {
    Animator* player = EventPlayer.Get();
    GameObject* hug = HugPos.Get();
    // With no figure or no hug point the hug is skipped, but the closing part must still run, as
    // it alone gives back the game status and clears running_.
    if (!player || !hug) {
        StartSequence(ClosingPart(this));
        return;
    }
    // The callback fires two seconds later, so it holds a reference that can be tested rather than
    // a bare this, and does nothing if the component has gone.
    Walk(player, hug->transform().position(), 2).OnComplete([self = Ref<SpeacialEndingEvent>(this)] {
        SpeacialEndingEvent* s = self.Get();
        if (!s) {
            return;
        }
        s->Stand(s->EventPlayer.Get());
        // The old man is hidden while the player's hug state plays. StartEndingEvnet shows him
        // again, so a repeated scene finds him in place.
        Show(ObjectOf(s->OldMan), false);
        Play(s->EventPlayer, "Event_Hug");
        s->StartSequence(ClosingPart(s));
    });
}

// Lasts 18 seconds in all. Ending appears at 1.5, EndingCard at 7.5, the camera returns at 10.5,
// the game status at 15.5, and the block and pictures go at 18.
Sequence SpeacialEndingEvent::ClosingPart(SpeacialEndingEvent* self) {
    co_await Wait(1.5);
    self->Block(true);
    Show(ObjectOf(self->Ending), true);
    co_await Wait(6);
    Show(ObjectOf(self->EndingCard), true);
    co_await Wait(1);
    Play(self->Ending, "Back_ending");
    co_await Wait(2);
    GameManager* gm = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (gm) {
        gm->SetPlayerCamera(0.5f);
    }
    if (gm && ui) {
        ui->SetPositionText(gm->roomPosition);
        ui->SetBottomRect(self->isBottom);
        ui->SetTopMenuCanvas(1);
    }
    co_await Wait(5);
    // Both managers are looked up again after the 5-second wait, since pointers taken before it
    // may no longer hold.
    gm = GameManager::Instance();
    ui = UIManager::Instance();
    if (ui) {
        ui->SoundSetting();
    }
    if (gm) {
        // The light as the scene found it, whatever the room's rule says.
        gm->TurnLight(self->lightFound_);
        // The status is free again 2.5 seconds before running_ is cleared. In that span the
        // running_ check in StartEndingEvnet is what refuses a new scene.
        gm->gameStatus = Status::NOTING;
    }
    Play(self->EndingCard, "Back_ending");
    MenuTouches(true);
    if (ui) {
        Show(ui->MemoryCardPanel.Get(), true);
    }
    co_await Wait(1);
    self->BlockBackwards();
    co_await Wait(1.5);
    self->Block(false);
    Show(ObjectOf(self->Ending), false);
    Show(ObjectOf(self->EndingCard), false);
    Show(self->EventObject.Get(), false);
    WindowPointer(true);
    // Comes last, so a new scene can begin only after every object of this one has been hidden.
    self->running_ = false;
}

// Looks at the room the game is in, not at the label the scene shows: Kitchen turns the light on,
// Farm turns it off. ClosingPart does not go through this rule.
void SpeacialEndingEvent::LightSetting() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    const Room room = gm->roomPosition;
    if (Has(kLightOn, room)) {
        gm->TurnLight(true);
    } else if (Has(kLightOff, room)) {
        gm->TurnLight(false);
    } else {
        // Rooms without a rule get back the light they had before the scene.
        gm->TurnLight(lightFound_);
    }
}

// Enters the closing part without the setup, so isBottom and lightFound_ are whatever the last run
// left, or false if there was none.
void SpeacialEndingEvent::Test() {
    StartSequence(ClosingPart(this));
}

// Ignores its flag and does nothing. Bind registers it by name, so the two belong together.
void SpeacialEndingEvent::CheckEffect(bool /*flag*/) {}

} // namespace vesk
