/*
 * Plays the special ending from the request to start it until the room is given back, checking the
 * game's state at each stage. SpecialGame builds the stage on top of CardGame, and the main test
 * drives one SpeacialEndingEvent by hand: StartEndingEvnet, the block's animation event, EndPup
 * after the first talk and EndEvent after the second, in that order. Between those calls time is
 * advanced to just before or just after an expected step, so the waits written as sums are part of
 * what is checked. The last test calls LightSetting directly, room by room.
 */
#include "chapters/CardScene.h"
#include "chapters/late/cards/SpeacialEndingEvent.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/render/Animator.h"
#include "platform/render/Light2D.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/DisablePanelAnimaition.h"

namespace vesk::testing {
namespace {

using Status = GameManager::GameStatus;
using Room = GameManager::RoomPosition;

// The two talks of the special ending, one line each.
const char* kSpecialTalks = R"({
  "settings": {"defaultLanguage": "en", "languages": ["en"]},
  "actors": [{"name": "Owner"}, {"name": "Player", "player": false}],
  "conversations": [
    {"title": "pub", "actor": "Owner", "conversant": "Player", "entries": [
      {"id": 0, "links": [1]}, {"id": 1, "speaker": "Owner", "text": {"en": "The usual?"}}]},
    {"title": "farm", "actor": "Owner", "conversant": "Player", "entries": [
      {"id": 0, "links": [1]}, {"id": 1, "speaker": "Owner", "text": {"en": "Welcome home."}}]}]
})";

// A card game with the special ending's stage: the double and the figures with animators, the
// points of the walks, the block that opens the scene, the album and the menu behind it.
struct SpecialGame : CardGame {
    SpeacialEndingEvent* event = nullptr;
    GameObject* album = nullptr;
    CanvasGroup* menu = nullptr;
    LightingManager2D* lights = nullptr;

    explicit SpecialGame(bool lightOn) : CardGame() {
        // ASSERT macros return from the function and cannot be used in a constructor, so a failed
        // load is recorded here and the building goes on.
        EXPECT_TRUE(Dialogue()
                        .LoadDatabase({{"special.json", kSpecialTalks}}, DialogueSystem::LoadOptions{false})
                        .ok);
        GameManager& g = gm();
        UIManager& ui = *scene->ui;
        lights = world.CreateObject("Lights")->AddComponent<LightingManager2D>();
        g.lightingManager = lights;
        // The lighting manager is assigned first, so the light a test asks for is set with the
        // manager in place.
        g.TurnLight(lightOn);
        GameObject* canvas = world.FindObject("Canvas");
        ui.Block = CreateUiObject(world, "Block", canvas);
        ui.Block->SetActive(false);
        album = CreateUiObject(world, "Album", canvas);
        ui.MemoryCardPanel = album;
        ui.MemoryCardObjectPanel = CreateUiObject(world, "AlbumView", album);
        GameObject* menuPanel = CreateUiObject(world, "Menu", canvas);
        menu = menuPanel->AddComponent<CanvasGroup>();
        ui.MenuPanel = menuPanel;
        ui.BottomRect = CreateUiObject(world, "BottomRect", canvas);
        // Starts switched on, so the main test can see the start switch it off and the closing
        // part bring it back.
        ui.SetBottomRect(true);

        // The event sits on the stage's parent, so switching the stage off does not switch off the
        // event itself.
        GameObject* holder = world.CreateObject("SpecialEnding");
        event = holder->AddComponent<SpeacialEndingEvent>();
        GameObject* stage = world.CreateObject("Stage", holder);
        stage->SetActive(false);
        event->EventObject = stage;
        // Figures stand at y 0 and the points below at y 1. A double found at (40, 1, 0) has
        // therefore been moved to EventStartPos, because its own place is (40, 0, 0).
        auto figure = [&](const char* name, float x) {
            GameObject* o = world.CreateObject(name, stage);
            o->transform().localPosition = {x, 0, 0};
            return o->AddComponent<Animator>();
        };
        event->EventPlayer = figure("Double", 40);
        event->OldMan = figure("OldMan", 118);
        event->OldMnaSon = figure("OldMnaSon", 119);
        event->Son = figure("Son", 122);
        event->PupOwner = figure("PupOwner", -2);
        event->LampTownMan = figure("LampTownMan", -6);
        auto point = [&](Ref<GameObject>& field, const char* name, float x) {
            field = world.CreateObject(name, stage);
            field->transform().localPosition = {x, 1, 0};
        };
        point(event->EventStartPos, "EventStartPos", 40);
        point(event->LampTownPos, "LampTownPos", 24);
        point(event->FarmStart, "FarmStart", 100);
        point(event->FarmEnd, "FarmEnd", 114);
        point(event->HugPos, "HugPos", 117);
        point(event->SonStartPos, "SonStartPos", 122);
        point(event->SonEndPos, "SonEndPos", 116);
        point(event->LamptownManInit, "LamptownManInit", -6);
        point(event->LamptownManEnd, "LamptownManEnd", 6);
        // The title is both the object's name and the conversation key, so it must match a title
        // in kSpecialTalks exactly.
        auto talk = [&](const char* title) {
            auto* trigger = world.CreateObject(title, stage)->AddComponent<ConversationTrigger>();
            trigger->conversation = title;
            return trigger;
        };
        event->LamptownDialogue = talk("pub");
        event->FarmConversation = talk("farm");
        GameObject* block = CreateUiObject(world, "EventBlock", canvas);
        // BlockOpens looks this component up and fires its event by hand, so the tests do not
        // depend on an animation playing on the block.
        block->AddComponent<DisablePanelAnimaition>();
        block->SetActive(false);
        event->EventBlock = block;
        event->CanNotPanel = CreateUiObject(world, "CanNot", canvas);
        event->CanNotPanel->SetActive(false);
        event->Ending = CreateUiObject(world, "Picture", canvas)->AddComponent<Animator>();
        event->EndingCard = CreateUiObject(world, "Card", canvas)->AddComponent<Animator>();
        event->Ending->gameObject().SetActive(false);
        event->EndingCard->gameObject().SetActive(false);
        world.Frames(1);
    }

    // The block's animation event that opens the scene.
    void BlockOpens() { event->EventBlock->GetComponent<DisablePanelAnimaition>()->EvnetStart(); }
    Vector3 DoubleAt() { return event->EventPlayer->transform().position(); }
    // Both parts are needed: a conversation must be running, and it must be the named one.
    bool Talking(const char* title) {
        return Dialogue().IsConversationActive() && Dialogue().CurrentConversation() == title;
    }
};

TEST(SpecialEnding, ItRefusesWhileTheGameIsBusyAndChangesNothing) {
    SpecialGame run(true);
    run.gm().gameStatus = Status::DO_SOMETHING;
    run.event->StartEndingEvnet();
    EXPECT_TRUE(run.event->CanNotPanel->ActiveSelf());
    EXPECT_FALSE(run.gm().isSpeacialEnding);
    // A key that was never written counts as false, so a refused start may leave the store without
    // it.
    EXPECT_FALSE(run.Store().TryGetBool("isSpeacialEnding").value_or(false));
    EXPECT_FALSE(run.event->EventObject->ActiveSelf());
    EXPECT_EQ(run.gm().gameStatus, Status::DO_SOMETHING);
    EXPECT_TRUE(run.gm().isLight);
}

TEST(SpecialEnding, ItPlaysThePubAndTheFarmThenHandsTheRoomBackAsItFoundIt) {
    // Starting lit shows that the light comes back; starting dark shows that the ending does not
    // simply switch it on.
    for (bool lightOn : {true, false}) {
        SCOPED_TRACE(lightOn);
        SpecialGame run(lightOn);
        GameManager& gm = run.gm();
        gm.GameIndex = 30;
        gm.roomPosition = Room::lampTown; // a room without a light rule
        // Compared as a whole at the end, so a change to any of the seven entries would fail the
        // test.
        gm.data.EndingList = {0, 0, 0, 0, 0, 0, 1};
        run.event->StartEndingEvnet();
        // Recorded before anything moves; the run and the endings are left alone.
        EXPECT_TRUE(gm.isSpeacialEnding);
        EXPECT_TRUE(run.Store().TryGetBool("isSpeacialEnding").value_or(false));
        EXPECT_EQ(gm.gameStatus, Status::DO_FORCE);
        EXPECT_FALSE(gm.isLight);
        EXPECT_FALSE(run.album->ActiveSelf());
        EXPECT_FALSE(run.scene->ui->BottomRect->ActiveSelf());
        EXPECT_FLOAT_EQ(run.menu->alpha, 0);
        EXPECT_FALSE(run.menu->blocksRaycasts);
        EXPECT_TRUE(run.event->EventObject->ActiveSelf());
        EXPECT_EQ(run.DoubleAt(), (Vector3{40, 1, 0}));

        // Nothing walks before the block's animation event.
        run.world.Advance(3);
        // Three seconds without the block's event must leave the double on its start point.
        EXPECT_EQ(run.DoubleAt(), (Vector3{40, 1, 0}));
        run.BlockOpens();
        run.world.Advance(2 + 3 + 0.05);
        EXPECT_FLOAT_EQ(run.DoubleAt().x, SpeacialEndingEvent::kTownWalkX);
        // From the block's event: 2 + 1 + 2 + 1 + 1 + 7 s to the pub owner's talk.
        run.world.Advance(14 - 5.05 - 0.1);
        // The clock stands at 13.9 s after the block's event, 0.1 s short of the talk; the next
        // step takes it to 14.1 s.
        EXPECT_FALSE(run.Talking("pub"));
        run.world.Advance(0.2);
        ASSERT_TRUE(run.Talking("pub"));
        EXPECT_FLOAT_EQ(run.DoubleAt().x, 0);
        run.Dialogue().Continue();
        // The test calls EndPup itself once the talk's single line is passed; the waits up to the
        // farm talk, 13 s in all, count from here.
        run.event->EndPup();
        run.world.Advance(2 + 2 + 1 + 1 + 6 + 1 + 0.1);
        ASSERT_TRUE(run.Talking("farm"));
        // This is FarmEnd, so the farm walk is over by the time the talk begins.
        EXPECT_EQ(run.DoubleAt(), (Vector3{114, 1, 0}));
        run.Dialogue().Continue();
        run.event->EndEvent();
        run.world.Advance(2 + 0.05);
        EXPECT_EQ(run.DoubleAt(), (Vector3{117, 1, 0}));
        EXPECT_FALSE(run.event->OldMan->gameObject().ActiveSelf());

        // The closing part: the picture, the card, then back to the room.
        run.world.Advance(1.5 + 6 + 1 + 2 + 5 - 0.1);
        // 2.05 s and 15.4 s make 17.45 s since EndEvent, just short of the 17.5 s at which control
        // returns. The bottom bar is already back while the status is still forced.
        EXPECT_EQ(gm.gameStatus, Status::DO_FORCE);
        EXPECT_TRUE(run.event->Ending->gameObject().ActiveSelf());
        EXPECT_TRUE(run.event->EndingCard->gameObject().ActiveSelf());
        EXPECT_TRUE(run.scene->ui->BottomRect->ActiveSelf());
        run.world.Advance(0.2);
        EXPECT_EQ(gm.gameStatus, Status::NOTING);
        EXPECT_EQ(gm.isLight, lightOn);
        EXPECT_TRUE(run.album->ActiveSelf());
        EXPECT_FLOAT_EQ(run.menu->alpha, 1);
        EXPECT_TRUE(run.menu->blocksRaycasts);
        // Control returns before the scene is cleared: the stage goes off and the event stops
        // running only within these further 2.5 s.
        run.world.Advance(1 + 1.5 + 0.1);
        EXPECT_FALSE(run.event->EventObject->ActiveSelf());
        EXPECT_FALSE(run.event->Running());
        EXPECT_EQ(gm.GameIndex, 30);
        EXPECT_EQ(gm.data.EndingList, (std::vector<int>{0, 0, 0, 0, 0, 0, 1}));
    }
}

TEST(SpecialEnding, RoomsWithARuleGetTheirLightAndTheOthersKeepTheirs) {
    struct Case {
        Room room;
        // The light before the ending starts, and the light expected after LightSetting.
        bool found, want;
    };
    // The first four rooms expect the opposite of the light they began with, so merely restoring
    // it would fail. The last two expect the same light back, once lit and once dark.
    const std::vector<Case> cases = {
        {Room::Domitory, false, true}, {Room::FarmManagerRoom_H, false, true},
        {Room::skytown, true, false},  {Room::LightHouseLadder, true, false},
        {Room::lampTown, true, true},  {Room::Chapel, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.room));
        SpecialGame run(c.found);
        run.gm().roomPosition = c.room;
        run.event->StartEndingEvnet();
        // The start has already put the light out, so a lit lampTown passes only if the earlier
        // light was remembered.
        run.event->LightSetting();
        EXPECT_EQ(run.gm().isLight, c.want);
    }
}

} // namespace
} // namespace vesk::testing
