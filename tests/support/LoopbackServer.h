#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// A small HTTP server on 127.0.0.1 with a port the system picks, answering in a background
// thread, as the stand-in for remote services in tests. Handlers are set per path and may be
// changed while it runs.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string body;
        // Query and form fields (both decoded); a repeated name keeps every value.
        std::multimap<std::string, std::string> fields;
        std::multimap<std::string, std::string> headers;

        std::string Field(const std::string& name) const;
        std::string Header(const std::string& name) const;
    };

    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
    };

    using Handler = std::function<Reply(const Request&)>;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const;
    // "http://127.0.0.1:<port>" followed by the path.
    std::string Url(std::string_view path) const;

    // Answers GET and POST on exactly this path. Unset paths answer 404.
    void Handle(const std::string& path, Handler handler);
    // Requests to the path hang until ReleaseStalls or the server stops (then answer 200).
    void Stall(const std::string& path);
    void ReleaseStalls();

    // Copies of what arrived, in order.
    std::vector<Request> Received() const;
    size_t ReceivedCount(std::string_view path) const;

    // Also done by the destructor.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace vesk
