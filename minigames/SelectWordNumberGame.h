#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sequence.h"

#include <string>
#include <vector>

namespace vesk {

class Button;
class Collider2D;
class HintManager;
class SafeBox;
class Text;

// The digit keypad of the code locks: one component per keypad panel, its password
// type fixes the code, the dashes shown while nothing is entered and what a right code does.
class SelectWordNumberGame : public Component {
    VESK_COMPONENT(SelectWordNumberGame, Component)
public:
    static void Bind(ClassBuilder& b);

    enum class passwordType { normal, steeldoor, codeGame, Cabinet, DroneBook, Part6_Gate };

    // Key indices besides the digits 0 to 9.
    static constexpr int kDelete = -1;
    static constexpr int kConfirm = -2;

    Ref<HintManager> hintManager;
    Ref<Button> HintButton;
    // The chapel master (ChapelMasterController), coin safe only: its collider is
    // enabled again after the safe's reward, through its method "setEnableBox".
    Ref<GameObject> masterController;
    Event<const std::string&> OnFindEventHandler; // the digits confirmed (code game, gate)
    Event<> OnFindCabinetHandler;                 // cabinet and drone book; nobody subscribes
    int CodeNumber = 0;                           // the computer's code, set by CodeGameController
    passwordType password = passwordType::normal;
    Ref<SafeBox> safeBox;
    Ref<Collider2D> NoramlPassword; // the coin-safe spot, enabled again when the keypad closes
    Ref<Text> PassWordText;
    std::vector<int> numberList;
    bool bTween = false;

    void OnEnable() override;
    void OnDisable() override;

    // A key: 0 to 9 append, kDelete removes the last digit (nothing at all on an empty entry),
    // kConfirm compares the entry with the code. Once the lock is solved, keys change nothing
    // until the panel opens again.
    void SelectNumber(int index);
    void SetHint();
    void GetAccessCard();
    void SetText();
    void EndTween();

    // The code that opens this keypad now, and the dashes shown while nothing is entered.
    std::string Code() const;
    std::string Dashes() const;
    std::string Entry() const;
    // The lock was opened in this opening.
    bool Solved() const { return solved_.Done(); }

private:
    void Confirm();
    void ShowFoundView();
    void SafeBox_OnCompleteHandler();
    static Sequence SafeBoxEnd(SelectWordNumberGame* self);

    minigame::OncePerOpening solved_;
    minigame::OncePerOpening rewarded_; // the coin safe's reward
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::SelectWordNumberGame::passwordType, "normal", "steeldoor", "codeGame", "Cabinet",
                "DroneBook", "Part6_Gate");
