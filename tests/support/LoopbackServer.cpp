/*
 * Answers GET and POST on a background thread from a table of handlers looked up by exact path.
 * Serve copies each httplib request into a Request of its own, records it, then runs the matching
 * handler. One mutex guards the handler table, the record and the stall state, which the test's
 * thread and httplib's threads share. The port is fixed by the bind before the thread starts, and
 * Stop wakes stalled handlers before it joins.
 */
#include "support/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace vesk {

namespace {
// A stalled handler gives up on its own after this, so a forgotten stall cannot hang a test run.
constexpr auto kLongestStall = std::chrono::seconds(30);
} // namespace

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable released;
    // A counter and not a flag: each stalled request waits for a change from the value it saw on
    // entry, so a release frees those waiting now and later requests stall again.
    uint64_t releaseGeneration = 0;
    bool stopping = false;
    std::map<std::string, Handler> handlers;
    std::vector<Request> received;

    void Serve(const httplib::Request& in, httplib::Response& out) {
        Request r;
        r.method = in.method;
        r.path = in.path;
        r.body = in.body;
        for (const auto& [k, v] : in.params) {
            r.fields.emplace(k, v);
        }
        for (const auto& [k, v] : in.headers) {
            r.headers.emplace(k, v);
        }
        Handler handler;
        {
            // Only the recording and the lookup happen under the lock. The handler runs afterwards
            // on a copy, because a Stall handler takes the same mutex and Handle may replace the
            // entry meanwhile.
            std::lock_guard lock(mutex);
            received.push_back(r);
            if (auto found = handlers.find(r.path); found != handlers.end()) {
                handler = found->second;
            }
        }
        if (!handler) {
            out.status = 404;
            out.set_content("no handler", "text/plain");
            return;
        }
        const Reply reply = handler(r);
        out.status = reply.status;
        out.set_content(reply.body, reply.contentType.c_str());
    }
};

std::string LoopbackServer::Request::Field(const std::string& name) const {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

// Header names ignore case, but the map's keys are compared with case, so a find for
// "content-type" would miss "Content-Type"; hence the scan.
std::string LoopbackServer::Request::Header(const std::string& name) const {
    for (const auto& [k, v] : headers) {
        if (k.size() == name.size() && std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) {
                return std::tolower(a) == std::tolower(b);
            })) {
            return v;
        }
    }
    return {};
}

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    Impl* impl = impl_.get();
    auto serve = [impl](const httplib::Request& in, httplib::Response& out) { impl->Serve(in, out); };
    impl->server.Get(".*", serve);
    impl->server.Post(".*", serve);
    impl->server.set_keep_alive_timeout(1);
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0) {
        throw std::runtime_error("loopback server could not bind 127.0.0.1");
    }
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

void LoopbackServer::Stop() {
    if (!impl_->thread.joinable()) {
        return;
    }
    {
        // Set under the mutex so that a stall cannot test its condition, miss the change and then
        // sleep through the notify. Without this wake-up the join could wait up to kLongestStall.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->released.notify_all();
    impl_->server.stop();
    impl_->thread.join();
}

int LoopbackServer::Port() const {
    return impl_->port;
}

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

void LoopbackServer::Handle(const std::string& path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handlers[path] = std::move(handler);
}

void LoopbackServer::Stall(const std::string& path) {
    Impl* impl = impl_.get();
    Handle(path, [impl](const Request&) {
        std::unique_lock lock(impl->mutex);
        // If this reads 3, ReleaseStalls makes it 4 and the wait ends; a request arriving later
        // reads 4 and waits for 5.
        const uint64_t generation = impl->releaseGeneration;
        impl->released.wait_for(lock, kLongestStall,
                                [&] { return impl->stopping || impl->releaseGeneration != generation; });
        return Reply{200, "released", "text/plain"};
    });
}

void LoopbackServer::ReleaseStalls() {
    {
        std::lock_guard lock(impl_->mutex);
        ++impl_->releaseGeneration;
    }
    impl_->released.notify_all();
}

std::vector<LoopbackServer::Request> LoopbackServer::Received() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

size_t LoopbackServer::ReceivedCount(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    size_t n = 0;
    for (const auto& r : impl_->received) {
        if (r.path == path) {
            ++n;
        }
    }
    return n;
}

} // namespace vesk
