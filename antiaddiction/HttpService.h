#pragma once

#include "antiaddiction/KitProtocol.h"
#include "antiaddiction/KitSettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vesk {

class HttpClient;
class HttpTransport;
class World;

// The service's three requests. Each is one form field "params" holding Base64 of the UTF-8 JSON
// request, posted over verified https to the address of the kit's settings with a 3-second limit.
// Every request ends in exactly one call of its listener (onResponse or onFail), on the main
// thread; the player's name, identity number and token never reach the log.
class HttpService {
public:
    explicit HttpService(World& world);
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    static HttpService& Of(World& world);

    static constexpr const char* kNetworkError = "网络错误， 暂时无法访问";
    static constexpr const char* kDataError = "服务器数据错误";
    static constexpr double kTimeoutSeconds = 3;

    using RequestMap = std::vector<std::pair<std::string, std::string>>;

    void postHttpRegister(const std::string& cardNo, const std::string& realName, const std::string& bundleId,
                          std::shared_ptr<ISrvRegisterListener> requestListener,
                          std::shared_ptr<ISrvMessageListener> messageListener);
    void postHttpLogin(const std::string& token, const std::string& bundleId,
                       std::shared_ptr<ISrvLoginListener> requestListener,
                       std::shared_ptr<ISrvMessageListener> messageListener);
    void postCheckPayment(const std::string& token, int amount, const std::string& bundleId,
                          std::shared_ptr<ISrvCheckPayListener> requestListener);

    // The request map as sent: JSON of string members in order, Base64 of its UTF-8 bytes.
    static std::string EncodeParams(const RequestMap& requestInfo);

    // Tests hand in a transport (scripted or loopback-bound curl) and settings.
    void UseTransport(std::unique_ptr<HttpTransport> transport);
    void UseSettings(KitSettings settings);
    const KitSettings& settings();
    HttpClient& client();

private:
    using Outcome = std::function<void(bool ok, int status, const std::string& bodyOrReason)>;
    void sendJsonRequest(const RequestMap& requestInfo, Outcome done);

    World& world_;
    std::unique_ptr<HttpClient> client_;
    std::optional<KitSettings> settings_;
    uint64_t pollSystem_ = 0;
};

} // namespace vesk
