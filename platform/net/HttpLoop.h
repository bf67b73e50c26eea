#pragma once

#include "platform/net/HttpClient.h"

#include <memory>

namespace vesk {

class World;

// The World's HTTP client, polled once per frame in the frame loop's HTTP phase, so every reply
// (promotion list, pictures, the kit's service) arrives on the main thread during play. libcurl by
// default; tests hand in a scripted transport with UseTransport before the first request.
class HttpLoop {
public:
    explicit HttpLoop(World& world);
    ~HttpLoop();
    HttpLoop(const HttpLoop&) = delete;
    HttpLoop& operator=(const HttpLoop&) = delete;

    static HttpClient& Of(World& world);
    void UseTransport(std::unique_ptr<HttpTransport> transport);
    HttpClient& client() { return *client_; }

private:
    World& world_;
    std::unique_ptr<HttpClient> client_;
    uint64_t pollSystem_ = 0;
};

} // namespace vesk
