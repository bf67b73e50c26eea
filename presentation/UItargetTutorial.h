#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class Image;
class Text;

// A tutorial marker that stays on its target; a quest marker also names the prologue's task.
class UItargetTutorial : public Component {
    VESK_COMPONENT(UItargetTutorial, Component)
public:
    static void Bind(ClassBuilder& b);
    Ref<GameObject> UITarget;
    bool isQuest = false;
    Ref<Image> Icon;
    Ref<Text> Info;

    void OnEnable() override;
    void FixedUpdate() override;
};

} // namespace vesk
