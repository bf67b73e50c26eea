// Speech bubbles over characters, the typewriter and the timer display.
#include "platform/device/Utf.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Graphic.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/UiTargetManager.h"
#include "world/PlayerController.h"

namespace vesk {

namespace {
// Seconds between starting the reversed tween and hiding the bubble; a shorter time than the tween
// needs would cut the closing off.
constexpr double kBubbleCloseTime = 0.5;

void PlaySound(SoundsManager::SoundsType sound) {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(sound);
    }
}
} // namespace

// ---------------------------------------------------------------- bubbles

void UIManager::setDialogue(GameObject* target, const std::string& strtext, float yMargin, float endTime) {
    if (DialogueList.empty()) {
        return;
    }
    // The index is stepped past the end and wrapped here on the next call: with three bubbles the
    // uses run 0, 1, 2, then 3 becomes 0. This also covers a list that has shrunk.
    if (dialogueIndex < 0 || dialogueIndex >= static_cast<int>(DialogueList.size())) {
        dialogueIndex = 0;
    }
    auto index = static_cast<size_t>(dialogueIndex);
    // Advancing before the null test means an empty slot costs one message and does not hold up
    // the pool.
    dialogueIndex++;
    GameObject* bubble = DialogueList[index].Get();
    if (!bubble) {
        return;
    }
    // The pool is used in turn, showing or not: the bubble's earlier timer must not hide it now.
    bubbleTimers_.resize(DialogueList.size());
    StopSequence(bubbleTimers_[index]);
    // Read before SetActive, which would make it true in any case. A bubble caught while closing
    // is played forward again.
    bool wasShowing = bubble->ActiveSelf();
    bubble->SetActive(true);
    if (wasShowing) {
        if (auto* opening = bubble->GetComponent<TweenAnimation>()) {
            opening->DOPlayForward();
        }
    }
    if (GameObject* child = bubble->FindChild("Text")) {
        if (auto* text = child->GetComponent<Text>()) {
            text->text = strtext;
        }
    }
    if (auto* follow = bubble->GetComponent<UiTargetManager>()) {
        follow->WorldObject = target;
        follow->y_Margin = yMargin;
    }
    bubbleTimers_[index] = StartSequence(BubbleRoutine(this, bubble, endTime));
}

// With endTime 2 the closing starts at 2 s and the bubble is hidden at 2.5 s. The reference is
// resolved again after each wait because the object may be gone by then.
Sequence UIManager::BubbleRoutine(UIManager* /*self*/, Ref<GameObject> bubble, float endTime) {
    co_await Wait(endTime);
    if (GameObject* b = bubble.Get()) {
        if (auto* opening = b->GetComponent<TweenAnimation>()) {
            opening->DOPlayBackwards();
        }
    }
    co_await Wait(kBubbleCloseTime);
    if (GameObject* b = bubble.Get()) {
        b->SetActive(false);
    }
}

// ---------------------------------------------------------------- typewriter

void UIManager::Typing(Text* typingText, const std::string& message, float speed) {
    StartSequence(TypingRoutine(this, typingText, message, speed));
}

// The message is taken by value because the caller's string may not outlive the waits.
Sequence UIManager::TypingRoutine(UIManager* self, Ref<Text> typingText, std::string message, float speed) {
    size_t count = Utf8CodePointCount(message);
    // Steps count code points, so a multi-byte letter is never cut in half. Speed is the delay per
    // letter: five letters at 0.1 take 0.5 s. An empty message leaves the text alone and clears
    // the flag at once.
    for (size_t i = 1; i <= count; ++i) {
        if (Text* text = typingText.Get()) {
            text->text = std::string(Utf8Prefix(message, i));
        }
        PlaySound(SoundsManager::SoundsType::typing);
        co_await Wait(speed);
    }
    self->bEndSetDialogueRoutine = false;
}

// ---------------------------------------------------------------- timer display

void UIManager::SetTimeUI(float time) {
    GameObject* timer = TimeUI.Get();
    if (!timer || timer->ActiveSelf()) {
        return;
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = GameManager::GameStatus::DO_FORCE;
        if (PlayerController* pc = gm->playerController.Get()) {
            pc->SetForceIdle();
        }
    }
    timer->SetActive(true);
    StartSequence(TimeUIRoutine(this, time));
}

Sequence UIManager::TimeUIRoutine(UIManager* self, float time) {
    // For time 5 the tick is 1 s and the sound plays at 1, 2, 3, 4 and 5 s. The closing event is
    // raised before the first wait, the closed event after the last sound.
    const double tick = time / 5.0;
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = GameManager::GameStatus::NOTING;
    }
    self->OnClosingTimeUIEventHandler.Raise();
    co_await Wait(tick);
    for (int i = 0; i < 4; ++i) {
        PlaySound(SoundsManager::SoundsType::WATCH);
        co_await Wait(tick);
    }
    PlaySound(SoundsManager::SoundsType::WATCH);
    if (GameObject* timer = self->TimeUI.Get()) {
        if (auto* anim = timer->GetComponent<Animator>()) {
            anim->Play("TimerBackAnimation");
        }
    }
    self->OnClosedTimeUIEventHandler.Raise();
}

} // namespace vesk
