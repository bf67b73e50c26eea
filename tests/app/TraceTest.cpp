/*
 * Changes a scene step by step and checks which lines a Trace prints about it. Observe compares
 * the world with what was last reported and sends the differences to a sink; Take hands over the
 * collected lines and empties the list, so each comparison sees just what came since the last one.
 * Panels, prompts, rooms and checkpoints print at once, while changes inside a panel already shown
 * have to hold still over samples taken kSampleFrames observations apart. The last test covers the
 * view that traces a conversation and forwards its calls to an inner view.
 */
#include "app/vesk/Trace.h"
#include "AppScene.h"
#include "app/vesk/TraceConversationView.h"
#include "core/GameManager.h"
#include "minigames/PictureGameItem.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Graphic.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vesk::testing {
namespace {

using Lines = std::vector<std::string>;

// Base classes are built before members, so AppScene's world exists when trace takes it. Declaring
// lines ahead of trace keeps the list alive as long as the sink that fills it.
class AppTrace : public ::testing::Test, public AppScene {
protected:
    Lines Take() {
        Lines out;
        out.swap(lines);
        return out;
    }
    Lines lines;
    Trace trace{w, [this](const std::string& l) { lines.push_back(l); }};
};

TEST_F(AppTrace, PrintsOneLinePerChangeAndNothingWhenTheScreenStaysTheSame) {
    trace.Observe();
    // The prompt lives on the canvas but is not a panel.
    EXPECT_EQ(Take(), (Lines{"panel Canvas/Menu shown"}));
    trace.Observe();
    EXPECT_EQ(Take(), Lines{});

    prompt->SetActive(true);
    trace.Observe();
    EXPECT_EQ(Take(), (Lines{"prompt Open"}));
    // The line break has to come out as a space, or one change would print as two lines.
    promptText->text = "Talk\nnow";
    trace.Observe();
    EXPECT_EQ(Take(), (Lines{"prompt Talk now"}));

    prompt->SetActive(false);
    menu->SetActive(false);
    trace.Observe();
    EXPECT_EQ(Take(), (Lines{"prompt hidden", "panel Canvas/Menu hidden"}));

    // Only the top canvas's children are panels.
    GameObject* inner = Box(canvas, "Bag", {960, 540}, {400, 400});
    inner->AddComponent<Canvas>();
    // Slot sits under the nested canvas, so no panel line of its own may appear for it.
    Box(inner, "Slot", {10, 10}, {10, 10});
    trace.Observe();
    EXPECT_EQ(Take(), (Lines{"panel Canvas/Bag shown"}));
}

TEST_F(AppTrace, ReportsSavesOfTheCheckpointIndexButNotTheSaveFoundAtStart) {
    SaveStore& store = PlatformServices::Of(w).Save();
    store.SetInt("GameIndex", 5);
    store.Save();
    Lines seen;
    {
        // Made after the first save, so index 5 is what this trace finds at the start. Saving 5
        // again is no news either.
        Trace fresh(w, [&](const std::string& l) { seen.push_back(l); });
        fresh.Observe();
        store.SetInt("GameIndex", 5);
        store.Save();
        fresh.Observe();
        store.SetInt("GameIndex", 6);
        fresh.Observe(); // changed but not saved yet
        store.Save();
        fresh.Observe();
        fresh.Observe();
    }
    Lines saves;
    // The first observation also reports the open menu, so the list is narrowed to lines that
    // begin with "saved".
    for (const std::string& l : seen) {
        if (l.rfind("saved", 0) == 0) {
            saves.push_back(l);
        }
    }
    EXPECT_EQ(saves, (Lines{"saved GameIndex=6"}));
}

// A save that fails is never shown as saved: the trace says saving failed, once, and shows the
// index when a later save goes through.
TEST_F(AppTrace, AFailedSaveIsReportedAsFailedNotAsSaved) {
    SaveStore& store = PlatformServices::Of(w).Save();
    Lines seen;
    Trace fresh(w, [&](const std::string& l) {
        // The short prefix catches both "saving failed" and the "saved" lines.
        if (l.rfind("sav", 0) == 0) {
            seen.push_back(l);
        }
    });
    store.Memory()->SetFailWrites(true);
    store.SetInt("GameIndex", 9);
    EXPECT_FALSE(store.Save());
    fresh.Observe();
    EXPECT_FALSE(store.Save());
    fresh.Observe();
    EXPECT_EQ(seen, (Lines{"saving failed"}));

    store.Memory()->SetFailWrites(false);
    // The index is not set again: 9 stayed in the store through both failures and is written by
    // this save.
    EXPECT_TRUE(store.Save());
    fresh.Observe();
    EXPECT_EQ(seen, (Lines{"saving failed", "saved GameIndex=9"}));
}

TEST_F(AppTrace, ReportsSceneLoadsAndTheRoomAndCheckpointOfTheGameManager) {
    w.RegisterScene("Room", [](World& world) { world.CreateObject("Floor"); });
    w.LoadScene("Room");
    // The load is carried out in the course of a frame, so one has to pass before the trace can
    // see it.
    w.Frames(1);
    trace.Observe();
    EXPECT_EQ(Take(), (Lines{"scene Room"}));

    auto* gm = w.CreateObject("GameManager")->AddComponent<GameManager>();
    ASSERT_EQ(GameManager::Instance(), gm);
    gm->roomPosition = GameManager::RoomPosition::lampTown;
    gm->GameIndex = 12;
    // Both values are new to the trace, since no manager existed before; later just the one that
    // changed is printed.
    trace.Observe();
    EXPECT_EQ(Take(), (Lines{"room lampTown", "checkpoint 12"}));
    gm->GameIndex = 13;
    trace.Observe();
    EXPECT_EQ(Take(), (Lines{"checkpoint 13"}));
}

TEST_F(AppTrace, PanelsSayWhatTheyShowAndTheirPartsPrintOnceTheyHoldStill) {
    GameObject* drone = Box(canvas, "Drone", {960, 540}, {600, 400});
    // Built while switched off, so that the panel and its parts first appear to the trace in a
    // single step.
    drone->SetActive(false);
    Box(drone, "Title", {300, 380}, {400, 40})->AddComponent<Text>()->text = "Turn\nthe tiles";
    GameObject* tile1 = Box(drone, "Tile1", {200, 200}, {100, 100});
    tile1->AddComponent<Image>();
    tile1->AddComponent<Button>();
    tile1->transform().SetEulerAngles({0, 0, 90});
    GameObject* tile2 = Box(drone, "Tile2", {400, 200}, {100, 100});
    tile2->AddComponent<Image>();
    tile2->AddComponent<Button>();
    auto* bar = Box(drone, "Bar", {300, 40}, {400, 20})->AddComponent<Image>();
    bar->type = ImageType::Filled;
    bar->fillAmount = 0.3f;
    trace.Observe();
    Take();

    // Advances the trace and not the world: n observations in a row, then the lines they gave.
    auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) {
            trace.Observe();
        }
        return Take();
    };
    drone->SetActive(true);
    // On showing, the parts print at once, without the wait for rest. Tile2 is upright, yet is
    // listed with 0° beside the turned Tile1; a fill of 0.3 prints as 30%.
    EXPECT_EQ(frames(1), (Lines{"panel Canvas/Drone shown", "text Canvas/Drone/Title: \"Turn the tiles\"",
                                "state Canvas/Drone/Tile1: turned 90°", "state Canvas/Drone/Tile2: turned 0°",
                                "state Canvas/Drone/Bar: 30% full"}));
    // Mid-turn for one sample, then at rest: only where it comes to rest is printed.
    tile1->transform().SetEulerAngles({0, 0, 135});
    // 135° lasts for one sampling interval. The next sample finds 180°, so the angle in between
    // does not count as rest.
    frames(Trace::kSampleFrames);
    tile1->transform().SetEulerAngles({0, 0, 180});
    EXPECT_EQ(frames(3 * Trace::kSampleFrames), (Lines{"state Canvas/Drone/Tile1: turned 180°"}));
    // The last tile upright leaves no turned tile: still printed as a turn.
    tile1->transform().SetEulerAngles({0, 0, 0});
    bar->fillAmount = 1;
    // Three intervals give a changed part time to be sampled, found unchanged and printed.
    EXPECT_EQ(frames(3 * Trace::kSampleFrames),
              (Lines{"state Canvas/Drone/Bar: 100% full", "state Canvas/Drone/Tile1: turned 0°"}));
    EXPECT_EQ(frames(3 * Trace::kSampleFrames), Lines{});

    // The canvas switched off hides every panel on it; on again, they show with what they say.
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(frames(1), (Lines{"panel Canvas/Menu hidden", "panel Canvas/Drone hidden"}));
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    Lines again = frames(1);
    ASSERT_GE(again.size(), 2u);
    EXPECT_EQ(again[0], "panel Canvas/Menu shown");
    EXPECT_EQ(again[1], "panel Canvas/Drone shown");
}

// A panel that holds still is not read through again each sample; whatever then changes under it
// must still print as it would have, a flicker of one sample excepted.
TEST_F(AppTrace, ASettledPanelStillSeesEveryChangeUnderIt) {
    GameObject* note = Box(canvas, "Note", {960, 540}, {600, 400});
    GameObject* body = Box(note, "Body", {300, 200}, {500, 300});
    GameObject* lineObject = Box(body, "Line", {250, 250}, {400, 40});
    auto* line = lineObject->AddComponent<Text>();
    line->text = "one";
    // An unnamed holder in the path, and a text on one with its parent's name.
    GameObject* holder = Box(body, "", {250, 150}, {400, 40});
    auto* label = Box(holder, "Label", {200, 20}, {100, 20})->AddComponent<Text>();
    label->text = "x";
    // The holder's own text prints under Canvas/Note/Body, with the empty last step dropped, while
    // Label keeps that step as Body//Label.
    holder->AddComponent<Text>()->text = "y";
    auto* bar = Box(note, "Bar", {300, 40}, {400, 20})->AddComponent<Image>();
    bar->type = ImageType::Filled;
    bar->fillAmount = 0.5f;
    auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) {
            trace.Observe();
        }
        return Take();
    };
    frames(1);
    // Four intervals without a change let the panel settle, so the cases below start from the
    // state in which the trace no longer reads it in full.
    EXPECT_EQ(frames(4 * Trace::kSampleFrames), Lines{});

    struct Case {
        const char* what;
        std::function<void()> change;
        Lines want;
    };
    // The cases run in order on the same objects: the first leaves "two", which the second returns
    // to, so nothing differs from the last printed text. Lines taken inside a change are
    // discarded; the comparison begins after it returns. The long text shows the cut: of 250
    // characters, 200 and an ellipsis are printed.
    const Case cases[] = {
        {"a text", [&] { line->text = "two"; }, {"text Canvas/Note/Body/Line: \"two\""}},
        {"a text for one sample only",
         [&] {
             line->text = "blink";
             frames(Trace::kSampleFrames);
             line->text = "two";
         },
         {}},
        {"a bar", [&] { bar->fillAmount = 0.25f; }, {"state Canvas/Note/Bar: 25% full"}},
        {"a part hidden and shown again with a new text",
         [&] {
             lineObject->SetActive(false);
             // Long enough for the trace to settle with the part gone, so its return has to be
             // noticed anew.
             frames(3 * Trace::kSampleFrames);
             line->text = "three";
             lineObject->SetActive(true);
         },
         {"text Canvas/Note/Body/Line: \"three\""}},
        {"the texts under the unnamed holder",
         [&] {
             label->text = "x2";
             holder->GetComponent<Text>()->text = "y2";
         },
         {"text Canvas/Note/Body: \"y2\"", "text Canvas/Note/Body//Label: \"x2\""}},
        {"a long text, cut",
         [&] { line->text = std::string(250, 'a'); },
         {"text Canvas/Note/Body/Line: \"" + std::string(200, 'a') + "…\""}},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(frames(3 * Trace::kSampleFrames), c.want) << c.what;
        EXPECT_EQ(frames(3 * Trace::kSampleFrames), Lines{}) << c.what;
    }
}

// What the eye reads off a board: the slot a dragged piece lies on and how far a picture strip is
// pushed from home; a piece moved to another slot, or a strip pushed on, is printed again.
TEST_F(AppTrace, PanelsSayWhereDraggedPiecesLieAndHowFarStripsArePushed) {
    GameObject* board = Box(canvas, "Board", {960, 540}, {600, 400});
    board->SetActive(false);
    auto* kit = board->AddComponent<DragDropManager>();
    for (const char* id : {"panel1", "panel2"}) {
        // id[5] is the digit after "panel", which puts panel1 at x 100 and panel2 at x 300.
        Box(board, id, {id[5] == '1' ? 100.f : 300.f, 200}, {100, 100})->AddComponent<DragDropSlot>()->id =
            id;
    }
    Box(board, "object1", {100, 200}, {80, 80})->AddComponent<DragDropItem>();
    // A strip sits on the middle of its picture, as in the store's panel.
    GameObject* strip = CreateUiObject(w, "Strip", board);
    auto* stripRect = strip->GetComponent<RectTransform>();
    // No anchors are set here: home is an anchored position of zero, and the x set later is the
    // distance printed, so 200 gives 200.0.
    stripRect->sizeDelta = {400, 100};
    strip->AddComponent<PictureGameItem>();
    ASSERT_TRUE(kit->DropObject("object1", "panel1"));
    trace.Observe();
    Take();

    auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) {
            trace.Observe();
        }
        return Take();
    };
    board->SetActive(true);
    stripRect->SetAnchoredPosition({200, 0}); // where the strip's own deal on showing put it
    EXPECT_EQ(frames(1), (Lines{"panel Canvas/Board shown", "state Canvas/Board/object1: on panel1",
                                "state Canvas/Board/Strip: shifted 200.0"}));
    ASSERT_TRUE(kit->DropObject("object1", "panel2"));
    stripRect->SetAnchoredPosition({300, 0});
    EXPECT_EQ(frames(3 * Trace::kSampleFrames),
              (Lines{"state Canvas/Board/object1: on panel2", "state Canvas/Board/Strip: shifted 300.0"}));
}

TEST_F(AppTrace, PrintsAnEndingWhenItIsRecordedButNotTheOnesSeenBefore) {
    auto* gm = w.CreateObject("GameManager")->AddComponent<GameManager>();
    ASSERT_EQ(GameManager::Instance(), gm);
    gm->data.EndingList.assign(7, 0);
    gm->data.EndingList[0] = 1;
    trace.Observe();
    Take();
    // Endings are printed by their zero-based index, so the third entry gives "ending 2".
    gm->data.EndingList[2] = 1;
    trace.Observe();
    EXPECT_EQ(Take(), (Lines{"ending 2"}));
    trace.Observe();
    EXPECT_EQ(Take(), Lines{});
    // A reload empties the list for a frame before the saved one is read back: nothing new.
    gm->data.EndingList.clear();
    trace.Observe();
    gm->data.EndingList.assign(7, 0);
    gm->data.EndingList[0] = gm->data.EndingList[2] = 1;
    trace.Observe();
    EXPECT_EQ(Take(), Lines{});
}

// Records what reaches the view behind the trace.
class InnerView : public ConversationView {
public:
    void Open(const std::string& c) override { calls.push_back("open " + c); }
    void ShowSubtitle(const Subtitle& s) override { calls.push_back("line " + s.text); }
    // Keeps just the number of responses; their texts are checked on the traced side.
    void ShowResponses(const std::vector<Response>& r) override {
        calls.push_back("menu " + std::to_string(r.size()));
    }
    void HideResponses() override { calls.push_back("hide"); }
    void SetPaused(bool p) override { calls.push_back(p ? "paused" : "resumed"); }
    void Close(const std::string& c) override { calls.push_back("close " + c); }
    Lines calls;
};

TEST(AppTraceConversationView, TracesLinesAndMenusAndPassesEverythingOn) {
    Lines traced;
    auto inner = std::make_shared<InnerView>();
    TraceConversationView view([&](const std::string& l) { traced.push_back(l); }, inner);

    view.Open("Greet");
    Subtitle s;
    s.speaker = "OldMan";
    s.speakerName = "Old man";
    // The trace turns the break into one space, but the inner view must get the text untouched.
    s.text = "Hello\r\nthere.";
    view.ShowSubtitle(s);
    // Without a display name the trace falls back to speaker.
    s.speakerName.clear();
    s.text = "Again.";
    view.ShowSubtitle(s);
    view.ShowResponses({{1, "Yes"}, {2, "No"}});
    // The view remembers the open menu itself, and HideResponses empties it.
    EXPECT_EQ(view.Responses().size(), 2u);
    view.SetPaused(true);
    view.HideResponses();
    EXPECT_TRUE(view.Responses().empty());
    view.Close("Greet");

    // Pausing and hiding leave no trace line, though both appear in the inner calls below.
    EXPECT_EQ(traced, (Lines{"conversation Greet", "subtitle Old man: Hello there.",
                             "subtitle OldMan: Again.", "responses 1) Yes 2) No", "conversation ended"}));
    EXPECT_EQ(inner->calls, (Lines{"open Greet", "line Hello\r\nthere.", "line Again.", "menu 2", "paused",
                                   "hide", "close Greet"}));
}

} // namespace
} // namespace vesk::testing
