#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

#include <vector>

namespace vesk {

class Button;
class Image;

// One button of the farm manager's key-box grid: white until found, red once found. A press acts
// on its links (itself and one partner the manager drew).
class ButtonGameController : public Component {
    VESK_COMPONENT(ButtonGameController, Component)
public:
    static void Bind(ClassBuilder& b);

    using OnFind = Event<>;
    using OnSomeDIsable = Event<GameObject*>;

    static constexpr Color kRed{1, 0, 0, 1};
    static constexpr Color kWhite = Color::white();

    std::vector<Ref<ButtonGameController>> DisablebuttonGameControllers;
    OnFind OnFindEventHandler;               // this button turned red
    OnSomeDIsable OnSomeDIsableEventHandler; // before a press turns a link red; the pressed button
    Ref<Button> button;
    Ref<Image> image;
    bool bSelect = false;
    bool bDisable = false; // linked by the manager
    bool bFind = false;    // red

    void SelectButton();
    void DisableObject();
    void EnableObject();
    void EnableAll();

    void Start() override;

private:
    void Paint(Color color);
};

} // namespace vesk
