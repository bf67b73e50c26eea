/*
 * Sends the register, login and payment-check requests and turns their replies into listener
 * calls. Each post method builds an ordered list of strings; sendJsonRequest encodes and posts it,
 * and the system added by client() polls the transfer in the Http phase. The outcome passes
 * through ReadReply, which either reports the failure itself or returns the decoded value with its
 * text. For register and login, the notice texts in that text go to the message listener before
 * onResponse is called.
 */
#include "antiaddiction/HttpService.h"

#include "antiaddiction/CommonConfig.h"
#include "platform/engine/World.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/HttpClient.h"
#include "platform/save/Base64.h"
#include "publisher/framework/FrameworkContext.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <type_traits>
#include <utility>

namespace vesk {

HttpService::HttpService(World& world) : world_(world) {}

// The poll callback captures this and uses client_, so it is removed before the members are
// destroyed.
HttpService::~HttpService() {
    if (pollSystem_ != 0) {
        world_.RemoveSystem(pollSystem_);
    }
}

HttpService& HttpService::Of(World& world) {
    return world.Context<HttpService>();
}

// Replaces the whole client, so the guard is installed anew each time; it makes the client's
// callbacks run inside World::Guard. The poll system looks up client_ on every call and therefore
// follows the swap.
void HttpService::UseTransport(std::unique_ptr<HttpTransport> transport) {
    client_ = std::make_unique<HttpClient>(world_.log(), std::move(transport));
    client_->SetGuard([this](const std::function<void()>& fn) { world_.Guard(nullptr, "HttpService", fn); });
}

void HttpService::UseSettings(KitSettings settings) {
    settings_ = std::move(settings);
}

// Read on first use and then cached. Settings given through UseSettings before that keep
// KitSettings::Read from running.
const KitSettings& HttpService::settings() {
    if (!settings_) {
        settings_ = KitSettings::Read(world_);
    }
    return *settings_;
}

HttpClient& HttpService::client() {
    if (!client_) {
        UseTransport(std::make_unique<CurlTransport>(world_.log()));
    }
    // Registered here and not in UseTransport, so a transport handed in beforehand is polled too,
    // and a second call adds no second system.
    if (pollSystem_ == 0) {
        pollSystem_ = world_.AddSystem(FramePhase::Http, [this] { client_->Poll(); });
    }
    return *client_;
}

std::string HttpService::EncodeParams(const RequestMap& requestInfo) {
    // The ordered type keeps members in the order of the list; the plain json type would sort them
    // by key. If a key occurs twice, the last value wins.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, value] : requestInfo) {
        j[key] = value;
    }
    return Base64::Encode(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void HttpService::sendJsonRequest(const RequestMap& requestInfo, Outcome done) {
    HttpClient& http = client();
    const KitSettings& s = settings();
    std::string url = s.serviceUrl;
    // Line feeds go first, wherever they stand, so that a carriage return before a final one ends
    // up last and is trimmed below: " a\r\n" becomes " a\r" and then "a".
    std::erase(url, '\n');
    while (!url.empty() && (url.back() == ' ' || url.back() == '\t' || url.back() == '\r')) {
        url.pop_back();
    }
    while (!url.empty() && (url.front() == ' ' || url.front() == '\t' || url.front() == '\r')) {
        url.erase(url.begin());
    }
    HttpRequest request = HttpRequest::PostForm(url, {{"params", EncodeParams(requestInfo)}});
    request.connectTimeout = kTimeoutSeconds;
    request.totalTimeout = kTimeoutSeconds;
    request.httpsOnly = true;
    request.caFile = s.caFile;
    // Limits the reply body to 65536 bytes.
    request.maxBodyBytes = 64u * 1024u;
    http.Send(std::move(request), [done = std::move(done)](const HttpResponse& r) {
        // The third argument of done has two meanings: the reply body on success, a reason fit for
        // the log on failure. A status of 0 selects the wording for a server that gave no answer.
        if (r.Ok()) {
            done(true, r.status, r.body);
            return;
        }
        // The detail for the log: the error kind and status, never the body (it may echo the request).
        const std::string reason =
            (r.status != 0 ? "post方式请求失败, 错误http代码 " : "服务器无响应 ,错误http代码 ") +
            std::to_string(r.status) + " (" + std::string(HttpErrorName(r.error)) + ")";
        done(false, r.status, reason);
    });
}

namespace {

// The reply body decoded to JSON text; on failure the reason is logged and nullopt returned.
std::optional<std::string> ReplyText(World& world, const std::string& body, const char* what) {
    std::string error;
    auto text = kitreply::DecodeBody(body, &error);
    if (!text) {
        world.log().Warning(std::string("[AntiAddictionKit]") + what + " reply: " + error);
    }
    return text;
}

// getMessages is called without an error string, so a reply that carries no texts passes silently
// and the listener isn't called.
void UpdateMessages(const std::shared_ptr<ISrvMessageListener>& listener, const std::string& text) {
    if (!listener) {
        return;
    }
    const MessageMap messages = kitreply::getMessages(text);
    if (!messages.empty()) {
        listener->onUpdate(messages);
    }
}

// A reply's text and its decoded value. A failed request or a reply that does not decode ends in
// the listener's onFail (network or data error) and gives nothing.
template <typename Listener, typename Decode>
auto ReadReply(World& world, bool ok, const std::string& body, const char* state, const char* failTag,
               const std::shared_ptr<Listener>& listener, Decode decode)
    -> std::optional<std::pair<
        typename std::invoke_result_t<Decode, std::string_view, std::string*>::value_type, std::string>> {
    // Here body holds the reason from sendJsonRequest, not a reply, which is why it may be logged.
    if (!ok) {
        world.log().Warning(failTag + body);
        if (listener)
            listener->onFail(HttpService::kNetworkError);
        return std::nullopt;
    }
    std::string error;
    auto text = ReplyText(world, body, state);
    // Decoding runs only on readable text. ReplyText has already logged its own failure, so the
    // check on text below avoids a second, empty warning.
    auto reply = text ? decode(*text, &error) : std::nullopt;
    if (!reply) {
        if (text)
            world.log().Warning(std::string("[AntiAddictionKit]") + state + " reply: " + error);
        if (listener)
            listener->onFail(HttpService::kDataError);
        return std::nullopt;
    }
    // The text travels with the value because the notice texts are taken from the same JSON later.
    return std::make_pair(std::move(*reply), std::move(*text));
}

} // namespace

void HttpService::postHttpRegister(const std::string& cardNo, const std::string& realName,
                                   const std::string& bundleId,
                                   std::shared_ptr<ISrvRegisterListener> requestListener,
                                   std::shared_ptr<ISrvMessageListener> messageListener) {
    RequestMap map = {
        {"state", "register"}, {"cardNo", cardNo}, {"realName", realName}, {"bundleId", bundleId}};
    // The captured shared pointers keep both listeners alive until the answer arrives.
    sendJsonRequest(map, [this, requestListener, messageListener](bool ok, int, const std::string& body) {
        auto got = ReadReply(
            world_, ok, body, "register", "[Register Error] ", requestListener,
            [](std::string_view text, std::string* error) { return kitreply::DecodeRegister(text, error); });
        // ReadReply has already called onFail, so returning here keeps it to one call per request.
        if (!got) {
            return;
        }
        // The texts go out before the response, so a listener that stores them has them in place
        // when onResponse runs.
        UpdateMessages(messageListener, got->second);
        if (requestListener)
            requestListener->onResponse(got->first);
    });
}

void HttpService::postHttpLogin(const std::string& token, const std::string& bundleId,
                                std::shared_ptr<ISrvLoginListener> requestListener,
                                std::shared_ptr<ISrvMessageListener> messageListener) {
    RequestMap map = {{"state", "login"}, {"token", token}, {"bundleId", bundleId}};
    sendJsonRequest(map,
                    [this, token, requestListener, messageListener](bool ok, int, const std::string& body) {
                        auto got = ReadReply(world_, ok, body, "login", "[Register Error] ", requestListener,
                                             [](std::string_view text, std::string* error) {
                                                 return kitreply::DecodeLogin(text, error);
                                             });
                        if (!got) {
                            return;
                        }
                        LoginResponseData* reply = &got->first;
                        // DecodeLogin reads no token from the reply, so the one that was sent is
                        // put into the result.
                        reply->setToken(token);
#ifndef NDEBUG
                        CommonConfig& config = CommonConfig::getInstance(world_);
                        // Only the fields set here are replaced; accountType and remainTime stay
                        // as the service sent them.
                        if (config.useSimulateLoginData) {
                            reply->isok = true;
                            reply->age = config.simulateLoginAge;
                            reply->restrictType = config.simulateLoginRestrictType;
                            // Today at 20:58 local time: two minutes of the daily window left.
                            WallClock& clock = FrameworkContext::Of(world_).device().WallTime();
                            CivilTime at = clock.NowLocal();
                            at.hour = 20;
                            at.minute = 58;
                            at.second = 0;
                            reply->srvTime = clock.FromLocal(at);
                        }
#endif
                        UpdateMessages(messageListener, got->second);
                        if (requestListener)
                            requestListener->onResponse(*reply);
                    });
}

void HttpService::postCheckPayment(const std::string& token, int amount, const std::string& bundleId,
                                   std::shared_ptr<ISrvCheckPayListener> requestListener) {
    // The amount travels as a decimal string, so 50 is sent as "50". This request takes no message
    // listener, so notice texts in its reply are not looked at.
    RequestMap map = {
        {"state", "checkpay"}, {"token", token}, {"amount", std::to_string(amount)}, {"bundleId", bundleId}};
    sendJsonRequest(map, [this, requestListener](bool ok, int, const std::string& body) {
        auto got = ReadReply(
            world_, ok, body, "checkpay", "[Payment Error] ", requestListener,
            [](std::string_view text, std::string* error) { return kitreply::DecodePayLimit(text, error); });
        if (!got) {
            return;
        }
        PayLimitResponseData* reply = &got->first;
#ifndef NDEBUG
        CommonConfig& config = CommonConfig::getInstance(world_);
        if (config.useSimulateLoginData) {
            reply->restrictType = config.simulatePaymentRestrictType;
        }
#endif
        if (requestListener)
            requestListener->onResponse(*reply);
    });
}

} // namespace vesk
