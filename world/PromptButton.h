#pragma once

#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace vesk::prompt {

// The click list of an interactable's prompt button: cleared before the enter
// handler shows the prompt and when the player leaves, then the interactable's own Click added.
inline void ClearListeners(GameObject* ui) {
    if (Button* button = ui ? ui->GetComponent<Button>() : nullptr) {
        button->onClick->RemoveAllListeners();
    }
}

template <typename C>
void Listen(GameObject* ui, C* owner, void (C::*click)()) {
    if (Button* button = ui ? ui->GetComponent<Button>() : nullptr) {
        button->onClick->AddListener(owner, click);
    }
}

} // namespace vesk::prompt
