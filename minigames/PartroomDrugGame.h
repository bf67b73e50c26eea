#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

#include <array>
#include <vector>

namespace vesk {

class Animator;
class Image;
class Text;

// The party room's drink: six ingredients picked or not set the mix's colour, then ten turns of
// the dial fill the glass; at the tenth the picked set decides against the route's recipe.
class PartroomDrugGame : public Component {
    VESK_COMPONENT(PartroomDrugGame, Component)
public:
    static void Bind(ClassBuilder& b);

    using OnComplete = Event<bool>;

    static constexpr int kTurns = 10;
    static constexpr int kIngredients = 6;
    static constexpr float kPicked = 0.25f;
    static constexpr double kCountStep = 0.02;

    bool isPart5_1 = true;
    OnComplete OnCompleteEventHander;
    Ref<Image> DrugImage;
    Color color1, color2, color3, color4, color5, color6;
    std::vector<Ref<Image>> SelectObjectList;
    std::vector<Ref<Image>> SelectImageList;
    std::vector<int> SelectList;
    std::vector<Color> ColorList;
    Ref<Animator> DragAnim;
    Ref<GameObject> CircularGame;
    Ref<GameObject> Game;
    int circleIndex = 0;
    Ref<Text> PercentText;
    Color MakeColor;
    std::vector<Color> colors;

    void Start() override;
    void OnEnable() override;

    void ClickMerge(int i);
    void MakeDrug();
    void SetJuice();
    void DragJuice(bool flag);

    // Whether a pick pattern is the route's recipe.
    static bool IsRecipe(bool routeA, const std::vector<int>& picks);

private:
    void FillColours();
    void ShowPercent(int percent);
    static Sequence CountUp(PartroomDrugGame* self);

    SequenceHandle count_;
};

} // namespace vesk
