/*
 * Turns a choice of ingredients into a mixed colour and a result. ClickMerge keeps a 0 or 1 per
 * button in SelectList and averages the picked colours into MakeColor. MakeDrug swaps the picking
 * page for the dial, where each SetJuice call counts as one turn, raising the percentage and
 * brightening the glass towards the mix. The last turn compares SelectList with the route's
 * recipe, reports the outcome and plays the closing state.
 */
#include "minigames/PartroomDrugGame.h"

#include "minigames/MiniGame.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace vesk {

VESK_DEFINE_COMPONENT(PartroomDrugGame, "PartroomDrugGame")

namespace {
// One slot per button, 1 for an ingredient that must be picked and 0 for one that must not. Route
// A needs buttons 0, 1 and 5; route B needs exactly the others, 2, 3 and 4.
constexpr std::array<int, PartroomDrugGame::kIngredients> kRecipeA = {1, 1, 0, 0, 0, 1};
constexpr std::array<int, PartroomDrugGame::kIngredients> kRecipeB = {0, 0, 1, 1, 1, 0};

void SetAlpha(const Ref<Image>& image, float alpha) {
    if (Image* i = image.Get()) {
        i->SetAlpha(alpha);
    }
}
} // namespace

void PartroomDrugGame::Bind(ClassBuilder& b) {
    b.Field("isPart5_1", &PartroomDrugGame::isPart5_1);
    b.Required("DrugImage", &PartroomDrugGame::DrugImage);
    b.Field("color1", &PartroomDrugGame::color1);
    b.Field("color2", &PartroomDrugGame::color2);
    b.Field("color3", &PartroomDrugGame::color3);
    b.Field("color4", &PartroomDrugGame::color4);
    b.Field("color5", &PartroomDrugGame::color5);
    b.Field("color6", &PartroomDrugGame::color6);
    b.Required("SelectObjectList", &PartroomDrugGame::SelectObjectList);
    b.Field("SelectImageList", &PartroomDrugGame::SelectImageList);
    b.Field("DragAnim", &PartroomDrugGame::DragAnim);
    b.Field("CircularGame", &PartroomDrugGame::CircularGame);
    b.Field("Game", &PartroomDrugGame::Game);
    b.Field("PercentText", &PartroomDrugGame::PercentText);
    b.Method("ClickMerge", &PartroomDrugGame::ClickMerge);
    b.Method("MakeDrug", &PartroomDrugGame::MakeDrug);
    b.Method("SetJuice", &PartroomDrugGame::SetJuice);
    b.Method("DragJuice", &PartroomDrugGame::DragJuice);
    b.Plays("", {"partyroomDrugOff"});
}

// An extra pick fails just as a missing one does. A list shorter than the recipe is rejected
// before it is indexed, and entries past the recipe's end are ignored.
bool PartroomDrugGame::IsRecipe(bool routeA, const std::vector<int>& picks) {
    const auto& recipe = routeA ? kRecipeA : kRecipeB;
    if (picks.size() < recipe.size()) {
        return false;
    }
    for (size_t i = 0; i < recipe.size(); ++i) {
        if (picks[i] != recipe[i]) {
            return false;
        }
    }
    return true;
}

// Called from both Start and OnEnable so the list is ready whichever comes first. It is filled
// once; later changes to the colour fields have no effect on it.
void PartroomDrugGame::FillColours() {
    if (ColorList.empty()) {
        ColorList = {color1, color2, color3, color4, color5, color6};
    }
}

void PartroomDrugGame::Start() {
    FillColours();
}

void PartroomDrugGame::OnEnable() {
    FillColours();
    if (GameObject* page = Game.Get()) {
        page->SetActive(true);
    }
    if (GameObject* dial = CircularGame.Get()) {
        dial->SetActive(false);
    }
    circleIndex = 0;
    ShowPercent(0);
    SelectList.assign(SelectObjectList.size(), 0);
    for (size_t i = 0; i < SelectObjectList.size(); ++i) {
        // Full alpha is the unpicked state that ClickMerge tests for.
        SetAlpha(SelectObjectList[i], 1);
        if (i < SelectImageList.size()) {
            SetAlpha(SelectImageList[i], 1);
        }
    }
    DragJuice(false);
    if (Image* glass = DrugImage.Get()) {
        glass->color = Color::white();
    }
    colors.clear();
    MakeColor = Color::white();
}

void PartroomDrugGame::ClickMerge(int i) {
    if (i < 0 || static_cast<size_t>(i) >= SelectObjectList.size() ||
        static_cast<size_t>(i) >= SelectList.size()) {
        return;
    }
    const auto at = static_cast<size_t>(i);
    Image* button = SelectObjectList[at].Get();
    // The button's alpha is the toggle: exactly 1 means unpicked, so this click picks it, and any
    // other value means the click takes it back. A missing button always records 0.
    const bool pick = button && button->color.a == 1;
    SetAlpha(SelectObjectList[at], pick ? kPicked : 1);
    if (at < SelectImageList.size()) {
        SetAlpha(SelectImageList[at], pick ? kPicked : 1);
    }
    SelectList[at] = pick ? 1 : 0;
    colors.clear();
    for (size_t k = 0; k < SelectList.size() && k < ColorList.size(); ++k) {
        if (SelectList[k] == 1) {
            colors.push_back(ColorList[k]);
        }
    }
    if (colors.empty()) {
        if (Image* glass = DrugImage.Get()) {
            glass->color = Color::white();
        }
        return;
    }
    Color sum{0, 0, 0, 0};
    for (const Color& c : colors) {
        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
    }
    const auto n = static_cast<float>(colors.size());
    // Averages each channel: red (1, 0, 0, 1) with blue (0, 0, 1, 1) gives (0.5, 0, 0.5, 1). The
    // glass takes this colour only in SetJuice.
    MakeColor = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

void PartroomDrugGame::MakeDrug() {
    if (GameObject* page = Game.Get()) {
        page->SetActive(false);
    }
    if (GameObject* dial = CircularGame.Get()) {
        dial->SetActive(true);
    }
}

void PartroomDrugGame::DragJuice(bool flag) {
    if (Animator* anim = DragAnim.Get()) {
        anim->SetEnabled(flag);
    }
}

void PartroomDrugGame::ShowPercent(int percent) {
    if (Text* text = PercentText.Get()) {
        text->text = std::to_string(percent) + " %";
    }
}

void PartroomDrugGame::SetJuice() {
    // Turns after the last one are ignored, so the result is raised once per opening.
    if (circleIndex > kTurns - 1) {
        return;
    }
    ++circleIndex;
    // A count still running from the previous turn would write to the same text.
    StopSequence(count_);
    if (gameObject().ActiveInHierarchy()) {
        count_ = StartSequence(CountUp(this));
    }
    // Halfway through the turns x is 0.5, so a red of 0.8 shows as 0.4; the last turn shows the
    // full mix.
    const float x = static_cast<float>(circleIndex) / kTurns;
    if (Image* glass = DrugImage.Get()) {
        glass->color = {x * MakeColor.r, x * MakeColor.g, x * MakeColor.b, 1};
    }
    if (circleIndex < kTurns) {
        return;
    }
    const bool won = SelectList.size() > 4 && IsRecipe(isPart5_1, SelectList);
    // Raised for a failed mix too, before the unlock and the closing animation.
    OnCompleteEventHander.Raise(won);
    minigame::Unlock();
    if (auto* anim = gameObject().GetComponent<Animator>()) {
        anim->Play("partyroomDrugOff");
    }
}

Sequence PartroomDrugGame::CountUp(PartroomDrugGame* self) {
    // SetJuice raises circleIndex before starting this: on the third turn the target is 30 and the
    // text runs from 21 to 30. Starting from target - 10 makes a new count skip whatever an
    // interrupted one had left.
    const int target = self->circleIndex * 10;
    int value = target - 10;
    for (int i = 0; i < 10; ++i) {
        ++value;
        self->ShowPercent(value);
        co_await Wait(kCountStep);
    }
    self->ShowPercent(target);
}

} // namespace vesk
