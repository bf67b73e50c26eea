// Faults of the service and the network: each request ends in exactly one callback, nothing
// hangs, and a failed login leaves the player at the retry dialog.
#include "KitTestWorld.h"

#include "antiaddiction/CountTimeService.h"
#include "antiaddiction/SharedPreferences.h"
#include "antiaddiction/UserService.h"
#include "platform/device/Clock.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ScriptedTransport.h"

namespace vesk::testing {
namespace {

// Puts faults in front of the kit at two levels. The plain tests call HttpService directly with
// listeners that count, while KitRetryTest goes through login and reads the dialogs the player
// gets. Bad replies come from a loopback KitService with an override, bad connections from a
// refusing port or a rogue server, and stalls from a ScriptedTransport. Since replies arrive in
// later frames, a test runs the world until something happened, then usually runs it a little
// longer so that a second callback or request would show.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

// A registered minor on this device, so login goes to the service.
void StoreMinor(KitWorld& w) {
    // The token under which the record is saved must be the one made current.
    UserData u(kToken);
    u.accountType = 2;
    u.age = 12;
    UserService::saveUser(w, u);
    UserService::setCurrentToken(w, kToken);
}

struct Outcome {
    int responses = 0;
    int fails = 0;
    std::string failText;
};

// The lambdas hold the outcome by reference, so it must outlive the last callback. Only the latest
// failure text is kept, which is why the tests compare the counts too.
std::shared_ptr<SrvLoginListener> Count(Outcome& o) {
    auto l = std::make_shared<SrvLoginListener>();
    l->m_onResponse = [&o](const LoginResponseData&) { ++o.responses; };
    l->m_onFail = [&o](const std::string& m) {
        ++o.fails;
        o.failText = m;
    };
    return l;
}

TEST(KitFaultTest, EveryFaultOfTheLoopbackServiceEndsInExactlyOneFailure) {
    struct Case {
        const char* what;
        KitService::Raw raw;
        const char* fail;
    };
    // The row with status 500 carries a body that would pass as a success, so the status alone has
    // to decide. The slow row is a good reply too, held back 3.6 s against the limit of 3 s, and
    // therefore counts as a network error and not as a data error.
    const Case cases[] = {
        {"status 500", {500, KitService::Encode(R"({"isok":true})")}, HttpService::kNetworkError},
        {"not Base64", {200, "%%% not base64 %%%"}, HttpService::kDataError},
        {"Base64 of no JSON", {200, KitService::Encode("<html>busy</html>")}, HttpService::kDataError},
        {"Base64 of bytes that are no UTF-8",
         {200, KitService::Encode("\xff\xfe{}")},
         HttpService::kDataError},
        {"a JSON array", {200, KitService::Encode("[1,2]")}, HttpService::kDataError},
        {"isok of the wrong type", {200, KitService::Encode(R"({"isok":"yes"})")}, HttpService::kDataError},
        {"an empty body", {200, ""}, HttpService::kDataError},
        {"slower than the 3 s limit",
         {200, KitService::Encode(R"({"isok":true})"), 3.6},
         HttpService::kNetworkError},
    };
    KitService service(ServiceOptions());
    ASSERT_TRUE(service.Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KitWorld w;
        w.PointAt(service.Url());
        // The override keeps a reference to the current row; the table is declared before the
        // service and so outlives it.
        service.SetOverride([&](const auto&) { return c.raw; });
        Outcome o;
        HttpService::Of(w).postHttpLogin(kToken, "org.vesk.test", Count(o), nullptr);
        ASSERT_TRUE(w.RunUntil([&] { return o.responses + o.fails > 0; }));
        // The wait above ends at the first callback. This extra half second gives a second one the
        // time to arrive and break the counts below.
        w.Run(0.5);
        EXPECT_EQ(o.responses, 0);
        EXPECT_EQ(o.fails, 1);
        EXPECT_EQ(o.failText, c.fail);
        // Nothing of the request reaches the log.
        for (const auto& line : w.log().Lines()) {
            EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;
        }
    }
}

TEST(KitFaultTest, RefusedConnectionUntrustedCertificateAndPlainHttpFailWithoutSending) {
    // With false the server gets a certificate the client does not accept; the rest of it works,
    // so only the handshake can stop the request.
    KitService rogue(ServiceOptions(false));
    ASSERT_TRUE(rogue.Start());
    RefusingPort closed;
    struct Case {
        const char* what;
        std::string url;
    };
    // The plain http row uses the port of the running rogue server, so a client willing to send
    // unencrypted would find someone listening. With no address there is nothing to connect to,
    // yet the listener must still be told.
    const Case cases[] = {
        {"refused connection", closed.Url()},
        {"certificate of an authority nobody trusts", rogue.Url()},
        {"plain http", "http://127.0.0.1:" + std::to_string(rogue.Port()) + "/api/fcm/"},
        {"no address in the settings", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KitWorld w;
        w.PointAt(c.url);
        Outcome o;
        auto reg = std::make_shared<SrvRegisterListener>();
        reg->m_onResponse = [&o](const RegisterResponseData&) { ++o.responses; };
        reg->m_onFail = [&o](const std::string& m) {
            ++o.fails;
            o.failText = m;
        };
        // Name and number are searched for in the log below, so they must be changed in both
        // places together.
        HttpService::Of(w).postHttpRegister("110101199001011237", "张三", "org.vesk.test", reg, nullptr);
        ASSERT_TRUE(w.RunUntil([&] { return o.responses + o.fails > 0; }));
        w.Run(0.2);
        EXPECT_EQ(o.responses, 0);
        EXPECT_EQ(o.fails, 1);
        EXPECT_EQ(o.failText, HttpService::kNetworkError);
        for (const auto& line : w.log().Lines()) {
            EXPECT_EQ(line.text.find("110101199001011237"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("张三"), std::string::npos) << line.text;
        }
    }
    // The untrusted server never saw the identity number: the handshake failed first.
    EXPECT_EQ(rogue.Count("register"), 0u);
}

TEST(KitFaultTest, ScriptedTransportFaultsAndStallsEndInOneCallback) {
    struct Case {
        const char* what;
        ScriptedReply reply;
        const char* fail; // null: a response
    };
    // Both stall rows can end only through a time limit, because no answer or error ever comes
    // from the script. The good reply is the counter-check: the same loop must also be able to
    // count a response.
    const Case cases[] = {
        {"never answers",
         [] {
             ScriptedReply r;
             r.stall = true;
             return r;
         }(),
         HttpService::kNetworkError},
        {"never connects",
         [] {
             ScriptedReply r;
             r.stallConnect = true;
             return r;
         }(),
         HttpService::kNetworkError},
        {"aborted", ScriptedReply::Fail(HttpError::Aborted), HttpService::kNetworkError},
        {"TLS failure", ScriptedReply::Fail(HttpError::TlsFailed), HttpService::kNetworkError},
        {"a good reply", ScriptedReply::Ok(KitService::Encode(R"({"isok":true,"accountType":2,"age":12})")),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KitWorld w;
        ManualClock clock;
        auto transport = std::make_unique<ScriptedTransport>(clock);
        transport->ScriptPost("https://kit.test/api/fcm/", c.reply);
        // Taken before the move, which empties the unique_ptr but leaves the transport itself
        // where it is.
        ScriptedTransport& script = *transport;
        HttpService::Of(w).UseTransport(std::move(transport));
        w.PointAt("https://kit.test/api/fcm/");
        Outcome o;
        HttpService::Of(w).postHttpLogin(kToken, "org.vesk.test", Count(o), nullptr);
        // Clock and world advance by the same frame: without the first the transport's time would
        // stand still, without the second the service would get no frames to work in. The bound of
        // 600 frames turns a hang into a failed count instead of an endless test.
        for (int i = 0; i < 600 && o.responses + o.fails == 0; ++i) {
            clock.Advance(TestWorld::kFrame);
            w.Run(TestWorld::kFrame);
        }
        w.Run(1);
        EXPECT_EQ(o.responses + o.fails, 1);
        EXPECT_EQ(o.responses, c.fail ? 0 : 1);
        if (c.fail) {
            EXPECT_EQ(o.failText, c.fail);
        }
        // Exactly one request also shows that a fault is not retried behind the caller's back. The
        // check is fatal because the next line takes element 0.
        ASSERT_EQ(script.Requests().size(), 1u);
        const HttpRequest& sent = script.Requests()[0];
        EXPECT_TRUE(sent.httpsOnly);
        EXPECT_EQ(sent.totalTimeout, 3.0);
        // Searching backwards from position 0 can match only at the very start, so 0 means the
        // body begins with this text. An ampersand would begin a second form field.
        EXPECT_EQ(sent.body.rfind("params=", 0), 0u) << "exactly one form field";
        EXPECT_EQ(sent.body.find('&'), std::string::npos);
    }
}

struct KitRetryTest : ::testing::Test {
    KitService service{ServiceOptions()};
    KitWorld w;
    // The service must be started before its address is read, and the minor stored before a test
    // calls login; without a stored user login opens the registration notice instead.
    void SetUp() override {
        ASSERT_TRUE(service.Start());
        w.PointAt(service.Url());
        w.Init();
        StoreMinor(w);
    }
};

TEST_F(KitRetryTest, UnreachableServiceOffersRetryWhichLogsInOnceTheServiceAnswers) {
    service.SetOverride([](const auto&) { return KitService::Raw{503, ""}; });
    w.kit().login(w.login.Listener());
    ASSERT_TRUE(w.RunUntil([&] { return w.Dialog() != nullptr; }));
    EXPECT_EQ(w.DialogText(), "无法连接至账户服务器");
    EXPECT_EQ(w.Label("bt_tip_confirm"), "重试");
    EXPECT_EQ(w.Label("bt_tip_quit"), "退出");
    EXPECT_EQ(w.login.Calls(), 0u) << "login never calls onFail";
    // Swapped before the tap, since the tap sends the second request. The count of 2 at the end is
    // the refused login plus this retry.
    service.SetOverride([](const auto&) {
        return KitService::Raw{
            200, KitService::Encode(R"({"isok":true,"accountType":2,"age":12,"restrictType":0})")};
    });
    EXPECT_TRUE(w.Tap("bt_tip_confirm"));
    ASSERT_TRUE(w.RunUntil([&] { return w.login.Calls() > 0; }));
    EXPECT_EQ(w.login.responses.size(), 1u);
    EXPECT_EQ(service.Count("login"), 2u);
}

TEST_F(KitRetryTest, TheQuitButtonOfEitherRetryDialogQuits) {
    for (const char* reply : {"", R"({"isok":false})"}) {
        SCOPED_TRACE(reply);
        const std::string body = *reply ? KitService::Encode(reply) : std::string();
        // The test on reply picks the dialog: status 500 leads to the text about the unreachable
        // server, status 200 with a refusal to the one about verification. The lambda refers to
        // locals of this round, so it must be replaced before the next login.
        service.SetOverride([&](const auto&) { return KitService::Raw{*reply ? 200 : 500, body}; });
        const int before = w.host->quits;
        w.kit().login(w.login.Listener());
        // The dialog of the previous round may still be fading out; without the second condition
        // its old text could be read as the new one.
        ASSERT_TRUE(w.RunUntil([&] { return w.Dialog() != nullptr && !w.Dialog()->IsDismissing; }));
        EXPECT_EQ(w.DialogText(), *reply ? "无法验证实名信息" : "无法连接至账户服务器");
        EXPECT_TRUE(w.Tap("bt_tip_quit"));
        EXPECT_EQ(w.host->quits, before + 1);
        EXPECT_EQ(CountTimeService::Of(w).timerStatus, CountTimeService::e_TimerStatus::Stop);
    }
    EXPECT_EQ(w.login.Calls(), 0u);
}

TEST_F(KitRetryTest, UserTypeOutsideZeroToFourIsAFailedReplyNotAnEndlessLogin) {
    service.SetOverride([](const auto&) {
        return KitService::Raw{200, KitService::Encode(R"({"isok":true,"accountType":7,"age":12})")};
    });
    w.kit().login(w.login.Listener());
    ASSERT_TRUE(w.RunUntil([&] { return w.Dialog() != nullptr; }));
    // Two more seconds give a login that starts itself over the time to send again; the count of 1
    // shows that it does not.
    w.Run(2);
    EXPECT_EQ(service.Count("login"), 1u);
    EXPECT_EQ(w.DialogText(), "无法验证实名信息");
    EXPECT_EQ(w.login.Calls(), 0u);
}

} // namespace
} // namespace vesk::testing
