#pragma once

#include "core/GameManager.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

namespace vesk::cult {

// The people and the lock route A's chapter-6 director reaches through the managers.

inline GameManager* GM() {
    return GameManager::Instance();
}

inline void Lock(GameManager::GameStatus status) {
    if (GameManager* gm = GM()) {
        gm->gameStatus = status;
    }
}

inline GameObject* FarmFriend() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Part6_1FarmFriend.Get() : nullptr;
}

inline GameObject* Villain() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Part6_Ememy.Get() : nullptr;
}

} // namespace vesk::cult
