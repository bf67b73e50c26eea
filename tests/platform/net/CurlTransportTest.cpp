/*
 * Sends real HTTP requests over loopback sockets through an HttpClient with its default curl
 * transport, and checks how each one ends. A request goes out through Send, whose completion
 * writes into an Outcome owned by the test; RunUntilDone then polls until that completion has run.
 * PollOnce raises a flag around the client's Poll, so the completion can note whether it ran
 * inside Poll and on the test's own thread. The last test needs no network and checks how curl
 * result codes are turned into error kinds.
 */
#include "platform/net/CurlTransport.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "support/LoopbackServer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace vesk {
namespace {

// A loopback port bound but not listening: connecting to it is refused at once.
class ClosedPort {
public:
    // If a step fails the port stays 0, which the test using this class checks before it builds an
    // address.
    ClosedPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname reads back which one it chose.
        addr.sin_port = 0;
        socklen_t length = sizeof(addr);
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length) == 0) {
            port_ = ntohs(addr.sin_port);
        }
    }
    // The socket stays open for the object's whole life, which keeps the port taken so that no
    // other program can start listening on it.
    ~ClosedPort() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class CurlHttp : public ::testing::Test {
protected:
    // The loopback stand-in speaks plain http.
    CurlHttp() { client.SetHttpsOnly(false); }

    // What the completion saw. The two flags start true and are only ever and-ed, so a single
    // delivery on the wrong thread or outside Poll leaves them false. They say nothing while calls
    // is 0, which is why tests check calls first.
    struct Outcome {
        int calls = 0;
        bool onTestThread = true;
        bool insidePoll = true;
        HttpResponse response;
    };

    HttpRequestHandle Send(HttpRequest request, Outcome& outcome) {
        // The completion keeps a reference to outcome, so the Outcome has to live until the
        // request has ended.
        return client.Send(std::move(request), [this, &outcome](const HttpResponse& r) {
            ++outcome.calls;
            outcome.onTestThread = outcome.onTestThread && std::this_thread::get_id() == testThread;
            outcome.insidePoll = outcome.insidePoll && polling;
            outcome.response = r;
        });
    }

    // Polls like the frame loop until the request has ended (bounded), then a few frames more
    // to catch a second delivery.
    void RunUntilDone(const Outcome& outcome) {
        // The limit lies far above the time-outs the tests set, so it is reached only when a
        // completion never comes; calls then stays 0 and the test's own check fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (outcome.calls == 0 && std::chrono::steady_clock::now() < deadline) {
            PollOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (int i = 0; i < 10; ++i) {
            PollOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    void PollOnce() {
        // Poll runs the completions, so the flag is up exactly while a delivery is allowed.
        polling = true;
        client.Poll();
        polling = false;
    }

    Log log;
    LoopbackServer server;
    // Declared after log and server, so it is destroyed before both of them.
    HttpClient client{log};
    std::thread::id testThread = std::this_thread::get_id();
    bool polling = false;
};

TEST_F(CurlHttp, FormPostRoundTripsItsField) {
    server.Handle("/api/fcm/", [](const LoopbackServer::Request& r) {
        // Echoes the decoded field, so comparing the body with the sent value checks the encoding
        // in one round trip.
        return LoopbackServer::Reply{200, r.Field("params"), "text/plain"};
    });
    // Base64 text and UTF-8 both carry characters the form encoding must protect.
    const std::string value = "eyJzdGF0ZSI6ImxvZ2luIn0+/a==  한글&x=y";
    Outcome outcome;
    Send(HttpRequest::PostForm(server.Url("/api/fcm/"), {{"params", value}}), outcome);
    RunUntilDone(outcome);
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.onTestThread);
    EXPECT_TRUE(outcome.insidePoll);
    EXPECT_EQ(outcome.response.error, HttpError::None) << outcome.response.message;
    EXPECT_EQ(outcome.response.status, 200);
    EXPECT_EQ(outcome.response.body, value);
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    // Had the "&" in the value gone out unescaped, "x=y" would have arrived as a second field.
    EXPECT_EQ(received[0].fields.size(), 1u);
}

TEST_F(CurlHttp, GetSendsQueryAndNoCacheAndDeliversErrorBodies) {
    server.Handle("/ads/", [](const LoopbackServer::Request& r) {
        // Puts the query field and the header into one body, so a single comparison checks that
        // both arrived.
        return LoopbackServer::Reply{200, r.Field("p") + "|" + r.Header("Cache-Control"), "application/json"};
    });
    server.Handle("/gone", [](const LoopbackServer::Request&) {
        return LoopbackServer::Reply{410, "gone", "text/plain"};
    });
    HttpRequest get = HttpRequest::Get(server.Url("/ads/?p=com.x&f=json"));
    get.noCache = true;
    Outcome ok;
    Outcome gone;
    Send(get, ok);
    Send(HttpRequest::Get(server.Url("/gone")), gone);
    RunUntilDone(ok);
    // Both requests advance in the same polls, so this one may have ended already; the call then
    // only adds its ten extra polls.
    RunUntilDone(gone);
    ASSERT_EQ(ok.calls, 1);
    EXPECT_EQ(ok.response.body, "com.x|no-cache");
    ASSERT_EQ(gone.calls, 1);
    // A 410 is an error to the caller, yet its status and body are still handed over.
    EXPECT_EQ(gone.response.error, HttpError::HttpStatus);
    EXPECT_EQ(gone.response.status, 410);
    EXPECT_EQ(gone.response.body, "gone");
}

TEST_F(CurlHttp, StalledServerEndsInOneTimeoutFromPoll) {
    server.Stall("/slow");
    HttpRequest request = HttpRequest::Get(server.Url("/slow"));
    request.connectTimeout = 2;
    // Shorter than the connect limit, but loopback connects at once, so what runs out is the wait
    // for the reply: the error is Timeout and not ConnectTimeout.
    request.totalTimeout = 0.3;
    Outcome outcome;
    Send(request, outcome);
    RunUntilDone(outcome);
    // Released only after the request has ended, so a late reply cannot take the place of the
    // time-out.
    server.ReleaseStalls();
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.onTestThread);
    EXPECT_TRUE(outcome.insidePoll);
    EXPECT_EQ(outcome.response.error, HttpError::Timeout) << HttpErrorName(outcome.response.error);
    EXPECT_EQ(outcome.response.status, 0);
    EXPECT_TRUE(outcome.response.body.empty());
}

TEST_F(CurlHttp, RefusedConnectionEndsInOneConnectFailure) {
    ClosedPort closed;
    // Without a port the address below would not test a refused connection, so the test stops
    // here.
    ASSERT_NE(closed.Port(), 0);
    Outcome outcome;
    Send(HttpRequest::Get("http://127.0.0.1:" + std::to_string(closed.Port()) + "/"), outcome);
    RunUntilDone(outcome);
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.onTestThread);
    EXPECT_TRUE(outcome.insidePoll);
    EXPECT_EQ(outcome.response.error, HttpError::ConnectFailed) << outcome.response.message;
    EXPECT_EQ(outcome.response.status, 0);
}

TEST_F(CurlHttp, HttpsToAPlainServerFailsTheHandshake) {
    server.Handle("/", [](const LoopbackServer::Request&) { return LoopbackServer::Reply{}; });
    Outcome outcome;
    // The port is open and accepts the connection, so the failure comes from the TLS handshake,
    // which a plain http server cannot answer, and not from connecting.
    Send(HttpRequest::Get("https://127.0.0.1:" + std::to_string(server.Port()) + "/"), outcome);
    RunUntilDone(outcome);
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.response.error, HttpError::TlsFailed) << outcome.response.message;
}

TEST_F(CurlHttp, AbortStopsATransferInFlight) {
    server.Stall("/slow");
    Outcome outcome;
    const HttpRequestHandle handle = Send(HttpRequest::Get(server.Url("/slow")), outcome);
    // A few polls give the transfer a chance to start, so that Abort meets one that is under way.
    for (int i = 0; i < 5; ++i) {
        PollOnce();
    }
    // True means the request was still pending; its completion arrives through the polling that
    // follows.
    EXPECT_TRUE(client.Abort(handle));
    RunUntilDone(outcome);
    server.ReleaseStalls();
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.response.error, HttpError::Aborted);
    // The client's default transport is the curl one, which makes this cast valid. A count of 0
    // shows that the stalled transfer was dropped and not just ignored.
    EXPECT_EQ(static_cast<CurlTransport&>(client.Transport()).ActiveCount(), 0u);
}

TEST_F(CurlHttp, OversizedReplyIsCutOff) {
    server.Handle("/big", [](const LoopbackServer::Request&) {
        return LoopbackServer::Reply{200, std::string(100000, 'x'), "text/plain"};
    });
    HttpRequest request = HttpRequest::Get(server.Url("/big"));
    // The reply is 100000 bytes, a hundred times this cap. The request fails, and the part read
    // before the cut is not handed over.
    request.maxBodyBytes = 1000;
    Outcome outcome;
    Send(request, outcome);
    RunUntilDone(outcome);
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.response.error, HttpError::Other);
    EXPECT_TRUE(outcome.response.body.empty());
}

TEST_F(CurlHttp, OnlyHttpSchemesGoOut) {
    // The fixture has switched https-only off, so these are refused for their scheme alone. The
    // last two have no scheme at all, which is not taken to mean http.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "", "127.0.0.1/"}) {
        Outcome outcome;
        Send(HttpRequest::Get(url), outcome);
        RunUntilDone(outcome);
        ASSERT_EQ(outcome.calls, 1) << url;
        EXPECT_EQ(outcome.response.error, HttpError::Other) << url;
    }
}

TEST(CurlClassify, ResultCodesMapToErrorKinds) {
    struct Case {
        CURLcode code;
        // Matters for time-outs: the same curl code means ConnectTimeout before a connection
        // exists and Timeout after it.
        bool connected;
        HttpError error;
    };
    const std::vector<Case> cases = {
        {CURLE_OK, true, HttpError::None},
        {CURLE_OPERATION_TIMEDOUT, false, HttpError::ConnectTimeout},
        {CURLE_OPERATION_TIMEDOUT, true, HttpError::Timeout},
        {CURLE_COULDNT_RESOLVE_HOST, false, HttpError::DnsFailed},
        {CURLE_COULDNT_RESOLVE_PROXY, false, HttpError::DnsFailed},
        {CURLE_COULDNT_CONNECT, false, HttpError::ConnectFailed},
        {CURLE_PEER_FAILED_VERIFICATION, false, HttpError::TlsFailed},
        {CURLE_SSL_CONNECT_ERROR, false, HttpError::TlsFailed},
        {CURLE_SSL_CACERT_BADFILE, false, HttpError::TlsFailed},
        {CURLE_GOT_NOTHING, true, HttpError::Other},
        {CURLE_RECV_ERROR, true, HttpError::Other},
        {CURLE_UNSUPPORTED_PROTOCOL, false, HttpError::Other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyCurlResult(c.code, c.connected), c.error) << curl_easy_strerror(c.code);
    }
}

} // namespace
} // namespace vesk
