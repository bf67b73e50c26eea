#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vesk::testing {

// A loopback stand-in for the anti-addiction service: https on 127.0.0.1 (a port the system picks),
// path "/api/fcm/", one form field "params" = Base64 of the JSON request. It registers players by
// identity number (the age comes from the birth date in it, on the service's clock), logs them in
// by token and answers purchase checks. Answers run on the server's own thread.
class KitService {
public:
    struct Options {
        std::string certFile;
        std::string keyFile;
        // What a login of a minor answers (0 no limit, 1 deny, 2 the daily window).
        int minorRestrictType = 2;
        int payRestrictType = 0;
        // The service's clock in Unix seconds; 0: the machine's.
        int64_t serverTime = 0;
    };

    // One raw answer, for tests that need a fault: status and body as sent.
    struct Raw {
        int status = 200;
        std::string body;
        // Seconds to wait before answering (bounded to 10).
        double delay = 0;
    };
    // A test hook: an answer in place of the service's own, or nullopt to let it answer.
    using Override = std::function<std::optional<Raw>(const std::map<std::string, std::string>& request)>;

    explicit KitService(Options options);
    ~KitService();
    KitService(const KitService&) = delete;
    KitService& operator=(const KitService&) = delete;

    // False when the certificate does not load or no port could be bound.
    bool Start();
    void Stop();
    int Port() const;
    std::string Url() const;

    void SetOverride(Override hook);
    void SetMinorRestrictType(int type);
    // Requests as decoded, in order ("state" and the other members).
    std::vector<std::map<std::string, std::string>> Received() const;
    size_t Count(const std::string& state) const;

    // A reply body as the service encodes it: Base64 of the JSON text.
    static std::string Encode(const std::string& json);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace vesk::testing
