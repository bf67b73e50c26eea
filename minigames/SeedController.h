#pragma once

#include "world/ObjectChekcer.h"

#include <string>

namespace vesk {

class SeedGameController;

// A field plot of the full-time farmer: its prompt opens the shared farm panel for the plot's next
// step (sow, water, harvest). Every plot hears every finished step of that panel.
class SeedController : public ObjectChekcer {
    VESK_COMPONENT(SeedController, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    enum class seedType { non, sowing, watering, harvest };

    static constexpr int kPromptMargin = 110;
    static constexpr float kWobbleTime = 0.2f;
    static constexpr float kWobbleStrength = 0.2f;

    Ref<SeedGameController> gameController;
    std::string seed; // unused; the plot starts with the scene's sprite
    std::string watring;
    std::string harvest;
    seedType type = seedType::non;
    Ref<GameObject> uiElement;
    bool bStart = false; // the panel is open for a plot

    SeedController() { isBottomSetting = true; }

    void Click();
    // The panel view for this plot's next step; `non` once harvested.
    seedType NextView() const;

    void Start() override;

private:
    void SeedController_OnEnterObjectEventHandler();
    void SeedController_OnExitObjectEventHandelr();
    void GameController_OnEndPanelEnvet();
    void GameController_OnDisablePanel();
    void HidePrompt();
    void ShowSprite(const std::string& name);
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::SeedController::seedType, "non", "sowing", "watering", "harvest");
