#pragma once

#include "platform/net/Http.h"
#include "platform/net/HttpTransport.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace vesk {

class Log;

// HTTP for the game. Requests start at once and end only inside Poll, which the engine calls
// once per frame on the main thread: each request's completion runs exactly once, there, in the
// order the requests ended. No threads are started.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    // Runs a completion; the engine installs one that catches and logs what escapes.
    using Guard = std::function<void(const std::function<void()>&)>;

    // Over libcurl.
    explicit HttpClient(Log& log);
    HttpClient(Log& log, std::unique_ptr<HttpTransport> transport);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestHandle Send(HttpRequest request, Completion completion);
    // The same, filling a state a coroutine can wait on.
    std::shared_ptr<HttpRequestState> Start(HttpRequest request);

    // Ends a request that has not been delivered yet: its completion runs in a later Poll with
    // HttpError::Aborted. False for an unknown or already delivered request.
    bool Abort(HttpRequestHandle handle);

    void Poll();

    // Without reachability every request ends as ConnectFailed without going out.
    bool Reachable() const { return reachable_; }
    void SetReachable(bool reachable) { reachable_ = reachable; }

    void SetGuard(Guard guard) { guard_ = std::move(guard); }

    // On by default: an address that is not https fails at once (HttpError::Insecure) without
    // going out, and a redirect into plain http ends the request. Tests against the plain loopback
    // server turn it off.
    void SetHttpsOnly(bool on) { httpsOnly_ = on; }
    bool HttpsOnly() const { return httpsOnly_; }

    size_t PendingCount() const { return pending_.size(); }
    HttpTransport& Transport() { return *transport_; }

private:
    struct Pending {
        Completion completion;
        size_t maxBodyBytes = 0;
        std::optional<HttpResponse> result;
    };

    void Finish(uint64_t id, HttpResponse response);

    Log& log_;
    std::unique_ptr<HttpTransport> transport_;
    std::map<uint64_t, Pending> pending_;
    std::deque<uint64_t> ready_;
    uint64_t nextId_ = 1;
    bool reachable_ = true;
    bool httpsOnly_ = true;
    Guard guard_;
    std::vector<std::pair<uint64_t, HttpResponse>> finished_;
};

} // namespace vesk
