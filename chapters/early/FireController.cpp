/*
 * Offers the slingshot when the player touches the spot and runs the fire once the target is hit.
 * The collision callbacks show and hide the prompt, whose click goes to Click; the hit event then
 * starts a chain from PanRoutine through PanArrived to AfterFireRoutine, which ends by bringing
 * back the joystick that Click hid. burning_ blocks the spot from the hit on, and the stored
 * FireQuest state does so after a reload.
 */
#include "chapters/early/FireController.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "minigames/FireTarget.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "presentation/UIManager.h"
#include "presentation/UiTargetManager.h"
#include "presentation/languageController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(FireController, "FireController")

namespace {
bool Burnt() {
    GameManager* gm = story::GM();
    return gm && gm->veskData.FireQuest == "success";
}

bool IsPlayer(const Collision2D& collision) {
    return collision.collider && collision.collider->CompareTag("player");
}
} // namespace

void FireController::Bind(ClassBuilder& b) {
    b.Field("fireTarget", &FireController::fireTarget);
    b.Field("FireObjects", &FireController::FireObjects);
    b.Field("bStay", &FireController::bStay);
    b.Field("UiElemnet", &FireController::UiElemnet);
    b.Field("EnableObject", &FireController::EnableObject);
    b.Field("EnableObjectClose", &FireController::EnableObjectClose);
    b.Field("JoyStickUI", &FireController::JoyStickUI);
    b.Method("Click", &FireController::Click);
    b.Method("FireTarget_OnTargetHitEvent", &FireController::FireTarget_OnTargetHitEvent);
}

void FireController::Start() {
    if (GameObject* target = fireTarget.Get()) {
        if (auto* hit = target->GetComponent<FireTarget>()) {
            hit->OnTargetHitEvent.Add(this, &FireController::FireTarget_OnTargetHitEvent);
        }
    }
    // After a reload the warehouse keeps burning.
    if (Burnt()) {
        ShowFlames();
        story::Sound(SoundsManager::SoundsType::fire);
    }
}

void FireController::ShowFlames() {
    for (const Ref<GameObject>& flame : FireObjects) {
        story::Show(flame.Get(), true);
    }
}

void FireController::HidePrompt() {
    story::Show(UiElemnet.Get(), false);
    prompt::ClearListeners(UiElemnet.Get());
}

void FireController::OnCollisionEnter2D(const Collision2D& collision) {
    if (!IsPlayer(collision) || Burnt() || burning_) {
        return;
    }
    bStay = true;
    GameObject* ui = UiElemnet.Get();
    if (!ui) {
        return;
    }
    ui->SetActive(true);
    if (GameObject* text = ui->FindChild("Text")) {
        if (Text* label = text->GetComponent<Text>(); label && story::Language()) {
            label->SetText(story::Language()->GetText(languageController::ObjectType::fire));
        }
    }
    if (auto* anchor = ui->GetComponent<UiTargetManager>()) {
        anchor->WorldObject = &gameObject();
        anchor->y_Margin = kPromptY;
        anchor->x_Margin = kPromptX;
    }
    // Old listeners go first, so repeated contacts do not leave Click registered more than once.
    prompt::ClearListeners(ui);
    prompt::Listen(ui, this, &FireController::Click);
}

void FireController::OnCollisionExit2D(const Collision2D& collision) {
    if (!IsPlayer(collision)) {
        return;
    }
    bStay = false;
    HidePrompt();
}

void FireController::Update() {
    UIManager* ui = story::Ui();
    // Tested on every frame, so the prompt also goes away when the check fails while the player is
    // still touching the spot; OnCollisionEnter2D is what shows it again.
    if (ui && !ui->CheckBottomUI()) {
        story::Show(UiElemnet.Get(), false);
    }
}

void FireController::Click() {
    story::Show(JoyStickUI.Get(), false);
    story::Show(EnableObject.Get(), true);
    story::Show(EnableObjectClose.Get(), true);
    if (GameManager* gm = story::GM()) {
        gm->SetCameraFire();
    }
}

void FireController::FireTarget_OnTargetHitEvent() {
    if (burning_) {
        return;
    }
    // Set before the rest, so a second hit during the pan returns at the check above.
    burning_ = true;
    story::Sound(SoundsManager::SoundsType::WarehouseBomb);
    story::Sound(SoundsManager::SoundsType::fire);
    story::Show(EnableObject.Get(), false);
    story::Show(EnableObjectClose.Get(), false);
    ShowFlames();
    // The spot is spent; a prompt left showing would reopen the slingshot.
    HidePrompt();
    StartSequence(PanRoutine(this));
}

Sequence FireController::PanRoutine(FireController* self) {
    co_await Wait(kPanDelay);
    GameManager* gm = story::GM();
    VirtualCamera* cam = gm ? gm->virtualCamera.Get() : nullptr;
    // Without a camera there is no tween to wait for, so the chain goes straight on to PanArrived.
    if (!cam) {
        self->PanArrived();
        co_return;
    }
    // The follow target is dropped so that the tween alone moves the camera.
    cam->follow = nullptr;
    // The component may be gone when the tween ends, so the callback holds a Ref and checks it
    // before use.
    Ref<FireController> spot = self;
    // A camera at x = 10 goes to x = 4, that is 3 units a second for 2 s.
    const float x = cam->transform().position().x - kPanDistance;
    tween::MoveX(cam->transform(), x, kPanSeconds).SetEase(Ease::Linear).OnComplete([spot] {
        if (FireController* s = spot.Get()) {
            s->PanArrived();
        }
    });
}

// Reached about 2.2 s after the hit, or 0.2 s when there is no camera. The quest is completed
// before the return pan and the cut-in begin.
void FireController::PanArrived() {
    if (TestCodeManager* tcm = story::Tcm()) {
        tcm->CompleteFireQuest(false);
    }
    StartSequence(AfterFireRoutine(this));
}

Sequence FireController::AfterFireRoutine(FireController* self) {
    story::PanToPlayer(kReturnSeconds);
    // PanToPlayer is not awaited: the cut-in is asked for 0.5 s into the 1.5 s return, and the
    // joystick comes back 7.5 s later, 8 s after the quest was completed.
    co_await Wait(kCutInDelay);
    if (GameManager* gm = story::GM()) {
        gm->SetFireEvent();
    }
    co_await Wait(kJoystickDelay);
    story::Show(self->JoyStickUI.Get(), true);
}

} // namespace vesk
