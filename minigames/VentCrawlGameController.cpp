#include "minigames/VentCrawlGameController.h"

#include "core/GameManager.h"
#include "minigames/MiniGame.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(VentCrawlGameController, "VentCrawlGameController")

void VentCrawlGameController::Bind(ClassBuilder& b) {
    b.Field("NodeText", &VentCrawlGameController::NodeText);
    b.Method("LeftButton", &VentCrawlGameController::LeftButton);
    b.Method("RightButton", &VentCrawlGameController::RightButton);
    b.Method("MakeRand", &VentCrawlGameController::MakeRand);
    b.Method("movePlyaer", &VentCrawlGameController::movePlyaer);
}

void VentCrawlGameController::OnEnable() {
    MakeRand();
}

void VentCrawlGameController::MakeRand() {
    bLeft = world().random().Range(0, 2) == 0;
    if (Text* text = NodeText.Get()) {
        text->SetText(bLeft ? "L" : "R");
    }
}

void VentCrawlGameController::movePlyaer() {
    GameManager* gm = GameManager::Instance();
    if (PlayerController* player = gm ? gm->playerController.Get() : nullptr) {
        player->SetMoveCrawl();
    }
}

void VentCrawlGameController::LeftButton() {
    Press(true);
}

void VentCrawlGameController::RightButton() {
    Press(false);
}

void VentCrawlGameController::Press(bool left) {
    if (left != bLeft) {
        return; // a wrong press changes nothing
    }
    movePlyaer();
    MakeRand();
    minigame::Sound(SoundsManager::SoundsType::CREEP);
}

} // namespace vesk
