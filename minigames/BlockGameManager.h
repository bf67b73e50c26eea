#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace vesk {

class BlockObject;
class RaySensor2D;

// The sliding-block board behind the prison shelf: blocks slide on taps, and after a slide that
// ends at the board's edge the key drops through the freed column until it lands on the goal.
class BlockGameManager : public Component {
    VESK_COMPONENT(BlockGameManager, Component)
public:
    static void Bind(ClassBuilder& b);

    enum class BlockItemType { line, sugar };

    static constexpr float kStep = 70.f;
    static constexpr float kFallTime = 0.2f;
    static constexpr float kLandingY = -105.f;
    static constexpr double kCloseDelay = 0.4;
    static constexpr Vector3 kKeyStart{0, 105, 0};

    BlockItemType ItemType = BlockItemType::line;
    int level = 0;
    Ref<GameObject> Tutorial;
    std::vector<Ref<BlockObject>> Level_1Blocks;
    Ref<GameObject> Level1KeyObject; // children "BoxFinder" and "GoalFinder" look down
    bool isMove = true;              // the board is locked; scene data starts it unlocked
    Ref<GameObject> keyObject;
    bool bFindKey = false;

    // Lets the key fall while the column below it is free and lands it on the goal.
    void CheckKey();
    void CheckNext();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Win();
    RaySensor2D* Finder(const char* name) const;
    static Sequence CloseRoutine(BlockGameManager* self);

    Tween fall_;
    Tween landing_;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::BlockGameManager::BlockItemType, "line", "sugar");
