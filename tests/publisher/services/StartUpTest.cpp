/*
 * Runs the whole start-up sequence on simulated time: a start-up component initialises ads, waits,
 * counts the launch, and from that count picks nothing, a rating prompt or a promotion panel. The
 * panel fetches a list and its pictures over a scripted transport, so replies, failures and
 * timings are fixed by each test. The fixture's Boot builds the world in a set order, with
 * transport, prefabs and stored count in place before the start-up object exists. The last tests
 * check link filtering and picture size arithmetic without booting anything.
 */
#include "platform/device/Clock.h"
#include "platform/net/HttpLoop.h"
#include "platform/net/ScriptedTransport.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "publisher/framework/XPlayerPrefs.h"
#include "publisher/services/GameAdManager.h"
#include "publisher/services/OskelRec.h"
#include "publisher/services/SimpleWebview.h"
#include "tests/publisher/PublisherTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vesk {
namespace {

using vesk::testing::PublisherWorld;

// The trailing star stands for the rest of the address, so one script entry matches the list
// request whatever its query holds.
const std::string kList = "https://promo.test/ads/*";

// A PNG header of the given size (the panel reads no more of a picture).
std::string Png(uint32_t w, uint32_t h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    // The explicit length 8 is needed because the literal begins with zero bytes; without it the
    // string would come out empty.
    b += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {w, h}) {
        // Writes the number with its highest byte first, as PNG requires: 1000 becomes 00 00 03
        // E8.
        for (int s = 24; s >= 0; s -= 8) {
            b += static_cast<char>((v >> s) & 0xFF);
        }
    }
    return b + std::string(5, '\0');
}

// The packaged panel layout, as the scene's prefab has it.
void RegisterPanel(World& world) {
    for (const char* name : {"WebviewPanel_landscape", "WebviewPanel_portrait"}) {
        // Both orientations register the same builder, and the root is named WebviewPanel either
        // way, so lookups by that name work whichever prefab is chosen.
        world.RegisterPrefab(name, [](World& w, GameObject* parent) {
            w.BeginBuild();
            GameObject* root = w.CreateObject("WebviewPanel", parent);
            GameObject* items = w.CreateObject("Items", root);
            GameObject* sample = w.CreateObject("ItemSample", items);
            sample->AddComponent<RectTransform>();
            GViewButton* tile = sample->AddComponent<GViewButton>();
            // The sample is a template for tiles and stays hidden; the tiles made from the list
            // are what the tests inspect.
            sample->SetActive(false);
            GameObject* close = w.CreateObject("CloseButton", root);
            Button* button = close->AddComponent<Button>();
            SimpleWebview* view = root->AddComponent<SimpleWebview>();
            // These three references are what the prefab would supply. They are filled in before
            // EndBuild, so the panel is complete when the build closes.
            view->CloseButton = button;
            view->ItemSample = tile;
            view->ItemContents = items;
            w.EndBuild();
            return root;
        });
    }
}

class StartUp : public ::testing::Test {
protected:
    // Starts a fresh world, and may be called several times in one test. A stored count of 0
    // writes no key at all, which stands for a first launch.
    void Boot(const std::string& fixture, PlatformKind platform, int storedCount) {
        world = std::make_unique<PublisherWorld>(fixture, platform);
        auto transport = std::make_unique<ScriptedTransport>(clock);
        // The pointer is taken before ownership moves to the HTTP loop. It is valid only as long
        // as the current world, so Boot renews it each time.
        http = transport.get();
        world->Context<HttpLoop>().UseTransport(std::move(transport));
        RegisterPanel(*world);
        if (storedCount > 0) {
            XPlayerPrefs::SetInt(*world, "APPSTART_TIMES", storedCount);
        }
        world->BeginBuild();
        world->CreateObject("OskelRec")->AddComponent<OskelRec>()->LogON = true;
        world->EndBuild();
    }
    bool PanelOpen() const { return world->FindObject("WebviewPanel") != nullptr; }
    // Opened at some point (the holder stays after the panel closed).
    bool PanelOpened() const { return world->FindObject("ZKWebviewInformation") != nullptr; }

    // Declared before the world on purpose: members are destroyed in reverse order, so the world
    // and the transport built on this clock go first.
    ManualClock clock;
    ScriptedTransport* http = nullptr;
    std::unique_ptr<PublisherWorld> world;
};

// The count is raised 2 s after the step at 6 s, thus at 8 s, the same moment as the banner. At
// 7.95 s neither has happened, at 8.05 s both have. The new count must also be in the prefs store,
// since the next launch reads it from there.
TEST_F(StartUp, TheBannerComesAt8SecondsAndTheStartIsCounted2SecondsAfterThe6SecondStep) {
    Boot("startup", PlatformKind::Desktop, 0);
    EXPECT_TRUE(world->log().Contains("GameAdManager init"));
    world->Advance(7.95);
    EXPECT_FALSE(world->log().Contains("[GameAdManager]Show Banner ad"));
    EXPECT_EQ(OskelRec::AppStartTimes(*world), 0);
    world->Advance(0.1);
    EXPECT_TRUE(world->log().Contains("[GameAdManager]Show Banner ad"));
    EXPECT_EQ(OskelRec::AppStartTimes(*world), 1);
    EXPECT_EQ(XPlayerPrefs::GetInt(*world, "APPSTART_TIMES"), 1);
    EXPECT_TRUE(XPlayerPrefs::MemoryFile(*world).has_value());
    EXPECT_TRUE(world->log().Contains("app start times1"));
    // The delays are game time: a paused game waits.
    Boot("startup", PlatformKind::Desktop, 0);
    world->time().timeScale = 0;
    world->Advance(20);
    EXPECT_EQ(OskelRec::AppStartTimes(*world), 0);
}

// The count is raised first and the choice made on the new value: in these cases 6 and 7 ask for a
// rating, while 3, 5, 8 and 100 open the panel. A stored 100 stays 100, so the counter stops there
// and the panel keeps coming.
TEST_F(StartUp, TheStartCountChoosesBetweenNothingTheRatingPromptAndThePromotionPanel) {
    struct Case {
        int stored;
        int counted;
        bool rating;
        bool panel;
    };
    const Case cases[] = {{0, 1, false, false}, {1, 2, false, false},   {2, 3, false, true},
                          {4, 5, false, true},  {5, 6, true, false},    {6, 7, true, false},
                          {7, 8, false, true},  {99, 100, false, true}, {100, 100, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        Boot("startup", PlatformKind::Android, c.stored);
        world->Advance(8.1);
        EXPECT_EQ(XPlayerPrefs::GetInt(*world, "APPSTART_TIMES"), c.counted);
        EXPECT_EQ(world->log().Contains("Show RateApp"), c.rating);
        // Asks whether the panel was opened at some point rather than whether it is open now,
        // because no list reply is scripted here to keep it filled.
        EXPECT_EQ(PanelOpened(), c.panel);
    }
}

TEST_F(StartUp, WithoutNetworkOrWithThePanelSwitchedOffNothingShows) {
    Boot("startup", PlatformKind::Desktop, 3);
    HttpLoop::Of(*world).SetReachable(false);
    world->Advance(9);
    // Without network the launch is not even counted and stays at 3. With just the panel switched
    // off, below, counting goes on and gives 4.
    EXPECT_EQ(XPlayerPrefs::GetInt(*world, "APPSTART_TIMES"), 3);
    EXPECT_FALSE(PanelOpen());

    Boot("no-promo", PlatformKind::Desktop, 3);
    world->Advance(9);
    EXPECT_EQ(XPlayerPrefs::GetInt(*world, "APPSTART_TIMES"), 4);
    EXPECT_FALSE(PanelOpen());
}

// With this fixture the step at 6 s starts the kit instead of counting directly. The kit is
// untouched at 5.9 s, initialised at 6.1 s, and the count follows 2 s later, so its answer must
// lead back into the normal sequence.
TEST_F(StartUp, WithTheKitEnabledTheKitLogsInFirstAndItsAnswerLetsTheStepRun) {
    Boot("only-fcm", PlatformKind::Desktop, 0);
    // Outside the home region the kit lets play go on without asking its service.
    AntiAddictionKit::Instance(*world).setForeign(true);
    world->Advance(5.9);
    EXPECT_FALSE(AntiAddictionKit::Instance(*world).isinitialized);
    world->Advance(0.2);
    EXPECT_TRUE(AntiAddictionKit::Instance(*world).isinitialized);
    world->Advance(2);
    EXPECT_EQ(XPlayerPrefs::GetInt(*world, "APPSTART_TIMES"), 1);
}

// If the duplicate had scheduled its own steps, ads would be initialised twice and one launch
// would count as two. Both counts staying at 1 shows it withdraws before doing either.
TEST_F(StartUp, ASecondStartUpObjectDestroysItselfAndSchedulesNothing) {
    Boot("startup", PlatformKind::Desktop, 0);
    world->CreateObject("OskelRec")->AddComponent<OskelRec>();
    world->Frames(1);
    EXPECT_EQ(world->FindObjects("OskelRec").size(), 1u);
    world->Advance(9);
    EXPECT_EQ(world->log().Count("GameAdManager init"), 1u);
    EXPECT_EQ(XPlayerPrefs::GetInt(*world, "APPSTART_TIMES"), 1);
}

TEST_F(StartUp, ThePanelShowsTheListClosesOnlyAfterItOpenedAndOpensSafeLinksOnce) {
    Boot("startup", PlatformKind::Desktop, 2);
    // The list ends in a semicolon and a line break after the JSON, which the reader must
    // tolerate. Its three entries are an openable link with a mixed-case scheme, a link whose
    // scheme is not allowed, and one whose picture is too large.
    http->ScriptGet(
        kList,
        ScriptedReply::Ok(R"({"Items":[{"Link":"HTTPS://Store.test/App","Image":"https://img.test/a.png"},)"
                          R"({"Link":"ftp://x.test/","Image":"https://img.test/b.png"},)"
                          R"({"Link":"https://big.test/","Image":"https://img.test/huge.png"}]};)"
                          "\r\n"));
    http->ScriptGet("https://img.test/a.png", ScriptedReply::Ok(Png(1000, 500)));
    http->ScriptGet("https://img.test/b.png", ScriptedReply::Ok(Png(400, 4000)));
    http->ScriptGet("https://img.test/huge.png", ScriptedReply::Ok(Png(100000, 100000)));
    // The stored count of 2 becomes 3 at 8 s, which opens the panel; the few frames after that let
    // the list arrive and the tiles be made.
    world->Advance(8.05);
    ASSERT_TRUE(PanelOpen());
    world->Frames(3);
    auto* view = world->FindObject("WebviewPanel")->GetComponent<SimpleWebview>();
    ASSERT_EQ(view->Tiles().size(), 3u);
    EXPECT_NE(view->LoadedUrl().find("/ads/?p=android&b=org.vesk.game&f=json&v=2&c=oskel8"),
              std::string::npos);
    EXPECT_EQ(view->Tiles()[0]->gameObject().name(), "[WebBtn]HTTPS://Store.test/App");
    // Too early: the close button does nothing in the first 0.2 s.
    view->CloseButton->onClick->Invoke(*world);
    EXPECT_TRUE(PanelOpen());
    world->Advance(0.25);
    GViewButton& store = *view->Tiles()[0];
    EXPECT_TRUE(store.gameObject().ActiveSelf());
    // Heights keep the picture's proportions at a width of 800: 1000 by 500 gives 400, and 400 by
    // 4000 gives 8000.
    EXPECT_EQ(store.GetComponent<RectTransform>()->sizeDelta.y, 400);
    EXPECT_EQ(view->Tiles()[1]->GetComponent<RectTransform>()->sizeDelta.y, 8000);
    EXPECT_FALSE(view->Tiles()[2]->gameObject().ActiveSelf()); // over the picture caps: skipped
    // Three clicks 0.3 s apart open the link twice, so one of them is swallowed as following too
    // closely. The click on the second tile adds nothing because ftp is not an openable scheme.
    // The link is passed on as written, capitals included.
    store.Click();
    world->Advance(0.3);
    store.Click();
    world->Advance(0.3);
    store.Click();
    view->Tiles()[1]->Click();
    EXPECT_EQ(world->device().OpenedUrls(),
              (std::vector<std::string>{"HTTPS://Store.test/App", "HTTPS://Store.test/App"}));
    view->CloseButton->onClick->Invoke(*world);
    world->Frames(1);
    EXPECT_FALSE(PanelOpen());
    EXPECT_NE(world->FindObject("ZKWebviewInformation"), nullptr);
    // Covers the list request as well as the picture requests: each one must be marked as limited
    // to https.
    for (const HttpRequest& r : http->Requests()) {
        EXPECT_TRUE(r.httpsOnly) << r.url;
    }
}

// A list without entries and a body that is not valid JSON are treated alike: the panel closes and
// the address is logged as unreachable. A connection timeout also closes it but logs its own
// message.
TEST_F(StartUp, AnEmptyOrBrokenListClosesThePanelAtOnce) {
    for (const char* body : {R"({"Items":[]})", "<html></html>", "{\"Items\": [}"}) {
        SCOPED_TRACE(body);
        Boot("startup", PlatformKind::Desktop, 2);
        http->ScriptGet(kList, ScriptedReply::Ok(body));
        world->Advance(8.05);
        world->Frames(3);
        EXPECT_FALSE(PanelOpen());
        EXPECT_TRUE(world->log().Contains("Url is not reachable https://promo.test/ads/?p=android"));
    }
    Boot("startup", PlatformKind::Desktop, 2);
    http->ScriptGet(kList, ScriptedReply::Fail(HttpError::ConnectTimeout));
    world->Advance(8.05);
    world->Frames(3);
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(world->log().Contains("Connection Timed Out!"));
}

TEST_F(StartUp, TheAdConfigurationRequestTakesTheRateAndIntervalThatParse) {
    Boot("startup", PlatformKind::Desktop, 0);
    // Two replies for the same address are used in order, the first by the first fetch and the
    // timeout by the second. In the first, the rate "3" parses although it is a string, while the
    // interval "x" does not, so it is logged as -1 and no key is written.
    http->ScriptGet(kList,
                    ScriptedReply::Ok(R"({"Items":[],"cfg_show_rate":"3","inst_interval":"x","fcm":false})"));
    http->ScriptGet(kList, ScriptedReply::Fail(HttpError::Timeout));
    GameAdManager& ads = GameAdManager::Instance(*world);
    ads.FetchAdConfig();
    world->Frames(2);
    EXPECT_EQ(GameAdManager::InstCounter(), 3);
    EXPECT_FALSE(ads.Fcm());
    EXPECT_FALSE(XPlayerPrefs::HasKey(*world, "inst_interval"));
    EXPECT_TRUE(world->log().Contains("[FetchAdConfig] fetch adc info, inst count :3, inst interval :-1"));
    // The counter is static and outlives the world, so it is set again here; otherwise the fetched
    // 3 would carry over into later tests.
    GameAdManager::mDefaultInstCounter = 5;
    ads.FetchAdConfig();
    world->Frames(2);
    EXPECT_TRUE(world->log().Contains("[FetchAdConfig] ERROR Processing the request Timed Out!"));
    // The interval from the prefs store (60 s when none) on unscaled time, counted from start-up.
    EXPECT_FALSE(ads.CheckInterstitialTime());
    world->Advance(61);
    // A true answer restarts the interval and a false one does not. After this call 30 s are too
    // few, and 31 s more make 61 since the last true, which is past 60 again.
    EXPECT_TRUE(ads.CheckInterstitialTime());
    world->Advance(30);
    EXPECT_FALSE(ads.CheckInterstitialTime());
    world->Advance(31);
    EXPECT_TRUE(ads.CheckInterstitialTime());
}

// Links are matched against a list of allowed schemes at the very start of the text, ignoring
// case. A leading space, an empty string or an unlisted scheme is therefore refused, and a new
// store link needs its scheme added to the list.
TEST(GViewButton, OnlyListedSchemesOpenWhateverTheirCase) {
    for (const char* ok :
         {"http://a", "HTTPS://a", "market://details?id=x", "itms-apps://a", "itms://a", "weixin://a"}) {
        EXPECT_TRUE(GViewButton::IsOpenableLink(ok)) << ok;
    }
    for (const char* no :
         {"ftp://a", "javascript:alert(1)", "file:///etc/passwd", "", " https://a", "intent://a"}) {
        EXPECT_FALSE(GViewButton::IsOpenableLink(no)) << no;
    }
}

TEST(OskelAdAdc, PictureSizesAndTileHeightsAreReadWithoutOverflow) {
    // A width of 0 gives height 0 instead of a division by zero.
    EXPECT_EQ(OskelAdAdc::TileHeight(0, 500, 800), 0);
    EXPECT_EQ(OskelAdAdc::TileHeight(1000, 500, 800), 400);
    // The exact result would be 800 times the largest int, so it is held at that largest value
    // instead of wrapping to a negative height.
    EXPECT_EQ(OskelAdAdc::TileHeight(1, 0x7FFFFFFF, 800), 0x7FFFFFFF);
    const std::string png = Png(1000, 500);
    auto size =
        OskelAdAdc::ReadPictureSize(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 1000);
    const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF,
                            0xC0, 0x00, 0x0B, 0x08, 0x01, 0x2C, 0x02, 0x58};
    // JPEG sizes sit behind other segments, so the reader has to step over one before it finds 600
    // by 300.
    size = OskelAdAdc::ReadPictureSize(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 600);
    EXPECT_EQ(size->height, 300);
    const uint8_t junk[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x00};
    // The junk starts with the same four bytes as the picture above but ends without a size, so
    // the reader must stop and return nothing.
    EXPECT_FALSE(OskelAdAdc::ReadPictureSize(junk));
}

} // namespace
} // namespace vesk
