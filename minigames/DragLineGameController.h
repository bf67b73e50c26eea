#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

#include <string>
#include <vector>

namespace vesk {

class DragDropManager;

// The radio repair board: the parts lie shuffled over the board's slots, greyed like stone while
// misplaced, and the player drags them until part n sits on slot n. Slot n has the kit id
// "panel" n; part n is the object "object" n.
class DragLineGameController : public Component {
    VESK_COMPONENT(DragLineGameController, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kSlots = 15; // the shuffle draws slot numbers 1 to 15
    static constexpr float kShakeTime = 0.5f;
    static constexpr float kShakeStrength = 0.2f;
    static constexpr double kCloseDelay = 0.7;

    Ref<GameObject> BG;
    std::vector<Ref<GameObject>> TopObject; // scene decoration only
    std::vector<int> cubeList;
    std::vector<Ref<GameObject>> objectList; // parts, each with a kit item, RandomDrag and StoneEffect
    std::vector<Ref<GameObject>> PanelList;  // slots, in slot order
    bool bComplete = false;                  // the shuffle's own drops are done; solve checks are live
    int checkCount = 0;                      // drops counted in this opening
    int ddmCount = 0;                        // parts that reported to the kit since the scene started

    void MakeRandom();
    // Fills an empty cubeList with the distinct whole numbers min to max - 1 in random order.
    void CreateUnDuplicateRandom(int min, int max);
    void CheckEffect();
    // Bound in the scene to the kit's drop notification.
    void CheckComplete();
    void DragLineGameController_OnGetDDMEventHandler();

    // Every part lies on its own slot.
    bool AllInPlace() const;
    bool Repaired() const { return solved_.Done(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    DragDropManager* Kit() const;
    size_t CheckedSlots() const;
    void Repair();
    void Report();
    static std::string SlotId(size_t n) { return "panel" + std::to_string(n); }
    static std::string PartName(size_t n) { return "object" + std::to_string(n); }
    static Sequence CloseRoutine(DragLineGameController* self);

    minigame::OncePerOpening solved_;
    Tween shake_;
};

} // namespace vesk
