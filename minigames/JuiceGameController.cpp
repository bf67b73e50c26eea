/*
 * Runs one drink order per opening of the panel. OnEnable has randomButton clear the last
 * selection, move the buttons and draw an order, whose number also goes to the UIManager. SetItem
 * then toggles ingredients in isSelectList and SelectItemList, which have to change together, and
 * CompleteCheck compares the sorted picks with the order's recipe. A wrong mix leaves the panel
 * open with its selection intact.
 */
#include "minigames/JuiceGameController.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "presentation/UIManager.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(JuiceGameController, "JuiceGameController")

namespace {
void Tint(GameObject* object, Color color) {
    if (Image* image = object ? object->GetComponent<Image>() : nullptr) {
        image->color = color;
    }
}

GameObject* Picture(GameObject& button) {
    return button.FindChild("Image");
}
} // namespace

void JuiceGameController::Bind(ClassBuilder& b) {
    b.Field("HintObject", &JuiceGameController::HintObject);
    b.Field("buttonList", &JuiceGameController::buttonList);
    b.Field("OrderList", &JuiceGameController::OrderList);
    b.Field("orderCount", &JuiceGameController::orderCount);
    b.Method("SetItem", &JuiceGameController::SetItem);
    b.Method("CompleteCheck", &JuiceGameController::CompleteCheck);
    b.Method("FailMake", &JuiceGameController::FailMake);
}

void JuiceGameController::OnEnable() {
    ++opening_;
    randomButton();
    if (GameObject* hint = HintObject.Get()) {
        hint->SetActive(true);
    }
}

void JuiceGameController::OnDisable() {
    if (GameObject* hint = HintObject.Get()) {
        hint->SetActive(false);
    }
    // Closing after a right mix comes through here too, so the status is released however the
    // panel goes away.
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = GameManager::GameStatus::NOTING;
    }
}

void JuiceGameController::randomButton() {
    SelectItemList.clear();
    Random& random = world().random();
    for (const Ref<GameObject>& ref : buttonList) {
        GameObject* button = ref.Get();
        if (!button) {
            continue;
        }
        // Draws are independent, so two buttons may get the same number. Only the display order
        // changes; buttonList keeps its order, and with it the ingredient numbers.
        button->SetSiblingIndex(random.Range(0, kSiblingDraw));
        Tint(Picture(*button), kPictureOn);
        Tint(button, kFrameIdle);
    }
    // One entry per button, also the first time the panel opens.
    isSelectList.assign(buttonList.size(), false);

    orderCount = random.Range(0, kOrders);
    // Hides the whole set first, since the card from the last opening may still be showing.
    for (const Ref<GameObject>& card : OrderList) {
        if (GameObject* c = card.Get()) {
            c->SetActive(false);
        }
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->DrinkIndex = orderCount;
    }
    if (static_cast<size_t>(orderCount) < OrderList.size()) {
        if (GameObject* card = OrderList[static_cast<size_t>(orderCount)].Get()) {
            card->SetActive(true);
        }
    }
}

void JuiceGameController::SetItem(int index) {
    // Button 1 uses slot 0. Before the first opening isSelectList is empty, so any index is
    // refused here.
    if (index < 1 || static_cast<size_t>(index) > isSelectList.size()) {
        world().log().Warning("JuiceGameController: no ingredient " + std::to_string(index));
        return;
    }
    const auto slot = static_cast<size_t>(index - 1);
    GameObject* button = slot < buttonList.size() ? buttonList[slot].Get() : nullptr;
    if (!isSelectList[slot]) {
        if (button) {
            Tint(Picture(*button), kPictureSelected);
            Tint(button, kFrameSelected);
        }
        isSelectList[slot] = true;
        SelectItemList.push_back(index);
        return;
    }
    if (button) {
        Tint(Picture(*button), kPictureOn);
        Tint(button, kFrameIdle);
    }
    if (auto it = std::find(SelectItemList.begin(), SelectItemList.end(), index);
        it != SelectItemList.end()) {
        SelectItemList.erase(it);
    }
    isSelectList[slot] = false;
}

bool JuiceGameController::RightMix() const {
    // The size has to be tested before std::equal, which reads as many recipe entries as there are
    // picks and would run past the third. The picks must already be sorted: for order 1, picks 3,
    // 1, 2 become 1, 2, 3 and match.
    if (orderCount < 0 || orderCount >= kOrders || SelectItemList.size() != 3) {
        return false;
    }
    const auto& recipe = kRecipes[static_cast<size_t>(orderCount)];
    return std::equal(SelectItemList.begin(), SelectItemList.end(), recipe.begin());
}

void JuiceGameController::CompleteCheck() {
    std::sort(SelectItemList.begin(), SelectItemList.end());
    if (!RightMix()) {
        FailMake();
        return;
    }
    // Subscribers are told while the panel is still open, before OnDisable changes the game
    // status.
    OnFindJuiceHandler.Raise();
    gameObject().SetActive(false);
    minigame::Sound(SoundsManager::SoundsType::JuiceMake);
}

void JuiceGameController::FailMake() {
    minigame::Shake(kFailShake);
    minigame::Alert(languageController::ObjectName::juiceError);
}

} // namespace vesk
