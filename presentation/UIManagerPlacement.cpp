/*
 * Puts the companion characters of chapters 5 and 6 into the scene and plays the scripted cut-ins
 * around them. Placement goes through one helper that whitens the sprite, sets the position and
 * may switch following on or off; the setters then adjust colliders or animation. The cut-ins are
 * coroutines that mix timed waits with camera moves, effects and conversations, and share the game
 * status held by GameManager: some lock it at the start, some release it, and some leave it alone.
 * Most chapter-5 entry points differ merely in which companion they pass to a shared routine. The
 * helpers skip absent objects and components, so a scene runs on without them.
 */
#include "chapters/late/Part5_1FarmFriend.h"
#include "chapters/late/Part5_2Hardware.h"
#include "chapters/late/Part6Cult.h"
#include "chapters/late/Part6FamerFriend.h"
#include "core/GameManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderers.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/FollowObject.h"
#include "world/PlayerController.h"

#include <optional>

namespace vesk {

namespace {

using Status = GameManager::GameStatus;

// ---------------------------------------------------------------- placement helpers

struct Spot {
    // Decides which field counts: when set, point is ignored. Callers writing {pos} fill this one,
    // and {std::nullopt, pos} leaves it empty so that point is used. An offset of 0 is still set
    // and means the player's own position.
    std::optional<float> offset; // from the player's local x, on the player's line
    Vector2 point{};
};

// Tries the object's own renderer first and a child's second, since a character may carry its
// sprite on a child. One renderer is recoloured, not the whole hierarchy.
void Whiten(GameObject& o) {
    auto* sprite = o.GetComponent<SpriteRenderer>();
    if (!sprite) {
        sprite = o.GetComponentInChildren<SpriteRenderer>(true);
    }
    if (sprite) {
        sprite->color = Color::white();
    }
}

// Whitens the character, puts it at the spot and, when given, sets whether it follows.
GameObject* Place(const Ref<GameObject>& character, Spot spot, std::optional<bool> follows) {
    // A missing character gives null, which EnableOf and Play accept, so the setters can chain
    // calls without checking.
    GameObject* c = character.Get();
    if (!c) {
        return nullptr;
    }
    Whiten(*c);
    if (spot.offset) {
        GameManager* gm = GameManager::Instance();
        // Without a player the origin stands in, so an offset of 3 would put the character at (3,
        // 0, 0). With the player at local (12, -2), the same offset gives (15, -2, 0).
        Vector3 p = gm && gm->Player ? gm->Player->transform().localPosition : Vector3{};
        c->transform().localPosition = {p.x + *spot.offset, p.y, 0};
    } else {
        c->transform().localPosition = {spot.point.x, spot.point.y, 0};
    }
    // Three outcomes: true and false overwrite the flag, while an empty value leaves the character
    // following or not, as before.
    if (follows) {
        if (auto* follow = c->GetComponent<FollowObject>()) {
            follow->isFollow = *follows;
        }
    }
    return c;
}

// The script type is deduced from the member pointer, so passing &Part6Cult::MoveWall is enough to
// find the Part6Cult component and then its collider. A null at each step (character, script or
// collider reference) ends the call quietly.
template <typename Script, typename Member>
void EnableOf(GameObject* c, Member Script::*collider, bool enabled) {
    auto* script = c ? c->GetComponent<Script>() : nullptr;
    if (auto* box = script ? (script->*collider).Get() : nullptr) {
        box->SetEnabled(enabled);
    }
}

// ---------------------------------------------------------------- cut-in helpers

GameManager* GM() {
    // Looked up at each use instead of being kept, because the cut-ins run on across waits.
    return GameManager::Instance();
}

// Writes the given status whatever it was before, so it serves for unlocking too: the cut-ins pass
// DO_FORCE to lock and NOTING to release.
void Lock(Status status) {
    if (GameManager* gm = GM()) {
        gm->gameStatus = status;
    }
}

void CameraTo(GameObject* target, float time) {
    if (GameManager* gm = GM()) {
        gm->SetCameraTarget(target, time);
    }
}

// Null when either the manager or its effect controller is absent, so callers test the result
// before use.
CameraEffectController* Effects() {
    GameManager* gm = GM();
    return gm ? gm->cameraEffectController.Get() : nullptr;
}

void ForceIdle() {
    GameManager* gm = GM();
    if (PlayerController* player = gm ? gm->playerController.Get() : nullptr) {
        player->SetForceIdle();
    }
}

// The conversation of the trigger on the character's child "NPCController", the character acting.
void StartTalk(GameObject* c) {
    // When the child or its trigger is missing, no conversation starts and the caller is not told.
    GameObject* npc = c ? c->FindChild("NPCController") : nullptr;
    if (auto* trigger = npc ? npc->GetComponent<ConversationTrigger>() : nullptr) {
        trigger->StartConversation(&c->transform());
    }
}

// No talk offer while the scene plays.
void CloseTalk(GameObject* c) {
    // Disables the box and leaves the ConversationTrigger beside it alone, so StartTalk works on
    // either side of this call: the ledge scenes close first, the search and party rooms talk
    // first.
    GameObject* npc = c ? c->FindChild("NPCController") : nullptr;
    if (auto* box = npc ? npc->GetComponent<BoxCollider2D>() : nullptr) {
        box->SetEnabled(false);
    }
}

void Follow(GameObject* c, bool follows) {
    if (auto* follow = c ? c->GetComponent<FollowObject>() : nullptr) {
        follow->isFollow = follows;
    }
}

// Sets the animator's "speed" parameter, not the rate at which the character moves.
void Speed(GameObject* c, float speed) {
    if (auto* anim = c ? c->GetComponent<Animator>() : nullptr) {
        anim->SetFloat("speed", speed);
    }
}

void Play(GameObject* c, const std::string& state) {
    if (auto* anim = c ? c->GetComponent<Animator>() : nullptr) {
        anim->Play(state);
    }
}

void Shown(GameObject* o, bool shown) {
    if (o) {
        o->SetActive(shown);
    }
}

// Sound and shake are independent, so a missing sound manager does not suppress the shake.
void GunShot() {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::gunShot);
    }
    if (CameraEffectController* fx = Effects()) {
        fx->SetEarthQuake(0.4f);
    }
}

// ---------------------------------------------------------------- chapter-5 cut-ins, one per place

Sequence SearchRoomCutIn(UIManager* self, Ref<GameObject> companion) {
    // The talk begins after 0.1 + 2 + 3 + 2 = 7.1 of waiting. This routine leaves the status at
    // DO_FORCE when it ends, so the release has to come from elsewhere.
    Lock(Status::DO_FORCE);
    co_await Wait(0.1);
    CameraTo(self->SearchRoomCameraPos.Get(), 2);
    if (CameraEffectController* fx = Effects()) {
        fx->Zoom(0.5f, 0.5f, 10, 0.5f);
    }
    // Matches the camera time of 2 given above, so the glitch comes when that time is up.
    co_await Wait(2);
    if (CameraEffectController* fx = Effects()) {
        fx->SetGlitch(1.0f);
    }
    co_await Wait(3);
    CameraTo(companion.Get(), 2);
    co_await Wait(2);
    StartTalk(companion.Get());
    CloseTalk(companion.Get());
}

// Unlike the search room, this does not touch the game status. The talk begins after 0.1 + 5 + 4 =
// 9.1 of waiting. The companion is held as a Ref copied into the coroutine and read again after
// the waits.
Sequence PartyRoomCutIn(UIManager* self, Ref<GameObject> companion, bool stopFollowing) {
    co_await Wait(0.1);
    CameraTo(self->PartyRoomCameraPos.Get(), 4);
    // One longer than the camera time of 4, which leaves a short hold on the room before the view
    // returns to the player.
    co_await Wait(5);
    if (GameManager* gm = GM()) {
        gm->SetPlayerCamera(4);
    }
    co_await Wait(4);
    StartTalk(companion.Get());
    CloseTalk(companion.Get());
    // Done last, so the companion keeps its follow setting through the whole camera move.
    if (stopFollowing) {
        Follow(companion.Get(), false);
    }
}

// The talk starts right after the camera is sent off, without waiting out its time of 2. The
// status is still DO_FORCE when the routine ends.
Sequence PrisonCutIn(Ref<GameObject> companion) {
    Lock(Status::DO_FORCE);
    co_await Wait(0.1);
    CameraTo(companion.Get(), 2);
    ForceIdle();
    StartTalk(companion.Get());
}

// The cliff and the kitchen; in the kitchen the companion stands still before it talks.
Sequence LedgeCutIn(Ref<GameObject> companion, bool standStill) {
    // Lock and closed talk box come before the first wait, so the player cannot open the talk
    // during that pause.
    Lock(Status::DO_FORCE);
    CloseTalk(companion.Get());
    if (GameObject* c = companion.Get()) {
        // Sets a fixed size and also undoes a mirrored, negative x scale.
        c->transform().localScale = {4, 4, 4};
    }
    co_await Wait(0.1);
    // Asked for again after the wait instead of reusing the pointer from before it.
    GameObject* c = companion.Get();
    CameraTo(c, 2);
    if (standStill && c) {
        // Both companions share this routine, so each script is looked for and the one present is
        // told to stand still.
        if (auto* farmFriend = c->GetComponent<Part5_1FarmFriend>()) {
            farmFriend->SetIdle();
        }
        if (auto* hardware = c->GetComponent<Part5_2Hardware>()) {
            hardware->SetIdle();
        }
    }
    StartTalk(c);
}

// The sewer and both ladder openings.
Sequence TalkThenRelease(Ref<GameObject> companion) {
    // Does not lock anything itself. The status becomes NOTING 1 after the talk is started,
    // whether or not the conversation has finished or was found at all.
    StartTalk(companion.Get());
    co_await Wait(1);
    Lock(Status::NOTING);
}

} // namespace

// ---------------------------------------------------------------- placement

void UIManager::SetPart5FarmerFriend(float pos) {
    // The vesk:: prefix is needed because UIManager has a member of the same name, which hides the
    // class inside its methods.
    EnableOf(Place(Part5_1FarmFriend, {pos}, true), &vesk::Part5_1FarmFriend::boxCollider, true);
}

// Places the friend beside the player but turns following off, so it stays where it is put.
void UIManager::SetPart5JustPos(float pos) {
    EnableOf(Place(Part5_1FarmFriend, {pos}, false), &vesk::Part5_1FarmFriend::boxCollider, true);
}

// The overload for a fixed point: the player's position plays no part, and pos is in the
// character's local coordinates.
void UIManager::SetPart5JustPos(Vector2 pos) {
    EnableOf(Place(Part5_1FarmFriend, {std::nullopt, pos}, false), &vesk::Part5_1FarmFriend::boxCollider,
             true);
}

// Besides placing, this restarts the "idle" state; the two SetPart6JustPos overloads leave the
// animation as it is.
void UIManager::SetPart6FarmerFriend(float pos) {
    GameObject* c = Place(Part6_1FarmFriend, {pos}, true);
    Play(c, "idle");
    EnableOf(c, &Part6FamerFriend::boxCollider, true);
}

void UIManager::SetPart6JustPos(float pos) {
    EnableOf(Place(Part6_1FarmFriend, {pos}, false), &Part6FamerFriend::boxCollider, true);
}

void UIManager::SetPart6JustPos(Vector2 pos) {
    EnableOf(Place(Part6_1FarmFriend, {std::nullopt, pos}, false), &Part6FamerFriend::boxCollider, true);
}

// Also switches the MoveWall collider off. The SetPart6CultJustPos overloads do not switch it back
// on, so its state carries over between placements.
void UIManager::SetPart6Cult(float pos) {
    GameObject* c = Place(Part6_Cult, {pos}, true);
    EnableOf(c, &Part6Cult::boxCollider, true);
    EnableOf(c, &Part6Cult::MoveWall, false);
}

void UIManager::SetPart6CultJustPos(float pos) {
    EnableOf(Place(Part6_Cult, {pos}, false), &Part6Cult::boxCollider, true);
}

void UIManager::SetPart6CultJustPos(Vector2 pos) {
    EnableOf(Place(Part6_Cult, {std::nullopt, pos}, false), &Part6Cult::boxCollider, true);
}

// Changes position, colour and following, but no collider.
void UIManager::SetPart6Enmey(float pos) {
    Place(Part6_Ememy, {pos}, true);
}

void UIManager::SetPart6EnmeyJustPos(float pos) {
    Place(Part6_Ememy, {pos}, false);
}

// The empty follow value keeps the current setting. This and the next three setters move and
// whiten the character and touch nothing else.
void UIManager::SetPart5_2HardWare(float pos) {
    Place(Part5_2Hardware, {pos}, std::nullopt);
}

void UIManager::SetPart5_2LampTown(float pos) {
    Place(Part5_2LamptownManager, {pos}, std::nullopt);
}

void UIManager::SetPart6_2HardWare(float pos) {
    Place(Part6_2Hardware, {pos}, std::nullopt);
}

void UIManager::SetPart6_2LampTown(float pos) {
    Place(Part6_2LamptownManager, {pos}, std::nullopt);
}

// ---------------------------------------------------------------- chapter-5 cut-ins

Sequence UIManager::Part5_1StartEvent(UIManager* self) {
    return SearchRoomCutIn(self, self->Part5_1FarmFriend);
}

// Same scene as Part5_1StartEvent with the other companion. These wrappers return the shared
// routine's sequence directly and add no step or delay of their own.
Sequence UIManager::Part5_2StartEvent(UIManager* self) {
    return SearchRoomCutIn(self, self->Part5_2Hardware);
}

Sequence UIManager::Part5_1PartyRoomEvent(UIManager* self) {
    return PartyRoomCutIn(self, self->Part5_1FarmFriend, false);
}

// Passes true, so this companion stops following once its talk has started; the Part5_1 version
// keeps following.
Sequence UIManager::Part5_2PartyRoomEvent(UIManager* self) {
    return PartyRoomCutIn(self, self->Part5_2Hardware, true);
}

Sequence UIManager::Part5_prisonEvent(UIManager* self) {
    return PrisonCutIn(self->Part5_1FarmFriend);
}

Sequence UIManager::Part5_2prisonEvent(UIManager* self) {
    return PrisonCutIn(self->Part5_2Hardware);
}

Sequence UIManager::CliffEventRoutine(UIManager* self) {
    return LedgeCutIn(self->Part5_1FarmFriend, false);
}

Sequence UIManager::CliffEventRoutine2(UIManager* self) {
    return LedgeCutIn(self->Part5_2Hardware, false);
}

// Differs from the cliff in the last argument, which makes the companion stand still before
// talking.
Sequence UIManager::KitchenEventRoutine(UIManager* self) {
    return LedgeCutIn(self->Part5_1FarmFriend, true);
}

Sequence UIManager::KitchenEventRoutine2(UIManager* self) {
    return LedgeCutIn(self->Part5_2Hardware, true);
}

// ---------------------------------------------------------------- chapter-6 cut-ins

Sequence UIManager::EventRoutine_GateKeeper(UIManager* self) {
    // Starts the conversation by name through DialogueSystem instead of a trigger on the
    // character. It therefore starts without the cult character too, with a null actor.
    co_await Wait(2);
    GameObject* cult = self->Part6_Cult.Get();
    self->world().Context<DialogueSystem>().StartConversation("Part6SteelDoorMan",
                                                              cult ? &cult->transform() : nullptr);
}

// The flag is set and saved as soon as the talk has been requested, not when it ends, so it is
// stored even if the player leaves during the conversation.
Sequence UIManager::EventRoutine_GateKeeper_6_2(UIManager* self) {
    Play(self->Part6_2LamptownManager.Get(), "gun");
    CameraTo(self->Part6_2SteelDoorMan.Get(), 1);
    co_await Wait(1);
    StartTalk(self->Part6_2SteelDoorMan.Get());
    if (GameManager* gm = GM()) {
        gm->data.isBindGateKeeper = true;
        gm->SaveNormalData();
    }
}

// The camera looks at HeadMaster_Part6_2 while the conversation comes from Part6_2Hardware. The
// status goes to NOTING immediately after the talk starts, without the pause that TalkThenRelease
// has.
Sequence UIManager::Part6_2StartRoutine(UIManager* self) {
    ForceIdle();
    CameraTo(self->HeadMaster_Part6_2.Get(), 2);
    co_await Wait(2);
    StartTalk(self->Part6_2Hardware.Get());
    Lock(Status::NOTING);
}

Sequence UIManager::Part6_2SewerStartRoutine(UIManager* self) {
    return TalkThenRelease(self->Part6_2Hardware);
}

Sequence UIManager::Part6_2LadderEvent(UIManager* self) {
    return TalkThenRelease(self->Part6_2Hardware);
}

Sequence UIManager::Part6_2LadderEvent_Night(UIManager* self) {
    return TalkThenRelease(self->Part6_2Hardware);
}

// Two shots in the first hallway; the lock stays for the conversation's end to release.
Sequence UIManager::Part6_2Hallway_1(UIManager* self) {
    // Shots fall at 0 and 0.5, the talk at 1.5, and the effects are hidden at 2.5. The parent must
    // be shown as well, since a child of an inactive object stays invisible.
    GameObject* effect = self->HallwayEffect.Get();
    GameObject* first = effect ? effect->FindChild("Effect_1") : nullptr;
    GameObject* second = effect ? effect->FindChild("Effect_2") : nullptr;
    Shown(effect, true);
    Shown(first, true);
    GunShot();
    co_await Wait(0.5);
    Shown(second, true);
    GunShot();
    co_await Wait(1);
    StartTalk(self->Part6_2Hardware.Get());
    co_await Wait(1);
    // The children are switched off along with the parent; otherwise Effect_2 would appear on the
    // next run together with the first shot.
    Shown(effect, false);
    Shown(first, false);
    Shown(second, false);
}

// Following begins after 2 and the talk after 2 + 4 = 6, so the manager has time to move in before
// Part6_2Hardware speaks. The camera stays targeted on the manager; nothing here returns it to the
// player.
Sequence UIManager::Part6_2Hallway_2(UIManager* self) {
    GameObject* lamp = self->Part6_2LamptownManager.Get();
    Shown(lamp, true);
    Speed(lamp, 0);
    if (GameManager* gm = GM()) {
        gm->SetCameraTarget(lamp);
    }
    co_await Wait(2);
    Follow(self->Part6_2LamptownManager.Get(), true);
    co_await Wait(4);
    StartTalk(self->Part6_2Hardware.Get());
}

} // namespace vesk
