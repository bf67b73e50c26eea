// The back key: the stack of closable panels and the escape-panel toggle.
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "presentation/UIManager.h"

#include <algorithm>

namespace vesk {

// The entry goes on top with no test for null or duplicates, so a panel added twice needs two
// removals.
void UIManager::AddPanel(GameObject* add) {
    PanelList.emplace_back(add);
}

void UIManager::RemovePanel() {
    if (!PanelList.empty()) {
        PanelList.pop_back();
    }
    BlockEscapeKey(true);
}

// The search runs from the top, so with duplicates only the latest entry goes: removing A from [A,
// B, A] leaves [A, B].
void UIManager::RemovePanel(GameObject* panel) {
    auto last = std::find_if(PanelList.rbegin(), PanelList.rend(),
                             [panel](const Ref<GameObject>& entry) { return entry.Get() == panel; });
    if (last != PanelList.rend()) {
        // A reverse iterator's base() lies one element past it, so stepping on once first makes
        // erase hit the match itself.
        PanelList.erase(std::next(last).base());
    }
    BlockEscapeKey(true);
}

bool UIManager::GetLast(GameObject* add) const {
    return !PanelList.empty() && add && PanelList.back().Get() == add;
}

void UIManager::Update() {
    backKey_.Note(world());
}

void UIManager::FixedUpdate() {
    // Update notes the key each frame and this fixed step asks for it. The block set at the end
    // keeps the panel from toggling again on the following steps.
    if (!backKey_.Held(world())) {
        return;
    }
    // A closable panel takes the key.
    if (isEsacapeKey || EscapeCount != 0) {
        return;
    }
    if (GameObject* panel = EscapePanel.Get()) {
        if (panel->ActiveSelf()) {
            if (auto* anim = panel->GetComponent<Animator>()) {
                anim->Play("EscapeOff"); // its closing animation hides it
            } else {
                panel->SetActive(false);
            }
        } else {
            panel->SetActive(true);
        }
    }
    BlockEscapeKey(false);
}

void UIManager::BlockEscapeKey(bool onlyWhenNoPanel) {
    isEsacapeKey = true;
    // One timer: the block lasts 0.2 s from the latest toggle or close.
    StopSequence(escapeKeyTimer_);
    escapeKeyTimer_ = {};
    if (gameObject().ActiveInHierarchy()) {
        escapeKeyTimer_ = StartSequence(EscapeKeyRearmRoutine(this, onlyWhenNoPanel));
    }
}

Sequence UIManager::EscapeKeyRearmRoutine(UIManager* self, bool onlyWhenNoPanel) {
    co_await Wait(kEscapeKeyBlock);
    // EscapeCount is read after the wait, so a panel still open then keeps the flag set.
    if (!onlyWhenNoPanel || self->EscapeCount == 0) {
        self->isEsacapeKey = false;
    }
}

} // namespace vesk
