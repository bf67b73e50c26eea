/*
 * Plays conversations through a real dialogue panel, with taps on its buttons, and checks what the
 * player would see. A scene helper builds the panel inactive, wires it to the view and then wakes
 * it; the view registers itself with the conversation system when enabled. From there a tap goes
 * through a button's listener to the system, which calls back into the view to show the next line
 * or menu. The tests also cover pausing, too few buttons, typed-out text, and views that are
 * destroyed or have no panel.
 */
#include "platform/dialogue/UiConversationView.h"
#include "../ui/UiFixture.h"
#include "DialogueTestSupport.h"
#include "platform/dialogue/DialogueClasses.h"
#include "platform/ui/Typewriter.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

using Lines = std::vector<std::string>;

struct PanelOptions {
    // Three are enough for the fixture's largest menu: Yes, No and the lever response.
    size_t buttons = 3;
    bool typewriter = false;
    bool labelled = true; // labels authored; otherwise the view finds them under the buttons
};

// The fixture database in English, its characters, and a dialogue panel built as content would
// have it: a holder with the view, over a panel whose background takes taps.
struct PanelScene : UiScene {
    explicit PanelScene(PanelOptions options = {}) : system(w.Context<DialogueSystem>()) {
        // The classes must be known before the load, which checks the methods named in calls
        // against them.
        w.classes().Add<Talker>();
        RegisterDialogueClasses(w.classes());
        auto loaded = system.LoadDatabaseFolder(DialogueFixture("basic"));
        EXPECT_TRUE(loaded.ok) << (loaded.errors.empty() ? "" : loaded.errors.front());
        // The database's default language is Korean, so English text on the panel shows that the
        // choice of language took effect. The Popup conversation still shows Korean lines.
        system.SetLanguage("en");
        // The conversations' partners and the target of their calls; each Talker records what it
        // is told.
        for (const char* name : {"OldMan", "Player", "Helper"}) {
            w.CreateObject(name)->AddComponent<Talker>();
        }

        holder = CreateUiObject(w, "DialogueUI", &root());
        holder->SetActive(false); // wakes once wired, as loaded content does
        view = holder->AddComponent<UiConversationView>();
        panel = Box(holder, "Panel", {960, 250}, {1800, 500});
        panel->AddComponent<Image>();
        speaker = Label(panel, "Speaker", {200, 450});
        subtitle = Label(panel, "Subtitle", {900, 380});
        if (options.typewriter) {
            typewriter = subtitle->gameObject().AddComponent<Typewriter>();
            // Slow enough to catch a line half typed: 0.5 seconds is far too short for the 11
            // characters of "A new face."
            typewriter->charactersPerSecond = 10;
        }
        continueButton = Btn(panel, "Continue", {1650, 60}, {200, 80});
        view->panel = panel;
        view->subtitleText = subtitle;
        view->speakerNameText = speaker;
        view->continueButton = continueButton;
        for (size_t i = 0; i < options.buttons; ++i) {
            // Centres lie at x = 300, 850 and 1400 with a width of 500, which leaves a gap of 50,
            // so a tap on one button cannot land on its neighbour.
            Button* b = Btn(panel, "Response" + std::to_string(i),
                            {300.f + 550.f * static_cast<float>(i), 220}, {500, 80});
            buttons.push_back(b);
            labels.push_back(Label(&b->gameObject(), "Label", {250, 40}));
            view->responseButtons.push_back(b);
            // When the labels are not handed over, the view has to find the Text below each
            // button.
            if (options.labelled) {
                view->responseLabels.push_back(labels.back());
            }
        }
        holder->SetActive(true);
    }

    Text* Label(GameObject* parent, const std::string& name, Vector2 centre) {
        Text* t = Box(parent, name, centre, {400, 60})->AddComponent<Text>();
        // The label lies on top of its button and would otherwise take the tap meant for it.
        t->raycastTarget = false;
        // A marker that shows up in a comparison if the view failed to write the text.
        t->text = "(authored)";
        return t;
    }

    bool Start(const char* title = "OldMan") {
        return system.StartConversation(title, &w.FindObject("OldMan")->transform(),
                                        &w.FindObject("Player")->transform());
    }
    // False means that the tap did not reach the button, for example because the panel is hidden.
    bool Tap(Button* b) { return events().Click(*b); }
    // Takes parents into account, so a hidden holder counts as a hidden panel.
    bool PanelShown() const { return panel->ActiveInHierarchy(); }
    bool ContinueShown() const { return continueButton->gameObject().ActiveInHierarchy(); }
    // The labels of the response buttons shown, in order.
    Lines ShownResponses() const {
        // Reads the scene's own labels, not the view's list, so it works whether or not the labels
        // were handed to the view.
        Lines out;
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->gameObject().ActiveInHierarchy()) {
                out.push_back(labels[i]->text);
            }
        }
        return out;
    }
    size_t RunTimeListeners() const {
        // Adds up the listeners attached at run time on the continue button and the response
        // buttons. A listener left from an earlier line would make one tap act twice, and shows
        // here as a count that is too high.
        size_t n = continueButton->onClick->RuntimeCount();
        for (Button* b : buttons) {
            n += b->onClick->RuntimeCount();
        }
        return n;
    }
    const Lines& Calls() { return w.Context<TalkerCalls>().lines; }

    DialogueSystem& system;
    GameObject* holder = nullptr;
    UiConversationView* view = nullptr;
    GameObject* panel = nullptr;
    Text* speaker = nullptr;
    Text* subtitle = nullptr;
    Typewriter* typewriter = nullptr;
    Button* continueButton = nullptr;
    std::vector<Button*> buttons;
    std::vector<Text*> labels;
};

TEST(UiConversationView, TapsWalkTheConversationDownTheBranchOfTheButtonTapped) {
    struct Case {
        size_t button;
        const char* line; // after the response
        bool bed;         // the Yes branch's script
        const char* lastCall;
    };
    // Button 0 is Yes and button 1 is No; each runs a different script, call and closing line.
    for (const Case& c :
         {Case{0, "Good night.", true, "Helper.Give:3"}, Case{1, "Suit yourself.", false, "Helper.Give:2"}}) {
        SCOPED_TRACE(c.button);
        PanelScene s;
        EXPECT_FALSE(s.PanelShown()) << "hidden until a conversation shows a line";

        ASSERT_TRUE(s.Start());
        EXPECT_TRUE(s.PanelShown());
        EXPECT_EQ(s.speaker->text, "Old man");
        EXPECT_EQ(s.subtitle->text, "A new face.");
        EXPECT_TRUE(s.ContinueShown());
        // A line without a menu offers continue alone; the response buttons stay hidden.
        EXPECT_EQ(s.ShownResponses(), Lines{});

        ASSERT_TRUE(s.Tap(s.continueButton));
        // The question stays up over its menu; the lever response's condition fails.
        EXPECT_EQ(s.subtitle->text, "Will you sleep?");
        EXPECT_EQ(s.ShownResponses(), (Lines{"Yes", "No"}));
        EXPECT_FALSE(s.ContinueShown());
        // The hidden button must not carry the conversation past its menu.
        EXPECT_FALSE(s.Tap(s.continueButton));
        EXPECT_EQ(s.RunTimeListeners(), 2u) << "one per response shown, none left on continue";

        ASSERT_TRUE(s.Tap(s.buttons[c.button]));
        EXPECT_EQ(s.system.GetVariableBool("isBed"), c.bed);
        EXPECT_EQ(s.subtitle->text, c.line);
        EXPECT_EQ(s.Calls().back(), c.lastCall);
        EXPECT_EQ(s.ShownResponses(), Lines{});
        EXPECT_TRUE(s.ContinueShown());
        EXPECT_EQ(s.RunTimeListeners(), 1u);

        ASSERT_TRUE(s.Tap(s.continueButton));
        EXPECT_FALSE(s.system.IsConversationActive());
        EXPECT_FALSE(s.PanelShown());
        // Closing removes the last listener, so reopening the panel starts from zero.
        EXPECT_EQ(s.RunTimeListeners(), 0u);
        EXPECT_FALSE(s.w.log().Contains("UiConversationView"));

        // The next conversation opens the same panel afresh (the first line now follows oldManIndex).
        ASSERT_TRUE(s.Start());
        EXPECT_TRUE(s.PanelShown());
        EXPECT_EQ(s.subtitle->text, "Go to sleep.");
        EXPECT_TRUE(s.ContinueShown());
    }
}

TEST(UiConversationView, APopupHidesThePanelAndItsCloseBringsItBack) {
    PanelScene s;
    ASSERT_TRUE(s.Start("Popup"));
    EXPECT_EQ(s.subtitle->text, "여기 있네.");

    // The entry without text opens the popup: the panel hides, taps cannot reach it.
    ASSERT_TRUE(s.Tap(s.continueButton));
    // The pause comes from the entry's own OpenPopup call, made while the tap is still being
    // handled.
    ASSERT_TRUE(s.system.IsPaused());
    EXPECT_FALSE(s.PanelShown());
    EXPECT_FALSE(s.Tap(s.continueButton));
    // Unpausing both brings the panel back and moves on to the next line, because the entry that
    // paused had no text to wait on.
    s.system.Unpause();
    EXPECT_TRUE(s.PanelShown());
    EXPECT_EQ(s.subtitle->text, "받았나?");

    // A line whose own call opens the popup arrives while paused: it is set but stays hidden.
    ASSERT_TRUE(s.Tap(s.continueButton));
    ASSERT_TRUE(s.system.IsPaused());
    EXPECT_FALSE(s.PanelShown());
    EXPECT_EQ(s.subtitle->text, "하나 더.");
    s.system.Unpause();
    EXPECT_TRUE(s.PanelShown());
    // This line had already been shown when the pause ended, so it waits for its own tap.
    EXPECT_TRUE(s.Tap(s.continueButton));
    EXPECT_FALSE(s.system.IsConversationActive());
    EXPECT_FALSE(s.PanelShown());
}

TEST(UiConversationView, APauseDuringAMenuKeepsTheMenuForTheResume) {
    PanelScene s;
    ASSERT_TRUE(s.Start());
    s.Tap(s.continueButton);
    s.system.Pause();
    EXPECT_FALSE(s.PanelShown());
    EXPECT_FALSE(s.Tap(s.buttons[0]));
    // The pause hides the menu without withdrawing it: the system still holds both responses.
    EXPECT_EQ(s.system.CurrentResponses().size(), 2u);

    s.system.Unpause();
    EXPECT_TRUE(s.PanelShown());
    EXPECT_EQ(s.ShownResponses(), (Lines{"Yes", "No"}));
    EXPECT_TRUE(s.Tap(s.buttons[0]));
    EXPECT_EQ(s.subtitle->text, "Good night.");

    // Stopping while paused leaves nothing for the next conversation to inherit.
    s.system.Pause();
    // If the view kept its paused state past this stop, the panel would stay hidden at the next
    // start.
    s.system.StopConversation();
    EXPECT_FALSE(s.PanelShown());
    ASSERT_TRUE(s.Start());
    EXPECT_TRUE(s.PanelShown());
}

TEST(UiConversationView, ResponsesBeyondTheButtonsAreLeftOutWithAWarning) {
    PanelScene s({.buttons = 2, .labelled = false});
    // Must come before the menu is reached, since the response's condition decides whether it is
    // offered.
    s.system.SetQuestState("part1MainQuest", "active"); // the lever response joins the menu
    ASSERT_TRUE(s.Start());
    s.Tap(s.continueButton);
    ASSERT_EQ(s.system.CurrentResponses().size(), 3u);
    // Buttons are filled in menu order, so with two buttons the third response is dropped from the
    // panel although the system still has it.
    EXPECT_EQ(s.ShownResponses(), (Lines{"Yes", "No"})) << "labels found under the buttons";
    EXPECT_EQ(s.w.log().Count("2 of 3 responses"), 1u);

    ASSERT_TRUE(s.Tap(s.buttons[1]));
    EXPECT_EQ(s.subtitle->text, "Suit yourself.");
}

TEST(UiConversationView, AContinueTapWhileTypingFinishesTheLineFirst) {
    PanelScene s({.typewriter = true});
    ASSERT_TRUE(s.Start());
    // The first character appears at once, before any time has passed.
    EXPECT_EQ(s.subtitle->text, "A");
    s.w.Advance(0.5);
    EXPECT_TRUE(s.typewriter->IsShowing());

    // A first tap completes the text and a second one moves on, so an impatient tap cannot skip an
    // unread line.
    ASSERT_TRUE(s.Tap(s.continueButton));
    EXPECT_EQ(s.subtitle->text, "A new face.");
    EXPECT_FALSE(s.typewriter->IsShowing());
    EXPECT_EQ(s.system.CurrentResponses().size(), 0u) << "the line still waits";

    ASSERT_TRUE(s.Tap(s.continueButton));
    // The label has just begun to type the question, so the whole text is read from the
    // typewriter. The menu is already up and does not wait for the typing.
    EXPECT_EQ(s.typewriter->FullText(), "Will you sleep?");
    EXPECT_EQ(s.ShownResponses(), (Lines{"Yes", "No"}));
}

TEST(UiConversationView, TheViewRegistersOnEnableAndGoesQuietOnceDestroyed) {
    PanelScene s;
    // Another view took over; enabling the panel's view takes it back.
    auto other = std::make_shared<TestConversationView>(s.system);
    s.system.SetView(other);
    // Registration happens on enabling, so the view has to go off and on again to replace the
    // other one.
    s.view->SetEnabled(false);
    s.view->SetEnabled(true);
    ASSERT_TRUE(s.Start());
    EXPECT_TRUE(s.PanelShown());
    // An empty trace proves that the replaced view was told nothing about the conversation.
    EXPECT_EQ(other->Trace(), Lines{});

    // A conversation outliving its panel runs on without it.
    s.w.DestroyImmediate(s.holder);
    // Destroying the panel also takes its view out of the system, so the steps below run with no
    // view at all.
    EXPECT_EQ(s.system.View(), nullptr);
    EXPECT_TRUE(s.system.Continue());
    EXPECT_TRUE(s.system.ChooseResponse(0));
    EXPECT_TRUE(s.system.Continue());
    EXPECT_FALSE(s.system.IsConversationActive());

    // The forwarder the system was given stays harmless if kept elsewhere.
    PanelScene t;
    // The system holds a separate object that passes calls on to the component, and a shared
    // pointer can keep it alive after the component is gone.
    std::shared_ptr<ConversationView> kept = t.system.View();
    ASSERT_NE(kept, nullptr);
    t.w.DestroyImmediate(t.holder);
    // There is nothing to compare afterwards: the point is that each call returns without touching
    // the destroyed component.
    kept->Open("OldMan");
    kept->ShowSubtitle(Subtitle{});
    kept->ShowResponses({{5, "Yes"}});
    kept->SetPaused(true);
    kept->Close("OldMan");
}

// With no panel set, the view shows and hides its own object. It is added through the class
// registry by name, which also checks that RegisterDialogueClasses made it available.
TEST(UiConversationView, ABareViewIsItsOwnPanel) {
    UiScene s;
    s.w.classes().Add<Talker>();
    RegisterDialogueClasses(s.w.classes());
    const ClassInfo* cls = s.w.classes().Find("UiConversationView");
    ASSERT_NE(cls, nullptr);
    auto& system = s.w.Context<DialogueSystem>();
    ASSERT_TRUE(system.LoadDatabaseFolder(DialogueFixture("basic")).ok);
    s.w.CreateObject("Helper")->AddComponent<Talker>();
    GameObject* bare = s.Box(&s.root(), "Bare", {960, 540}, {200, 200});
    ASSERT_NE(bare->AddComponent(*cls), nullptr);
    // Adding it to an active object wakes it at once, and with no conversation running it hides
    // itself.
    EXPECT_FALSE(bare->ActiveSelf());

    ASSERT_TRUE(system.StartConversation("OldMan"));
    EXPECT_TRUE(bare->ActiveSelf());
    system.Continue();
    // There are no buttons to tap, so the choice is made on the system directly.
    EXPECT_TRUE(system.ChooseResponse(1));
    system.Continue();
    EXPECT_FALSE(bare->ActiveSelf());
    EXPECT_EQ(s.w.log().Count("responses; the rest"), 1u) << "no buttons: the menu is left out, said once";
}

} // namespace
} // namespace vesk::testing
