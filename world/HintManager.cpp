/*
 * Offers and reveals puzzle hints in two stages. SetHint stores the requested type in the game
 * manager and opens the offer view; ShowHint later reads that stored type, records the hint as
 * unlocked and swaps the offer for the matching page. The type is therefore shared state, and
 * SetHint has to come first. The code game gets extra treatment in both stages.
 */
#include "world/HintManager.h"

#include "core/GameManager.h"
#include "minigames/CodeGameController.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/render/CameraFilters.h"
#include "platform/ui/Graphic.h"
#include "presentation/CameraEffectController.h"

#include <string>

namespace vesk {

VESK_DEFINE_COMPONENT(HintManager, "HintManager")

namespace {
using HintType = GameManager::HintType;

void SetShown(GameObject* o, bool shown) {
    if (o) {
        o->SetActive(shown);
    }
}

// Null when the game manager, its effect controller or the filter is missing, so callers test the
// result.
MatrixFilter* Matrix() {
    GameManager* gm = GameManager::Instance();
    CameraEffectController* effects = gm ? gm->cameraEffectController.Get() : nullptr;
    return effects ? effects->_Matrix.Get() : nullptr;
}
} // namespace

void HintManager::Bind(ClassBuilder& b) {
    b.Field("HintObject", &HintManager::HintObject);
    b.Field("AdsObejct", &HintManager::AdsObejct);
    b.Field("HintList", &HintManager::HintList);
    b.Field("CodeGame", &HintManager::CodeGame);
    b.Field("Code_InputText", &HintManager::Code_InputText);
    b.Field("Code_ResultText", &HintManager::Code_ResultText);
    b.Method("SetHint", &HintManager::SetHint);
    b.Method("ShowHint", &HintManager::ShowHint);
}

void HintManager::SetHint(int type) {
    GameManager* gm = GameManager::Instance();
    if (gm) {
        gm->hintType = static_cast<HintType>(type);
    }
    if (type == static_cast<int>(HintType::CodeGame)) {
        // The matrix filter blinks off for a moment so the hint view reads.
        if (MatrixFilter* matrix = Matrix()) {
            matrix->SetEnabled(false);
        }
        StartSequence(MatrixBlink(this));
    }
    if (GameObject* offer = AdsObejct.Get()) {
        offer->SetActive(true);
        SetShown(offer->FindChild("BG/HintObject"), false);
        SetShown(offer->FindChild("BG/HintObject2"), true);
    }
}

Sequence HintManager::MatrixBlink(HintManager* /*self*/) {
    co_await Wait(0.1);
    // Looked up again after the wait instead of being kept across it, as the filter may be gone by
    // then.
    if (MatrixFilter* matrix = Matrix()) {
        matrix->SetEnabled(true);
    }
}

void HintManager::ShowHint() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    const auto index = static_cast<size_t>(gm->hintType);
    // Grows the list to reach this type: index 5 in a list of 3 makes it 6 long, with the new
    // entries locked.
    if (index >= gm->HintEnalbeList.size()) {
        gm->HintEnalbeList.resize(index + 1, false);
    }
    // Set before RewardHint_Data, so that the save includes this unlock.
    gm->HintEnalbeList[index] = true;
    gm->RewardHint_Data();
    // Hides each page first, so one left open by an earlier hint doesn't show together with the
    // new one.
    for (const Ref<GameObject>& page : HintList) {
        SetShown(page.Get(), false);
    }
    SetShown(AdsObejct.Get(), false);
    SetShown(HintObject.Get(), true);
    if (index < HintList.size()) {
        SetShown(HintList[index].Get(), true);
    }
    if (gm->hintType == HintType::CodeGame) {
        // The answer shown is the square of the game's current ResultNumber: 12 gives "144" in
        // both texts. Without a code game it is "0".
        const int n = CodeGame ? CodeGame->ResultNumber : 0;
        const std::string square = std::to_string(n * n);
        if (Text* input = Code_InputText.Get()) {
            input->text = "EngineStart Need Number " + square;
        }
        if (Text* result = Code_ResultText.Get()) {
            result->text = square;
        }
    }
}

} // namespace vesk
