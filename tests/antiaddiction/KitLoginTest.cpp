// Every login path of the kit against the loopback service over verified TLS.
#include "KitTestWorld.h"

#include "antiaddiction/CommonConfig.h"
#include "antiaddiction/CountTimeService.h"
#include "antiaddiction/RealNameDialog.h"
#include "antiaddiction/UserService.h"

namespace vesk::testing {
namespace {

// Walks the player's whole way through the kit and checks each end of it: what the listener was
// told, which requests the service received, what was stored and what is on screen. KitLoginTest
// gives each test its own service and world, and its Register helper fills in the form once login
// has opened the notice. The window, glue and form tests set up their own world, as they need a
// set clock, the callback form of Login or no service at all. Order matters in the setup: start
// the service, point the world at it, initialise, then log in.
constexpr const char* kAdultId = "110101199001011237";
constexpr const char* kTeenId = "11010120120315456x"; // check character X, typed in lower case
// Digits 7 to 14 of an identity number are the birth date, here 2009-06-01. That is older than
// kTeenId with 2012-03-15, and the tests accordingly expect type 3 for this number and type 2 for
// the other.
constexpr const char* kYoungId = "320102200906017896";

struct KitLoginTest : ::testing::Test {
    KitService service{ServiceOptions()};
    KitWorld w;

    void SetUp() override {
        ASSERT_TRUE(service.Start());
        w.PointAt(service.Url());
        w.Init();
    }

    // From the registration notice through the form to the service's answer.
    void Register(const std::string& name, const std::string& number) {
        // Needs an open dialog, as the pointer is used unchecked. A fatal check in a helper ends
        // only the helper, so the calling test carries on and has to check the outcome itself.
        ASSERT_EQ(w.Dialog()->dialogType, LimitTipDialog::e_DialogType::REAL_NAME_REGISTER);
        ASSERT_TRUE(w.Tap("bt_tip_confirm"));
        w.Type("et_name", name);
        w.Type("et_identify", number);
        ASSERT_TRUE(w.Tap("bt_sumbit"));
    }
};

TEST_F(KitLoginTest, ForeignDeviceAnswersAtOnceWithoutAnyRequestDialogOrCountdown) {
    w.kit().setForeign(true);
    w.kit().login(w.login.Listener());
    // No frame has run since login, so the listener was called from within the call itself. The
    // second that runs further down is there for a stray request or dialog to appear.
    ASSERT_EQ(w.login.responses.size(), 1u);
    const LoginResponseData& r = w.login.responses[0];
    EXPECT_EQ(r.token, AntiAddictionCore::kForeignToken);
    EXPECT_EQ(r.token.size(), 32u);
    EXPECT_TRUE(r.isok);
    EXPECT_EQ(r.accountType, 4);
    EXPECT_EQ(r.age, 18);
    EXPECT_EQ(r.restrictType, 0);
    w.Run(1);
    EXPECT_EQ(service.Received().size(), 0u);
    EXPECT_EQ(w.Dialog(), nullptr);
    EXPECT_EQ(CountTimeService::Of(w).timerStatus, CountTimeService::e_TimerStatus::Stop);
}

TEST_F(KitLoginTest, UnregisteredAdultRegistersThroughTheFormThenPassesAsAStoredAdult) {
    w.kit().login(w.login.Listener());
    // The notice is up as soon as login returns; no request comes before it.
    ASSERT_NE(w.Dialog(), nullptr);
    EXPECT_EQ(w.Label("bt_tip_confirm"), "开始实名认证");
    EXPECT_EQ(w.Label("bt_tip_quit"), "退出游戏");
    EXPECT_TRUE(w.Shadow());
    // Two blanks in front and one behind, so the number is accepted only if the form trims before
    // it checks the length.
    Register("张三", std::string("  ") + kAdultId + " ");
    ASSERT_TRUE(w.RunUntil([&] { return w.login.Calls() > 0; }));
    ASSERT_EQ(w.login.responses.size(), 1u);
    EXPECT_EQ(w.login.responses[0].accountType, 4);
    EXPECT_EQ(w.login.responses[0].restrictType, 0);
    // The number went as trimmed; the stored adult needed no login request.
    ASSERT_EQ(service.Count("register"), 1u);
    EXPECT_EQ(service.Received()[0].at("cardNo"), kAdultId);
    EXPECT_EQ(service.Received()[0].at("#first"), "state");
    EXPECT_EQ(service.Count("login"), 0u);
    EXPECT_EQ(w.Toasts(), std::vector<std::string>{"实名认证成功，当前帐号为成年人用户"});
    w.Run(1);
    EXPECT_EQ(AAKRoot::Find(w), nullptr) << "the canvas goes after a local adult login";

    // The next start of the game: the stored adult passes without asking the service.
    LoginRecord again;
    // A separate record keeps the second login apart from the first, while the same world keeps
    // the stored user. The answer is checked without running a frame.
    w.kit().login(again.Listener());
    ASSERT_EQ(again.responses.size(), 1u);
    EXPECT_EQ(again.responses[0].token, w.login.responses[0].token);
    // Not the age the number would give, which has 1990 as the year of birth.
    EXPECT_EQ(again.responses[0].age, 18);
    EXPECT_EQ(service.Count("login"), 0u);
    EXPECT_EQ(w.host->quits, 0);
}

TEST_F(KitLoginTest, RegisteredMinorIsConfirmedByTheServiceAndTheNoticeLetsPlayOn) {
    service.SetMinorRestrictType(0);
    w.kit().login(w.login.Listener());
    Register("李四·王", kTeenId);
    ASSERT_TRUE(w.RunUntil([&] { return w.login.Calls() > 0; }));
    ASSERT_EQ(w.login.responses.size(), 1u);
    EXPECT_EQ(service.Received()[0].at("cardNo"), kTeenId) << "sent as typed";
    // A minor takes two requests, the registration and then a login, where the adult above took
    // only the registration. The first one received is therefore the registration.
    EXPECT_EQ(service.Count("login"), 1u);
    const LoginResponseData& r = w.login.responses[0];
    EXPECT_EQ(r.accountType, 2);
    EXPECT_EQ(r.age, 14);
    EXPECT_EQ(r.token, w.kit().getCurrentUser()->token) << "the token that was sent";
    // The derived type is what the store keeps.
    auto stored = UserService::getUserData(w, r.token);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->accountType, 2);
    EXPECT_EQ(UserService::getLastestToken(w), r.token);

    ASSERT_NE(w.Dialog(), nullptr);
    EXPECT_EQ(w.Dialog()->dialogType, LimitTipDialog::e_DialogType::TIME_LIMIT);
    EXPECT_EQ(w.DialogText(),
              CommonConfig::getInstance(w).mentionMessage + CommonConfig::getInstance(w).strictLoginMessage);
    EXPECT_EQ(w.Label("bt_tip_quit"), "我已了解");
    // The host already has its answer at this point, but play counts as begun only when the player
    // has closed the notice.
    EXPECT_FALSE(AntiAddictionPlatform::inGameplay(w));
    EXPECT_TRUE(w.Tap("bt_tip_quit"));
    EXPECT_TRUE(AntiAddictionPlatform::inGameplay(w));
    EXPECT_EQ(w.Dialog(), nullptr);
    EXPECT_FALSE(w.Shadow());
    // With restrictType 0 there is no time to count down. The daily window test does the same with
    // type 2 and finds the countdown started.
    EXPECT_EQ(CountTimeService::Of(w).timerStatus, CountTimeService::e_TimerStatus::Stop);
    EXPECT_EQ(w.host->quits, 0);
    // The service's "Message" texts: an empty one and a title change nothing.
    EXPECT_EQ(CommonConfig::getInstance(w).mentionTitle, "温馨提示");
}

TEST_F(KitLoginTest, MinorDeniedGetsTheAnswerAndADialogWhoseOnlyButtonQuits) {
    service.SetMinorRestrictType(1);
    w.kit().login(w.login.Listener());
    Register("王五", kYoungId);
    ASSERT_TRUE(w.RunUntil([&] { return w.login.Calls() > 0; }));
    ASSERT_EQ(w.login.responses.size(), 1u);
    // A denial arrives as a response and not as a failure, so a host must look at restrictType.
    // The dialog is what holds the player back.
    EXPECT_EQ(w.login.responses[0].restrictType, 1);
    EXPECT_EQ(w.login.responses[0].accountType, 3);
    ASSERT_NE(w.Dialog(), nullptr);
    EXPECT_EQ(w.DialogText(), CommonConfig::getInstance(w).denyLoginMessage);
    EXPECT_FALSE(w.FindObject("bt_tip_confirm"));
    // Another dialog cannot replace it.
    LimitTipDialog::showLimitTipDialog(w, LimitTipDialog::e_DialogType::DEFAULT, 0, "", "x", nullptr);
    EXPECT_EQ(w.DialogText(), CommonConfig::getInstance(w).denyLoginMessage);
    EXPECT_TRUE(w.Tap("bt_tip_quit"));
    EXPECT_EQ(w.host->quits, 1);
    EXPECT_NE(w.Dialog(), nullptr) << "the dialog stays while the host quits";
}

TEST_F(KitLoginTest, InvalidInputNeverReachesTheService) {
    w.kit().login(w.login.Listener());
    struct Case {
        const char* name;
        const char* number;
    };
    // The rows with a bad name use a good number and the other way round. For the check character:
    // the weighted sum of the first seventeen digits of kAdultId is 126, which leaves 5 when
    // divided by 11, and 5 stands for the character 7. The same number ending in 6 is refused.
    const Case cases[] = {
        {"张", kAdultId},                // one ideograph
        {"张3", kAdultId},               // a digit
        {"张 三", kAdultId},             // a blank inside
        {"Zhang", kAdultId},             // Latin letters
        {"张三", "110101199001011236"},  // wrong check character
        {"张三", "1101011990010112370"}, // nineteen characters
        {"张三", "010101199001011237"},  // starts with 0
    };
    // Opened once; a refused input leaves the form open, so every row types over the one before.
    ASSERT_TRUE(w.Tap("bt_tip_confirm"));
    for (const Case& c : cases) {
        w.Type("et_name", c.name);
        w.Type("et_identify", c.number);
        ASSERT_TRUE(w.Tap("bt_sumbit"));
        EXPECT_EQ(w.Toasts(), std::vector<std::string>{"请输入有效姓名"}) << c.name << " " << c.number;
        // Toasts go by themselves after 3.6 s and their fades.
        w.Run(4.2);
        // The same text is expected for every row, so a toast left over would let the next row
        // pass without a new one.
        EXPECT_TRUE(w.Toasts().empty());
    }
    w.Run(0.5);
    EXPECT_EQ(service.Received().size(), 0u);
}

TEST_F(KitLoginTest, RegistrationRefusalsAndBadRepliesKeepTheNoticeAndTellThePlayer) {
    struct Case {
        std::string reply;
        std::string toast;
    };
    // A msg from the service is shown as it stands, and the kit's own text steps in when there is
    // none. The last two rows say isok but fail on one value each: a token of 5 characters where
    // 32 are needed, and type 9 where 0 to 4 are allowed.
    const Case cases[] = {
        {R"({"isok":false,"msg":"身份信息不匹配"})", "身份信息不匹配"},
        {R"({"isok":false})", "无法完成实名认证，请检查证件号。"},
        // Ok, but no usable token or type: a failure, not a user.
        {R"({"isok":true,"accountType":4,"age":30,"token":"short"})", "无法完成实名认证，请检查证件号。"},
        {R"({"isok":true,"accountType":9,"age":30,"token":"0123456789abcdef0123456789abcdef"})",
         "无法完成实名认证，请检查证件号。"},
    };
    w.kit().login(w.login.Listener());
    ASSERT_TRUE(w.Tap("bt_tip_confirm"));
    for (const Case& c : cases) {
        service.SetOverride([&](const auto&) { return KitService::Raw{200, KitService::Encode(c.reply)}; });
        w.Type("et_name", "张三");
        w.Type("et_identify", kAdultId);
        const size_t before = service.Received().size();
        ASSERT_TRUE(w.Tap("bt_sumbit"));
        // Both conditions are needed: the count shows that this row's request has arrived, and the
        // vanished wait layer that its reply has been dealt with. Either alone could hold too
        // early.
        ASSERT_TRUE(
            w.RunUntil([&] { return service.Received().size() > before && !w.FindObject("m_waitLayer"); }));
        w.Run(0.3);
        ASSERT_FALSE(w.Toasts().empty()) << c.reply;
        EXPECT_EQ(w.Toasts().back(), c.toast) << c.reply;
        // No refused reply may leave a user behind, not even one that said isok.
        EXPECT_EQ(w.kit().getCurrentUser(), nullptr);
        w.Run(4.2);
    }
    EXPECT_EQ(w.login.Calls(), 0u);
    EXPECT_EQ(w.Dialog()->dialogType, LimitTipDialog::e_DialogType::REAL_NAME_REGISTER);
    EXPECT_FALSE(w.Tap("bt_tip_quit")) << "the form covers the notice";
    // A form opened from the notice has a back button and returns to the notice, which can then be
    // tapped again. Opened from the deny dialog it has a close button instead.
    EXPECT_TRUE(w.Tap("bt_back"));
    EXPECT_FALSE(w.FindObject("et_name"));
    EXPECT_TRUE(w.Tap("bt_tip_quit"));
    EXPECT_EQ(w.host->quits, 1);
}

} // namespace
} // namespace vesk::testing

namespace vesk::testing {
namespace {

TEST(KitWindowTest, AMinorInTheDailyWindowPlaysUntil21AndTheQuitDialogEndsTheGame) {
    KitService::Options options = ServiceOptions();
    options.minorRestrictType = 2;
    // Ten seconds ahead of the device clock set below, so that the test can tell by which of the
    // two the countdown runs.
    options.serverTime = LocalTime(20, 58, 0);
    KitService service(options);
    ASSERT_TRUE(service.Start());
    KitWorld w;
    w.PointAt(service.Url());
    w.clock().SetNow(static_cast<double>(LocalTime(20, 57, 50)));
    w.Init();
    w.kit().login(w.login.Listener());
    ASSERT_TRUE(w.Tap("bt_tip_confirm"));
    w.Type("et_name", "赵六");
    // The number of kTeenId with a capital X; both spellings are accepted.
    w.Type("et_identify", "11010120120315456X");
    ASSERT_TRUE(w.Tap("bt_sumbit"));
    ASSERT_TRUE(w.RunUntil([&] { return w.login.Calls() > 0; }));
    ASSERT_EQ(w.login.responses.size(), 1u);
    EXPECT_EQ(w.login.responses[0].restrictType, 2);
    EXPECT_EQ(w.login.responses[0].srvTime, LocalTime(20, 58, 0));
    // The notice of the daily window, with the registration hint, then play.
    EXPECT_EQ(w.Dialog()->dialogType, LimitTipDialog::e_DialogType::TIME_LIMIT);
    EXPECT_TRUE(w.Dialog()->ll_auth_tip->ActiveSelf());
    EXPECT_TRUE(w.Tap("bt_tip_quit"));
    EXPECT_EQ(w.Dialog(), nullptr);
    // Type 2 starts the countdown, and by now the notice is closed, so the player is in the game
    // while it runs.
    EXPECT_EQ(CountTimeService::Of(w).timerStatus, CountTimeService::e_TimerStatus::Start);
    // From 20:58:00 by the service there are 120 s left until 21:00, from the device's 20:57:50
    // about 130. No dialog after 110 s and one after 125 s fits the service's time; by the
    // device's clock the dialog would come too late for the check.
    w.Run(110);
    EXPECT_EQ(w.Dialog(), nullptr);
    w.Run(15);
    ASSERT_NE(w.Dialog(), nullptr);
    EXPECT_EQ(w.DialogText(),
              CommonConfig::getInstance(w).mentionMessage + CommonConfig::getInstance(w).strictLimitMessage);
    EXPECT_TRUE(w.Tap("bt_tip_quit"));
    EXPECT_EQ(w.host->quits, 1);
}

} // namespace
} // namespace vesk::testing

namespace vesk::testing {
namespace {

TEST_F(KitLoginTest, RegisteringAnAdultFromTheDenyDialogLetsPlayGoOnAMinorStaysDenied) {
    service.SetMinorRestrictType(1);
    w.kit().login(w.login.Listener());
    Register("王五", kYoungId);
    ASSERT_TRUE(w.RunUntil([&] { return w.login.Calls() > 0; }));
    ASSERT_EQ(w.DialogText(), CommonConfig::getInstance(w).denyLoginMessage);
    w.Run(4.5); // the registration's toast goes

    struct Case {
        const char* number;
        const char* toast;
        bool denyStays;
    };
    // The order matters: the child born in 2022 leaves the deny dialog open, so its link can be
    // tapped again for the second row. The adult closes it and must come last.
    const Case cases[] = {
        {"440305202201010033", "实名认证成功。", true},
        {kAdultId, "实名认证成功，\n当前帐号为成年人用户", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ASSERT_TRUE(w.Tap("bt_auth_switch"));
        EXPECT_TRUE(w.FindObject("bt_close")) << "the form opened from the link can be closed";
        EXPECT_FALSE(w.FindObject("bt_back"));
        w.Type("et_name", "王五");
        w.Type("et_identify", c.number);
        ASSERT_TRUE(w.Tap("bt_sumbit"));
        // Waits for any toast, so those of earlier registrations must have gone. That is why the
        // test runs 4.5 s before the loop and again in each round.
        ASSERT_TRUE(w.RunUntil([&] { return !w.Toasts().empty(); }));
        EXPECT_EQ(w.Toasts().back(), c.toast);
        w.Run(0.5);
        EXPECT_EQ(w.Dialog() != nullptr, c.denyStays);
        w.Run(4);
    }
    EXPECT_EQ(w.kit().getCurrentUser()->accountType, 4);
    // The one call is the denied login at the start. Registering from the dialog changes the
    // current user without calling the listener again.
    EXPECT_EQ(w.login.Calls(), 1u) << "no new login, no call to the host";
    EXPECT_EQ(w.host->quits, 0);
}

TEST_F(KitLoginTest, PurchaseChecksByUserType) {
    // An adult passes without a request.
    w.core().resetUserInfo(std::string(32, 'a'), 4, 30);
    // Starts at -1 because 0 is a real answer; the value tells a call with 0 from no call at all.
    int passed = -1;
    std::string failed;
    auto listener = std::make_shared<SrvCheckPayListener>();
    listener->m_onResponse = [&](const PayLimitResponseData& d) { passed = d.restrictType; };
    listener->m_onFail = [&](const std::string& m) { failed = m; };
    w.kit().checkPayLimit(648, listener);
    EXPECT_EQ(passed, 0);
    EXPECT_EQ(service.Received().size(), 0u);

    // A minor over the single-purchase limit: the notice, and either button refuses.
    w.core().resetUserInfo(std::string(32, 'b'), 2, 12);
    // Any other amount gets status 400, so the notice expected below appears only if the price was
    // sent unchanged.
    service.SetOverride([](const auto& request) -> std::optional<KitService::Raw> {
        if (request.at("amount") != "648")
            return KitService::Raw{400, ""};
        return KitService::Raw{200, KitService::Encode(R"({"restrictType":1})")};
    });
    // Set back because the adult's purchase left 0 here, which would hide whether the minor's was
    // passed.
    passed = -1;
    w.kit().checkPayLimit(648, listener);
    ASSERT_TRUE(w.RunUntil([&] { return w.Dialog() != nullptr; }));
    EXPECT_EQ(w.DialogText(), CommonConfig::getInstance(w).mentionMessage + "\n" +
                                  CommonConfig::getInstance(w).payLimitDay15);
    EXPECT_EQ(w.Label("bt_tip_confirm"), "关闭");
    EXPECT_TRUE(w.Tap("bt_tip_confirm"));
    // The refusal reaches the host through onFail, with the type in the text, and onResponse stays
    // silent. This differs from login, where a denial is a response.
    EXPECT_EQ(failed, "restrictType:1");
    EXPECT_EQ(passed, -1);
}

} // namespace
} // namespace vesk::testing

namespace vesk::testing {
namespace {

TEST_F(KitLoginTest, ATypeDerivedFromTheAgeIsTheOneStored) {
    // Only the registration is answered here. Returning nullopt leaves other requests to the
    // service's usual handling, so a login request would still work and be counted.
    service.SetOverride([](const auto& request) -> std::optional<KitService::Raw> {
        if (request.at("state") != "register")
            return std::nullopt;
        return KitService::Raw{
            200, KitService::Encode(
                     R"({"isok":true,"accountType":0,"age":30,"token":"fedcba9876543210fedcba9876543210"})")};
    });
    w.kit().login(w.login.Listener());
    Register("张三", kAdultId);
    ASSERT_TRUE(w.RunUntil([&] { return w.login.Calls() > 0; }));
    auto stored = UserService::getUserData(w, "fedcba9876543210fedcba9876543210");
    ASSERT_TRUE(stored);
    // The reply said type 0 with age 30. Zero is not refused as 9 is; the type is worked out from
    // the age, and 30 gives 4, the adult type.
    EXPECT_EQ(stored->accountType, 4);
    EXPECT_EQ(stored->age, 30);
    EXPECT_EQ(w.login.responses.at(0).accountType, 4);
    EXPECT_EQ(service.Count("login"), 0u) << "an adult now, known on this device";
}

TEST(KitGlueTest, LoginForTheStartUpGlueTellsWhetherPlayMayGoOn) {
    for (int restrict : {0, 1}) {
        SCOPED_TRACE(restrict);
        KitService service(ServiceOptions());
        ASSERT_TRUE(service.Start());
        service.SetMinorRestrictType(restrict);
        KitWorld w;
        w.PointAt(service.Url());
        w.kit().Init();
        // A list and not a single flag, so that a second call of the callback would be noticed.
        // The comparison below demands exactly one answer, true for restrictType 0 and false for
        // 1.
        std::vector<bool> answers;
        w.kit().Login([&](bool canPlay) { answers.push_back(canPlay); });
        ASSERT_TRUE(w.Tap("bt_tip_confirm"));
        w.Type("et_name", "张三");
        w.Type("et_identify", "320102200906017896");
        ASSERT_TRUE(w.Tap("bt_sumbit"));
        ASSERT_TRUE(w.RunUntil([&] { return !answers.empty(); }));
        EXPECT_EQ(answers, std::vector<bool>{restrict == 0});
        if (restrict == 1) {
            // The glue's host callback quits the application.
            EXPECT_TRUE(w.Tap("bt_tip_quit"));
            // Here the glue supplies the host callbacks, so the quit is read from the application
            // and not from a counter in the test's host.
            EXPECT_TRUE(w.HasQuit());
        }
    }
}

} // namespace
} // namespace vesk::testing

namespace vesk::testing {
namespace {

TEST(KitFormTest, ClosingAFormThatRequiresRegistrationAsksFirst) {
    KitWorld w;
    std::vector<std::pair<bool, std::string>> results;
    RealNameDialog::openRealNameDialog(w, RealNameDialog::e_DialogStrictType::ForceRealName,
                                       [&](bool ok, const std::optional<RegisterResponseData>& reply) {
                                           // Turns a missing reply into a text of its own, so it
                                           // cannot be mistaken for a reply with an empty msg.
                                           results.emplace_back(ok, reply ? reply->msg : "<none>");
                                       });
    ASSERT_TRUE(w.Tap("bt_close"));
    GameObject* alert = w.FindObject("AlertDialog");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->FindChild("tv_message")->GetComponent<Text>()->text, "确定不进行实名登记吗？");
    EXPECT_EQ(w.Label("bt_confirm"), "不登记");
    // Cancel only closes the alert.
    ASSERT_TRUE(w.Tap("bt_cancel"));
    EXPECT_FALSE(w.FindObject("AlertDialog"));
    // The caller hears nothing while the question is open or after a cancel; the form stays, which
    // is why it can be closed a second time.
    EXPECT_TRUE(results.empty());
    ASSERT_TRUE(w.Tap("bt_close"));
    ASSERT_TRUE(w.Tap("bt_confirm"));
    // Giving up is reported once, as not ok but with a reply whose msg says that the user
    // cancelled.
    EXPECT_EQ(results, (std::vector<std::pair<bool, std::string>>{{false, "用户已取消"}}));
    EXPECT_FALSE(w.FindObject("et_name"));
    EXPECT_FALSE(w.Shadow()) << "off once the form's fade-out has ended";
}

} // namespace
} // namespace vesk::testing
