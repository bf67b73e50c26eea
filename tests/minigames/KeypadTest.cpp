/*
 * Drives the number keypad through its key handler and checks what each kind of lock does with
 * right, wrong, short and long entries. Keypad builds a panel around the component, Lock holds one
 * code and a way to count its completions, and LockRun joins them in a fresh world. The order
 * matters: the panel is built inactive, given its references and story state, and only then
 * activated, because activation starts an opening with an empty entry. A test then presses keys
 * and reads the outcome from the game, the display, the event log or the counters filled by
 * Keypad's handlers.
 */
#include "minigames/MiniGameScene.h"
#include "minigames/MinigameClasses.h"
#include "minigames/SafeBox.h"
#include "minigames/SelectWordNumberGame.h"

#include <functional>

namespace vesk {
namespace {

using namespace testing;
using Type = SelectWordNumberGame::passwordType;
using Hint = GameManager::HintType;
// Delete and confirm go through the same SelectNumber call as the digits, so they are key codes
// and not characters.
constexpr int kDelete = SelectWordNumberGame::kDelete;
constexpr int kConfirm = SelectWordNumberGame::kConfirm;

// A keypad panel with its four named children and its display, shown after it is set up.
struct Keypad {
    // These point at objects made in the world passed to the constructor, so that world has to
    // outlive the Keypad.
    GameObject* panel = nullptr;
    SelectWordNumberGame* game = nullptr;
    Text* display = nullptr;
    std::vector<std::string> found; // OnFind payloads
    int cabinets = 0;               // OnFindCabinet raises

    // setUp runs after the fields and handlers are in place but before activation, so it is the
    // place for anything the opening must already see. The handlers capture this, so a Keypad must
    // stay at the address where it was built; copying or moving it would leave them writing to the
    // old object.
    Keypad(World& w, Type type, std::function<void(SelectWordNumberGame&)> setUp = nullptr) {
        panel = CreateUiObject(w, "Keypad");
        panel->SetActive(false);
        for (const char* child : {"SelectNumber", "GridNumber", "FindUI", "Exit"}) {
            CreateUiObject(w, child, panel);
        }
        display = CreateUiObject(w, "PassWordText", panel)->AddComponent<Text>();
        // A colour other than white, so the flash test can tell a fading display from one that is
        // back to its own colour.
        display->color = Color{0.2f, 0.4f, 0.6f, 1};
        game = panel->AddComponent<SelectWordNumberGame>();
        game->password = type;
        game->PassWordText = display;
        game->OnFindEventHandler.Add([this](const std::string& number) { found.push_back(number); });
        game->OnFindCabinetHandler.Add([this] { cabinets++; });
        if (setUp) {
            setUp(*game);
        }
        panel->SetActive(true);
    }
    // Subtracting '0' turns the character '7' into the key 7. Pass digits only, since another
    // character would give a number that is no digit key.
    void Key(const std::string& digits) {
        for (char c : digits) {
            game->SelectNumber(c - '0');
        }
    }
    // An empty string presses confirm alone, which is how the empty entry is tested.
    void Enter(const std::string& digits) {
        Key(digits);
        game->SelectNumber(kConfirm);
    }
    // The result of FindChild is used directly, so name must be one of the children created in the
    // constructor.
    bool Child(const char* name) const { return panel->FindChild(name)->ActiveSelf(); }
};

// Each keypad type: its code and dashes, the story state that picks the code, and how many times
// its completion reached the story (the analytics event, the cabinet event or the gate's OnFind).
struct Lock {
    const char* what;
    Type type;
    std::string code;
    std::string dashes;
    // May be null. It runs before the panel is activated.
    std::function<void(MiniGameScene&, SelectWordNumberGame&)> setUp;
    // Returns the total since the scene was made, not the count of the current opening, so solving
    // a lock in two openings gives 2.
    std::function<size_t(MiniGameScene&, Keypad&)> completions;
    // False for the gate rows, which must stay silent in the log on a wrong code.
    bool logsWrongCode;
};

// Single-lock tests pick rows by position: 0 is the coin safe, 1 the steel door, 2 the computer, 3
// the cabinet, 4 the drone book and 5 the hardware gate. Add new rows at the end or update those
// indexes.
std::vector<Lock> Locks() {
    auto events = [](const char* name) {
        return [name](MiniGameScene& s, Keypad&) { return s.Events(name); };
    };
    // The gate's code depends on this member: 2 selects 646 and -1 selects 699.
    auto choice = [](int member) {
        return [member](MiniGameScene& s, SelectWordNumberGame&) { s.gm->data.isChoiceMember = member; };
    };
    // Rows without a setup get their code from the type alone. The computer's code is whatever
    // CodeNumber holds, 25 here.
    return {
        {"coin safe", Type::normal, "93822", "-----", nullptr, events("Part_2_CoinQuestComplete"), true},
        {"steel door", Type::steeldoor, "96090", "-----", nullptr,
         [](MiniGameScene& s, Keypad&) {
             // Checked inside the counter, so every query also proves that the door view was
             // opened as often as the event was logged, including zero times after a wrong code.
             EXPECT_EQ(static_cast<size_t>(s.steelDoorView->setOpen), s.Events("Part_2_SteelDoorComplete"));
             return s.Events("Part_2_SteelDoorComplete");
         },
         true},
        {"computer", Type::codeGame, "25", "--",
         [](MiniGameScene&, SelectWordNumberGame& k) { k.CodeNumber = 25; },
         events("Part_4_CodeGameComplete"), true},
        {"cabinet", Type::Cabinet, "7680886", "-------", nullptr,
         [](MiniGameScene& s, Keypad& k) {
             // The handler count and the event count must agree at each query, so neither can be
             // raised without the other.
             EXPECT_EQ(static_cast<size_t>(k.cabinets), s.Events("Part_3_CabinetComplete"));
             return s.Events("Part_3_CabinetComplete");
         },
         true},
        {"drone book", Type::DroneBook, "2", "-", nullptr,
         [](MiniGameScene&, Keypad& k) { return static_cast<size_t>(k.cabinets); }, true},
        {"gate, hardware route", Type::Part6_Gate, "646", "---", choice(2),
         [](MiniGameScene& s, Keypad& k) {
             // OnFind must fire once per logged event, which also proves that a wrong gate code
             // raises no OnFind.
             EXPECT_EQ(k.found.size(), s.Events("Part_6_Gate_Hardware"));
             return s.Events("Part_6_Gate_Hardware");
         },
         false},
        {"gate, headmaster route", Type::Part6_Gate, "699", "---", choice(-1),
         [](MiniGameScene& s, Keypad& k) {
             EXPECT_EQ(k.found.size(), s.Events("Part_6_Gate_Headmaster"));
             return s.Events("Part_6_Gate_Headmaster");
         },
         false},
    };
}

// A fresh scene and keypad for one lock.
struct LockRun {
    // Members are built top down and destroyed bottom up, so the scene can use the world, and the
    // keypad goes before both. The keypad is optional because it can only be built once the lock
    // is known.
    TestWorld world;
    MiniGameScene scene{world};
    std::optional<Keypad> keypad;

    explicit LockRun(const Lock& lock) {
        // emplace builds the Keypad in place, which its handlers need. The lambda refers to lock
        // and scene and is called only while emplace runs.
        keypad.emplace(world, lock.type, [&](SelectWordNumberGame& k) {
            if (lock.setUp) {
                lock.setUp(scene, k);
            }
        });
        scene.Step(1);
    }
    size_t Completions(const Lock& lock) { return lock.completions(scene, *keypad); }
};

// The lookups are by string, so renaming one of these classes, SelectNumber or the enum value
// makes this test fail. SelectNumber must also keep its int argument.
TEST(Keypad, TheClassesAreNamedForContent) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    for (const char* name : {"SelectWordNumberGame", "SafeBox", "CodeGameController"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    const MethodInfo* key = SelectWordNumberGame::StaticClass().FindMethod("SelectNumber");
    // Ends the test on null, because the next check reads through the pointer.
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->arg, ArgKind::Int);
    EXPECT_EQ(EnumName(Type::Part6_Gate), "Part6_Gate");
}

TEST(Keypad, TheRightCodeCompletesOncePerOpening) {
    for (const Lock& lock : Locks()) {
        SCOPED_TRACE(lock.what);
        LockRun run(lock);
        Keypad& k = *run.keypad;
        EXPECT_EQ(k.display->text, lock.dashes);
        EXPECT_EQ(k.game->Code(), lock.code);
        k.Enter(lock.code);
        EXPECT_TRUE(k.game->Solved());
        EXPECT_EQ(run.Completions(lock), 1u);
        // Confirming again, or keying on, changes nothing in this opening.
        k.game->SelectNumber(kConfirm);
        k.game->SelectNumber(kDelete);
        k.Enter(lock.code);
        EXPECT_EQ(run.Completions(lock), 1u);
        // The unchanged entry shows that keys are ignored once the lock is solved. Otherwise the
        // computer's 25 would lose its 5 to the delete and then become 225.
        EXPECT_EQ(k.game->Entry(), lock.code);

        // A new opening starts from an empty entry and can be solved again.
        k.panel->SetActive(false);
        // The steel door has already hidden its own panel by now, so for that row this activation
        // alone starts the new opening.
        k.panel->SetActive(true);
        EXPECT_EQ(k.display->text, lock.dashes);
        EXPECT_FALSE(k.game->Solved());
        k.Enter(lock.code);
        EXPECT_EQ(run.Completions(lock), 2u);
    }
}

TEST(Keypad, AWrongCodeKeepsTheDigitsAndCompletesNothing) {
    for (const Lock& lock : Locks()) {
        SCOPED_TRACE(lock.what);
        LockRun run(lock);
        Keypad& k = *run.keypad;
        std::string wrong = lock.code;
        // Changes only the last digit, so the length still fits and the entry fails on its value:
        // 93822 becomes 93823, and 699 becomes 698 because 9 has no next digit.
        wrong.back() = wrong.back() == '9' ? '8' : static_cast<char>(wrong.back() + 1);
        k.Enter(wrong);
        EXPECT_EQ(k.game->Entry(), wrong);
        EXPECT_EQ(k.display->text, wrong);
        EXPECT_EQ(run.Completions(lock), 0u);
        EXPECT_FALSE(k.game->Solved());
        // Comparing with the flag tests both sides: the message must appear for most locks and
        // must be absent for the gates.
        EXPECT_EQ(run.world.log().Contains("번호 찾기 실패"), lock.logsWrongCode);
        EXPECT_TRUE(run.keypad->panel->ActiveSelf());
        // Deleting the digits and entering the code then works.
        for (size_t i = 0; i < wrong.size(); ++i) {
            // One delete for each digit, since a failed confirm leaves the whole entry in place.
            k.game->SelectNumber(kDelete);
        }
        EXPECT_EQ(k.display->text, lock.dashes);
        k.Enter(lock.code);
        EXPECT_EQ(run.Completions(lock), 1u);
    }
}

TEST(Keypad, DeleteOnAnEmptyEntryIsIgnored) {
    for (const Lock& lock : Locks()) {
        SCOPED_TRACE(lock.what);
        LockRun run(lock);
        Keypad& k = *run.keypad;
        k.game->SelectNumber(kDelete);
        EXPECT_TRUE(k.game->numberList.empty());
        EXPECT_EQ(k.display->text, lock.dashes);
        // The flag would be set if the delete had started a flash, so false means the key was
        // dropped before the display was updated.
        EXPECT_FALSE(k.game->bTween) << "not even the display is touched";
        k.Key("7");
        EXPECT_TRUE(k.game->bTween);
        k.game->SelectNumber(kDelete);
        // The first delete removes the 7 and this one meets an empty list again, now after a digit
        // has been entered.
        k.game->SelectNumber(kDelete);
        EXPECT_TRUE(k.game->numberList.empty());
        EXPECT_EQ(k.display->text, lock.dashes);
    }
}

TEST(Keypad, EntriesLongerThanTheCodeAndEmptyEntriesNeverMatch) {
    for (const Lock& lock : Locks()) {
        SCOPED_TRACE(lock.what);
        for (const std::string& entry :
             {lock.code + "0", "0" + lock.code, lock.code + lock.code, std::string()}) {
            SCOPED_TRACE("entry '" + entry + "'");
            // A fresh run for each entry, since a failed entry would stay and mix with the next
            // one. For the drone book's code 2 the entries are 20, 02, 22 and nothing.
            LockRun run(lock);
            Keypad& k = *run.keypad;
            k.Enter(entry);
            // The dashes do not limit the display: the gate shows three of them, yet 646646
            // appears in full.
            EXPECT_EQ(k.display->text, entry.empty() ? lock.dashes : entry) << "shown however long";
            EXPECT_EQ(run.Completions(lock), 0u);
        }
    }
}

TEST(Keypad, TheDisplayFlashesFromFaintWhiteBackToItsColour) {
    LockRun run(Locks()[0]);
    Keypad& k = *run.keypad;
    const Color own = k.display->color;
    k.Key("9");
    EXPECT_TRUE(k.game->bTween);
    run.world.Advance(0.1);
    EXPECT_NE(k.display->color, own);
    k.Key("3"); // no second flash while one runs
    // With the first advance this makes 0.9 seconds, by which time the flash started by the 9 must
    // have ended and restored the colour. The 3 pressed in between is still added to the entry.
    run.world.Advance(0.8);
    EXPECT_FALSE(k.game->bTween);
    EXPECT_EQ(k.display->color, own);
    EXPECT_EQ(k.display->text, "93");
}

// Unlike the gate, the computer raises OnFind for wrong entries too. The payload is the text as
// typed, so 025 keeps its zero and differs from 25.
TEST(Keypad, TheComputerKeypadAnswersEveryEntryAndMarksTheQuestOnTheRightOne) {
    const Lock computer = Locks()[2];
    LockRun run(computer);
    Keypad& k = *run.keypad;
    k.Enter("24");
    k.game->SelectNumber(kDelete);
    k.game->SelectNumber(kDelete);
    k.Enter("025"); // leading zeros never match
    EXPECT_EQ(k.found, (std::vector<std::string>{"24", "025"}));
    EXPECT_EQ(run.scene.gm->veskData.EngineerComputerQuest, "unassigned");
    for (int i = 0; i < 3; ++i) {
        // Three deletes, because the failed 025 is still in the entry.
        k.game->SelectNumber(kDelete);
    }
    k.Enter("25");
    EXPECT_EQ(k.found.back(), "25");
    EXPECT_EQ(run.scene.gm->veskData.EngineerComputerQuest, "returnToNPC");
    // The quest state is held both in the game data and in the dialogue system, and the two must
    // change together.
    EXPECT_EQ(run.scene.dialogue().GetQuestState("EngineerComputerQuest"), "returnToNPC");
}

TEST(Keypad, TheGatesCodeIsTheRouteOfTheMomentOfConfirming) {
    Lock gate = Locks()[5];
    LockRun run(gate);
    Keypad& k = *run.keypad;
    // The keypad was opened with member 2, so a code fixed at opening would accept 646 here. Its
    // refusal shows that the route is read on confirm.
    run.scene.gm->data.isChoiceMember = 1;
    k.Enter("646");
    EXPECT_TRUE(k.found.empty()) << "the other route's code does nothing";
    EXPECT_FALSE(run.world.log().Contains("번호 찾기 실패"));
    run.scene.gm->data.isChoiceMember = 2;
    // The digits survived the failed confirm, so confirming again is enough once the route
    // matches.
    k.game->SelectNumber(kConfirm);
    EXPECT_EQ(k.found, std::vector<std::string>{"646"});
    EXPECT_EQ(run.scene.Events("Part_6_Gate_Hardware"), 1u);
}

TEST(Keypad, TheCabinetAndTheDroneBookShowTheirFoundView) {
    for (const Lock& lock : {Locks()[3], Locks()[4]}) {
        SCOPED_TRACE(lock.what);
        LockRun run(lock);
        Keypad& k = *run.keypad;
        EXPECT_TRUE(k.Child("SelectNumber") && k.Child("GridNumber") && k.Child("Exit"));
        EXPECT_FALSE(k.Child("FindUI"));
        k.Enter(lock.code);
        EXPECT_TRUE(k.Child("FindUI"));
        // The found view replaces the other three children, so all of them must be hidden, the
        // exit included.
        EXPECT_FALSE(k.Child("SelectNumber") || k.Child("GridNumber") || k.Child("Exit"));
        EXPECT_EQ(run.scene.Played("Cabinet"), lock.type == Type::Cabinet ? 1u : 0u);
        k.panel->SetActive(false);
        // Reopening has to undo the swap, or the keypad would come back without its keys.
        k.panel->SetActive(true);
        EXPECT_FALSE(k.Child("FindUI"));
        EXPECT_TRUE(k.Child("GridNumber"));
    }
}

TEST(Keypad, TheCabinetsAccessCardIsAMilestoneAndAPopup) {
    LockRun run(Locks()[3]);
    Keypad& k = *run.keypad;
    k.Enter("7680886");
    // Taking the card must set the milestone and the plain data field, show the popup and close
    // the panel in one call.
    k.game->GetAccessCard();
    EXPECT_EQ(run.scene.gm->veskData.Part3_MainAccessCard, 1);
    EXPECT_EQ(run.scene.gm->data.Accesscard, 1);
    EXPECT_TRUE(run.scene.ResultShown(languageController::ObjectName::accesscard));
    EXPECT_FALSE(k.panel->ActiveSelf());
}

TEST(Keypad, TheSteelDoorKeypadOpensItsViewWithItsSoundAndHidesOnTheCode) {
    LockRun run(Locks()[1]);
    Keypad& k = *run.keypad;
    EXPECT_TRUE(run.scene.ui->SteerDoorTopPanel->ActiveSelf());
    // LockRun has opened the panel once and no key has been pressed, so this single sound comes
    // from the opening.
    EXPECT_EQ(run.scene.Played("SteelDoor"), 1u);
    k.Enter("96090");
    EXPECT_FALSE(k.panel->ActiveSelf());
    EXPECT_EQ(run.scene.steelDoorView->setOpen, 1);
}

TEST(Keypad, OnlyTheGatesHintButtonOpensAHintForItsRoute) {
    struct Case {
        Type type;
        int member;
        Hint hint;
    };
    for (Case c : {Case{Type::Part6_Gate, 2, Hint::Hallway_Revolution_SteelDoor},
                   Case{Type::Part6_Gate, 1, Hint::Hallway_SteelDoor}, Case{Type::Cabinet, 2, Hint::Non},
                   Case{Type::normal, 2, Hint::Non}}) {
        SCOPED_TRACE(static_cast<int>(c.hint));
        TestWorld world;
        MiniGameScene scene(world);
        GameObject* offer = world.CreateObject("Offer");
        offer->SetActive(false);
        scene.hints->AdsObejct = offer;
        Keypad k(world, c.type, [&](SelectWordNumberGame& g) { g.hintManager = scene.hints; });
        // Set after the panel has opened, so the hint must follow the route at the moment SetHint
        // is called.
        scene.gm->data.isChoiceMember = c.member;
        // Starts from Non, so the cabinet and normal cases prove that SetHint leaves the hint type
        // alone.
        scene.gm->hintType = Hint::Non;
        k.game->SetHint();
        EXPECT_EQ(scene.gm->hintType, c.hint);
        EXPECT_EQ(offer->ActiveSelf(), c.hint != Hint::Non);
    }
}

} // namespace
} // namespace vesk
