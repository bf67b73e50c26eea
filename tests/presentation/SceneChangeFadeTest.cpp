/*
 * Checks the scene-change fade from request to end: caption, blocked input, the move and chapter
 * switch at the midpoint, the release of input, and the end. Each test builds a FadeScene,
 * requests a fade through the UI manager and steps the world at 60 frames a second to chosen
 * instants. The overlay raises a midpoint and an end event; the manager hooks its own work to them
 * for one fade, and tests add handlers to observe the timing. The target position and chapter are
 * kept in the manager between request and midpoint, and some kinds of fade leave them there, so
 * several tests run two fades in a row.
 */
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteEffects.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "presentation/ChangeSceneController.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace vesk {
namespace {

using testing::TestWorld;
using Caption = languageController::SceneTextType;

// Anchors on the parent's opposite corners with a zero sizeDelta give the object exactly its
// parent's size. Chained from the canvas down, the overlay and its children all cover the whole
// screen.
GameObject* FullScreen(World& w, const std::string& name, GameObject* parent) {
    GameObject* o = CreateUiObject(w, name, parent);
    auto* rt = o->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    return o;
}

// A HUD button and the scene-change overlay over one screen, the UI manager holding the overlay,
// and a game manager with a player and two chapter roots.
struct FadeScene {
    TestWorld w;
    UIManager* ui = nullptr;
    GameManager* gm = nullptr;
    ChangeSceneController* overlay = nullptr;
    Image* background = nullptr;
    Text* caption = nullptr;
    DissolveEffect* dissolve = nullptr;
    Button* hudButton = nullptr;
    Transform* spawn = nullptr;
    Transform* otherSpawn = nullptr;
    int clicks = 0;

    FadeScene() {
        w.Context<Screen>() = {1920, 1080};
        w.BeginBuild();
        GameObject* canvas = CreateUiObject(w, "Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* view = FullScreen(w, "ScenesChangeView", canvas);
        background = view->AddComponent<Image>();
        overlay = view->AddComponent<ChangeSceneController>();
        GameObject* art = FullScreen(w, "Image", view);
        auto* artImage = art->AddComponent<Image>();
        // The art and the caption cover the screen too, so they must not catch clicks. Otherwise
        // they would go on blocking the button after the background has let go.
        artImage->raycastTarget = false;
        dissolve = art->AddComponent<DissolveEffect>();
        caption = FullScreen(w, "Text", art)->AddComponent<Text>();
        caption->raycastTarget = false;
        overlay->ChildImageList = {artImage};
        overlay->ChildTextList = {caption};
        // Hidden until a request shows it; Running reads this same flag.
        view->SetActive(false);
        // A later sibling, so drawn over the overlay until the overlay brings itself to the front.
        GameObject* buttonObject = CreateUiObject(w, "Menu", canvas);
        auto* rt = buttonObject->GetComponent<RectTransform>();
        // Both anchors on one corner, so sizeDelta is the actual size and the position counts from
        // that corner. The button lies well inside the 1920 by 1080 screen and therefore under the
        // overlay.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = {200, 100};
        rt->SetAnchoredPosition({500, 500});
        buttonObject->AddComponent<Image>();
        hudButton = buttonObject->AddComponent<Button>();
        // The listener captures `this`, so a FadeScene must stay where it was built; a copy's
        // button would still count on the original.
        hudButton->onClick->AddListener([this] { clicks++; });

        GameObject* managers = w.CreateObject("Managers");
        gm = managers->AddComponent<GameManager>();
        gm->Player = w.CreateObject("Player");
        for (const char* part : {"Part0", "Part1"}) {
            gm->PartList.emplace_back(w.CreateObject(part));
        }
        // The two spawns differ from each other and from the player's start, so a position shows
        // which request moved the player.
        spawn = &w.CreateObject("Spawn")->transform();
        spawn->localPosition = {12, -3, 0};
        otherSpawn = &w.CreateObject("OtherSpawn")->transform();
        otherSpawn->localPosition = {-40, 0, 0};
        managers->AddComponent<languageController>();
        ui = w.CreateObject("UI")->AddComponent<UIManager>();
        ui->ScenesChangeView = view;
        ui->SteelDoorkeeper = w.CreateObject("SteelDoorkeeper");
        ui->SaveUI = w.CreateObject("SaveUI");
        ui->SaveUI->SetActive(false);
        w.EndBuild();
        w.Frames(1);
        // Rows of the language table name themselves, so captions can be told apart.
        auto& rows = languageController::Instance()->LanguageList;
        // Replaced after the first frame, so nothing loaded at start-up remains. The 400 rows
        // cover the highest caption checked here, row 317.
        rows.clear();
        for (int i = 0; i < 400; ++i) {
            rows.push_back("row " + std::to_string(i));
        }
        // Puts the player and the chapter in a known state whatever the first frame did: at the
        // origin, with Part0 shown.
        gm->Player->transform().localPosition = {0, 0, 0};
        gm->SetPart(0);
    }

    bool Running() const { return ui->ScenesChangeView->ActiveSelf(); }
    // Frames from a request until `fired` turns true (-1: not within 10 s).
    template <typename F>
    int FramesUntil(F&& fired) {
        for (int frame = 1; frame <= 600; ++frame) {
            w.Frames(1);
            if (fired()) {
                return frame;
            }
        }
        return -1;
    }
};

// Follows one fade through its default timeline: request at 0 s, a second request at 0.5 s,
// midpoint at 1.5 s, input released at 2.5 s and end at 3.5 s. Checks sit one frame before and
// exactly on the midpoint and the end, so a shift of a single frame fails.
TEST(SceneChangeFade, StandardFadeRunsItsTimelineOnceAndDropsASecondRequest) {
    FadeScene s;
    s.ui->SetScenesChangeViewEnable(Caption::Warehouse, s.spawn, 1);
    // Subscribed after the manager's pair, so these run after it.
    int midpoints = 0, ends = 0;
    Vector3 playerAtMidpoint;
    s.overlay->OnCompleteChangeHandler.Add([&] {
        midpoints++;
        playerAtMidpoint = s.gm->Player->transform().position();
    });
    s.overlay->OnCompleteChangeEndHandler.Add([&] { ends++; });
    EXPECT_TRUE(s.Running());
    EXPECT_EQ(s.caption->text, "row 285");
    // Hidden from the request on and shown again by the midpoint.
    EXPECT_FALSE(s.ui->SteelDoorkeeper->ActiveSelf());
    EXPECT_TRUE(s.background->raycastTarget);
    EXPECT_EQ(s.overlay->gameObject().SiblingIndex(), 1); // in front of the HUD

    s.w.Advance(0.5);
    // Differs from the running request in caption, target and chapter, so anything it managed to
    // overwrite shows in the checks below.
    s.ui->SetScenesChangeViewEnable(Caption::LampTown, s.otherSpawn, 0);
    EXPECT_TRUE(s.w.log().Contains("request dropped"));
    EXPECT_EQ(s.caption->text, "row 285");
    EXPECT_EQ(s.ui->nextPos.Get(), s.spawn);
    EXPECT_EQ(s.ui->m_PartPosition, 1);

    // 30 frames have passed and this adds 59, which makes 89, one short of the midpoint at frame
    // 90. The screen is already fully black, so the move will not be seen.
    s.w.Advance(1.0 - 1.0 / 60);
    EXPECT_EQ(midpoints, 0);
    EXPECT_EQ(s.background->color, Color::black());
    s.w.Frames(1); // 1.5 s
    EXPECT_EQ(midpoints, 1);
    // The standard midpoint ran first: player at the spawn, chapter switched, both cleared.
    EXPECT_EQ(playerAtMidpoint, (Vector3{12, -3, 0}));
    EXPECT_TRUE(s.gm->PartList[1]->ActiveSelf());
    EXPECT_FALSE(s.gm->PartList[0]->ActiveSelf());
    // Null and -1 mean that no target is stored. Clearing them keeps a later request without a
    // target from repeating this move.
    EXPECT_EQ(s.ui->nextPos.Get(), nullptr);
    EXPECT_EQ(s.ui->m_PartPosition, -1);
    EXPECT_TRUE(s.ui->SteelDoorkeeper->ActiveSelf());

    s.w.Advance(0.9); // 2.4 s
    // At 2.4 s the background is still a raycast target in front of the button, so the click does
    // not reach it.
    EXPECT_FALSE(s.w.Context<EventSystem>().Click(*s.hudButton));
    s.w.Advance(0.2); // 2.6 s
    // At 2.6 s the background has let go although the overlay is still visible. One counted click
    // also proves that the earlier one never arrived.
    EXPECT_TRUE(s.w.Context<EventSystem>().Click(*s.hudButton));
    EXPECT_EQ(s.clicks, 1);
    EXPECT_TRUE(s.Running());

    s.w.Advance(0.9 - 1.0 / 60);
    EXPECT_EQ(ends, 0);
    s.w.Frames(1); // 3.5 s
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(s.Running());
    EXPECT_EQ(s.background->color, Color::clear());
    EXPECT_FLOAT_EQ(s.dissolve->amount, 1);

    s.w.Advance(4);
    EXPECT_EQ(midpoints, 1);
    EXPECT_EQ(ends, 1);
    // Only the two test handlers are left: the manager's pair served this one fade.
    EXPECT_EQ(s.overlay->OnCompleteChangeHandler.Count(), 1u);
    // Had the manager's handlers stayed subscribed, each further fade would run their work once
    // more than the last.
    EXPECT_EQ(s.overlay->OnCompleteChangeEndHandler.Count(), 1u);
}

// With times in seconds, the midpoint falls at StartDelay + endDelay, the release waitTime after
// it, and the end BackgroundChangeSpeed after the midpoint. For the second row that is 0.75 s or
// frame 45, then 1.25 s or frame 75, and 1.75 s or frame 105.
TEST(SceneChangeFade, MidpointReleaseAndEndFollowTheOverlayTimings) {
    struct Case {
        const char* name;
        float startDelay, endDelay, waitTime, backgroundChangeSpeed;
        int midpoint, release, end; // frames after the request; -1 never
    };
    // In the last row the release would be due at 1.5 + 3 = 4.5 s, but the overlay is hidden at
    // 2.5 s, frame 150, so it never comes.
    const Case cases[] = {
        {"defaults", 1, 0.5f, 1, 2, 90, 150, 210},
        {"scene values", 0.5f, 0.25f, 0.5f, 1, 45, 75, 105},
        {"hidden before the release is due", 1, 0.5f, 3, 1, 90, -1, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FadeScene s;
        // Set before the request, which starts the timeline.
        s.overlay->StartDelay = c.startDelay;
        s.overlay->endDelay = c.endDelay;
        s.overlay->waitTime = c.waitTime;
        s.overlay->BackgroundChangeSpeed = c.backgroundChangeSpeed;
        bool mid = false, end = false;
        s.overlay->OnCompleteChangeHandler.Add([&] { mid = true; });
        s.overlay->OnCompleteChangeEndHandler.Add([&] { end = true; });
        s.ui->SetScenesChangeViewEnable(Caption::Warehouse);
        int frame = 0, midFrame = -1, releaseFrame = -1, endFrame = -1;
        // Stops once all three moments are seen, or after 600 frames. The row without a release
        // runs the full 600, which shows that it does not come late either.
        while (frame < 600 && (midFrame < 0 || releaseFrame < 0 || endFrame < 0)) {
            s.w.Frames(1);
            frame++;
            if (mid && midFrame < 0) {
                midFrame = frame;
            }
            // The request leaves this flag true, so the first false seen is the release.
            if (!s.background->raycastTarget && releaseFrame < 0) {
                releaseFrame = frame;
            }
            if (end && endFrame < 0) {
                endFrame = frame;
                EXPECT_FALSE(s.Running());
            }
        }
        EXPECT_EQ(midFrame, c.midpoint);
        EXPECT_EQ(releaseFrame, c.release);
        EXPECT_EQ(endFrame, c.end);
    }
}

TEST(SceneChangeFade, CaptionOnlyAfterAStandardFadeNeitherMovesNorSwitches) {
    FadeScene s;
    s.ui->SetScenesChangeViewEnable(Caption::Warehouse, s.spawn, 1);
    s.w.Advance(4);
    ASSERT_FALSE(s.Running());
    // Neither the first fade's target nor its chapter, so a repeat of that fade would be noticed.
    s.gm->Player->transform().localPosition = {3, 0, 0};
    s.gm->SetPart(0);

    // Names no target and no chapter, and the first fade's midpoint has cleared the stored ones,
    // so only the caption is shown.
    s.ui->SetScenesChangeViewEnable(Caption::sea);
    s.w.Advance(4);
    EXPECT_EQ(s.gm->Player->transform().position(), (Vector3{3, 0, 0}));
    EXPECT_TRUE(s.gm->PartList[0]->ActiveSelf());
    EXPECT_FALSE(s.gm->PartList[1]->ActiveSelf());
}

TEST(SceneChangeFade, SavedNoticeFollowsEveryFadeButTheFirstAfterLoading) {
    FadeScene s;
    struct Step {
        bool saveInit;
        bool noticeShown;
    };
    // The first fade is the start-up restore's: its notice is dropped.
    for (Step step : {Step{true, false}, Step{false, false}, Step{true, true}}) {
        // Hides the notice of the previous step. The scene itself is shared by all steps, because
        // the drop happens once: the same flag shows nothing in the first step and the notice in
        // the third.
        s.ui->SaveUI->SetActive(false);
        s.gm->saveInit = step.saveInit;
        s.ui->SetScenesChangeViewEnable(Caption::Warehouse, s.spawn, 1);
        s.w.Advance(3.5);
        EXPECT_EQ(s.ui->SaveUI->ActiveSelf(), step.noticeShown);
        // The flag is used up by the fade even when its notice was dropped.
        EXPECT_FALSE(s.gm->saveInit);
    }
}

TEST(SceneChangeFade, ShipEventFadesRaiseTheirEventsOnceEachAndKeepTheSpawn) {
    FadeScene s;
    int midpoints = 0, ends = 0;
    s.ui->OnCompleteEventChangeHandler.Add([&] { midpoints++; });
    s.ui->OnCompleteEventChangeEndHandler.Add([&] { ends++; });
    s.ui->Part0Effect = s.w.CreateObject("Part0Effect");
    s.gm->roomPosition = GameManager::RoomPosition::ship;
    // The handlers above are added once and stay for both fades, so the counts must equal the
    // number of the fade. Internal handlers left over from the first fade would push the second
    // count too high.
    for (int fade = 1; fade <= 2; ++fade) {
        s.ui->SetScenesChangeViewEnable_ShipEvent(Caption::shipEvent, s.spawn);
        s.w.Advance(1.5);
        EXPECT_EQ(midpoints, fade);
        EXPECT_EQ(ends, fade - 1);
        s.w.Advance(2);
        EXPECT_EQ(ends, fade);
    }
    EXPECT_EQ(s.gm->Player->transform().position(), (Vector3{12, -3, 0}));
    EXPECT_FALSE(s.ui->Part0Effect->ActiveSelf());
    EXPECT_EQ(s.ui->shownPosition, GameManager::RoomPosition::ship);
    // This pair leaves the spawn point stored and the chapter alone.
    EXPECT_EQ(s.ui->nextPos.Get(), s.spawn);
    EXPECT_TRUE(s.gm->PartList[0]->ActiveSelf());
}

TEST(SceneChangeFade, DoctorFadeKeepsItsDoctorEvenWhenDroppedAndLeavesTheSpawnStored) {
    FadeScene s;
    GameObject* doctor = s.w.CreateObject("Doctor");
    GameObject* otherDoctor = s.w.CreateObject("OtherDoctor");
    s.gm->FactoryDoctor = s.w.CreateObject("FactoryDoctor");
    s.gm->FactoryDoctor->SetActive(false);
    s.ui->SetScenesChangeViewEnable_DoctorEvent(Caption::doctor, s.spawn, 1, doctor);
    // Dropped as a fade, since the first is still running, yet the doctor is stored before that
    // check. Caption, target and chapter stay those of the first request.
    s.ui->SetScenesChangeViewEnable_DoctorEvent(Caption::Warehouse, s.otherSpawn, 0, otherDoctor);
    EXPECT_EQ(s.ui->DoctorObject.Get(), otherDoctor);
    EXPECT_EQ(s.caption->text, "row 317"); // the first request's caption
    s.w.Advance(1.5);
    EXPECT_TRUE(s.gm->FactoryDoctor->ActiveSelf());
    EXPECT_EQ(s.gm->roomPosition, GameManager::RoomPosition::machineroom);
    EXPECT_EQ(s.ui->nextPos.Get(), s.spawn);
    EXPECT_EQ(s.ui->m_PartPosition, 1);
    // Chapter 1 was requested, but this midpoint does not switch; the number stays stored in
    // m_PartPosition.
    EXPECT_TRUE(s.gm->PartList[0]->ActiveSelf());

    // The next standard fade consumes what the doctor fade stored.
    s.w.Advance(2);
    // Names no target itself, so the move to (12, -3, 0) and the switch to chapter 1 can only come
    // from the first doctor request. It is made 3.5 s after that one, as an earlier request would
    // be dropped.
    s.ui->SetScenesChangeViewEnable(Caption::machineroom);
    s.w.Advance(1.5);
    EXPECT_EQ(s.gm->Player->transform().position(), (Vector3{12, -3, 0}));
    EXPECT_TRUE(s.gm->PartList[1]->ActiveSelf());
}

} // namespace
} // namespace vesk
