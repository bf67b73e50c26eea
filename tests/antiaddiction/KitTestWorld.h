/*
 * Runs the kit inside a test world against a service on the loopback address, with time under the
 * test's control. Constructing KitWorld installs the platform, the kit's classes and its canvas
 * prefab and sets the clock to noon; a test then calls PointAt with a service address, Init, and
 * drives the kit by frames and taps. Run and RunUntil advance the wall clock and the frames
 * together, so time-of-day rules and timers agree. RunUntil also sleeps in real time, because
 * replies arrive over a real socket. What the kit reports back collects in the host and login
 * records.
 */
#pragma once

#include "antiaddiction/AAKRoot.h"
#include "antiaddiction/AntiAddictionKit.h"
#include "antiaddiction/HttpService.h"
#include "antiaddiction/LimitTipDialog.h"
#include "platform/Platform.h"
#include "platform/engine/GameObject.h"
#include "platform/scene/ContentLoader.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "publisher/framework/FrameworkContext.h"
#include "support/ContentErrorText.h"
#include "support/TestWorld.h"
#include "support/kit-service/KitService.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vesk::testing {

inline std::filesystem::path KitFixture(const std::string& name) {
    return std::filesystem::path(VESK_TEST_FIXTURES) / "antiaddiction" / name;
}

// Certificate and key are switched together, because a TLS server needs the private key that
// matches its certificate.
inline KitService::Options ServiceOptions(bool trusted = true) {
    KitService::Options o;
    o.certFile = KitFixture(trusted ? "tls/server.pem" : "tls/rogue.pem").string();
    o.keyFile = KitFixture(trusted ? "tls/server-key.pem" : "tls/rogue-key.pem").string();
    return o;
}

// A loopback port bound but not listening: connecting to it is refused at once.
class RefusingPort {
public:
    // The zeroed address asks for port 0, which makes the system pick a free one, and getsockname
    // then tells which. If a step fails, port_ stays 0.
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(addr);
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length) == 0) {
            port_ = ntohs(addr.sin_port);
        }
    }
    // The socket stays open for the object's whole life, which keeps the port taken so that no
    // other program can start listening on it.
    ~RefusingPort() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would share the descriptor and close it twice.
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/api/fcm/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// The host as the tests see it: what the kit called.
struct HostRecord final : IAntiAddictionCallback {
    int quits = 0;
    void onAntiAddictionResult(int, const std::string&) override {}
    void onQuitGameProcess() override { ++quits; }
};

struct LoginRecord {
    std::vector<LoginResponseData> responses;
    std::vector<std::string> fails;
    // The callbacks hold a pointer to this record, so it must outlive the listener and must not
    // move while the listener is in use.
    std::shared_ptr<SrvLoginListener> Listener() {
        auto l = std::make_shared<SrvLoginListener>();
        l->m_onResponse = [this](const LoginResponseData& d) { responses.push_back(d); };
        l->m_onFail = [this](const std::string& m) { fails.push_back(m); };
        return l;
    }
    // Responses and failures are added up, so a test can wait for an answer of either kind or
    // check that it came just once.
    size_t Calls() const { return responses.size() + fails.size(); }
};

// 2026-12-27 is a Sunday; the device sits at UTC+8, as the home region does.
constexpr int kZone = 8 * 3600;
// The clock made here is just a converter; the world's own clock is not touched. With the zone at
// UTC+8, LocalTime(12, 0, 0) is 04:00:00 UTC on the 27th.
inline int64_t LocalTime(int hour, int minute, int second, int day = 27) {
    WallClock clock;
    clock.SetTimeZone(kZone);
    return clock.FromLocal(CivilTime{2026, 12, day, hour, minute, second, 0});
}

// A world with the platform, the kit's classes and canvas, a frozen wall clock in a pinned zone
// that moves with the frames, and the kit pointed at a loopback service.
class KitWorld : public TestWorld {
public:
    KitWorld() {
        InstallPlatform(*this);
        RegisterKitClasses(classes());
        ContentErrors errors;
        const auto prefab = std::filesystem::path(VESK_DATA_DIR) / "prefabs" / "AAKCanvas.json";
        // An ASSERT would return from the function, which a constructor does not allow, so a
        // broken prefab is reported and construction goes on.
        EXPECT_TRUE(RegisterPrefabFile(*this, "AAKCanvas", {prefab, "AAKCanvas.json"}, errors))
            << Describe(errors);
        clock().SetTimeZone(kZone);
        clock().SetNow(static_cast<double>(LocalTime(12, 0, 0)));
    }

    WallClock& clock() { return FrameworkContext::Of(*this).device().WallTime(); }
    AntiAddictionKit& kit() { return AntiAddictionKit::Instance(*this); }
    AntiAddictionCore& core() { return AntiAddictionCore::getInstance(*this); }

    // The settings are replaced as a whole: fields not set here go back to their defaults.
    void PointAt(const std::string& url, const std::string& ca = KitFixture("tls/ca.pem").string()) {
        KitSettings s;
        s.serviceUrl = url;
        s.caFile = ca;
        HttpService::Of(*this).UseSettings(s);
    }

    void Init() { kit().init("org.vesk.test", host); }

    // Frames of 1/60 s, the wall clock moving with them.
    void Run(double seconds) {
        // Rounding guards against a quotient that lands just under a whole number: 0.3 s must be
        // 18 frames, and truncating 17.999 would give 17.
        const int n = static_cast<int>(std::llround(seconds / kFrame));
        for (int i = 0; i < n; ++i) {
            // The clock moves before the step, so code running in the frame already sees the new
            // time.
            clock().Advance(kFrame);
            Step(kFrame);
        }
    }
    // Frames until the predicate holds, waiting for the loopback service in real time (10 s at most).
    template <typename P>
    bool RunUntil(P pred) {
        // The deadline uses the machine's steady clock, since the world's clock moves with the
        // frames and says nothing about real waiting. The predicate is tested first, so a
        // condition that already holds costs no frame.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            // The pause gives the service time to answer. A frame of 1/60 s passes per 2 ms or
            // more, so game time can run several times faster than real time: a full wait may
            // cover up to about 83 s, enough for game timers to expire.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            clock().Advance(kFrame);
            Step(kFrame);
        }
        return true;
    }

    LimitTipDialog* Dialog() { return LimitTipDialog::Current(*this); }
    // No dialog and a dialog without text both read as an empty string; use Dialog() to tell them
    // apart.
    std::string DialogText() {
        LimitTipDialog* d = Dialog();
        return d && d->tv_content.Get() ? d->tv_content->text : std::string();
    }
    // A shown button by object name, tapped through the event system once its fade-in is over.
    bool Tap(const std::string& name) {
        Run(0.3);
        GameObject* o = FindObject(name);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        if (!b) {
            ADD_FAILURE() << "no shown button " << name;
            return false;
        }
        const bool ok = Context<EventSystem>().Click(*b);
        // The frames after the click let its effects play out. A successful tap therefore costs 36
        // frames, or 0.6 s of wall clock, which matters in tests near a time limit.
        Run(0.3);
        return ok;
    }
    std::string Label(const std::string& buttonName) {
        GameObject* o = FindObject(buttonName);
        GameObject* label = o ? o->FindChild("Label") : nullptr;
        Text* t = label ? label->GetComponent<Text>() : nullptr;
        return t ? t->text : std::string();
    }
    void Type(const std::string& field, const std::string& text) {
        GameObject* o = FindObject(field);
        // A missing field ends this function but not the calling test, which goes on without the
        // text typed.
        ASSERT_NE(o, nullptr) << field;
        o->GetComponent<InputField>()->SetText(text);
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (GameObject* o : FindObjects("ToastView")) {
            if (auto* t = o->FindChild("tv_title"))
                out.push_back(t->GetComponent<Text>()->text);
        }
        return out;
    }
    // Before the kit has created its root there is nothing to find, and that counts as no shadow.
    bool Shadow() {
        AAKRoot* root = AAKRoot::Find(*this);
        return root && root->m_ShadowLayer->ActiveSelf();
    }

    std::shared_ptr<HostRecord> host = std::make_shared<HostRecord>();
    LoginRecord login;
};

} // namespace vesk::testing
