#pragma once

#include "platform/net/HttpTransport.h"

#include <map>
#include <memory>
#include <string>

namespace vesk {

class Log;

// The real transport: libcurl's multi interface, advanced without blocking from Collect.
// Certificates and host names are verified; only http and https are spoken, redirects included.
class CurlTransport final : public HttpTransport {
public:
    // `caFile`: certificates (PEM) to trust instead of the system's, for a test's own authority.
    explicit CurlTransport(Log& log, std::string caFile = {});
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Begin(uint64_t id, const HttpRequest& request) override;
    void Cancel(uint64_t id) override;
    void Collect(std::vector<std::pair<uint64_t, HttpResponse>>& finished) override;

    size_t ActiveCount() const { return transfers_.size(); }

private:
    struct Transfer;

    Log& log_;
    std::string caFile_;
    void* multi_ = nullptr;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<uint64_t, HttpResponse>> failedAtStart_;
};

// How a finished curl transfer maps onto HttpError. `curlCode` is the CURLcode; `connected`
// tells whether the connection (and TLS handshake) was up before it ended.
HttpError ClassifyCurlResult(int curlCode, bool connected);

} // namespace vesk
