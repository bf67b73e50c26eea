#include "chapters/early/Part2SteelDoorSelect.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/render/Animator.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Part2SteelDoorSelect, "Part2SteelDoorSelect")

void Part2SteelDoorSelect::Bind(ClassBuilder& b) {
    b.Method("Select", &Part2SteelDoorSelect::Select);
}

void Part2SteelDoorSelect::Select(int index) {
    // One answer per showing: the buttons stay tappable while the panel animates away, and a
    // second "Yes" would run the sky-town checkpoint twice.
    if (selectIndex != -1) {
        return;
    }
    selectIndex = index;
    OnSelectHandler.Raise(index != kStay);
    if (auto* animator = GetComponent<Animator>()) {
        animator->Play("part2SelectBack");
    }
}

} // namespace vesk
