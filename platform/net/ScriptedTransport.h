#pragma once

#include "platform/net/HttpTransport.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class Clock;

// One scripted outcome of a request.
struct ScriptedReply {
    int status = 200;
    std::string body;
    // Anything but None ends the request with that error (status and body as given).
    HttpError error = HttpError::None;
    std::string message;
    // Ready once this many further frames have passed after the first (0: the next frame)...
    int delayFrames = 0;
    // ...and this much time has passed on the clock.
    double delaySeconds = 0;
    // Never answers: only the request's total time-out or an abort ends it. A reply due at or
    // after the total time-out times out too.
    bool stall = false;
    // Never connects: the connect time-out (else the total) ends it as ConnectTimeout.
    bool stallConnect = false;

    static ScriptedReply Ok(std::string body) { return Status(200, std::move(body)); }
    static ScriptedReply Status(int status, std::string body = {}) {
        ScriptedReply r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    static ScriptedReply Fail(HttpError error, std::string message = {}) {
        ScriptedReply r;
        r.status = 0;
        r.error = error;
        r.message = std::move(message);
        return r;
    }
};

// A transport that answers from a script, for tests. Replies are matched by method and exact
// address (a script address ending in '*' matches by prefix); each request takes the next reply
// of its address and the last one keeps answering. An unscripted address fails as ConnectFailed.
// Time-outs follow the request's limits on the supplied clock.
class ScriptedTransport final : public HttpTransport {
public:
    explicit ScriptedTransport(const Clock& clock) : clock_(clock) {}

    void Script(HttpMethod method, std::string url, ScriptedReply reply);
    void ScriptGet(std::string url, ScriptedReply reply) {
        Script(HttpMethod::Get, std::move(url), std::move(reply));
    }
    void ScriptPost(std::string url, ScriptedReply reply) {
        Script(HttpMethod::Post, std::move(url), std::move(reply));
    }

    void Begin(uint64_t id, const HttpRequest& request) override;
    void Cancel(uint64_t id) override;
    void Collect(std::vector<std::pair<uint64_t, HttpResponse>>& finished) override;

    // Every request handed over, in order.
    const std::vector<HttpRequest>& Requests() const { return requests_; }
    size_t InFlight() const { return inFlight_.size(); }
    size_t Cancelled() const { return cancelled_; }

private:
    struct Flight {
        uint64_t id;
        HttpRequest request;
        ScriptedReply reply;
        double started = 0;
        int framesSeen = 0;
    };

    std::deque<ScriptedReply>* Match(const HttpRequest& request);

    const Clock& clock_;
    std::vector<std::pair<std::pair<HttpMethod, std::string>, std::deque<ScriptedReply>>> script_;
    std::vector<Flight> inFlight_;
    std::vector<HttpRequest> requests_;
    size_t cancelled_ = 0;
};

} // namespace vesk
