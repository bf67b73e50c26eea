/*
 * Gathers null-checked shortcuts to the managers and scene objects that the character scripts use.
 * The getters return null when a link in their chain is missing, and the action helpers test that
 * result before acting, so callers can chain them without checks of their own. No state is kept
 * here: managers are looked up anew on each call.
 */
#include "chapters/early/StoryCharacter.h"

#include "core/TestCodeManager.h"
#include "minigames/JuiceGameController.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "presentation/CameraEffectController.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"
#include "world/PlayerController.h"

namespace vesk::story {

GameManager* GM() {
    return GameManager::Instance();
}

TestCodeManager* Tcm() {
    return TestCodeManager::Instance();
}

UIManager* Ui() {
    return UIManager::Instance();
}

languageController* Language() {
    return languageController::Instance();
}

PlayerController* Player() {
    // Null either when there is no GameManager or when its playerController reference is empty, so
    // callers need only one check.
    GameManager* gm = GM();
    return gm ? gm->playerController.Get() : nullptr;
}

CameraEffectController* Effects() {
    GameManager* gm = GM();
    return gm ? gm->cameraEffectController.Get() : nullptr;
}

JuiceGameController* JuiceGame() {
    UIManager* ui = Ui();
    GameObject* panel = ui ? ui->JuiceGamePanel.Get() : nullptr;
    // Null covers three cases: no UIManager, no panel assigned, or a panel without the component.
    return panel ? panel->GetComponent<JuiceGameController>() : nullptr;
}

void SetStatus(GameManager::GameStatus status) {
    if (GameManager* gm = GM()) {
        gm->gameStatus = status;
    }
}

void Sound(SoundsManager::SoundsType sound) {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(sound);
    }
}

void Show(GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void PanTo(GameObject* target, float seconds) {
    // Both are required: a null target leaves the camera as it is.
    if (GameManager* gm = GM(); gm && target) {
        gm->SetCameraTarget(target, seconds);
    }
}

void PanToPlayer(float seconds) {
    if (GameManager* gm = GM()) {
        gm->SetPlayerCamera(seconds);
    }
}

void Animate(GameObject& object, std::string_view state) {
    if (Animator* animator = object.GetComponent<Animator>()) {
        // Copied into a std::string because a string_view need not end in a null character.
        animator->Play(std::string(state));
    }
}

void Bubble(GameObject* over, const std::string& text, float yMargin, float seconds) {
    if (UIManager* ui = Ui(); ui && over) {
        ui->setDialogue(over, text, yMargin, seconds);
    }
}

void StartTalk(Component& host, std::string_view title) {
    host.world().Context<DialogueSystem>().StartConversation(title, &host.transform());
}

BoxCollider2D* TalkCollider(GameObject& character) {
    // The object's own box wins, even if the child has one too. Null means neither was found,
    // which SetCollider accepts, so the two calls can be nested.
    if (auto* own = character.GetComponent<BoxCollider2D>()) {
        return own;
    }
    GameObject* talk = character.FindChild("NPCController");
    return talk ? talk->GetComponent<BoxCollider2D>() : nullptr;
}

void SetCollider(BoxCollider2D* box, bool on) {
    if (box) {
        box->SetEnabled(on);
    }
}

void PlaceAt(Transform& t, GameObject* marker) {
    if (marker) {
        // Only the position is taken over; the marker's rotation and scale are not.
        t.SetPosition(marker->transform().position());
    }
}

} // namespace vesk::story
