// The https-only mode every remote service gets by default, and replies no server should send,
// against loopback servers only.
#include "platform/log/Log.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/TlsLoopbackServer.h"

#include "../fs/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace vesk {
namespace {

// Sends one request and polls like the frame loop until it ends (bounded).
HttpResponse SendAndWait(HttpClient& client, HttpRequest request) {
    int calls = 0;
    HttpResponse got;
    client.Send(std::move(request), [&](const HttpResponse& r) {
        ++calls;
        got = r;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The extra polls would bring out a second delivery, which the count below then reports.
    for (int i = 0; i < 5; ++i) {
        client.Poll();
    }
    EXPECT_EQ(calls, 1);
    return got;
}

// A server on 127.0.0.1 that answers one connection with fixed bytes, whatever was asked.
class RawReplyServer {
public:
    explicit RawReplyServer(std::string reply) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The address was zeroed above, so its port is 0 and the system picks a free one;
        // getsockname fills in the real number.
        socklen_t length = sizeof(addr);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            ::listen(fd_, 1) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
            // Google Test's fatal assertions cannot be used in a constructor, so the failure is
            // recorded and the constructor returns. The thread is then never started, which the
            // destructor allows for.
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
            return;
        }
        port_ = ntohs(addr.sin_port);
        // The reply moves into the thread's own closure, so it does not depend on the
        // constructor's argument.
        thread_ = std::thread([this, reply = std::move(reply)] {
            pollfd p{fd_, POLLIN, 0};
            // The wait is limited so that the thread ends, and the destructor's join returns, even
            // when nobody connects.
            if (::poll(&p, 1, 10000) != 1) {
                return;
            }
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) {
                return;
            }
            char buffer[4096];
            pollfd q{c, POLLIN, 0};
            // Waits for the request before answering, so the reply does not come ahead of the
            // question. What is read is thrown away.
            if (::poll(&q, 1, 5000) == 1) {
                (void)::recv(c, buffer, sizeof buffer, 0);
            }
            (void)::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::shutdown(c, SHUT_RDWR);
            ::close(c);
        });
    }
    ~RawReplyServer() {
        // Joined before the socket is closed, because the thread still polls and accepts on it.
        if (thread_.joinable()) {
            thread_.join();
        }
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

TEST(HttpsOnly, IsOnByDefaultAndPlainHttpNeverGoesOut) {
    Log log;
    LoopbackServer plain;
    plain.Handle("/", [](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, "plain"}; });
    HttpClient client(log);
    EXPECT_TRUE(client.HttpsOnly());
    // The first address leads to a server that would answer, the second shows that an upper-case
    // scheme is recognised as plain http, and the third is not http at all.
    for (const std::string& url :
         {plain.Url("/"), std::string("HTTP://127.0.0.1/"), std::string("ftp://x/")}) {
        const HttpResponse r = SendAndWait(client, HttpRequest::Get(url));
        EXPECT_EQ(r.error, HttpError::Insecure) << url;
        EXPECT_TRUE(r.body.empty());
    }
    // The server would have answered "plain"; a count of 0 shows the refusal came before a request
    // reached it.
    EXPECT_EQ(plain.ReceivedCount("/"), 0u);
    // The scheme is compared without regard to case, but both slashes are required.
    EXPECT_TRUE(IsHttpsUrl("HTTPS://Example.com/"));
    EXPECT_FALSE(IsHttpsUrl("https:/x"));
}

// The test's own certificate: untrusted, the handshake fails; trusted, the reply arrives; and a
// redirect from https into plain http is refused before anything is sent to the plain server.
TEST(HttpsOnly, UntrustedCertificatesFailAndRedirectsIntoHttpAreRefused) {
    // Declared first, so the directory outlives the TLS server that is given its path.
    test::TempDir dir;
    TlsLoopbackServer tls(dir.Path());
    LoopbackServer plain;
    plain.Handle("/", [](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, "plain"}; });
    tls.Reply("/config", R"({"ok":true})");
    tls.Redirect("/moved", plain.Url("/"));
    Log log;

    // Uses the default transport, which has no reason to trust a certificate made for this test.
    HttpClient untrusting(log);
    const HttpResponse refused = SendAndWait(untrusting, HttpRequest::Get(tls.Url("/config")));
    EXPECT_EQ(refused.error, HttpError::TlsFailed) << refused.message;
    EXPECT_TRUE(refused.body.empty());

    // The same request succeeds once the transport is given the server's certificate file to
    // trust. Https-only stays at its default for both clients.
    HttpClient trusting(log, std::make_unique<CurlTransport>(log, tls.CertificateFile().string()));
    const HttpResponse ok = SendAndWait(trusting, HttpRequest::Get(tls.Url("/config")));
    EXPECT_EQ(ok.error, HttpError::None) << ok.message;
    EXPECT_EQ(ok.body, R"({"ok":true})");

    const HttpResponse moved = SendAndWait(trusting, HttpRequest::Get(tls.Url("/moved")));
    // Only the failure is fixed here, not its kind; what counts is that the plain server's text is
    // not returned and that it received no request.
    EXPECT_NE(moved.error, HttpError::None);
    EXPECT_NE(moved.body, "plain");
    EXPECT_EQ(plain.ReceivedCount("/"), 0u);
}

// Bytes that are no HTTP reply end the request once, as a failure, with no body.
TEST(HttpsOnly, AGarbageReplyEndsTheRequestOnceAsAFailure) {
    // In turn: no status line at all, a body that stops after 5 of 99999 promised bytes, a chunk
    // size that is not hexadecimal, and raw bytes whose length is given because the first is zero.
    const std::string replies[] = {
        "garbage\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 99999\r\n\r\nshort",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nnot hex\r\n",
        std::string("\0\xff\x01\x02", 4),
    };
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply.substr(0, 16));
        // A new server for each reply, since it serves one connection and then its thread ends.
        RawReplyServer server(reply);
        Log log;
        HttpClient client(log);
        // The raw server speaks no TLS, so the default mode would refuse the address before these
        // bytes were ever read.
        client.SetHttpsOnly(false);
        HttpRequest request = HttpRequest::Get(server.Url());
        // Below the 20 s that SendAndWait allows, so a reply the client keeps waiting on still
        // ends as a failed request.
        request.totalTimeout = 5;
        const HttpResponse r = SendAndWait(client, request);
        EXPECT_NE(r.error, HttpError::None);
        // The second reply had status 200 and delivered "short" before the connection closed; even
        // that part must not reach the caller.
        EXPECT_TRUE(r.body.empty());
    }
}

} // namespace
} // namespace vesk
