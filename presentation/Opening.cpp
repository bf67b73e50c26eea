/*
 * Plays a timed chase across the panel and then hands over to the next room. Start parks the three
 * runners off the left edge; StartAnim runs the player to the middle, where the tween's end calls
 * MoveMiddle, and EndTimer plays the rest: second run, pursuers and SetEnd. SetEnd starts the
 * closing animation, while EndComplete and StartRoom are bound for content to call. Each call of
 * MoveMiddle starts its own EndTimer, so it should run once per showing.
 */
#include "presentation/Opening.h"

#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Opening, "Opening")

namespace {

constexpr Vector3 kOffLeft{-450, 15, 0};
constexpr Vector3 kMiddle{0, 15, 0};
constexpr Vector3 kOffRight{450, 15, 0};
// The player covers 450 units in 3 s and a pursuer 900 units in 6 s, so all run at 150 units a
// second and the gap between them holds.
constexpr float kPlayerRun = 3;
// Twice the player's time from further back: the pursuers never catch up.
constexpr float kPursuerRun = 6;
constexpr float kSecondPursuerDelay = 1;
constexpr double kEventPose = 2.5;
constexpr double kUntilEnd = 4;

void Show(const Ref<GameObject>& object) {
    if (GameObject* o = object.Get()) {
        o->SetActive(true);
    }
}

Tween RunTo(Animator& runner, Vector3 to, float seconds) {
    return tween::LocalMove(runner.transform(), to, seconds).SetEase(Ease::Linear);
}

} // namespace

void Opening::Bind(ClassBuilder& b) {
    b.Field("Player", &Opening::Player);
    b.Field("Enmey1", &Opening::Enmey1);
    b.Field("Enmey2", &Opening::Enmey2);
    b.Method("StartAnim", &Opening::StartAnim);
    b.Method("MoveMiddle", &Opening::MoveMiddle);
    b.Method("MoveEnd", &Opening::MoveEnd);
    b.Method("SetEnd", &Opening::SetEnd);
    b.Method("EndComplete", &Opening::EndComplete);
    b.Method("StartRoom", &Opening::StartRoom);
}

void Opening::Start() {
    for (const Ref<Animator>& runner : {Player, Enmey1, Enmey2}) {
        if (Animator* a = runner.Get()) {
            a->transform().localPosition = kOffLeft;
        }
    }
}

void Opening::StartAnim() {
    Animator* player = Player.Get();
    if (!player) {
        return;
    }
    player->Play("run");
    Ref<Opening> self(this);
    // The callback looks the panel up through a Ref, so a run that ends when the panel no longer
    // resolves does nothing.
    RunTo(*player, kMiddle, kPlayerRun).OnComplete([self] {
        if (Opening* opening = self.Get()) {
            opening->MoveMiddle();
        }
    });
}

void Opening::MoveMiddle() {
    if (Animator* player = Player.Get()) {
        player->Play("event");
    }
    StartSequence(EndTimer(this));
}

Sequence Opening::EndTimer(Opening* self) {
    co_await Wait(kEventPose);
    if (Animator* player = self->Player.Get()) {
        player->Play("run");
        Ref<Opening> owner(self);
        RunTo(*player, kOffRight, kPlayerRun).OnComplete([owner] {
            if (Opening* opening = owner.Get()) {
                opening->MoveEnd();
            }
        });
    }
    float delay = 0;
    for (const Ref<Animator>& pursuer : {self->Enmey1, self->Enmey2}) {
        if (Animator* a = pursuer.Get()) {
            a->SetFloat("speed", 1);
            RunTo(*a, kOffRight, kPursuerRun).SetDelay(delay);
        }
        // Added even for a missing pursuer, so Enmey2 still starts 1 s late when Enmey1 is not
        // set.
        delay += kSecondPursuerDelay;
    }
    // Counted from the start of the second run: the player is across after 3 s, and at 4 s the
    // first pursuer is at 150 and the second at 0, so the closing starts while they still run.
    co_await Wait(kUntilEnd);
    self->SetEnd();
}

void Opening::MoveEnd() {
    if (Animator* player = Player.Get()) {
        player->Play("idle");
    }
}

void Opening::SetEnd() {
    if (auto* own = GetComponent<Animator>()) {
        own->Play("OpeningOff");
    }
    if (UIManager* ui = UIManager::Instance()) {
        Show(ui->Block);
    }
}

void Opening::EndComplete() {
    gameObject().SetActive(false);
}

void Opening::StartRoom() {
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->RoomStart();
    }
    if (UIManager* ui = UIManager::Instance()) {
        Show(ui->TopMenu);
        Show(ui->TopQuest);
    }
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::DOOR);
    }
}

} // namespace vesk
