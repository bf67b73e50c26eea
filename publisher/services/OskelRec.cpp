/*
 * Starts the publisher services when the component wakes, then runs the delayed steps that follow.
 * Awake sets up the helpers and launches two sequences: one shows the banner after 8 seconds, the
 * other calls fcm after 6. Depending on the game configuration, fcm goes through the
 * anti-addiction login or straight to TryRateStars, which counts the start and chooses between a
 * rating prompt and a promotion. The instance and the start count live in the world's context,
 * where the static methods reach them.
 */
#include "publisher/services/OskelRec.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/net/HttpLoop.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/framework/GameConsts.h"
#include "publisher/framework/XPlayerPrefs.h"
#include "publisher/framework/ZKAppState.h"
#include "publisher/framework/ZKCoreUtils.h"
#include "publisher/services/GameAdManager.h"
#include "publisher/services/SimpleWebview.h"
#include "publisher/services/ZentriksAppRate.h"
#include "publisher/services/ZentriksSystem.h"
#include "publisher/services/ZentriksTrackerMgr.h"

#include <algorithm>

namespace vesk {

namespace {

struct OskelRecState {
    Ref<OskelRec> rec;
    int app_start_times = 0;
};

} // namespace

VESK_DEFINE_COMPONENT(OskelRec, "OskelRec")

void OskelRec::Bind(ClassBuilder& b) {
    b.Field("LogON", &OskelRec::LogON);
    b.Method("ShowBanner", &OskelRec::ShowBanner);
    b.Method("DeleteAllRealName", &OskelRec::DeleteAllRealName);
    b.Method("DebugLogStart", &OskelRec::DebugLogStart);
}

OskelRec* OskelRec::Instance(World& world) {
    auto& state = world.Context<OskelRecState>();
    // The scene is searched only while no live instance is on record; later calls reuse the stored
    // reference.
    if (!state.rec) {
        if (OskelRec* found = world.FindObjectOfType<OskelRec>()) {
            state.rec = found;
        } else {
            world.log().Error("OskelRecis nothing");
            return nullptr;
        }
    }
    return state.rec.Get();
}

int OskelRec::AppStartTimes(World& world) {
    return world.Context<OskelRecState>().app_start_times;
}

void OskelRec::Awake() {
    // Instance may settle on another object. In that case this one removes itself before it starts
    // any service, so the start-up below is not run twice.
    if (Instance(world()) != this) {
        world().Destroy(&gameObject());
        return;
    }
    world().DontDestroyOnLoad(&gameObject());
    ZentriksSystem::InitAllSystem(world());
    XPlayerPrefs::Init(world());
    ZentriksAppRate::Init(world());
    ZKAppState& appState = ZKAppState::Instance(world());
    appState.Initialize();
    // The app state keeps the callback, which may fire after this component is gone, so it holds a
    // Ref and tests it.
    Ref<OskelRec> self(this);
    appState.BindEvent_OnGameIsFocused(
        [self] {
            if (self) {
                self->OnGameRefocused();
            }
        },
        "OskelRec->OnGameRefocused");
    StartSequence(BannerRoutine(this));
    GameAdManager::Instance(world()).Init();
    StartSequence(FcmRoutine(this));
    // Comes last, so LogON takes effect only after the services above have been started.
    world().log().SetEnabled(LogON);
}

Sequence OskelRec::BannerRoutine(OskelRec* self) {
    co_await Wait(8);
    self->ShowBanner();
}

Sequence OskelRec::FcmRoutine(OskelRec* self) {
    co_await Wait(6);
    self->fcm();
}

void OskelRec::ShowBanner() {
    GameAdManager::Instance(world()).ShowBanner();
}

void OskelRec::ShowOskelAd(World& world) {
    if (!ZKCoreUtils::GetGameConf(world).ShowOskelAd) {
        return;
    }
    const std::string platform(PlatformName(FrameworkContext::Of(world).device().Platform()));
    SimpleWebview::ShowWebviewInformation(world, GameConsts::BUNDLE_ID(world),
                                          ZentriksTrackerMgr::Instance(world).GetChannelID(), platform,
                                          [] {});
}

namespace {

// The kit keeps its callback for as long as it lives; this one forwards to the glue while it exists.
class KitCallback : public IAntiAddictionCallback {
public:
    explicit KitCallback(Ref<OskelRec> rec) : rec_(std::move(rec)) {}
    void onAntiAddictionResult(int resultCode, const std::string& msg) override {
        if (OskelRec* r = rec_.Get()) {
            r->onAntiAddictionResult(resultCode, msg);
        }
    }
    void onQuitGameProcess() override {
        if (OskelRec* r = rec_.Get()) {
            r->onQuitGameProcess();
        }
    }

private:
    Ref<OskelRec> rec_;
};

} // namespace

void OskelRec::fcm() {
    if (!ZKCoreUtils::GetGameConf(world()).EnableFcm) {
        StartSequence(TryRateStars(this));
        return;
    }
    AntiAddictionKit& kit = AntiAddictionKit::Instance(world());
    // An initialised kit is not given a second callback; a repeated fcm call goes on to the login
    // alone.
    if (!kit.isinitialized) {
        kit.init(GameConsts::BUNDLE_ID(world()), std::make_shared<KitCallback>(Ref<OskelRec>(this)));
    }
    Login();
}

void OskelRec::Login() {
    Ref<OskelRec> self(this);
    AntiAddictionKit::Instance(world()).Login([self](bool canPlay) {
        if (!self) {
            return;
        }
        // Only a permitted login leads on to TryRateStars. After a refusal this start is not
        // counted and neither prompt nor promotion appears.
        if (canPlay) {
            self->StartSequence(TryRateStars(self.Get()));
        } else {
            self->world().log().Warning("登陆失败");
        }
    });
}

Sequence OskelRec::TryRateStars(OskelRec* self) {
    World& world = self->world();
    // Without a connection the sequence ends before the count is touched, so offline starts do not
    // add to it.
    if (!HttpLoop::Of(world).Reachable()) {
        co_return;
    }
    co_await Wait(2);
    const int n = XPlayerPrefs::GetInt(world, kStartTimesKey, 0);
    auto& state = world.Context<OskelRecState>();
    state.app_start_times = n + 1;
    // Starts 1 and 2 show nothing, 6 and 7 ask for a rating, and the others from 3 on go to
    // ShowOskelAd. A stored 5 makes this start the sixth: the rating prompt is chosen and 6 is
    // stored.
    if (n + 1 >= 3) {
        if (n + 1 == 6 || n + 1 == 7) {
            ZentriksAppRate::ShowRateApp(world);
        } else {
            ShowOskelAd(world);
        }
    }
    // Capped only after the choice above, so the choice uses the full count while the stored one
    // stops at kMaxStartTimes.
    state.app_start_times = std::min(state.app_start_times, kMaxStartTimes);
    XPlayerPrefs::SetInt(world, kStartTimesKey, state.app_start_times);
    XPlayerPrefs::Save(world);
    world.log().Info("app start times" + std::to_string(state.app_start_times));
}

void OskelRec::OnGameRefocused() {
    ++count;
    if (count >= 2 && !isShownAd && !ZentriksAppRate::IsPCEditor(world())) {
        world().log().Info("OnGameRefocused");
        isShownAd = true;
    }
}

void OskelRec::onAntiAddictionResult(int, const std::string&) {}

void OskelRec::onQuitGameProcess() {
    if (FrameworkContext::Of(world()).device().IsAndroid()) {
        ZKCoreUtils::ExecApplicationQuit(world());
    } else {
        // No Android side to end the process: the engine quits.
        world().Quit();
    }
}

void OskelRec::DeleteAllRealName() {
    AntiAddictionKit::Instance(world()).DeleteData();
}

} // namespace vesk
