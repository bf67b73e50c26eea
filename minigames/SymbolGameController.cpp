#include "minigames/SymbolGameController.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteEffects.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "presentation/SoundsManager.h"
#include "world/HintManager.h"
#include "world/PromptButton.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(SymbolGameController, "SymbolGameController")
VESK_DEFINE_COMPONENT(FrameController, "FrameController")

namespace {

using Type = SymbolGameController::SymbolType;
using Hint = GameManager::HintType;

struct ColourRow {
    Type type;
    const char* codeA;
    const char* codeB;
    Hint hintA;
    Hint hintB;
};

// Route A's yellow code is "452": a symbol can be entered once per entry, so a code with a
// repeated symbol ("442") could never be entered.
constexpr ColourRow kColours[] = {
    {Type::Red, "128", "043", Hint::Hallway_1, Hint::Hallway_Revolution_1},
    {Type::Blue, "760", "392", Hint::Hallway_2, Hint::Hallway_Revolution_2},
    {Type::Yellow, "452", "704", Hint::Hallway_3, Hint::Hallway_Revolution_3},
};

const ColourRow* RowOf(Type type) {
    for (const ColourRow& row : kColours) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

bool RouteB() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->data.isChoiceMember == 2;
}

constexpr size_t kMaxSymbols = 4;

} // namespace

std::string SymbolGameController::Code(SymbolType type, bool routeB) {
    const ColourRow* row = RowOf(type);
    return row ? (routeB ? row->codeB : row->codeA) : "";
}

void SymbolGameController::Bind(ClassBuilder& b) {
    b.Field("hintManager", &SymbolGameController::hintManager);
    b.Field("symbolType", &SymbolGameController::symbolType);
    b.Required("SymbolList", &SymbolGameController::SymbolList);
    b.Field("HintButton", &SymbolGameController::HintButton);
    b.Method("SelectSymbol", &SymbolGameController::SelectSymbol);
    b.Method("DeleteNumber", &SymbolGameController::DeleteNumber);
    b.Method("ConfrimNumber", &SymbolGameController::ConfrimNumber);
    b.Method("SetHint", &SymbolGameController::SetHint);
}

void SymbolGameController::OnEnable() {
    SelectList.clear();
    Redraw();
    bTween = false;
}

void SymbolGameController::OnDisable() {
    OnCloseEventHandler.Raise();
}

void SymbolGameController::SelectSymbol(int index) {
    if (SelectList.size() >= kMaxSymbols ||
        std::find(SelectList.begin(), SelectList.end(), index) != SelectList.end()) {
        return;
    }
    SelectList.push_back(index);
    Redraw();
}

void SymbolGameController::DeleteNumber() {
    if (!SelectList.empty()) {
        SelectList.pop_back();
        Redraw();
    }
}

void SymbolGameController::Redraw() {
    for (const Ref<GameObject>& symbol : SymbolList) {
        if (GameObject* o = symbol.Get()) {
            o->SetActive(false);
        }
    }
    const bool flash = !bTween;
    for (int index : SelectList) {
        if (index < 0 || static_cast<size_t>(index) >= SymbolList.size()) {
            continue;
        }
        GameObject* o = SymbolList[static_cast<size_t>(index)].Get();
        if (!o) {
            continue;
        }
        o->SetActive(true);
        o->transform().SetAsFirstSibling();
        if (flash) {
            if (auto* image = o->GetComponent<Image>()) {
                const Color own = image->color;
                image->color = Color{1, 1, 1, 0.1f};
                tween::ColorTo(*image, own, 0.25f).SetLoops(3);
            }
        }
    }
    if (flash && !SelectList.empty()) {
        bTween = true;
        StartSequence(TweenEnd(this));
    }
}

Sequence SymbolGameController::TweenEnd(SymbolGameController* self) {
    co_await Wait(1);
    self->bTween = false;
}

void SymbolGameController::ConfrimNumber() {
    std::string entry;
    for (int index : SelectList) {
        entry += std::to_string(index);
    }
    if (RowOf(symbolType) && entry == Code(symbolType, RouteB())) {
        OnCompleteEventHandler.Raise(symbolType);
    }
}

void SymbolGameController::SetHint() {
    const ColourRow* row = RowOf(symbolType);
    if (HintManager* hints = hintManager.Get(); hints && row) {
        hints->SetHint(static_cast<int>(RouteB() ? row->hintB : row->hintA));
    }
}

// ---------------------------------------------------------------- the frame

void FrameController::Bind(ClassBuilder& b) {
    b.Required("uiElement", &FrameController::uiElement);
    b.Required("SymbolGameController", &FrameController::symbolGame);
    b.Required("Number", &FrameController::Number);
    b.Field("Number_6_2", &FrameController::Number_6_2);
    b.Field("symbolType", &FrameController::symbolType);
    b.Method("Click", &FrameController::Click);
}

void FrameController::Start() {
    if (SymbolGameController* game = symbolGame.Get()) {
        game->OnCompleteEventHandler.Add(this, &FrameController::SymbolGameController_OnCompleteEventHandler);
        game->OnCloseEventHandler.Add(this, &FrameController::SymbolGameController_OnCloseEventHandler);
    }
    for (DissolveEffect* number : {Number.Get(), Number_6_2.Get()}) {
        if (number) {
            number->amount = 1;
        }
    }
    OnEnterObjectEventHandler.Add(this, &FrameController::OnEnter);
    OnExitObjectEventHandelr.Add(this, &FrameController::OnExit);
}

void FrameController::OnEnter() {
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::door, uiElement.Get(), &gameObject(), -100, 0);
    prompt::Listen(uiElement.Get(), this, &FrameController::Click);
}

void FrameController::OnExit() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void FrameController::Click() {
    if (!AdGate()) {
        return;
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = GameManager::GameStatus::DO_SOMETHING;
    }
    SymbolGameController* game = symbolGame.Get();
    if (!game) {
        return;
    }
    game->gameObject().SetActive(true);
    if (RowOf(symbolType)) {
        game->symbolType = symbolType;
    }
}

void FrameController::SymbolGameController_OnCompleteEventHandler(SymbolGameController::SymbolType type) {
    if (type != symbolType) {
        return;
    }
    if (SymbolGameController* game = symbolGame.Get()) {
        game->OnCompleteEventHandler.Remove(this,
                                            &FrameController::SymbolGameController_OnCompleteEventHandler);
    }
    if (auto* box = gameObject().GetComponent<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
    DisableObject(uiElement.Get());
    if (SymbolGameController* game = symbolGame.Get()) {
        game->gameObject().SetActive(false);
    }
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::WIPING);
    }
    StartSequence(Reveal(this, RouteB() ? Number_6_2 : Number));
}

Sequence FrameController::Reveal(FrameController*, Ref<DissolveEffect> number) {
    for (int i = 0; i < 100; ++i) {
        if (DissolveEffect* n = number.Get()) {
            n->amount -= 0.01f;
        }
        co_await Wait(0.01f);
    }
    if (DissolveEffect* n = number.Get()) {
        n->amount = 0;
    }
}

void FrameController::SymbolGameController_OnCloseEventHandler() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = GameManager::GameStatus::NOTING;
    }
}

} // namespace vesk
