#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <string>
#include <vector>

namespace vesk {

class Button;
class Image;
class LightningEffect;

// The professor's clock: after a scramble it stands at 05:30; set to 2:00 PM its digits burn and
// the hidden view fades in.
class ProfessorClockGame : public Component {
    VESK_COMPONENT(ProfessorClockGame, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<LightningEffect> MainImage;
    Ref<Image> Hour1, Hour2, Min1, Min2;
    Ref<Image> PM_AM;
    std::vector<std::string> NumberList;
    std::string SpritePM;
    std::string SpriteAM;
    int defaultHour = 5;
    int defaultMin = 3;
    Ref<Button> btn1, btn2, btn3, btn4;
    Ref<GameObject> FindUI;
    Ref<GameObject> ExitButton;
    bool isPM = false;
    int hour = 5;
    int min = 3;
    bool isSuccess = false;

    void OnEnable() override;
    void SetHour(bool isPlus);
    void SetMin(bool isPlus);

private:
    void SetButtons(bool on);
    void Digit(Image* image, int d);
    void DrawHour();
    void DrawAmPm();
    void Test();
    void Burn(bool on);
    static Sequence Scramble(ProfessorClockGame* self);
    static Sequence Ending(ProfessorClockGame* self);
};

} // namespace vesk
