#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

#include <string>

namespace vesk {

class SpriteRenderer;

// One wall switch of the lamp puzzle: its own trigger area and world-anchored button. Flipped on
// it asks for its number of lamps, flipped off it gives them back.
class SwitchController : public Component {
    VESK_COMPONENT(SwitchController, Component)
public:
    static void Bind(ClassBuilder& b);

    Event<SwitchController*, int> OnCommitSwitchEventHandler;
    int lightCount = 0;
    Ref<GameObject> uiElement;
    std::string OnSprite, OffSprite;
    bool bOn = false;

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    void SelectOnOff();
    void SetOn();
    void SetSwitchText();
    void QuestObjectController_onOnEndPanelEnvetHandler();

    bool Staying() const { return bStay; }

private:
    Ref<SpriteRenderer> SwitchImage;
    bool bStay = false;
};

} // namespace vesk
