#include "minigames/frequencyGameManager.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteEffects.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "presentation/UIManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vesk {

VESK_DEFINE_COMPONENT(frequencyGameManager, "frequencyGameManager")

namespace {
// The sick man's class lives with the story; his flag is reached through his binding table.
// A triangle wave between 0 and `length`.
float PingPong(float t, float length) {
    const float m = std::fmod(t, 2 * length);
    return m <= length ? m : 2 * length - m;
}

void MarkBroken(Component* npc) {
    if (!npc) {
        return;
    }
    const FieldInfo* field = npc->GetClass().FindField("isBronek");
    if (field && field->type == typeid(bool)) {
        *static_cast<bool*>(field->address(*npc)) = true;
    }
}
} // namespace

void frequencyGameManager::Bind(ClassBuilder& b) {
    b.Field("sickNPC", &frequencyGameManager::sickNPC);
    b.Field("Target", &frequencyGameManager::Target);
    b.Field("NowFrequencyText", &frequencyGameManager::NowFrequencyText);
    b.Field("FrequencyText", &frequencyGameManager::FrequencyText);
    b.Field("LineTransfrom", &frequencyGameManager::LineTransfrom);
    b.Field("speed", &frequencyGameManager::speed);
    b.Field("ghost", &frequencyGameManager::ghost);
    b.Field("frequencyValue", &frequencyGameManager::frequencyValue);
    b.Field("LeverImage", &frequencyGameManager::LeverImage);
    b.Field("LeverEnable", &frequencyGameManager::LeverEnable);
    b.Field("LeverDisable", &frequencyGameManager::LeverDisable);
    b.Field("DisplayImage", &frequencyGameManager::DisplayImage);
    b.Field("maxValue", &frequencyGameManager::maxValue);
    b.Method("MoveDial", &frequencyGameManager::MoveDial);
    b.Method("CheckResult", &frequencyGameManager::CheckResult);
    b.Method("CheckSuccess", &frequencyGameManager::CheckSuccess);
}

void frequencyGameManager::Start() {
    ShowValue(frequencyIndex * 10);
    frequencyIndex = 0;
}

void frequencyGameManager::OnEnable() {
    solved_.Reset();
    frequencyIndex = 0;
    remainCount = -1;
    isMove = false;
    ShowValue(0);
    if (Image* lever = LeverImage.Get()) {
        lever->SetSprite(LeverDisable);
        lever->transform().localScale = Vector3{1, 1, 1};
    }
    if (Image* backlight = DisplayImage.Get()) {
        backlight->color = kBacklightOff;
    }
    if (Transform* line = LineTransfrom.Get()) {
        line->localPosition = Vector3{kLineStart, 0, 0};
    }
}

void frequencyGameManager::OnDisable() {
    // A move cut short by the close must not clear the lock of the next opening halfway.
    line_.Kill();
    isMove = false;
}

void frequencyGameManager::Update() {
    if (GhostEffect* effect = ghost.Get()) {
        effect->alpha = PingPong(static_cast<float>(world().time().time) * speed, 1.f);
    }
}

void frequencyGameManager::ShowValue(int value) {
    if (Text* text = NowFrequencyText.Get()) {
        text->text = std::to_string(value);
    }
}

void frequencyGameManager::MoveLine(float x, float time, std::function<void()> done) {
    Transform* line = LineTransfrom.Get();
    if (!line) {
        if (done) {
            done();
        }
        return;
    }
    line_ = tween::LocalMoveX(*line, x, time).SetEase(Ease::Linear);
    if (done) {
        line_.OnComplete(std::move(done));
    }
}

int frequencyGameManager::SettledIndex() const {
    return isMove && remainCount >= 0 ? remainCount : frequencyIndex;
}

void frequencyGameManager::MoveDial(int dialCount) {
    remainCount = -1;
    const int a = frequencyIndex + dialCount;
    StopSequence(count_);
    Ref<frequencyGameManager> self = this;
    if (a < maxValue) {
        frequencyIndex = a;
        // Cleared on every arrival, also for a dial that adds nothing at index 0.
        MoveLine(kLineStart + kLineStep * static_cast<float>(a), kMoveTime, [self] {
            if (frequencyGameManager* g = self.Get()) {
                g->isMove = false;
            }
        });
        if (gameObject().ActiveInHierarchy()) {
            count_ = StartSequence(CountUp(this, dialCount));
        }
        return;
    }
    remainCount = a - maxValue;
    frequencyIndex = 0;
    const float end = kLineStart + kLineStep * static_cast<float>(maxValue);
    MoveLine(end, kWrapHalfTime, [self] {
        frequencyGameManager* g = self.Get();
        if (!g) {
            return;
        }
        g->MoveLine(kLineStart, kWrapHalfTime, [self] {
            frequencyGameManager* g2 = self.Get();
            if (!g2) {
                return;
            }
            g2->MoveLine(kLineStart + kLineStep * static_cast<float>(g2->remainCount), kMoveTime, nullptr);
            g2->isMove = false;
        });
        g->frequencyIndex = g->remainCount;
        if (g->gameObject().ActiveInHierarchy()) {
            g->StopSequence(g->count_);
            g->count_ = g->StartSequence(CountUp(g, g->remainCount));
        }
    });
}

Sequence frequencyGameManager::CountUp(frequencyGameManager* self, int count) {
    int value = std::max(0, (self->frequencyIndex - count) * 10);
    for (int i = 0; i < kCountSteps; ++i) {
        value += count;
        self->ShowValue(value);
        co_await Wait(kCountStepTime);
    }
    self->ShowValue(self->frequencyIndex * 10);
}

void frequencyGameManager::ShakeLever() {
    if (Image* lever = LeverImage.Get()) {
        tween::ShakeScale(lever->transform(), kLeverShakeTime, kLeverShakeStrength, 10, 90, true);
    }
}

void frequencyGameManager::CheckResult() {
    if (solved_.Done()) {
        return;
    }
    if (SettledIndex() * 10 != frequencyValue) {
        ShakeLever();
        return;
    }
    solved_.Begin();
    minigame::LogEvent(world(), minigame::events::kGetDrug260);
    MarkBroken(sickNPC.Get());
    if (Image* lever = LeverImage.Get()) {
        tween::Kill(lever->transform());
        lever->transform().localScale = Vector3{1, -1, 1};
    }
    ShakeLever();
    if (Image* backlight = DisplayImage.Get()) {
        backlight->color = kBacklightOn;
    }
    if (gameObject().ActiveInHierarchy()) {
        StartSequence(EndRoutine(this));
    }
    minigame::SetWorkingPose(false);
    OnCompleteEventHandler.Raise();
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    gm->data.RingerGameSuccess = true;
    if (gm->veskData.FactoryGetPill == "active") {
        gm->veskData.FactoryGetPill = "success";
        if (UIManager* ui = UIManager::Instance()) {
            ui->CheckQuestGuide();
        }
        gm->SaveVeskData();
    }
}

Sequence frequencyGameManager::EndRoutine(frequencyGameManager* self) {
    co_await Wait(kEndDelay);
    GameManager* gm = GameManager::Instance();
    if (gm) {
        gm->SetCameraTarget(self->Target.Get(), kCameraPanTime);
        gm->SaveVeskData();
    }
    self->gameObject().SetActive(false);
    minigame::ShowResult(languageController::ObjectName::pacemaker);
}

} // namespace vesk
