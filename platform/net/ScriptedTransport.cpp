/*
 * Answers HTTP requests from a script instead of a network. Begin picks the reply at hand-over and
 * stores it with the start time; Collect then decides on each call whether a flight delivers its
 * reply, times out or stays. A reply scripted later does not reach a request already begun.
 */
#include "platform/net/ScriptedTransport.h"

#include "platform/device/Clock.h"

#include <algorithm>

namespace vesk {

void ScriptedTransport::Script(HttpMethod method, std::string url, ScriptedReply reply) {
    for (auto& [key, replies] : script_) {
        if (key.first == method && key.second == url) {
            replies.push_back(std::move(reply));
            return;
        }
    }
    script_.push_back({{method, std::move(url)}, std::deque<ScriptedReply>{std::move(reply)}});
}

std::deque<ScriptedReply>* ScriptedTransport::Match(const HttpRequest& request) {
    std::deque<ScriptedReply>* prefix = nullptr;
    size_t prefixLength = 0;
    for (auto& [key, replies] : script_) {
        if (key.first != request.method) {
            continue;
        }
        const std::string& url = key.second;
        if (url == request.url) {
            return &replies;
        }
        // The longest matching prefix wins.
        if (!url.empty() && url.back() == '*' && (prefix == nullptr || url.size() - 1 > prefixLength) &&
            request.url.compare(0, url.size() - 1, url, 0, url.size() - 1) == 0) {
            prefix = &replies;
            prefixLength = url.size() - 1;
        }
    }
    return prefix;
}

void ScriptedTransport::Begin(uint64_t id, const HttpRequest& request) {
    requests_.push_back(request);
    Flight flight{id, request, {}, clock_.Now(), 0};
    if (std::deque<ScriptedReply>* replies = Match(request)) {
        flight.reply = replies->front();
        // The last reply stays queued, so a matched queue is never empty: with A and B scripted,
        // requests get A, B, B.
        if (replies->size() > 1) {
            replies->pop_front();
        }
    } else {
        flight.reply = ScriptedReply::Fail(HttpError::ConnectFailed, "nothing scripted for " + request.url);
    }
    inFlight_.push_back(std::move(flight));
}

void ScriptedTransport::Cancel(uint64_t id) {
    const auto before = inFlight_.size();
    std::erase_if(inFlight_, [id](const Flight& f) { return f.id == id; });
    // Counted by size, so an id that has already ended adds nothing.
    cancelled_ += before - inFlight_.size();
}

void ScriptedTransport::Collect(std::vector<std::pair<uint64_t, HttpResponse>>& finished) {
    const double now = clock_.Now();
    auto end = [&](const Flight& f, HttpResponse r) { finished.emplace_back(f.id, std::move(r)); };
    std::vector<Flight> still;
    for (Flight& f : inFlight_) {
        // Counted before the test below: delayFrames 0 is ready on the first call (1 > 0), 2 on
        // the third.
        ++f.framesSeen;
        const double elapsed = now - f.started;
        const HttpRequest& q = f.request;
        const ScriptedReply& s = f.reply;
        if (s.stallConnect) {
            const double limit = q.connectTimeout > 0 ? q.connectTimeout : q.totalTimeout;
            if (limit > 0 && elapsed >= limit) {
                end(f, HttpResponse{HttpError::ConnectTimeout, 0, {}, "connection timed out"});
                continue;
            }
        } else {
            // A reply due at or after the total time-out never makes it.
            const bool inTime = !s.stall && !(q.totalTimeout > 0 && s.delaySeconds >= q.totalTimeout);
            // Tested before the time-out, so a reply due at 3 s under a 5 s limit still arrives if
            // the next call comes at 6 s.
            if (inTime && f.framesSeen > s.delayFrames && elapsed >= s.delaySeconds) {
                HttpResponse r{s.error, s.status, s.body, s.message};
                // A scripted error is kept; only an otherwise successful reply is judged by its
                // status, and its body survives.
                if (r.error == HttpError::None && (r.status < 200 || r.status > 299)) {
                    r.error = HttpError::HttpStatus;
                    r.message = "HTTP status " + std::to_string(r.status);
                }
                end(f, std::move(r));
                continue;
            }
            if (q.totalTimeout > 0 && elapsed >= q.totalTimeout) {
                end(f, HttpResponse{HttpError::Timeout, 0, {}, "request timed out"});
                continue;
            }
        }
        still.push_back(std::move(f));
    }
    inFlight_ = std::move(still);
}

} // namespace vesk
