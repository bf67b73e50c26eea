#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <string_view>
#include <vector>

namespace vesk {

// The warehouse's sugar boxes: boxes slide between the slots of a left and a right column, and
// the board is sorted when no left slot holds a box "0" and no right slot a box "1", none empty.
// The warehouse manager, hidden while it runs, comes back and talks.
class SugarGameManager : public Component {
    VESK_COMPONENT(SugarGameManager, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr double kTalkDelay = 0.5;
    static constexpr std::string_view kTalk = "lamptown_Sugar";
    static constexpr std::string_view kNotLeft = "0";
    static constexpr std::string_view kNotRight = "1";

    Ref<GameObject> Tutorial;
    Ref<GameObject> WarehouseManager;
    std::vector<Ref<GameObject>> LeftObjectList;
    std::vector<Ref<GameObject>> RightObjectList;
    std::vector<Ref<GameObject>> LeftPosList;
    std::vector<Ref<GameObject>> RightPosList;
    bool isMove = true; // no box is sliding

    void CheckGame();
    bool Sorted() const;
    bool Solved() const { return solved_.Done(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowManager(bool shown);
    static Sequence TalkRoutine(SugarGameManager* self);

    minigame::OncePerOpening solved_;
};

} // namespace vesk
