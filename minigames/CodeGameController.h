#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <string>

namespace vesk {

class SelectWordNumberGame;
class Text;
class Typewriter;

// The engineer's computer on the panel UIManager::CodeGame: a terminal that asks for
// the number whose square it prints, wrapping a keypad of type codeGame.
class CodeGameController : public Component {
    VESK_COMPONENT(CodeGameController, Component)
public:
    static void Bind(ClassBuilder& b);

    // The keypad whose code this sets and the keypad whose event this hears (one keypad in the
    // scene).
    Ref<vesk::SelectWordNumberGame> CodeNumber;
    Ref<vesk::SelectWordNumberGame> SelectWordNumberGame;
    Ref<Typewriter> textAnimatorPlayer;        // the top text
    Ref<Typewriter> textAnimatorPlayer_Input;  // the input text
    Ref<Typewriter> textAnimatorPlayer_Result; // the result text
    Ref<Text> Input1;
    Ref<Text> Input2;
    Ref<Text> Input3;
    std::string textToShow = " ";
    std::string textToShowInput = " ";
    std::string result = " ";
    std::string OriInput_start; // not used by the game
    Ref<GameObject> ButtonObj1;
    Ref<GameObject> ButtonObj2;
    Ref<GameObject> ExitObject;
    Ref<GameObject> Hint;
    std::string OriInput = "1";
    std::string OriTopText = "1";
    bool bComplete = false;
    int ResultNumber = 1; // n of this opening: the terminal asks for n x n

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // At each typewriter's end of text.
    void SetComplete();
    // The panel's result control: the ending at once.
    void Result();
    void ShowText();
    void ShowInput();

    // The engine's number, with digit grouping ("1,849" for n = 43).
    std::string Square() const;

private:
    void SelectWordNumberGame_OnFindEventHandler(const std::string& number);
    void End(bool waitForPopup);
    static Sequence EndRoutine(CodeGameController* self);

    minigame::OncePerOpening ending_;
};

} // namespace vesk
