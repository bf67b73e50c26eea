/*
 * Tracks each request from Send to its completion. Send stores a Pending entry and passes the
 * request to the transport, or finishes it on the spot when it may not go out. Finish records the
 * result and queues the id in ready_; Poll collects from the transport, then takes ids from that
 * queue and runs their completions. Completions therefore run from Poll and not from inside Send
 * or Abort.
 */
#include "platform/net/HttpClient.h"

#include "platform/log/Log.h"
#include "platform/net/CurlTransport.h"

namespace vesk {

HttpClient::HttpClient(Log& log) : HttpClient(log, std::make_unique<CurlTransport>(log)) {}

HttpClient::HttpClient(Log& log, std::unique_ptr<HttpTransport> transport)
    : log_(log), transport_(std::move(transport)) {}

HttpClient::~HttpClient() {
    // Only requests without a result can still be known to the transport. Completions that are
    // still waiting are dropped without being run.
    for (const auto& [id, pending] : pending_) {
        if (!pending.result) {
            transport_->Cancel(id);
        }
    }
}

HttpRequestHandle HttpClient::Send(HttpRequest request, Completion completion) {
    const uint64_t id = nextId_++;
    // The entry must exist before Begin or Finish, because Finish ignores ids it cannot find.
    pending_[id] = Pending{std::move(completion), request.maxBodyBytes, std::nullopt};
    if (request.noCache) {
        request.headers.emplace_back("Cache-Control", "no-cache");
        request.headers.emplace_back("Pragma", "no-cache");
    }
    // Either side can demand https; a request cannot loosen the client's setting.
    request.httpsOnly = request.httpsOnly || httpsOnly_;
    if (request.httpsOnly && !IsHttpsUrl(request.url)) {
        log_.Warning("[HttpClient] refused a request that is not https");
        Finish(id, HttpResponse{HttpError::Insecure, 0, {}, "only https addresses are allowed"});
    } else if (!reachable_) {
        log_.Warning("[HttpClient] network not reachable, request not sent");
        Finish(id, HttpResponse{HttpError::ConnectFailed, 0, {}, "network not reachable"});
    } else {
        transport_->Begin(id, request);
    }
    return HttpRequestHandle{id};
}

std::shared_ptr<HttpRequestState> HttpClient::Start(HttpRequest request) {
    auto state = std::make_shared<HttpRequestState>();
    // The lambda shares ownership of the state, so it outlives a caller that lets go of it. `done`
    // is set last, after the other fields are filled.
    Send(std::move(request), [state](const HttpResponse& r) {
        state->error = r.error;
        state->status = r.status;
        state->body = r.body;
        state->message = r.message;
        state->done = true;
    });
    return state;
}

bool HttpClient::Abort(HttpRequestHandle handle) {
    const auto found = pending_.find(handle.id);
    if (found == pending_.end()) {
        return false;
    }
    // With a result present the id is already in ready_, so it is not queued a second time.
    if (!found->second.result) {
        transport_->Cancel(handle.id);
        ready_.push_back(handle.id);
    }
    // An ending that was collected but not delivered yet is replaced.
    found->second.result = HttpResponse{HttpError::Aborted, 0, {}, "aborted"};
    return true;
}

// The first result wins: a late reply for an aborted or delivered request is dropped. The size
// limit is checked here as well, so it holds for whichever transport is in use.
void HttpClient::Finish(uint64_t id, HttpResponse response) {
    const auto found = pending_.find(id);
    if (found == pending_.end() || found->second.result) {
        return;
    }
    if (response.body.size() > found->second.maxBodyBytes) {
        response = HttpResponse{HttpError::Other, response.status, {}, "reply too large"};
    }
    found->second.result = std::move(response);
    ready_.push_back(id);
}

void HttpClient::Poll() {
    finished_.clear();
    transport_->Collect(finished_);
    for (auto& [id, response] : finished_) {
        Finish(id, std::move(response));
    }
    finished_.clear();
    // Only what is ready now: requests that end inside a completion wait for the next frame.
    size_t count = ready_.size();
    // The empty check matters when a completion calls Poll itself and drains the queue, leaving
    // `count` too high.
    while (count-- > 0 && !ready_.empty()) {
        const uint64_t id = ready_.front();
        ready_.pop_front();
        auto found = pending_.find(id);
        if (found == pending_.end() || !found->second.result) {
            continue;
        }
        // Everything is moved out and the entry erased before the call, so the completion may
        // freely Send or Abort; aborting its own handle returns false.
        Completion completion = std::move(found->second.completion);
        const HttpResponse response = std::move(*found->second.result);
        pending_.erase(found);
        if (!completion) {
            continue;
        }
        if (guard_) {
            guard_([&] { completion(response); });
        } else {
            completion(response);
        }
    }
}

} // namespace vesk
