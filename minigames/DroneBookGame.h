/*
 * Declares a component that plays one round per enable and hands its outcome to listeners as a
 * bool.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

#include <vector>

namespace vesk {

class Image;
class Text;

// The fountain drone's check: find the one "2" among the "5"s within 60 seconds.
class DroneBookGame : public Component {
    VESK_COMPONENT(DroneBookGame, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Image> FillImage;
    Ref<Text> FillText;
    Ref<GameObject> Ok;
    Ref<GameObject> XObject;
    Event<bool> OnCompleteEventHandler;
    std::vector<Ref<Text>> TextList;
    // Seconds left; OnEnable refills it from DefaultTime.
    float time = 60;
    float DefaultTime = 60;
    // Set when the clock runs out; Update then does nothing until the next enable.
    bool isEnd = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ClickGame(GameObject* clickObject);

private:
    void Draw();
    void Close();
};

} // namespace vesk
