/*
 * Plays the engineer's computer through its keypad and reads back the terminal text, quest state
 * and popup. Opening the panel draws a number, gives it to the keypad as the code and prints its
 * square. A confirmed entry travels from the keypad to the controller by event, and the controller
 * writes its answer to the input typewriter. When that text ends, SetComplete runs and, if the
 * entry was right, finishes the game. Because of this last hop, a test must let time pass between
 * confirming and checking the ending.
 */
#include "minigames/CodeGameController.h"
#include "minigames/MiniGameScene.h"
#include "minigames/SelectWordNumberGame.h"
#include "platform/device/NumberFormat.h"
#include "platform/ui/Typewriter.h"

namespace vesk {
namespace {

using namespace testing;
// Delete and confirm go through SelectNumber just like the digits 0 to 9.
constexpr int kDelete = SelectWordNumberGame::kDelete;
constexpr int kConfirm = SelectWordNumberGame::kConfirm;

// The engineer's computer on UIManager::CodeGame: its three typewriters (each one's end of text
// bound to SetComplete, as in the scene), the terminal lines and the keypad of type codeGame.
struct Computer {
    // Has to be declared before the scene, which is constructed from it; members are built in
    // declaration order and destroyed in reverse.
    TestWorld world;
    MiniGameScene scene{world};
    GameObject* panel = nullptr;
    CodeGameController* game = nullptr;
    SelectWordNumberGame* keypad = nullptr;
    Typewriter* top = nullptr;
    Typewriter* input = nullptr;

    // Wires everything while the panel is inactive, so the first draw happens in Open and not
    // halfway through construction.
    Computer() {
        panel = CreateUiObject(world, "CodeGame");
        panel->SetActive(false);
        GameObject* keys = CreateUiObject(world, "Keypad", panel);
        keypad = keys->AddComponent<SelectWordNumberGame>();
        keypad->password = SelectWordNumberGame::passwordType::codeGame;
        keypad->PassWordText = CreateUiObject(world, "PassWordText", keys)->AddComponent<Text>();
        game = panel->AddComponent<CodeGameController>();
        // The word "squaresquare" is a slot that the opening fills with the square: for 25 the
        // line becomes "EngineStart need number 625".
        game->textToShow = "EngineStart need number squaresquare";
        game->textToShowInput = "input =";
        Typewriter* typewriters[3];
        const char* names[] = {"Top", "Input", "Result"};
        for (int i = 0; i < 3; ++i) {
            GameObject* o = CreateUiObject(world, names[i], panel);
            o->AddComponent<Text>();
            typewriters[i] = o->AddComponent<Typewriter>();
            // Fast enough that the longest line here, under a hundred characters, is done in about
            // a tenth of a second, well inside the waits used below.
            typewriters[i]->charactersPerSecond = 1000;
            // All three typewriters report to the same method, so SetComplete runs at the end of
            // any text and has to judge from the game's state what has finished.
            typewriters[i]->onTextShowed->AddListener(game, &CodeGameController::SetComplete);
        }
        top = typewriters[0];
        input = typewriters[1];
        game->textAnimatorPlayer = top;
        game->textAnimatorPlayer_Input = input;
        game->textAnimatorPlayer_Result = typewriters[2];
        game->Input1 = CreateUiObject(world, "Input1", panel)->AddComponent<Text>();
        game->Input2 = CreateUiObject(world, "Input2", panel)->AddComponent<Text>();
        game->Input3 = CreateUiObject(world, "Input3", panel)->AddComponent<Text>();
        game->Input2->text = "old";
        for (Ref<GameObject>* o : {&game->ButtonObj1, &game->ButtonObj2, &game->ExitObject, &game->Hint}) {
            *o = CreateUiObject(world, "Button", panel);
        }
        game->CodeNumber = keypad;
        game->SelectWordNumberGame = keypad;
        scene.ui->CodeGame = panel;
        scene.hints->CodeGame = game;
    }
    void Open() {
        panel->SetActive(true);
        scene.Step(2);
    }
    // Types a whole entry and waits for the answer to be written. Leftover digits are deleted
    // first, because a rejected entry may still be in the keypad. The characters must be '0' to
    // '9'; an empty string just presses confirm.
    void Enter(const std::string& digits) {
        while (!keypad->numberList.empty()) {
            keypad->SelectNumber(kDelete);
        }
        for (char c : digits) {
            keypad->SelectNumber(c - '0');
        }
        keypad->SelectNumber(kConfirm);
        world.Advance(0.5); // the typewriter reaches its end
    }
    int N() const { return game->ResultNumber; }
};

TEST(CodeGame, OpeningDrawsANumberAndShowsItsSquare) {
    Computer c;
    c.Open();
    const int n = c.N();
    // Numbers from 11 to 43 have exactly two digits, which the "--" display and the two key
    // presses in the winning test depend on. Their squares run from 121 to 1849.
    EXPECT_GE(n, 11);
    EXPECT_LE(n, 43);
    EXPECT_EQ(c.keypad->CodeNumber, n);
    EXPECT_EQ(c.keypad->Code(), std::to_string(n));
    EXPECT_EQ(c.top->FullText(), "EngineStart need number " + std::to_string(n * n));
    EXPECT_EQ(c.scene.Played("ComputerFix"), 1u);
    EXPECT_TRUE(c.game->Input1->text.empty());
    EXPECT_FALSE(c.game->ButtonObj1->ActiveSelf());
    EXPECT_FALSE(c.game->textAnimatorPlayer_Result->gameObject().ActiveSelf());
    EXPECT_EQ(c.keypad->PassWordText->text, "--");

    // The buttons come once the prompt line reads "input =" at a typewriter's end.
    c.game->Input2->text = "input =";
    // Called by hand as if a typewriter had just ended, now that Input2 holds the prompt that lets
    // the buttons appear.
    c.game->SetComplete();
    EXPECT_TRUE(c.game->ButtonObj1->ActiveSelf());
    EXPECT_TRUE(c.game->Hint->ActiveSelf());
}

TEST(CodeGame, WrongNumbersGetTheirErrorLines) {
    Computer c;
    c.Open();
    const int n = c.N();
    // The error lines print the wanted square through FormatGrouped, while the opening prompt and
    // the "result :" part use plain digits.
    const std::string square = FormatGrouped(static_cast<int64_t>(n) * n);
    // Picks 12, or 13 when 12 happens to be the drawn number, so the entry is wrong whatever was
    // drawn.
    const int wrong = n == 12 ? 13 : 12;
    struct Case {
        std::string entry;
        std::string tail;
    };
    // Entries are compared as text but squared as numbers. With n = 20, "020" is refused, yet its
    // line reads 'result :400', the very square asked for. The last two entries get the short line
    // without a square.
    const Case cases[] = {
        {std::to_string(wrong), "\nError\nInvalid Number : 'result :" + std::to_string(wrong * wrong) +
                                    " '\nEngineStart need number " + square},
        {"0" + std::to_string(n), // leading zeros: a number, but not n
         "\nError\nInvalid Number : 'result :" + std::to_string(n * n) + " '\nEngineStart need number " +
             square},
        {"12345", "\nError\nInvalid Number"},
        // Mended: an empty entry has no square; the terminal gives its short error line.
        {"", "\nError\nInvalid Number"},
    };
    // All four entries run in one opening, so a wrong answer must neither end the game nor draw a
    // new number.
    for (const Case& k : cases) {
        SCOPED_TRACE("'" + k.entry + "'");
        c.Enter(k.entry);
        EXPECT_EQ(c.input->FullText(), "input = " + k.entry + k.tail);
        EXPECT_FALSE(c.game->bComplete);
        EXPECT_EQ(c.scene.gm->veskData.EngineerComputerQuest, "unassigned");
    }
    EXPECT_TRUE(c.scene.gameManagerSpy->matrix.empty());
}

TEST(CodeGame, TheRightNumberStartsTheEngineAndEndsTheGameOnce) {
    Computer c;
    c.Open();
    const std::string n = std::to_string(c.N());
    // Presses the keys directly because Enter would also advance half a second, past the moment
    // when bComplete is still true.
    c.keypad->SelectNumber(n[0] - '0');
    c.keypad->SelectNumber(n[1] - '0');
    c.keypad->SelectNumber(kConfirm);
    EXPECT_TRUE(c.game->bComplete);
    EXPECT_EQ(c.input->FullText(),
              "input = " + n + "\nLaunching Engine on localhost....\nCompleted Engine Start...");
    EXPECT_FALSE(c.game->Hint->ActiveSelf());
    // The quest state and event are set on confirm, without waiting for the text to be typed out.
    EXPECT_EQ(c.scene.gm->veskData.EngineerComputerQuest, "returnToNPC");
    EXPECT_EQ(c.scene.Events("Part_4_CodeGameComplete"), 1u);

    // At the typewriter's end: the matrix goes (GameManager::SetMatrix), then the popup.
    c.world.Advance(0.2);
    // bComplete holds just from the confirm to the end of the text; clearing it keeps a later
    // SetComplete from ending the game again.
    EXPECT_FALSE(c.game->bComplete);
    EXPECT_EQ(c.scene.gameManagerSpy->matrix, std::vector<bool>{false});
    EXPECT_FALSE(c.scene.ResultShown(languageController::ObjectName::engineerComputer));
    c.world.Advance(0.5);
    EXPECT_TRUE(c.scene.ResultShown(languageController::ObjectName::engineerComputer));

    // Keys, confirms and the result control change nothing more in this opening.
    c.keypad->SelectNumber(kConfirm);
    c.game->Result();
    c.world.Advance(1);
    EXPECT_EQ(c.scene.gameManagerSpy->matrix.size(), 1u);
    EXPECT_EQ(c.scene.Events("Part_4_CodeGameComplete"), 1u);

    // A new opening draws again and stops the computer's hum when it closes.
    c.panel->SetActive(false);
    // Raises the keypad's event directly with the panel closed. The unchanged text shows that the
    // controller stopped listening when it was hidden.
    c.keypad->OnFindEventHandler.Raise("99");
    EXPECT_EQ(c.input->FullText(),
              "input = " + n + "\nLaunching Engine on localhost....\nCompleted Engine Start...")
        << "not listening while closed";
    c.Open();
    EXPECT_FALSE(c.keypad->Solved());
}

// Result ends the game without any number entered and without waiting for a typewriter, so no time
// is advanced before the checks.
TEST(CodeGame, TheResultControlEndsAtOnce) {
    Computer c;
    c.Open();
    c.game->Result();
    EXPECT_EQ(c.scene.gameManagerSpy->matrix, std::vector<bool>{false});
    EXPECT_TRUE(c.scene.ResultShown(languageController::ObjectName::engineerComputer));
}

TEST(CodeGame, TheHintPageShowsTheSquareThisOpeningAsksFor) {
    Computer c;
    GameObject* offer = c.world.CreateObject("Offer");
    GameObject* bg = c.world.CreateObject("BG", offer);
    GameObject* offerA = c.world.CreateObject("HintObject", bg);
    GameObject* offerB = c.world.CreateObject("HintObject2", bg);
    // The two offers start in the opposite state to the one expected after SetHint, so both checks
    // need a real switch.
    offerB->SetActive(false);
    offer->SetActive(false);
    HintManager& hints = *c.scene.hints;
    hints.AdsObejct = offer;
    hints.HintObject = c.world.CreateObject("Pages");
    hints.HintObject->SetActive(false);
    // One page for each hint type, in enum order, because the type's value is used as the index
    // into the list.
    for (size_t i = 0; i < EnumCount<GameManager::HintType>(); ++i) {
        hints.HintList.emplace_back(c.world.CreateObject("Page" + std::to_string(i)));
    }
    hints.Code_InputText = c.world.CreateObject("CodeInput")->AddComponent<Text>();
    hints.Code_ResultText = c.world.CreateObject("CodeResult")->AddComponent<Text>();
    c.Open();
    // Overwrites the drawn number after opening. The page must then show 25 * 25 = 625, which
    // proves it reads the number when shown.
    c.game->ResultNumber = 25;

    c.scene.matrix->SetEnabled(true);
    hints.SetHint(static_cast<int>(GameManager::HintType::CodeGame));
    EXPECT_EQ(c.scene.gm->hintType, GameManager::HintType::CodeGame);
    EXPECT_FALSE(c.scene.matrix->Enabled()) << "the matrix blinks off";
    EXPECT_TRUE(offer->ActiveSelf());
    EXPECT_FALSE(offerA->ActiveSelf());
    EXPECT_TRUE(offerB->ActiveSelf());
    c.world.Advance(0.2);
    EXPECT_TRUE(c.scene.matrix->Enabled());

    hints.ShowHint();
    const auto code = static_cast<size_t>(GameManager::HintType::CodeGame);
    EXPECT_TRUE(c.scene.gm->HintEnalbeList[code]);
    // The unlocked hint has to reach the save store as well as the running game's list, or it
    // would be lost on the next load.
    EXPECT_TRUE(SaveManager::Store(c.world).GetBoolList("HintEnalbeList")[code]);
    EXPECT_FALSE(offer->ActiveSelf());
    EXPECT_TRUE(hints.HintObject->ActiveSelf());
    EXPECT_TRUE(hints.HintList[code]->ActiveSelf());
    EXPECT_FALSE(hints.HintList[0]->ActiveSelf());
    EXPECT_EQ(hints.Code_InputText->text, "EngineStart Need Number 625");
    EXPECT_EQ(hints.Code_ResultText->text, "625");
}

} // namespace
} // namespace vesk
