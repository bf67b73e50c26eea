/*
 * Decides whether a player may log in or pay, and holds the current user while doing so. login
 * starts from the remembered token and either answers at once, opens registration, or asks the
 * service, whose reply onLoginReply turns into a saved user, a message and perhaps a countdown.
 * Dialog buttons lead back into login or on to handleExit, so the flow is a loop of callbacks that
 * carry the listener along. currentUser is the shared state: logout empties it, setUser fills it,
 * and payment checks depend on it. init comes first, since logout does nothing before it.
 */
#include "antiaddiction/AntiAddictionCore.h"

#include "antiaddiction/AAKRoot.h"
#include "antiaddiction/CommonConfig.h"
#include "antiaddiction/CountTimeService.h"
#include "antiaddiction/HttpService.h"
#include "antiaddiction/LimitTipDialog.h"
#include "platform/engine/World.h"
#include "publisher/framework/FrameworkContext.h"

namespace vesk {

using DialogType = LimitTipDialog::e_DialogType;

AntiAddictionCore& AntiAddictionCore::getInstance(World& world) {
    return world.Context<AntiAddictionCore>();
}

const std::string& AntiAddictionCore::getBundleID() const {
    return CommonConfig::getInstance(world_).bundleId;
}

int64_t AntiAddictionCore::DeviceSeconds() const {
    return FrameworkContext::Of(world_).device().WallTime().NowSeconds();
}

void AntiAddictionCore::init(std::shared_ptr<IAntiAddictionCallback> callback) {
    world_.log().Info("[AntiAddictionKit]AntiAddictionCore initialized");
    protectCallBack = std::move(callback);
    inited = true;
}

// Turning the flag on stops a running countdown; turning it off does not start one again, which is
// left to the next login.
void AntiAddictionCore::setForeign(bool foreign) {
    isForeign = foreign;
    if (foreign)
        CountTimeService::Of(world_).stop();
}

void AntiAddictionCore::showProgress(bool show) {
    // Hiding goes through Find, so a canvas is not built just to switch its busy layer off.
    if (AAKRoot* root = show ? AAKRoot::GetInstance(world_) : AAKRoot::Find(world_))
        root->showProgressLayer(show);
}

// Each login begins from a clean state: dialogs and pop-up closed, countdown stopped, current user
// logged out. This matters because the retry and registration dialogs call it again. It then takes
// one of four ways: foreign, registration, stored type above 3, or a request to the service.
void AntiAddictionCore::login(std::shared_ptr<ISrvLoginListener> listener) {
    // Read before logout(), which stores the current user's token as the remembered one.
    const std::string remembered = UserService::getLastestToken(world_);
    LimitTipDialog::forceClose(world_);
    AntiAddictionPlatform::dismissCountTimePop(world_);
    CountTimeService::Of(world_).stop();
    if (currentUser)
        logout();

    // Foreign players get a made-up success with the placeholder token. No user is created, so
    // checkPayLimit tests isForeign before it looks at currentUser.
    if (isForeign) {
        world_.log().Info("AnitiAddictionCore:海外用户跳过登录流程");
        showProgress(false);
        if (listener)
            listener->onResponse(LoginResponseData(kForeignToken, true, 4, 18, 0));
        return;
    }
    std::optional<UserData> stored;
    if (UserService::validateToken(remembered)) {
        stored = UserService::getUserData(world_, remembered);
    }
    // Type 0 counts as unregistered, so such a player is sent to registration even with a valid
    // stored token. Types 1 to 3 go on to the service.
    if (!stored || !UserService::validateToken(stored->token) || stored->accountType == 0) {
        firstRegister(listener);
        return;
    }
    // Type 4 is settled from the stored record without asking the service. logout() has emptied
    // currentUser, so resetUserInfo builds it again from that record and saves it.
    if (stored->accountType > 3) {
        showProgress(false);
        resetUserInfo(stored->token, 4, stored->age);
        CountTimeService::Of(world_).stop();
        loginRounds_ = 0;
        if (listener)
            listener->onResponse(LoginResponseData(stored->token, true, 4, 18, 0));
        // This player needs no further kit dialogs, so the canvas is dropped. GetInstance builds a
        // new one should a toast or dialog be wanted later.
        if (AAKRoot* root = AAKRoot::Find(world_))
            root->ByeBye();
        return;
    }
    showProgress(true);
    auto request = std::make_shared<SrvLoginListener>();
    // A copy, because the reply arrives after this function has returned and stored is gone.
    const UserData sent = *stored;
    request->m_onResponse = [this, listener, sent](const LoginResponseData& reply) {
        onLoginReply(listener, sent, reply);
    };
    request->m_onFail = [this, listener](const std::string&) {
        showProgress(false);
        showRetry(listener, "无法连接至账户服务器", true);
    };
    // Texts sent by the service go into CommonConfig, where the dialogs opened afterwards read
    // them.
    auto messages = std::make_shared<SrvMessageListener>();
    messages->m_onUpdate = [this](const MessageMap& map) {
        CommonConfig::getInstance(world_).updateFromMaps(map);
    };
    HttpService::Of(world_).postHttpLogin(sent.token, CommonConfig::getInstance(world_).bundleId, request,
                                          messages);
}

// Order matters here: the type is checked, the user rebuilt, the clock set, and only then are the
// message and countdown started. The listener hears last, and also for a denied login, so it must
// look at restrictType and not take the call itself as leave to play.
void AntiAddictionCore::onLoginReply(std::shared_ptr<ISrvLoginListener> listener, const UserData& sent,
                                     const LoginResponseData& reply) {
    showProgress(false);
    // A type outside 0 to 4 cannot make a user: the reply counts as not ok.
    const bool typeOk = reply.accountType >= 0 && reply.accountType <= 4;
    if (!reply.isok || !typeOk) {
        world_.log().Info("AnitiAddictionCore:不能验证实名信息");
        showRetry(listener, "无法验证实名信息", true);
        return;
    }
    world_.log().Info("AnitiAddictionCore:尝试登陆");
    resetUserInfo(sent.token, reply.accountType, reply.age);
    // Before startCountDown, which hands this time to the countdown service.
    syncServerTime(reply.srvTime);
    saveUserInfo();
    if (!currentUser) {
        // setUser refused the reply; a few rounds at most, then the retry dialog.
        if (++loginRounds_ < kMaxLoginRounds) {
            login(listener);
        } else {
            loginRounds_ = 0;
            showRetry(listener, "无法验证实名信息", true);
        }
        return;
    }
    loginRounds_ = 0;
    UserService::setCurrentToken(world_, currentUser->token);
    LimitTipDialog::forceClose(world_);
    showLoginMessage(reply.accountType, reply.restrictType);
    startCountDown(reply.restrictType);
    if (listener)
        listener->onResponse(reply);
}

void AntiAddictionCore::showRetry(std::shared_ptr<ISrvLoginListener> listener, const char* text,
                                  bool quitQuits) {
    auto retry = [this, listener] { login(listener); };
    // Stays an empty function when quitQuits is false.
    std::function<void()> quit;
    if (quitQuits)
        quit = [this] { handleExit(); };
    LimitTipDialog::showLimitTipDialog(world_, DialogType::LOGIN_RETRY, 1, "温馨提示", text,
                                       LimitTipDialog::MakeListener(retry, quit));
}

void AntiAddictionCore::logout() {
    if (!inited)
        return;
    CountTimeService::Of(world_).stop();
    // The user is saved before being dropped, so the next login can find the record by its token.
    // Foreign sessions leave nothing in storage.
    if (!isForeign && currentUser) {
        UserService::setCurrentToken(world_, currentUser->token);
        UserService::saveUser(world_, *currentUser);
    }
    currentUser.reset();
}

// Type 4 sees nothing, type 0 is offered registration, and types 1 to 3 get a time-limit dialog.
// For type 2, restriction 1 shows the denial text, while 0 or 2 shows the mention text followed by
// the strict-login text. Both buttons run the same done, so either one marks the login complete.
void AntiAddictionCore::showLoginMessage(int accountType, int restrictType) {
    if (accountType >= 4)
        return;
    const CommonConfig& config = CommonConfig::getInstance(world_);
    auto done = [this] { AntiAddictionPlatform::SetLoginComplete(world_, true); };
    if (accountType <= 0) {
        LimitTipDialog::showLimitTipDialog(world_, DialogType::REAL_NAME_REGISTER, restrictType,
                                           config.mentionTitle2, config.unidentifyMessage,
                                           LimitTipDialog::MakeListener(done, done));
        return;
    }
    const std::string text =
        restrictType == 1 ? config.denyLoginMessage : config.mentionMessage + config.strictLoginMessage;
    LimitTipDialog::showLimitTipDialog(world_, DialogType::TIME_LIMIT, restrictType, config.mentionTitle2,
                                       text, LimitTipDialog::MakeListener(done, done));
}

void AntiAddictionCore::startCountDown(int restrictType) {
    // Only restriction 2 is a time allowance to count down. Restriction 1 is a denial and type 4
    // has no limit, so neither starts the clock.
    if (restrictType == 2 && currentUser && currentUser->accountType <= 3) {
        CountTimeService::Of(world_).start(getServerTime());
    }
}

void AntiAddictionCore::firstRegister(std::shared_ptr<ISrvLoginListener> listener) {
    showProgress(false);
    if (currentUser)
        logout();
    world_.log().Info("AnitiAddictionCore:注册实名认证");
    LimitTipDialog::forceClose(world_);
    const CommonConfig& config = CommonConfig::getInstance(world_);
    // login begins from the remembered token, so the new user's token must be stored before it is
    // called again. The same listener is passed on and gets its answer from that later round.
    auto registered = [this, listener] {
        if (currentUser)
            UserService::setCurrentToken(world_, currentUser->token);
        saveUserInfo();
        login(listener);
    };
    auto quit = [this] { handleExit(); };
    LimitTipDialog::showLimitTipDialog(world_, DialogType::REAL_NAME_REGISTER, 1, config.mentionTitle2,
                                       config.unidentifyMessage,
                                       LimitTipDialog::MakeListener(registered, quit));
}

// Foreign and type 4 players are cleared without a request, and having no user fails at once with
// a toast. Otherwise the service's restrictType decides: 0 passes, 1 and 2 fail, and 3 passes
// after a notice. For 1, 2 and 3 the listener is answered from the dialog's buttons, not when the
// reply arrives.
void AntiAddictionCore::checkPayLimit(int num, std::shared_ptr<ISrvCheckPayListener> listener) {
    if (isForeign || (currentUser && currentUser->accountType == 4)) {
        if (listener)
            listener->onResponse(PayLimitResponseData(0));
        return;
    }
    if (!currentUser) {
        const std::string text = "账户信息查询失败， 无法进行支付";
        if (listener)
            listener->onFail(text);
        AAKRoot::showToast(world_, text);
        return;
    }
    auto request = std::make_shared<SrvCheckPayListener>();
    // Taken now, since the user may have logged out by the time the reply comes.
    const int age = currentUser->age;
    request->m_onFail = [listener](const std::string& message) {
        if (listener)
            listener->onFail(message);
    };
    request->m_onResponse = [this, listener, age](const PayLimitResponseData& reply) {
        const CommonConfig& c = CommonConfig::getInstance(world_);
        const int r = reply.restrictType;
        auto failWith = [listener, r] {
            if (listener)
                listener->onFail("restrictType:" + std::to_string(r));
        };
        if (r == 0) {
            if (listener)
                listener->onResponse(reply);
        } else if (r == 1 || r == 2) {
            LimitTipDialog::forceClose(world_);
            std::string title = c.mentionTitle2;
            std::string text;
            if (age >= 18) {
                title = c.mentionTitle;
                text = "当前游戏暂时无法充值。";
            } else if (r == 1) {
                // Ages split below 8, 8 to 15, and 16 to 17. For restriction 1, age 15 reads
                // payLimitDay15 and age 16 reads payLimitDay17; for restriction 2 the same ages
                // read the month texts. Below 8 there is no month text, so payLimitDay8 serves
                // both.
                text = c.mentionMessage + "\n" +
                       (age < 8    ? c.payLimitDay8
                        : age < 16 ? c.payLimitDay15
                                   : c.payLimitDay17);
            } else {
                text = age < 8 ? c.payLimitDay8 : age < 16 ? c.payLimitMonth15 : c.payLimitMonth17;
            }
            LimitTipDialog::showLimitTipDialog(world_, DialogType::PAYMENT_LIMIT, 1, title, text,
                                               LimitTipDialog::MakeListener(failWith, failWith));
        } else if (r == 3) {
            LimitTipDialog::forceClose(world_);
            auto allowed = [listener] {
                if (listener)
                    listener->onResponse(PayLimitResponseData(3));
            };
            LimitTipDialog::showLimitTipDialog(world_, DialogType::DEFAULT, 2, c.mentionTitle2,
                                               c.mentionMessage + "\n" + c.payLimitDay8 + "\n" +
                                                   c.payLimitDay15 + "\n" + c.payLimitDay17,
                                               LimitTipDialog::MakeListener(allowed, allowed));
        } else {
            // An unknown restriction still answers, so the purchase flow never hangs.
            failWith();
        }
    };
    HttpService::Of(world_).postCheckPayment(currentUser->token, num,
                                             CommonConfig::getInstance(world_).bundleId, request);
}

// An existing user is overwritten in place. Without one, setUser does the checking and may refuse,
// in which case currentUser stays empty and the save does nothing.
void AntiAddictionCore::resetUserInfo(const std::string& userToken, int accountType, int age) {
    if (currentUser) {
        currentUser->accountType = accountType;
        currentUser->age = age;
        currentUser->token = userToken;
    } else {
        setUser(userToken, accountType);
        if (currentUser)
            currentUser->age = age;
    }
    saveUserInfo();
}

// Accepts a valid token with a type from 0 to 4. A user already held just gets the new type;
// otherwise the stored record for the token is loaded so its other fields survive, or a fresh one
// is made.
void AntiAddictionCore::setUser(const std::string& userToken, int userType) {
    if (UserService::validateToken(userToken) && userType >= 0 && userType <= 4) {
        if (currentUser) {
            currentUser->accountType = userType;
            return;
        }
        std::optional<UserData> stored = UserService::getUserData(world_, userToken);
        currentUser = stored ? std::move(*stored) : UserData(userToken);
        currentUser->accountType = userType;
        return;
    }
    world_.log().Warning("AntiAddictionKit用户类型非法");
    // A refusal also drops the user held so far, so callers test currentUser to learn the outcome.
    currentUser.reset();
}

void AntiAddictionCore::saveUserInfo() {
    if (!currentUser)
        return;
    UserService::setCurrentToken(world_, currentUser->token);
    UserService::saveUser(world_, *currentUser);
}

void AntiAddictionCore::syncServerTime(int64_t time) {
    // A missing or negative server time falls back to the device clock.
    m_SrvTime = time <= 0 ? DeviceSeconds() : time;
}

// Returns the stored time as it stands and does not advance it; the device clock fills it in when
// no login has set it.
int64_t AntiAddictionCore::getServerTime() {
    if (m_SrvTime <= 0)
        m_SrvTime = DeviceSeconds();
    return m_SrvTime;
}

void AntiAddictionCore::handleExit() {
    // Without a host callback the quit buttons end here with no effect.
    if (protectCallBack)
        protectCallBack->onQuitGameProcess();
}

} // namespace vesk
