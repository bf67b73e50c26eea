#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sequence.h"
#include "world/ObjectChekcer.h"

#include <string>
#include <vector>

namespace vesk {

class Button;
class DissolveEffect;
class HintManager;

// The chapter-6 hallways' symbol panel, shared by the three coloured frames of both routes: the
// entered symbols must spell the code of the panel's colour on the route.
class SymbolGameController : public Component {
    VESK_COMPONENT(SymbolGameController, Component)
public:
    enum class SymbolType { Red, Blue, Yellow };
    static void Bind(ClassBuilder& b);

    Ref<HintManager> hintManager;
    SymbolType symbolType = SymbolType::Blue;
    std::vector<Ref<GameObject>> SymbolList;
    std::vector<int> SelectList;
    Event<SymbolType> OnCompleteEventHandler;
    Event<> OnCloseEventHandler;
    Ref<Button> HintButton;
    bool bTween = false;

    // The code of a colour on a route (route B when `routeB`).
    static std::string Code(SymbolType type, bool routeB);

    void OnEnable() override;
    void OnDisable() override;
    void SelectSymbol(int index);
    void DeleteNumber();
    void ConfrimNumber();
    void SetHint();

private:
    void Redraw();
    static Sequence TweenEnd(SymbolGameController* self);
};

// A coloured frame on a hallway wall: opens the symbol panel in its colour and, once its code is
// entered, dissolves its number into view.
class FrameController : public ObjectChekcer {
    VESK_COMPONENT(FrameController, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;
    Ref<SymbolGameController> symbolGame;
    Ref<DissolveEffect> Number;
    Ref<DissolveEffect> Number_6_2;
    SymbolGameController::SymbolType symbolType = SymbolGameController::SymbolType::Blue;

    void Start() override;
    void Click();

private:
    void OnEnter();
    void OnExit();
    void SymbolGameController_OnCompleteEventHandler(SymbolGameController::SymbolType type);
    void SymbolGameController_OnCloseEventHandler();
    static Sequence Reveal(FrameController* self, Ref<DissolveEffect> number);
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::SymbolGameController::SymbolType, "Red", "Blue", "Yellow");
