/*
 * Gives the chapter scripts small stateless steps for moving and posing characters, steering the
 * camera and driving the dialogue. Components are looked up on each call and nothing is cached, so
 * a caller may pass any object at any time. The tween helpers take a callback, and scripts chain
 * their scenes by starting the next step from it. Some calls come in pairs that the caller must
 * balance: FadeOut with Opaque, PauseTalk on and off, DropGuest with ReleaseGuest.
 */
#include "chapters/late/Part5Scene.h"

#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderers.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "presentation/UIManager.h"
#include "presentation/UiTargetManager.h"
#include "presentation/languageController.h"
#include "world/FollowObject.h"
#include "world/NPCController.h"
#include "world/RandomMoveNPC.h"

namespace vesk::part5 {

GameManager* GM() {
    return GameManager::Instance();
}

void SetStatus(GameManager::GameStatus status) {
    if (GameManager* gm = GM()) {
        gm->gameStatus = status;
    }
}

void Speed(GameObject* character, float speed) {
    if (auto* anim = character ? character->GetComponent<Animator>() : nullptr) {
        anim->SetFloat("speed", speed);
    }
}

void Play(GameObject* character, const std::string& state) {
    if (auto* anim = character ? character->GetComponent<Animator>() : nullptr) {
        anim->Play(state);
    }
}

// The whole scale is replaced, so xScale carries both size and direction: -kScale gives {-4, 4,
// 4}, a mirrored sprite at normal size, while -1 would squeeze it to a quarter of its width.
void Face(GameObject* character, float xScale) {
    if (character) {
        character->transform().localScale = {xScale, kScale, kScale};
    }
}

void Show(GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void Enable(BoxCollider2D* box, bool enabled) {
    if (box) {
        box->SetEnabled(enabled);
    }
}

void CameraTo(GameObject* target, float seconds) {
    if (GameManager* gm = GM()) {
        gm->SetCameraTarget(target, seconds);
    }
}

void CameraToPlayer(float seconds) {
    if (GameManager* gm = GM()) {
        gm->SetPlayerCamera(seconds);
    }
}

// Changes the flag on a component that keeps its enabled state; FollowerEnabled switches the
// component and leaves the flag alone.
void Follow(GameObject* character, bool follows) {
    if (auto* f = character ? character->GetComponent<FollowObject>() : nullptr) {
        f->isFollow = follows;
    }
}

void FollowerEnabled(GameObject* character, bool enabled) {
    if (auto* f = character ? character->GetComponent<FollowObject>() : nullptr) {
        f->SetEnabled(enabled);
    }
}

void ForceExit(GameObject* character) {
    GameObject* npc = character ? character->FindChild("NPCController") : nullptr;
    if (auto* talk = npc ? npc->GetComponent<NPCController>() : nullptr) {
        talk->ForceExit();
    }
}

void StartTalk(GameObject* character) {
    GameObject* npc = character ? character->FindChild("NPCController") : nullptr;
    if (auto* trigger = npc ? npc->GetComponent<ConversationTrigger>() : nullptr) {
        trigger->StartConversation(&character->transform());
    }
}

namespace {
// The character's own sprite wins; a child's is used only when it has none.
SpriteRenderer* Sprite(GameObject* character) {
    if (!character) {
        return nullptr;
    }
    auto* sprite = character->GetComponent<SpriteRenderer>();
    return sprite ? sprite : character->GetComponentInChildren<SpriteRenderer>(true);
}
} // namespace

Tween FadeOut(GameObject* character, std::function<void()> done) {
    SpriteRenderer* sprite = Sprite(character);
    if (!sprite) {
        // With nothing to fade, the callback runs at once, before this function returns, so a
        // scene chained on it still goes on.
        if (done) {
            done();
        }
        return {};
    }
    // The target is white as well as transparent, so a tinted sprite loses its tint during the
    // fade, and Opaque brings it back as plain white.
    Tween t = tween::ColorTo(*sprite, Color{1, 1, 1, 0}, kFadeSeconds).SetEase(Ease::Linear);
    if (done) {
        t.OnComplete(std::move(done));
    }
    return t;
}

void Opaque(GameObject* character) {
    if (SpriteRenderer* sprite = Sprite(character)) {
        sprite->color = Color::white();
    }
}

// Without a character the arrival callback is dropped, unlike in FadeOut. "speed" is still 1 on
// arrival, so the callback has to set it to 0 or the character keeps walking on the spot.
Tween WalkTo(GameObject* character, Vector3 to, float seconds, std::function<void()> arrived) {
    if (!character) {
        return {};
    }
    Speed(character, 1);
    Tween t = tween::Move(character->transform(), to, seconds).SetEase(Ease::Linear);
    if (arrived) {
        t.OnComplete(std::move(arrived));
    }
    return t;
}

// Moves along x alone and leaves "speed" untouched, so the caller sets the walking animation
// itself.
Tween WalkToX(GameObject* character, float x, float seconds, std::function<void()> arrived) {
    if (!character) {
        return {};
    }
    Tween t = tween::MoveX(character->transform(), x, seconds).SetEase(Ease::Linear);
    if (arrived) {
        t.OnComplete(std::move(arrived));
    }
    return t;
}

// The host serves only to reach the world's DialogueSystem. A pause lasts until a matching call
// with false.
void PauseTalk(Component& host, bool paused) {
    DialogueSystem& talk = host.world().Context<DialogueSystem>();
    if (paused) {
        talk.Pause();
    } else {
        talk.Unpause();
    }
}

void TypeBubble(GameObject* bubble, GameObject* over, float xMargin, float yMargin,
                const std::string& message, float perCharacter) {
    if (!bubble) {
        return;
    }
    bubble->SetActive(true);
    // The anchor is rewritten on each call, so one bubble can pass from speaker to speaker. It
    // stays visible after typing; the caller hides it.
    if (auto* anchor = bubble->GetComponent<UiTargetManager>()) {
        anchor->WorldObject = over;
        anchor->x_Margin = xMargin;
        anchor->y_Margin = yMargin;
    }
    GameObject* text = bubble->FindChild("Text");
    UIManager* ui = UIManager::Instance();
    if (ui && text) {
        ui->Typing(text->GetComponent<Text>(), message, perCharacter);
    }
}

void QuestAlert() {
    UIManager* ui = UIManager::Instance();
    languageController* language = languageController::Instance();
    if (ui && language) {
        ui->ShowAlert(language->setAlert(languageController::ObjectName::quest));
    }
}

RandomMoveNPC* DropGuest(GameObject* guest) {
    // Down off the party room's floor line, out of the villain's way.
    constexpr float kGuestDrop = -2.92f;
    // A null result means no walk was started, so no move end will follow from this call.
    RandomMoveNPC* walker = guest ? guest->GetComponent<RandomMoveNPC>() : nullptr;
    if (walker) {
        walker->forcePause = true;
        walker->moveVector = {0, kGuestDrop};
        walker->moveRand = 0;
        walker->bMove = true;
    }
    return walker;
}

// Clears the two flags that DropGuest raised; moveVector and moveRand keep the values of the drop.
void ReleaseGuest(GameObject* guest) {
    if (auto* walker = guest ? guest->GetComponent<RandomMoveNPC>() : nullptr) {
        walker->forcePause = false;
        walker->bMove = false;
    }
}

} // namespace vesk::part5
