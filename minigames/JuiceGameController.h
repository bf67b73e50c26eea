#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

#include <array>
#include <vector>

namespace vesk {

// The lamp-town drink panel: an order card and shuffled ingredient buttons. The player picks
// exactly the order's three ingredients and confirms; the customer who opened the panel hears of
// a right mix through OnFindJuiceHandler.
class JuiceGameController : public Component {
    VESK_COMPONENT(JuiceGameController, Component)
public:
    static void Bind(ClassBuilder& b);

    using OnFindJuice = Event<>;
    using OnNotFindJuice = Event<>;

    static constexpr int kOrders = 4;
    static constexpr int kSiblingDraw = 5; // a button's new place: 0 to 4
    static constexpr float kFailShake = 0.2f;
    // The sorted ingredient numbers of each order.
    static constexpr std::array<std::array<int, 3>, kOrders> kRecipes{{
        {1, 4, 5},
        {1, 2, 3},
        {2, 3, 6},
        {4, 5, 6},
    }};
    static constexpr Color kPictureOn = Color::white();
    static constexpr Color kPictureSelected{0.5f, 0.5f, 0.5f, 1};
    static constexpr Color kFrameIdle{0.78f, 0.78f, 0.78f, 1};
    static constexpr Color kFrameSelected{1, 0, 0, 1};

    Ref<GameObject> HintObject;
    std::vector<Ref<GameObject>> buttonList; // by ingredient number - 1; child "Image" is the picture
    std::vector<Ref<GameObject>> OrderList;
    OnFindJuice OnFindJuiceHandler;
    OnNotFindJuice OnNotFindJuiceHandler; // nobody raises it; kept for subscribers by name
    std::vector<bool> isSelectList;
    int orderCount = 0;
    std::vector<int> SelectItemList;

    // Counts the openings of the panel: a subscriber acts only for the opening it started.
    int Opening() const { return opening_; }

    // Toggles ingredient `index` (1-based, the button's number).
    void SetItem(int index);
    // The confirm button.
    void CompleteCheck();
    void FailMake();

    void OnEnable() override;
    void OnDisable() override;

private:
    int opening_ = 0;
    void randomButton();
    bool RightMix() const;
};

} // namespace vesk
