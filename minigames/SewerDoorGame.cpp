/*
 * Runs the sewer door puzzle, from lamps and wall marks to a four-gear lock. SewerLight switches
 * the lamps and remembers the last object a lamp's sensor reported; GearHint offers its prompt
 * only if its sprite is enabled, and SewerDoorTrigger's prompt shows its UI object. SewerDoorGame
 * compares the digits with the code after each gear step, and a match starts a sequence that fades
 * the lock out, plays the door animation and fades the end panel in. StartNextPart switches the
 * lamps off and starts the next part.
 */
#include "minigames/SewerDoorGame.h"

#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderers.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "world/FlashLightFindObject.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SewerLight, "SewerLight")
VESK_DEFINE_COMPONENT(GearHint, "GearHint")
VESK_DEFINE_COMPONENT(SewerDoorTrigger, "SewerDoorTrigger")
VESK_DEFINE_COMPONENT(SewerDoorGame, "SewerDoorGame")

namespace {

using Sounds = SoundsManager::SoundsType;

void Sound(Sounds s) {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(s);
    }
}

// Accepts null, so callers can pass the result of Get() directly and an unset object is skipped.
void Show(GameObject* o, bool shown) {
    if (o) {
        o->SetActive(shown);
    }
}

// Yields null if the lamp, its "Light" child or the component is absent. Start and OnDestroy both
// look sensors up this way, so they subscribe and unsubscribe on the same objects as long as the
// lamps keep that child.
FlashLightFindObject* SensorOf(GameObject* lamp) {
    GameObject* light = lamp ? lamp->FindChild("Light") : nullptr;
    return light ? light->GetComponent<FlashLightFindObject>() : nullptr;
}

CanvasGroup* GroupOf(GameObject* o) {
    return o ? o->GetComponent<CanvasGroup>() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- lamps

void SewerLight::Bind(ClassBuilder& b) {
    b.Field("OffSprite", &SewerLight::OffSprite);
    b.Field("OnSprite", &SewerLight::OnSprite);
    b.Required("ButtonList", &SewerLight::ButtonList);
    b.Required("LightList", &SewerLight::LightList);
    b.Method("ClickButton", &SewerLight::ClickButton);
    b.Method("SetDisable", &SewerLight::SetDisable);
}

void SewerLight::Start() {
    for (const Ref<GameObject>& lamp : LightList) {
        if (FlashLightFindObject* sensor = SensorOf(lamp.Get())) {
            sensor->OnFindObjectEventHandler.Add(this,
                                                 &SewerLight::FlashLightFindObject_OnFindObjectEventHandler);
        }
    }
}

void SewerLight::OnDestroy() {
    for (const Ref<GameObject>& lamp : LightList) {
        if (FlashLightFindObject* sensor = SensorOf(lamp.Get())) {
            sensor->OnFindObjectEventHandler.Remove(
                this, &SewerLight::FlashLightFindObject_OnFindObjectEventHandler);
        }
    }
}

// Each time the switches are shown they start with all lamps dark and all buttons on the off
// sprite.
void SewerLight::OnEnable() {
    SetDisable();
}

// Keeps only the latest find; ClickButton hides its sprite on the next switch.
void SewerLight::FlashLightFindObject_OnFindObjectEventHandler(GameObject* found) {
    BeforeObject = Ref<GameObject>(found);
}

void SewerLight::SetDisable() {
    for (const Ref<GameObject>& button : ButtonList) {
        if (auto* image = button ? button->GetComponent<Image>() : nullptr) {
            image->SetSprite(OffSprite);
        }
    }
    for (const Ref<GameObject>& lamp : LightList) {
        Show(lamp.Get(), false);
    }
}

// Works as a toggle with at most one lamp on. With lamp 1 lit, clicking 1 leaves everything dark,
// while clicking 2 turns 1 off and 2 on. An index outside LightList does nothing, not even the
// click sound.
void SewerLight::ClickButton(int index) {
    if (index < 0 || static_cast<size_t>(index) >= LightList.size()) {
        return;
    }
    Sound(Sounds::FlashLIght);
    // What the previous lamp revealed is hidden again. If that object carries a GearHint, its
    // OnEnter then offers no prompt, because it tests this same renderer.
    if (GameObject* before = BeforeObject.Get()) {
        if (auto* sprite = before->GetComponent<SpriteRenderer>()) {
            sprite->SetEnabled(false);
        }
    }
    GameObject* lamp = LightList[static_cast<size_t>(index)].Get();
    // Must be read before SetDisable, which switches this lamp off too; read afterwards it would
    // be false for each click and a lit lamp could not be turned off.
    const bool wasOn = lamp && lamp->ActiveSelf();
    SetDisable();
    if (wasOn) {
        return;
    }
    // Checked separately because only LightList was tested above; with fewer buttons than lamps
    // the lamp still lights, without a button sprite.
    if (static_cast<size_t>(index) < ButtonList.size()) {
        if (auto* image = ButtonList[static_cast<size_t>(index)]
                              ? ButtonList[static_cast<size_t>(index)]->GetComponent<Image>()
                              : nullptr) {
            image->SetSprite(OnSprite);
        }
    }
    Show(lamp, true);
}

// ---------------------------------------------------------------- marks

void GearHint::Bind(ClassBuilder& b) {
    b.Required("uiElement", &GearHint::uiElement);
    b.Required("PObject", &GearHint::PObject);
    b.Required("ViewObject", &GearHint::ViewObject);
    b.Field("GearIndex", &GearHint::GearIndex);
    b.Method("Click", &GearHint::Click);
}

void GearHint::Start() {
    boxCollider = Ref<BoxCollider2D>(gameObject().GetComponent<BoxCollider2D>());
    spriteRenderer = Ref<SpriteRenderer>(gameObject().GetComponent<SpriteRenderer>());
    OnEnterObjectEventHandler.Add(this, &GearHint::OnEnter);
    OnExitObjectEventHandelr.Add(this, &GearHint::OnExit);
}

// The sprite is tested only when the enter event arrives, so a mark that is dark at that moment
// gets no prompt from this event.
void GearHint::OnEnter() {
    SpriteRenderer* sprite = spriteRenderer.Get();
    if (!sprite || !sprite->Enabled()) {
        return;
    }
    // Clearing first leaves one Click listener on the prompt, even if an enter event comes twice
    // without an exit between.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), 75, 0);
    prompt::Listen(uiElement.Get(), this, &GearHint::Click);
}

void GearHint::OnExit() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void GearHint::Click() {
    if (!AdGate()) {
        return;
    }
    Show(PObject.Get(), true);
    // Hides every view before showing one, so the picture from an earlier mark does not stay up. A
    // GearIndex outside the list leaves the panel open with no view.
    for (const Ref<GameObject>& view : ViewObject) {
        Show(view.Get(), false);
    }
    if (GearIndex >= 0 && static_cast<size_t>(GearIndex) < ViewObject.size()) {
        Show(ViewObject[static_cast<size_t>(GearIndex)].Get(), true);
    }
}

// ---------------------------------------------------------------- the door

void SewerDoorTrigger::Bind(ClassBuilder& b) {
    b.Required("uiElement", &SewerDoorTrigger::uiElement);
    b.Required("UIObject", &SewerDoorTrigger::UIObject);
    b.Method("Click", &SewerDoorTrigger::Click);
}

void SewerDoorTrigger::Start() {
    OnEnterObjectEventHandler.Add(this, &SewerDoorTrigger::OnEnter);
    OnExitObjectEventHandelr.Add(this, &SewerDoorTrigger::OnExit);
}

// Same order as in GearHint: old listeners go before Click is added, so one press does not run it
// twice.
void SewerDoorTrigger::OnEnter() {
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::door, uiElement.Get(), &gameObject(), 110, 0);
    prompt::Listen(uiElement.Get(), this, &SewerDoorTrigger::Click);
}

void SewerDoorTrigger::OnExit() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void SewerDoorTrigger::Click() {
    if (!AdGate()) {
        return;
    }
    Show(UIObject.Get(), true);
}

// ---------------------------------------------------------------- the gear lock

void SewerDoorGame::Bind(ClassBuilder& b) {
    b.Required("sewerLight", &SewerDoorGame::sewerLight);
    b.Required("SewerLightObject", &SewerDoorGame::SewerLightObject);
    b.Required("GameUI", &SewerDoorGame::GameUI);
    b.Required("EndUI", &SewerDoorGame::EndUI);
    b.Required("Door", &SewerDoorGame::Door);
    b.Required("GearList", &SewerDoorGame::GearList);
    // These are the state names OpenRoutine and StartNextPart pass to Play; rename them in both
    // places together.
    b.Plays("Door", {"1"});
    b.Plays("", {"SewerOff"});
    b.Method("SetGear", &SewerDoorGame::SetGear);
    b.Method("StartNextPart", &SewerDoorGame::StartNextPart);
    b.Method("CompleteFade", &SewerDoorGame::CompleteFade);
}

// SetGear calls this as well, so started_ keeps GearCount at four zeros; a second insert would
// grow it to eight.
void SewerDoorGame::Start() {
    if (!started_) {
        started_ = true;
        GearCount.insert(GearCount.end(), 4, 0);
    }
}

// Restores the look that OpenRoutine changes: lock panel visible and opaque, end panel hidden and
// transparent. The digits and solved_ are left as they were.
void SewerDoorGame::OnEnable() {
    Show(SewerLightObject.Get(), false);
    Show(GameUI.Get(), true);
    if (CanvasGroup* group = GroupOf(GameUI.Get())) {
        group->alpha = 1;
    }
    if (CanvasGroup* group = GroupOf(EndUI.Get())) {
        group->alpha = 0;
    }
    Show(EndUI.Get(), false);
}

void SewerDoorGame::SetGear(int index) {
    // Makes sure GearCount is filled even if a gear is clicked before the engine has called Start;
    // otherwise the range check below would reject the click.
    Start();
    if (index < 0 || static_cast<size_t>(index) >= GearCount.size() ||
        static_cast<size_t>(index) >= GearList.size()) {
        return;
    }
    Sound(Sounds::GearClick);
    int& digit = GearCount[static_cast<size_t>(index)];
    // Digits only step forward and wrap from 9 to 0, so passing a wanted digit costs another round
    // of up to nine clicks.
    digit = (digit + 1) % 10;
    if (GameObject* gear = GearList[static_cast<size_t>(index)].Get()) {
        if (GameObject* label = gear->FindChild("Text")) {
            if (auto* text = label->GetComponent<Text>()) {
                text->SetText(std::to_string(digit));
            }
        }
        Vector3 angles = gear->transform().localEulerAngles;
        // Eight steps of 45 degrees make a full turn but there are ten digits, so the label, not
        // the angle, tells the digit.
        angles.z -= 45;
        tween::LocalRotate(gear->transform(), angles, 0.2f).SetEase(Ease::Linear);
    }
    CheckCode();
}

// Runs after every step, so there is no confirm key. Position counts: from four zeros the gears
// need 8, 4, 6 and 7 clicks in GearList order, 25 in all, in any sequence.
void SewerDoorGame::CheckCode() {
    if (GearCount.size() < 4) {
        return;
    }
    for (size_t i = 0; i < 4; ++i) {
        if (GearCount[i] != kCode[i]) {
            return;
        }
    }
    // The door opens once: stepping a gear away and back while it opens must not open it again.
    if (solved_) {
        return;
    }
    solved_ = true;
    world().log().Info("하수구 성공~!");
    Sound(Sounds::SwearUnLock);
    StartSequence(OpenRoutine(this));
}

// The lock's fade to alpha 0 takes 1 s, but the door moves after 0.5 s, so the end panel starts to
// appear while the lock is still fading.
Sequence SewerDoorGame::OpenRoutine(SewerDoorGame* self) {
    if (CanvasGroup* group = GroupOf(self->GameUI.Get())) {
        // The game may be gone when the fade ends, so the callback checks a Ref instead of using
        // self.
        Ref<SewerDoorGame> ref(self);
        tween::Fade(*group, 0, 1).OnComplete([ref] {
            if (SewerDoorGame* game = ref.Get()) {
                game->CompleteFade();
            }
        });
    }
    GameManager* gm = GameManager::Instance();
    if (CameraEffectController* fx = gm ? gm->cameraEffectController.Get() : nullptr) {
        fx->SetEarthQuake(1.f);
    }
    co_await Wait(0.5f);
    if (GameObject* door = self->Door.Get()) {
        if (auto* anim = door->GetComponent<Animator>()) {
            anim->Play("1");
        }
    }
    Sound(Sounds::SewerOpen);
    Show(self->EndUI.Get(), true);
    if (CanvasGroup* group = GroupOf(self->EndUI.Get())) {
        // The fade starts from the current alpha, so it is set to 0 first to make the panel appear
        // gradually.
        group->alpha = 0;
        tween::Fade(*group, 1, 1);
    }
}

// Takes the faded panel out of the scene; at alpha 0 alone it would still be active.
void SewerDoorGame::CompleteFade() {
    Show(GameUI.Get(), false);
}

void SewerDoorGame::StartNextPart() {
    Sound(Sounds::DOOR);
    if (SewerLight* lights = sewerLight.Get()) {
        // Switches the lamps off directly rather than through SetDisable, so the button sprites
        // stay as they are.
        for (const Ref<GameObject>& lamp : lights->LightList) {
            Show(lamp.Get(), false);
        }
    }
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->StartPart6_2_EmergencyLadder(true);
    }
    if (auto* anim = gameObject().GetComponent<Animator>()) {
        anim->Play("SewerOff");
    }
}

} // namespace vesk
