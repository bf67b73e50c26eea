/*
 * Moves, poses and fades characters for scripted scenes, tolerating a null character so that
 * callers can pass lookups straight in. WalkAtPace turns a distance into seconds and hands over to
 * WalkTo, which runs a tween between two writes of "speed". The callbacks of WalkTo and FadeOut
 * are how scenes chain their steps. The counters and camera moves work on state shared through the
 * GameManager.
 */
#include "chapters/late/Part6Stage.h"

#include "core/GameManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderers.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tweens.h"
#include "world/FollowObject.h"
#include "world/PlayerController.h"

#include <cmath>
#include <utility>

namespace vesk::stage {

PlayerController* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playerController.Get() : nullptr;
}

void Sound(SoundsManager::SoundsType s) {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(s);
    }
}

// An animator on the object itself wins; the children are searched only when it has none.
Animator* AnimOf(GameObject* o) {
    if (!o) {
        return nullptr;
    }
    if (auto* a = o->GetComponent<Animator>()) {
        return a;
    }
    return o->GetComponentInChildren<Animator>(true);
}

SpriteRenderer* SpriteOf(GameObject* o) {
    if (!o) {
        return nullptr;
    }
    if (auto* s = o->GetComponent<SpriteRenderer>()) {
        return s;
    }
    return o->GetComponentInChildren<SpriteRenderer>(true);
}

void Play(GameObject* o, std::string_view state) {
    if (Animator* a = AnimOf(o)) {
        a->Play(std::string(state));
    }
}

void Speed(GameObject* o, float speed) {
    if (Animator* a = AnimOf(o)) {
        a->SetFloat("speed", speed);
    }
}

void Face(GameObject* o, float xScale) {
    if (o) {
        // The sign of x mirrors the sprite. The whole scale is replaced, so y and z become 4
        // whatever they were.
        o->transform().localScale = Vector3{xScale, 4, 4};
    }
}

void Follow(GameObject* o, bool follows) {
    if (auto* f = o ? o->GetComponent<FollowObject>() : nullptr) {
        f->isFollow = follows;
    }
}

float Distance2D(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

void WalkTo(GameObject* o, Vector3 to, float seconds, std::function<void()> onArrive) {
    // A null character never reports an arrival: a caller that must go on regardless needs its own
    // check, as Part6Gate::PartyMemberArrived has.
    if (!o) {
        return;
    }
    Speed(o, 1);
    Ref<GameObject> walker(o);
    tween::Move(o->transform(), to, seconds)
        .SetEase(Ease::Linear)
        .OnComplete([walker, done = std::move(onArrive)] {
            Speed(walker.Get(), 0);
            if (done) {
                done();
            }
        });
}

void WalkAtPace(GameObject* o, Vector3 to, float unitsPerSecond, std::function<void()> onArrive) {
    if (!o) {
        return;
    }
    // From (0, 0) to (3, 4) at 1 unit per second takes 5 s. The pace must not be 0. A difference
    // in z adds no time, though the tween covers it too.
    WalkTo(o, to, Distance2D(o->transform().position(), to) / unitsPerSecond, std::move(onArrive));
}

void FadeOut(GameObject* o, std::function<void()> done) {
    SpriteRenderer* sprite = SpriteOf(o);
    // With nothing to fade, the callback runs at once, inside this call, so chained steps still
    // happen.
    if (!sprite) {
        if (done) {
            done();
        }
        return;
    }
    tween::ColorTo(*sprite, Color{1, 1, 1, 0}, 1).SetEase(Ease::Linear).OnComplete(std::move(done));
}

void CompanionTalk(GameObject* character) {
    GameObject* talk = character ? character->FindChild("NPCController") : nullptr;
    if (auto* trigger = talk ? talk->GetComponent<ConversationTrigger>() : nullptr) {
        trigger->StartConversation(&character->transform());
    }
}

void SetRouteACounter(World& world, int value) {
    if (GameManager* gm = GameManager::Instance()) {
        // Without a GameManager only the conversation variable changes.
        gm->veskData.Part5_1EventCount = value;
    }
    world.Context<DialogueSystem>().SetVariable("Part5_1EventCount", ScriptValue{value});
}

void SetRouteBCounter(World& world, int value) {
    if (GameManager* gm = GameManager::Instance()) {
        gm->veskData.Part5_2EventCount = value;
    }
    world.Context<DialogueSystem>().SetVariable("Part5_2EventCount", ScriptValue{value});
}

namespace {

VirtualCamera* GuardCamera() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->virtualCamera.Get() : nullptr;
}

} // namespace

Sequence PanCameraForGuards() {
    for (int i = 0; i < 50; ++i) {
        if (VirtualCamera* cam = GuardCamera()) {
            // Fifty steps of 0.006 move screenX by 0.3, so a start of 0.5 reaches 0.2; the
            // assignment after the loop sets that end value whatever the start or the rounding.
            // The camera is looked up again at each step because it may be gone after a wait.
            cam->screenX -= 0.006f;
        }
        co_await Wait(0.01f);
    }
    if (VirtualCamera* cam = GuardCamera()) {
        cam->screenX = 0.2f;
    }
}

Sequence WidenCameraAfterGuards() {
    for (int i = 0; i < 50; ++i) {
        if (VirtualCamera* cam = GuardCamera()) {
            // Fifty steps add 2.5 to the size and 0.025 to screenY: 5 becomes 7.5 and 0.53 becomes
            // 0.555, the values the closing assignments then set exactly.
            cam->lensOrthographicSize += 0.05f;
            cam->screenY += 0.0005f;
        }
        co_await Wait(0.01f);
    }
    if (VirtualCamera* cam = GuardCamera()) {
        cam->lensOrthographicSize = 7.5f;
        cam->screenY = 0.555f;
    }
}

} // namespace vesk::stage
