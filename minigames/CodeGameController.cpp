/*
 * Runs a terminal that prints the square of a random number and waits for the number itself from a
 * keypad. OnEnable restores the text templates saved by Awake, draws the number, fills in its
 * square and hands the number to the keypad. Each keypad entry comes back through
 * SelectWordNumberGame_OnFindEventHandler, which types a success or error text, and SetComplete
 * then acts when the typing ends. SetComplete and Result both finish through End, where ending_
 * lets one ending through per opening.
 */
#include "minigames/CodeGameController.h"

#include "core/GameManager.h"
#include "minigames/SelectWordNumberGame.h"
#include "platform/device/NumberFormat.h"
#include "platform/dialogue/ScriptValue.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Typewriter.h"

namespace vesk {

VESK_DEFINE_COMPONENT(CodeGameController, "CodeGameController")

namespace {
using Sounds = SoundsManager::SoundsType;

constexpr int kLowest = 11;
constexpr int kHighest = 43;
// Together with AllDigits this also keeps std::stoll within range: the largest value squared is
// 9999, giving 99980001.
constexpr size_t kLongestAnswered = 4; // longer entries get the short error line
constexpr const char* kSquarePlaceholder = "squaresquare";

void SetShown(GameObject* o, bool shown) {
    if (o) {
        o->SetActive(shown);
    }
}

void Clear(const Ref<Text>& text) {
    if (Text* t = text.Get()) {
        t->text.clear();
    }
}

bool AllDigits(const std::string& s) {
    if (s.empty()) {
        return false;
    }
    for (char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}
} // namespace

void CodeGameController::Bind(ClassBuilder& b) {
    b.Field("CodeNumber", &CodeGameController::CodeNumber);
    b.Field("SelectWordNumberGame", &CodeGameController::SelectWordNumberGame);
    b.Field("textAnimatorPlayer", &CodeGameController::textAnimatorPlayer);
    b.Field("textAnimatorPlayer_Input", &CodeGameController::textAnimatorPlayer_Input);
    b.Field("textAnimatorPlayer_Result", &CodeGameController::textAnimatorPlayer_Result);
    b.Field("Input1", &CodeGameController::Input1);
    b.Field("Input2", &CodeGameController::Input2);
    b.Field("Input3", &CodeGameController::Input3);
    b.Field("textToShow", &CodeGameController::textToShow);
    b.Field("textToShowInput", &CodeGameController::textToShowInput);
    b.Field("result", &CodeGameController::result);
    b.Field("OriInput_start", &CodeGameController::OriInput_start);
    b.Field("ButtonObj1", &CodeGameController::ButtonObj1);
    b.Field("ButtonObj2", &CodeGameController::ButtonObj2);
    b.Field("ExitObject", &CodeGameController::ExitObject);
    b.Field("Hint", &CodeGameController::Hint);
    b.Method("SetComplete", &CodeGameController::SetComplete);
    b.Method("Result", &CodeGameController::Result);
    b.Method("ShowText", &CodeGameController::ShowText);
    b.Method("ShowInput", &CodeGameController::ShowInput);
}

std::string CodeGameController::Square() const {
    return FormatGrouped(static_cast<int64_t>(ResultNumber) * ResultNumber);
}

// Must run before the first OnEnable, which writes over both texts; the copies kept here let every
// opening start from the unfilled templates.
void CodeGameController::Awake() {
    // The scene's templates: the input line and the top text (which holds "squaresquare").
    OriInput = textToShowInput;
    OriTopText = textToShow;
}

void CodeGameController::OnEnable() {
    minigame::Sound(Sounds::ComputerFix);
    SetShown(textAnimatorPlayer_Result ? &textAnimatorPlayer_Result->gameObject() : nullptr, false);
    for (const Ref<GameObject>* o : {&ButtonObj1, &ButtonObj2, &ExitObject, &Hint}) {
        SetShown(o->Get(), false);
    }
    Clear(Input1);
    Clear(Input2);
    Clear(Input3);
    // "1" is the initial value of OriInput, so the input line is put back only once Awake has
    // stored a different template.
    if (OriInput != "1") {
        textToShowInput = OriInput;
    }
    textToShow = OriTopText;
    if (vesk::SelectWordNumberGame* keypad = SelectWordNumberGame.Get()) {
        keypad->OnFindEventHandler.Add(this, &CodeGameController::SelectWordNumberGame_OnFindEventHandler);
    }
    // The upper bound of Range is exclusive, hence the + 1 that lets 43 be drawn.
    ResultNumber = world().random().Range(kLowest, kHighest + 1);
    bComplete = false;
    ending_.Reset();
    const std::string square = std::to_string(ResultNumber * ResultNumber);
    // Each search resumes behind the inserted digits, so every placeholder is filled. For 12 the
    // text shows 144, without the digit grouping that Square adds in the error line.
    for (size_t at = textToShow.find(kSquarePlaceholder); at != std::string::npos;
         at = textToShow.find(kSquarePlaceholder, at + square.size())) {
        textToShow.replace(at, std::char_traits<char>::length(kSquarePlaceholder), square);
    }
    ShowText();
    if (vesk::SelectWordNumberGame* keypad = CodeNumber.Get()) {
        keypad->CodeNumber = ResultNumber;
    }
}

void CodeGameController::OnDisable() {
    minigame::StopSound(Sounds::ComputerFix);
    // Pairs with the Add in OnEnable, so an entry is handled once however often the panel has been
    // opened.
    if (vesk::SelectWordNumberGame* keypad = SelectWordNumberGame.Get()) {
        keypad->OnFindEventHandler.Remove(this, &CodeGameController::SelectWordNumberGame_OnFindEventHandler);
    }
}

void CodeGameController::ShowText() {
    if (Typewriter* top = textAnimatorPlayer.Get()) {
        top->ShowText(textToShow);
    }
}

void CodeGameController::ShowInput() {
    if (Typewriter* input = textAnimatorPlayer_Input.Get()) {
        input->ShowText(textToShowInput);
    }
}

// Entries are compared as text. With ResultNumber 12, "12" succeeds, "13" gets the long error
// showing 169 and the needed 144, and "", "1a" or "12345" get the short one. Each reply starts
// again from OriInput, so earlier replies do not pile up.
void CodeGameController::SelectWordNumberGame_OnFindEventHandler(const std::string& number) {
    textToShowInput = OriInput + " " + number;
    if (number == std::to_string(ResultNumber)) {
        for (const Ref<GameObject>* o : {&ButtonObj1, &ButtonObj2, &ExitObject, &Hint}) {
            SetShown(o->Get(), false);
        }
        textToShowInput += "\nLaunching Engine on localhost....\nCompleted Engine Start...";
        // Only marks the success; the ending waits until SetComplete is called at the end of the
        // typed text, so the player can read the launch lines.
        bComplete = true;
    } else if (!AllDigits(number) || number.size() > kLongestAnswered) {
        // An empty entry has no square to show either: the short error line.
        textToShowInput += "\nError\nInvalid Number";
    } else {
        const int64_t value = std::stoll(number);
        textToShowInput += "\nError\nInvalid Number : 'result :" + std::to_string(value * value) +
                           " '\nEngineStart need number " + Square();
    }
    ShowInput();
}

// One callback serves several typewriters, so state decides what has finished: after a correct
// entry it ends the game, and otherwise the buttons, exit and hint appear once Input2 reads "input
// =". Clearing bComplete first keeps the next end of text from taking the success path again.
void CodeGameController::SetComplete() {
    if (bComplete) {
        bComplete = false;
        End(true);
        return;
    }
    Text* line = Input2.Get();
    if (line && line->text == "input =") {
        for (const Ref<GameObject>* o : {&ButtonObj1, &ButtonObj2, &ExitObject, &Hint}) {
            SetShown(o->Get(), true);
        }
    }
}

void CodeGameController::Result() {
    End(false);
}

// GameManager::SetMatrix(false) turns the matrix off after 0.5 s, hides the panel and
// ends the working pose 0.5 s later; the popup follows at once or after 0.5 s. Once per opening.
void CodeGameController::End(bool waitForPopup) {
    // The result control can be used while the success text is still typing, so both paths may
    // arrive here; the second one stops before it can send SetMatrix or show the popup again.
    if (!ending_.Begin()) {
        return;
    }
    if (GameManager* gm = GameManager::Instance()) {
        world().SendMessage(gm->gameObject(), "SetMatrix", ArgValue{false});
    }
    if (waitForPopup) {
        StartSequence(EndRoutine(this));
    } else {
        minigame::ShowResult(languageController::ObjectName::engineerComputer);
    }
}

Sequence CodeGameController::EndRoutine(CodeGameController* /*self*/) {
    co_await Wait(0.5);
    minigame::ShowResult(languageController::ObjectName::engineerComputer);
}

} // namespace vesk
