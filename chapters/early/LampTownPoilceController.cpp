/*
 * Plays a short street scene driven by movement, one trigger and animation events. Update walks
 * the policeman left until he touches the drunkard, which stops him and starts the "attack" state.
 * That state's events call Attack, which counts blows and shows paired speech bubbles, and the
 * fifth blow sends both men walking again. OnEnable puts him back at initPos with the count at
 * zero, so the scene can be played anew.
 */
#include "chapters/early/LampTownPoilceController.h"

#include "chapters/early/DrinkManController.h"
#include "chapters/early/StoryCharacter.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "presentation/languageController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(LampTownPoilceController, "LampTownPoilceController")

void LampTownPoilceController::Bind(ClassBuilder& b) {
    b.Field("initPos", &LampTownPoilceController::initPos);
    b.Field("animator", &LampTownPoilceController::animator);
    b.Method("Attack", &LampTownPoilceController::Attack);
    // These are the two states passed to Play in this class; a new one used there belongs in this
    // list too.
    b.Plays("animator", {"walking", "attack"});
}

void LampTownPoilceController::Awake() {
    story::PlaceAt(transform(), initPos.Get());
}

void LampTownPoilceController::OnEnable() {
    story::PlaceAt(transform(), initPos.Get());
    Play("walking");
    attackCount = 0;
    bMove = true;
}

void LampTownPoilceController::Play(const char* state) {
    if (Animator* a = animator.Get()) {
        a->Play(state);
    }
}

void LampTownPoilceController::Update() {
    if (bMove) {
        // Scaled by frame time, so he covers one unit per second at any frame rate: a 0.02 s frame
        // moves him 0.02 units.
        transform().localPosition.x -= world().time().deltaTime;
    }
}

void LampTownPoilceController::OnTriggerEnter2D(Collider2D& other) {
    // The drunkard is recognised by his object's name, so renaming that object would let the
    // policeman walk straight past him.
    if (other.gameObject().name() != "DrinkManNPC") {
        return;
    }
    bMove = false;
    drinkNpc = &other.gameObject();
    Play("attack");
}

void LampTownPoilceController::Attack() {
    if (bEndConverstaion) {
        // One index serves both speakers, so the drunkard's line is the one at the same place in
        // his list as the policeman's.
        const int line = world().random().Range(0, kLines);
        if (languageController* language = story::Language()) {
            story::Bubble(&gameObject(), language->DrunkManConversation_Police(line), kBubbleMargin,
                          kBubbleSeconds);
            story::Bubble(drinkNpc.Get(), language->DrunkManConversation_3(line), kBubbleMargin,
                          kBubbleSeconds);
        }
        bEndConverstaion = false;
        // The pause of 0.6 s outlasts the 0.5 s bubbles, so one pair is gone before the next
        // shows. Blows that land during the pause still count and sound, but bring no words.
        StartSequence(BubblePauseRoutine(this));
    }
    // Only the fifth blow ends the scene; a stray later event must not restart the drunkard's exit.
    if (++attackCount == kBlows) {
        Play("walking");
        // If the drunkard's object is gone by now, the policeman still walks on alone.
        if (GameObject* drunk = drinkNpc.Get()) {
            story::Animate(*drunk, "walking");
            if (auto* man = drunk->GetComponent<DrinkManController>()) {
                man->bMove = true;
                man->DisableRoutineStart();
            }
        }
        bMove = true;
    }
    story::Sound(SoundsManager::SoundsType::Punch);
}

Sequence LampTownPoilceController::BubblePauseRoutine(LampTownPoilceController* self) {
    co_await Wait(kBubblePause);
    self->bEndConverstaion = true;
}

} // namespace vesk
